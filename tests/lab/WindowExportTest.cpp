// The lab's window saving its pictures offscreen, through its dialogs: the PNG at the size asked,
// the SVG with its title and caption, a drawing too large refused with the reason and the view or
// a subtree offered instead, and the replay's steps as a PDF.
#include "lab/window/ExportOptions.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepPanel.h"
#include "lab/window/StepsOptions.h"
#include "tests/lab/LabWindowDriver.h"
#include "tests/lab/PdfFile.h"
#include "tests/lab/SvgFile.h"
#include "tests/support/DialogDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <random>

namespace {

constexpr int Waited = 30000; // ms an export may take on a loaded machine

std::unique_ptr<TLabWindow> Built(const QString &Text)
{
    auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(Text);
    if (!Settled(*window))
        qWarning("the text was not built");
    return window;
}

// Random words of 3 to 12 letters: a wide trie.
QString RandomText(int Words)
{
    std::mt19937 random(29);
    QString text;
    for (int word = 1; word <= Words; ++word) {
        for (int n = 3 + static_cast<int>(random() % 10); n > 0; --n)
            text += QChar('a' + static_cast<int>(random() % 26));
        text += word % 12 != 0 ? QChar(' ') : QChar('\n');
    }
    return text;
}

// Sets the options of the next file dialog, as a user does before choosing its name.
template <typename TOptions> void Choosing(const std::function<void(TOptions &)> &Set)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, Set] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *options = dialog->findChild<TOptions *>())
            Set(*options);
        timer->deleteLater();
    });
    timer->start(0);
}

QString Saved(const QString &Path)
{
    return "Saved the drawing as " + Path;
}

QStringList Files(const QTemporaryDir &Folder)
{
    return QDir(Folder.path()).entryList(QDir::Files);
}

} // namespace

