// The lab's window with large texts and long words, offscreen: the window keeps the size it was
// given whatever the status line says, a text of many lines fills the pane in few blocks and reads
// back as it was, Fit keeps a readable size and fits each new view, and a step follows its node.
#include "lab/window/LabTranslations.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "lab/window/StepView.h"
#include "tests/lab/LabWindowDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <random>
#include <thread>

namespace {

// Lines of two random words of three letters, as a word list or a log has them.
QString ShortLines(int Lines)
{
    std::mt19937 random(5);
    QString text;
    for (int line = 0; line < Lines; ++line) {
        for (int letter = 0; letter < 7; ++letter)
            text += letter == 3 ? QChar(' ') : QChar(static_cast<char16_t>('a' + random() % 26));
        text += '\n';
    }
    return text;
}

std::unique_ptr<TLabWindow> Sized()
{
    auto window = OpenWindow();
    window->resize(1000, 700);
    QTest::qWait(50);
    return window;
}

} // namespace

class WindowLimitTest : public QObject {
    Q_OBJECT

private slots:
    void longTextsInTheStatusLeaveTheWindowsSize_data();
    void longTextsInTheStatusLeaveTheWindowsSize();
    void manyLinesFillThePaneInFewBlocksAndReadBack_data();
    void manyLinesFillThePaneInFewBlocksAndReadBack();
    void fitStopsAtAReadableSizeSaysSoAndFitsEachNewView();
    void aStepBringsItsNodeIntoView();
    void aStepsDrawingStillReadElsewhereChangesAsACopy();
    void aDrawingNoLongerShownIsFreedOffTheWindowsThread();
};

void WindowLimitTest::longTextsInTheStatusLeaveTheWindowsSize_data()
{
    QTest::addColumn<bool>("stepping");
    QTest::newRow("a query of 2,000 letters, its subtree drawn") << false;
    QTest::newRow("a word of 10,000 letters added step by step") << true;
}

void WindowLimitTest::longTextsInTheStatusLeaveTheWindowsSize()
{
    QFETCH(bool, stepping);
    const auto window = Sized();
    Parts(*window).TextPane->setPlainText(QString(2000, 'a') + " the cat");
    QVERIFY(Settled(*window));
    const QSize size = window->size();
    if (stepping) {
        TStepPanel &panel = *window->StepPanel();
        panel.setChecked(true);
        panel.WordBox->setText(QString(10000, 'q'));
        panel.AddWordButton->click();
        panel.PlayButton->setChecked(false);
        panel.WordForwardButton->click(); // all its steps at once
        QVERIFY2(window->Status().contains(QString(10000, 'q')), qPrintable(window->Status().left(200)));
    } else {
        Parts(*window).OnlySubtree->setChecked(true);
        Parts(*window).QueryBox->setText(QString(2000, 'a'));
        QVERIFY(Settled(*window));
        QVERIFY2(window->Status().contains(QString(2000, 'a')), qPrintable(window->Status().left(200)));
        QVERIFY(Parts(*window).StatisticsBox->title().size() < 200);
    }
    QTest::qWait(50);
    QCOMPARE(window->size(), size);
}

void WindowLimitTest::manyLinesFillThePaneInFewBlocksAndReadBack_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("opened") << false;
    QTest::newRow("pasted") << true;
}

void WindowLimitTest::manyLinesFillThePaneInFewBlocksAndReadBack()
{
    QFETCH(bool, pasted);
    const QString text = ShortLines(200000);
    const auto window = OpenWindow();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        Parts(*window).TextPane->setFocus();
        Parts(*window).TextPane->paste();
    } else {
        QTemporaryDir folder;
        QFile file(folder.filePath("lines.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) == text.size());
        file.close();
        QVERIFY(OpenAndWait(*window, file.fileName()));
    }
    QVERIFY2(Parts(*window).TextPane->blockCount() < 1000,
             qPrintable(QString::number(Parts(*window).TextPane->blockCount())));
    QCOMPARE(Parts(*window).TextPane->toPlainText(), text);
    QVERIFY(Settled(*window));
    QCOMPARE(window->Scene()->Built->Statistics.Occurrences, 400000);
    // Every line is still a line: the caps count its letters, not those of its block.
    QTextCursor end(Parts(*window).TextPane->document());
    end.movePosition(QTextCursor::End);
    Parts(*window).TextPane->setTextCursor(end);
    QTest::keyClicks(Parts(*window).TextPane, "abc");
    QCOMPARE(Parts(*window).TextPane->toPlainText(), text + "abc");
    if (pasted) { // a paste is undone as one
        Parts(*window).TextPane->undo();
        Parts(*window).TextPane->undo();
        QCOMPARE(Parts(*window).TextPane->toPlainText(), QString());
    } else { // a copy carries the lines, and the plain text alone: Qt's HTML would take seconds
        Parts(*window).TextPane->selectAll();
        Parts(*window).TextPane->copy();
        QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(QApplication::clipboard()->text(), text + "abc");
    }
}

void WindowLimitTest::fitStopsAtAReadableSizeSaysSoAndFitsEachNewView()
{
    const auto window = Sized();
    Parts(*window).TextPane->setPlainText(ShortLines(20000));
    QVERIFY(Settled(*window));
    Parts(*window).actionFitToWindow->trigger();
    QCOMPARE(Parts(*window).Canvas->Scale(), TTrieCanvas::ReadableScale);
    QVERIFY2(window->Status().startsWith("The trie is too wide to fit readably"), qPrintable(window->Status()));
    // The view shows the root.
    QVERIFY(Parts(*window).Canvas->viewport()->rect().contains(Parts(*window).Canvas->ViewportPointOf(0).toPoint()));

    // The subtree below "ab" is small: fitted, it fills the view, and so it does again after "ab" is cleared.
    Parts(*window).QueryBox->setText("ab");
    Parts(*window).OnlySubtree->setChecked(true);
    QVERIFY(Settled(*window));
    QVERIFY(window->Scene()->Options.Start);
    const QSizeF shown =
        TDrawingPainter::ContentSize(*Parts(*window).Canvas->Drawing(), Parts(*window).Canvas->Scale());
    const QSize room = Parts(*window).Canvas->viewport()->size();
    QVERIFY2(shown.width() <= room.width() + 1 && shown.height() <= room.height() + 1, "the subtree fits");
    QVERIFY(shown.width() >= room.width() - 1 || shown.height() >= room.height() - 1);
    QVERIFY(Parts(*window).Canvas->Scale() > TTrieCanvas::ReadableScale);
    Parts(*window).OnlySubtree->setChecked(false);
    QVERIFY(Settled(*window));
    QCOMPARE(Parts(*window).Canvas->Scale(), TTrieCanvas::ReadableScale);
    // A zoom by hand ends the fitting: the next view keeps it.
    Parts(*window).actionZoomIn->trigger();
    const double zoomed = Parts(*window).Canvas->Scale();
    Parts(*window).OnlySubtree->setChecked(true);
    QVERIFY(Settled(*window));
    QCOMPARE(Parts(*window).Canvas->Scale(), zoomed);
}

void WindowLimitTest::aStepBringsItsNodeIntoView()
{
    const auto window = Sized();
    Parts(*window).TextPane->setPlainText(ShortLines(5000) + "zzzz");
    QVERIFY(Settled(*window));
    Parts(*window).Canvas->ActualSize();
    window->StepPanel()->setChecked(true);
    window->StepPanel()->ToEndButton->click();
    QVERIFY(QTest::qWaitFor([&] { return window->Stepping().Stepper() != nullptr; }));
    Parts(*window).Canvas->horizontalScrollBar()->setValue(0);
    window->StepPanel()->BackButton->click(); // back to the last 'z' made: at the far right
    const TTrieCanvas::Index made = Parts(*window).Canvas->Marks().back().first;
    QVERIFY(Parts(*window).Canvas->viewport()->rect().contains(Parts(*window).Canvas->ViewportPointOf(made).toPoint()));
}

// A step changes the replay's drawing in place, but never one that the text's scene or a save off
// the window's thread still reads.
void WindowLimitTest::aStepsDrawingStillReadElsewhereChangesAsACopy()
{
    TTrietree trie;
    for (const char *word : {"the", "cat", "then"})
        trie.AddWord(word);
    const auto scene = std::make_shared<const TTrieDrawing>(TTrieDrawing::Build(trie, {}));
    TTrieCanvas canvas;
    TStepView view;
    view.Show(scene, {});
    canvas.SetDrawing(view.Drawing());
    const auto step = [&](const char *Word) {
        trie.AddWord(Word);
        QVERIFY(view.Update(trie, {.Whole = false, .Paths = {Word}}, {}, canvas.Drawing()));
        canvas.SetDrawing(view.Drawing());
    };
    step("dog");
    QCOMPARE(scene->Size(), std::size_t{8}); // the scene's drawing as it was
    const TTrieDrawing *own = view.Drawing().get();
    step("do");
    QCOMPARE(view.Drawing().get(), own); // its own, changed in place
    const std::shared_ptr<const TTrieDrawing> saving = view.Drawing();
    step("dot");
    QCOMPARE(saving->Size(), std::size_t{11}); // what the save reads stays
    QCOMPARE(view.Drawing()->Size(), std::size_t{12});
}

// A drawing of millions of nodes takes a tenth of a second or more to free: the one the window
// shows no longer, and no one else holds, goes on the thread pool.
void WindowLimitTest::aDrawingNoLongerShownIsFreedOffTheWindowsThread()
{
    const auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText("the cat");
    QVERIFY(Settled(*window));
    std::atomic<bool> freed = false;
    std::thread::id freedOn;
    auto copy = std::make_unique<const TTrieDrawing>(*window->Scene()->Drawing);
    Parts(*window).Canvas->SetDrawing(
        std::shared_ptr<const TTrieDrawing>(copy.release(), [&](const TTrieDrawing *Drawing) {
            freedOn = std::this_thread::get_id();
            std::default_delete<const TTrieDrawing>()(Drawing);
            freed = true;
        }));
    window->Rebuild(); // the text's scene shown again in its place
    QVERIFY(QTest::qWaitFor([&] { return freed.load(); }, 5000));
    QVERIFY(freedOn != std::this_thread::get_id());
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English));
    WindowLimitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowLimitTest.moc"