class WindowExportTest : public QObject {
    Q_OBJECT

private slots:
    // The PNG as wide as asked, or so many times as large as shown; by default a slide's size.
    void aPngTakesTheSizeAsked_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("width"); // 0: the dialog's own
        QTest::addColumn<int>("scale"); // percent, 0: by width
        QTest::newRow("the whole drawing, 1000 pixels wide") << true << 1000 << 0;
        QTest::newRow("the view at 200 %") << false << 0 << 200;
        QTest::newRow("the whole drawing as the dialog offers") << true << 0 << 0;
    }
    void aPngTakesTheSizeAsked()
    {
        QFETCH(bool, whole);
        QFETCH(int, width);
        QFETCH(int, scale);
        const auto window = Built("the cat the dog then");
        QTemporaryDir folder;
        const QString path = folder.filePath("trie.png");
        Choosing<TExportOptions>([&](TExportOptions &Options) {
            if (width != 0) {
                Options.ByWidth->setChecked(true);
                Options.WidthBox->setValue(width);
            } else if (scale != 0) {
                Options.ByScale->setChecked(true);
                Options.ScaleBox->setValue(scale);
            }
        });
        QVERIFY(
            AnswerFileDialog(
                [&] { (whole ? Parts(*window).actionSaveDrawing : Parts(*window).actionSaveView)->trigger(); }, path)
                .Seen);
        QTRY_COMPARE_WITH_TIMEOUT(window->Status(), Saved(path), Waited);
        const QImage image(path);
        if (width != 0)
            QCOMPARE(image.width(), width);
        else if (scale != 0)
            QCOMPARE(image.width(), 2 * Parts(*window).Canvas->viewport()->width());
        else // before, the 239 pixels of the drawing at 100 %
            QVERIFY2(std::max(image.width(), image.height()) >= 1080 && image.width() <= 1920,
                     qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    }

    // The SVG says what it shows, and the caption asked for is below the drawing.
    void theSvgHasItsTitleAndCaption()
    {
        const auto window = Built("the cat the dog then");
        QTest::keyClicks(Parts(*window).QueryBox, "th");
        QTemporaryDir folder;
        const QString path = folder.filePath("trie.svg");
        Choosing<TExportOptions>([](TExportOptions &Options) { Options.CaptionBox->setChecked(true); });
        QVERIFY(AnswerFileDialog([&] { Parts(*window).actionSaveDrawing->trigger(); }, path).Seen);
        QTRY_COMPARE_WITH_TIMEOUT(window->Status(), Saved(path), Waited);
        const TSvg svg = ReadSvg(path);
        QVERIFY2(svg.Error.isEmpty(), qPrintable(svg.Error));
        QCOMPARE(svg.Title, QStringLiteral("Trie of 4 words in 11 nodes"));
        const QString answer = QStringLiteral("«th» is not a word but begins 2 distinct words (3 occurrences)");
        QCOMPARE(svg.Description, answer);
        QCOMPARE(svg.Texts.value("caption").simplified(), answer);
    }

    // A whole drawing too large for a picture is not written blindly: the reason is said, and the
    // view or the subtree of the query is offered instead.
    void aDrawingTooLargeIsRefusedAndLessOffered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("key"); // the answer to the box
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("said");  // the status's start
        QTest::addColumn<QString>("title"); // the SVG's, when one is written
        const QString dots = "at 1,920 pixels wide each node of the whole drawing would be a dot of ";
        QTest::newRow("a PNG, cancelled")
            << "trie.png"
            << "" << static_cast<int>(Qt::Key_Escape) << "The drawing cannot be saved as a PNG: " + dots
            << "The drawing could not be saved as %1: " + dots << "";
        QTest::newRow("a PNG, the view instead")
            << "trie.png"
            << "" << static_cast<int>(Qt::Key_Return) << "The drawing cannot be saved as a PNG: " + dots
            << "Saved the drawing as %1"
            << "";
        QTest::newRow("an SVG, the view instead") << "trie.svg"
                                                  << "" << static_cast<int>(Qt::Key_Return) << "The whole drawing has "
                                                  << "Saved the drawing as %1"
                                                  << "Trie of ";
        QTest::newRow("an SVG, the subtree instead") << "trie.svg"
                                                     << "ab" << static_cast<int>(Qt::Key_S) << "The whole drawing has "
                                                     << "Saved the drawing as %1"
                                                     << "Subtree «ab» of a trie: ";
    }
    void aDrawingTooLargeIsRefusedAndLessOffered()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(int, key);
        QFETCH(QString, asked);
        QFETCH(QString, said);
        QFETCH(QString, title);
        const auto window = Built(RandomText(40000)); // about 200,000 nodes: an SVG of some 70 MB
        QTest::keyClicks(Parts(*window).QueryBox, query);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        const SeenBox box =
            AnswerBox([&] { AnswerFileDialog([&] { Parts(*window).actionSaveDrawing->trigger(); }, path); }, key);
        QVERIFY2(box.Text.startsWith(asked), qPrintable(box.Text));
        QTRY_VERIFY2_WITH_TIMEOUT(window->Status().startsWith(said.arg(path)), qPrintable(window->Status()), Waited);
        QCOMPARE(Files(folder), title.isEmpty() && key == Qt::Key_Escape ? QStringList() : QStringList{name});
        if (!title.isEmpty())
            QVERIFY2(ReadSvg(path).Title.startsWith(title), qPrintable(ReadSvg(path).Title));
    }

    // A long save shows its progress, and "Cancel" stops it, leaving no file; the window goes on.
    void aLongSaveShowsItsProgressAndCancelStopsIt()
    {
        const auto window = Built(RandomText(80000)); // an SVG of some 150 MB, seconds to write
        QTemporaryDir folder;
        const QString path = folder.filePath("trie.svg");
        QProgressDialog *progress = nullptr;
        const SeenBox box =
            AnswerBox([&] { AnswerFileDialog([&] { Parts(*window).actionSaveDrawing->trigger(); }, path); },
                      Qt::Key_A); // "Save all"
        QVERIFY2(box.Text.startsWith("The whole drawing has "), qPrintable(box.Text));
        QTRY_VERIFY_WITH_TIMEOUT((progress = window->findChild<QProgressDialog *>()) && progress->isVisible(), Waited);
        QCOMPARE(progress->labelText(), QStringLiteral("Saving the drawing…"));
        QTest::keyClick(Parts(*window).QueryBox, Qt::Key_A); // the window takes keys meanwhile
        QCOMPARE(Parts(*window).QueryBox->text(), QStringLiteral("a"));
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(window->Status(), "Saving cancelled: " + path + " is as it was", Waited);
        QCOMPARE(Files(folder), QStringList());
    }

    // The steps of the word at hand, or of so many steps, a page each with the step's narration.
    void theStepsAreAPdfWithTheirNarration_data()
    {
        QTest::addColumn<int>("steps"); // 0: the word at hand
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("the word at hand") << 0 << 4 << "«c» — new node"
                                          << "«cat» now 1 time";
        QTest::newRow("three steps from the start") << 3 << 3 << "«t» — new node"
                                                    << "«e» — new node";
    }
    void theStepsAreAPdfWithTheirNarration()
    {
        QFETCH(int, steps);
        QFETCH(int, pages);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const auto window = Built("the cat the");
        QVERIFY(!Parts(*window).actionSaveSteps->isEnabled()); // no replay, no steps
        window->StepPanel()->setChecked(true);
        Parts(*window).Canvas->setFocus();
        QTest::keyClick(Parts(*window).Canvas, Qt::Key_Home); // the replay starts at the end of the text
        for (int word = 0; word < 2; ++word)
            QTest::keyClick(Parts(*window).Canvas, Qt::Key_Right, Qt::ControlModifier);
        QVERIFY(Parts(*window).actionSaveSteps->isEnabled());
        QTemporaryDir folder;
        const QString path = folder.filePath("steps");
        if (steps != 0)
            Choosing<TStepsOptions>([&](TStepsOptions &Options) {
                Options.CountedSteps->setChecked(true);
                Options.StepsBox->setValue(steps);
                Options.StepsFrom->setCurrentIndex(1); // from the start
            });
        QVERIFY(AnswerFileDialog([&] { Parts(*window).actionSaveSteps->trigger(); }, path).Seen);
        const QString pdf = path + ".pdf";
        const QString saved = QStringLiteral("Saved %1 steps as %2, a page each").arg(pages).arg(pdf);
        QTRY_COMPARE_WITH_TIMEOUT(window->Status(), saved, Waited);
        if (!CanReadPdf())
            QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QString amiss = PdfAmiss(pdf, pages, first, last);
        QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
    }
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowExportTest.moc"
