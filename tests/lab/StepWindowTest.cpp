// The lab's window replaying its trie step by step, offscreen: what the status line narrates, what
// the drawing marks and the text pane highlights, the keys, and words added and deleted.
#include "LabScene.h"
#include "LabTranslations.h"
#include "LabWindow.h"
#include "StepController.h"
#include "StepPanel.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// A window with Text in its pane, built, with the step-by-step replay switched on at the start.
std::unique_ptr<TLabWindow> Stepping(const QString &Text)
{
    auto window = std::make_unique<TLabWindow>();
    window->show();
    // Only a warning, since QVERIFY returns without a value and cannot be used in a function that
    // returns the window. After a timeout the caller's own checks have to fail.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not shown");
    window->TextPane->setPlainText(Text);
    // Waits for the build to end and for a scene to exist, so that the replay is switched on over
    // a finished text.
    if (!QTest::qWaitFor([&] { return !window->Building() && window->Scene() != nullptr; }, 20000))
        qWarning("the text was not built");
    window->StepPanel()->setChecked(true);
    window->Canvas->setFocus();
    return window;
}

// Sends the key to the canvas itself, where the replay's keys are handled, not to a control of the
// step panel.
void Press(TLabWindow &Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::keyClick(Window.Canvas, Key, Modifiers);
}

QString Nodes(const TLabWindow &Window)
{
    return Window.NodesValue->text();
}

} // namespace

// QTest::qExec runs each private slot as a test, except that a slot ending in _data fills the
// table for the test of the same name. Q_OBJECT in a .cpp file is why the .moc file is included at
// the end.
class StepWindowTest : public QObject {
    Q_OBJECT

private slots:
    void narrationOfEachStep_data();
    void narrationOfEachStep();
    void russianNarration();
    void drawingAndTextShowTheStep();
    void theMarkedWordIsInView();
    void keysStepWhileTheDrawingHasFocus();
    void deletingPrunesAndTheNodeCountDrops();
    void typedWordsPlayTheirSteps();
    void switchingOffShowsTheWholeTextAgain();
};

// Each letter is a step and so is counting the word: "the then the" has 4 + 5 + 4 = 13 steps. Step
// 7 is thus the last letter walked in "then" before 'n' is made, and step 9 its count.
void StepWindowTest::narrationOfEachStep_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("nodes");
    QTest::newRow("start") << 0 << "Step by step: the trie is empty. Right or Space goes on" << "0";
    // Two nodes after one letter: the empty trie has no root, so the first letter brings the root
    // along with its own node.
    QTest::newRow("a new node") << 1 << "'t' — new node" << "2";
    QTest::newRow("a word's nodes") << 3 << "'t' — new node, 'h' — new node, 'e' — new node" << "4";
    // Counting adds to the narration but makes no node, so the number stays at 4.
    QTest::newRow("counted") << 4 << "'t' — new node, 'h' — new node, 'e' — new node; «the» now 1 time" << "4";
    QTest::newRow("walked") << 7 << "'t' — exists, 'h' — exists, 'e' — exists" << "4";
    QTest::newRow("then") << 9 << "'t' — exists, 'h' — exists, 'e' — exists, 'n' — new node; «then» now 1 time" << "5";
    QTest::newRow("the again") << 13 << "'t' — exists, 'h' — exists, 'e' — exists; «the» now 2 times" << "5";
}

void StepWindowTest::narrationOfEachStep()
{
    QFETCH(int, steps);
    QFETCH(QString, status);
    QFETCH(QString, nodes);
    const auto window = Stepping("the then the");
    for (int i = 0; i < steps; ++i)
        window->StepPanel()->ForwardButton->click();
    QCOMPARE(window->Status(), status);
    QCOMPARE(Nodes(*window), nodes);
    // And back the same way: one step back, one forward, says the same again.
    if (steps != 0) {
        window->StepPanel()->BackButton->click();
        window->StepPanel()->ForwardButton->click();
        QCOMPARE(window->Status(), status);
        QCOMPARE(Nodes(*window), nodes);
    }
}

void StepWindowTest::russianNarration()
{
    // Declared before the window, so its texts are Russian from the start and the translations
    // outlive it. The later tests expect English again, so the end of this scope must undo it.
    TLabTranslations russian(*QCoreApplication::instance(), QLocale(QLocale::Russian, QLocale::Russia));
    const auto window = Stepping("the then the");
    QCOMPARE(window->StepPanel()->title(), "По&шагово");
    window->StepPanel()->ToEndButton->click();
    QCOMPARE(window->Status(), "'t' — есть, 'h' — есть, 'e' — есть; «the» теперь 2 раза");
    // Goes from step 13 back to step 9, the end of "then". The word for "times" changes its form
    // between the counts 2 and 1.
    window->StepPanel()->WordBackButton->click();
    QCOMPARE(window->Status(), "'t' — есть, 'h' — есть, 'e' — есть, 'n' — новый узел; «then» теперь 1 раз");
    window->StepPanel()->WordBox->setText("then");
    window->StepPanel()->DeleteWordButton->click();
    // Deleting starts playback; stopping it here lets the test take the three steps by hand: the
    // count goes, node 'n' goes, node 'e' stays.
    window->StepPanel()->PlayButton->setChecked(false);
    for (int i = 0; i < 3; ++i)
        window->StepPanel()->ForwardButton->click();
    QCOMPARE(window->Status(), "«then» удалено: встречалось 1 раз; узел 'n' удалён: под ним нет слов; "
                               "узел 'e' остаётся: в нём кончается «the»");
}

void StepWindowTest::drawingAndTextShowTheStep()
{
    const auto window = Stepping("the then");
    TStepPanel &panel = *window->StepPanel();
    panel.WordForwardButton->click();
    panel.ForwardButton->click(); // 't' of then, walked
    QCOMPARE(window->TextPane->extraSelections().size(), 1);
    QCOMPARE(window->TextPane->extraSelections().front().cursor.selectedText(), "then");
    QCOMPARE(window->Canvas->Marks().size(), 2u); // the root and 't', on the path
    for (int i = 0; i < 3; ++i)
        panel.ForwardButton->click(); // 'h', 'e' walked, 'n' made
    // These references serve the present step only; after the next click the test asks the canvas
    // again.
    const TTrieDrawing &drawing = *window->Canvas->Drawing();
    const TMarks &marks = window->Canvas->Marks();
    // The root, 't', 'h', 'e' and the new 'n', in path order, so the last mark is the node of the
    // latest step.
    QCOMPARE(marks.size(), 5u);
    QCOMPARE(drawing.Spelling(marks.back().first), "then");
    QCOMPARE(marks.back().second, TMark::Created);
    // The node is made one step before its word is counted, so its count is still 0 here.
    QCOMPARE(drawing.Count(marks.back().first), 0);
    panel.ForwardButton->click(); // counted
    QCOMPARE(window->Canvas->Marks().back().second, TMark::Selected);
    QCOMPARE(window->Canvas->Drawing()->Count(window->Canvas->Marks().back().first), 1);
    // All 4 + 5 = 9 steps of the text are done, so only the way back is open.
    QVERIFY(!panel.ForwardButton->isEnabled());
    QVERIFY(!panel.ToEndButton->isEnabled());
    QVERIFY(panel.BackButton->isEnabled());
}

void StepWindowTest::theMarkedWordIsInView()
{
    QString text;
    for (int line = 0; line < 300; ++line)
        text += QStringLiteral("line %1 of the text\n").arg(line);
    const auto window = Stepping(text + "last");
    window->StepPanel()->ToEndButton->click();
    const QTextCursor word = window->TextPane->extraSelections().front().cursor;
    QCOMPARE(word.selectedText(), "last");
    QVERIFY(window->TextPane->viewport()->rect().contains(window->TextPane->cursorRect(word)));
    // Scrolling must not be done by moving the text cursor, which would lose the user's place.
    QCOMPARE(window->TextPane->textCursor().position(), 0); // the user's own cursor stays
    window->StepPanel()->ToStartButton->click();
    // Now the pane has to scroll the other way, back up to the first word.
    window->StepPanel()->WordForwardButton->click();
    QVERIFY(window->TextPane->viewport()->rect().contains(
        window->TextPane->cursorRect(window->TextPane->extraSelections().front().cursor)));
}

void StepWindowTest::keysStepWhileTheDrawingHasFocus()
{
    const auto window = Stepping("the cat");
    Press(*window, Qt::Key_Right);
    QCOMPARE(window->Status(), "'t' — new node");
    Press(*window, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(window->Status(), "'t' — new node, 'h' — new node, 'e' — new node; «the» now 1 time");
    Press(*window, Qt::Key_End);
    QCOMPARE(Nodes(*window), "7");
    // Each key a step, however fast they come.
    Press(*window, Qt::Key_Left);
    // The text has 8 steps: two back and one forward end at step 7, where the 't' of "cat" is made
    // but the word is not yet counted.
    Press(*window, Qt::Key_Left);
    Press(*window, Qt::Key_Right);
    QCOMPARE(Nodes(*window), "7");
    QCOMPARE(window->Status(), "'c' — new node, 'a' — new node, 't' — new node");
    // Back to step 4, where "the" is complete and "cat" not begun: the root and three letters.
    Press(*window, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Nodes(*window), "4");
    Press(*window, Qt::Key_Home);
    QCOMPARE(Nodes(*window), "0");
    Press(*window, Qt::Key_Space);
    QVERIFY(window->Stepping().Playing());
    Press(*window, Qt::Key_Space);
    QVERIFY(!window->Stepping().Playing());
    // In the word box the same keys edit the word.
    window->StepPanel()->WordBox->setFocus();
    // Home must move the box's cursor and Space must type a blank there, giving " ab", instead of
    // rewinding or playing the replay.
    QTest::keyClicks(window->StepPanel()->WordBox, "ab");
    QTest::keyClick(window->StepPanel()->WordBox, Qt::Key_Home);
    QTest::keyClick(window->StepPanel()->WordBox, Qt::Key_Space);
    QCOMPARE(window->StepPanel()->WordBox->text(), " ab");
    QVERIFY(!window->Stepping().Playing());
}

void StepWindowTest::deletingPrunesAndTheNodeCountDrops()
{
    const auto window = Stepping("the then the");
    TStepPanel &panel = *window->StepPanel();
    panel.ToEndButton->click();
    QCOMPARE(Nodes(*window), "5");
    panel.SpeedBox->setValue(20);
    panel.WordBox->setText("then");
    panel.DeleteWordButton->click();
    QVERIFY(window->Stepping().Playing());
    // Playback runs on the event loop, so the test has to wait for it; 5000 is the limit in
    // milliseconds.
    QVERIFY(QTest::qWaitFor([&] { return !window->Stepping().Playing(); }, 5000));
    QCOMPARE(window->Status(), "«then» deleted: it was counted 1 time; node 'n' removed: no word below it; "
                               "node 'e' stays: «the» ends there");
    QCOMPARE(Nodes(*window), "4");
    panel.WordBox->setText("then");
    panel.DeleteWordButton->click();
    // A refused deletion only sets the status, so it can be checked at once without waiting for
    // playback.
    QCOMPARE(window->Status(), "«then» is not in the trie: nothing to delete");
    panel.WordBox->setText("th3n");
    panel.DeleteWordButton->click();
    QCOMPARE(window->Status(), "«th3n» is not a word of the letters a to z");
    // Back through the deletion, exactly.
    panel.BackButton->click();
    // Two steps back from the end of the three-step deletion: 'n' is there again and only the
    // count is gone. Steps added by the two refused deletions would put this somewhere else.
    panel.BackButton->click();
    QCOMPARE(Nodes(*window), "5");
    QCOMPARE(window->Status(), "«then» deleted: it was counted 1 time");
}

void StepWindowTest::typedWordsPlayTheirSteps()
{
    const auto window = Stepping("the");
    TStepPanel &panel = *window->StepPanel();
    panel.ToEndButton->click();
    panel.SpeedBox->setValue(20);
    panel.WordBox->setText("them");
    panel.AddWordButton->click();
    // Five steps play: three letters walked, 'm' made, the word counted. The root and 't', 'h',
    // 'e' become 5 nodes with 'm'.
    QVERIFY(QTest::qWaitFor([&] { return !window->Stepping().Playing(); }, 5000));
    QCOMPARE(window->Status(), "Adding «them»: 't' — exists, 'h' — exists, 'e' — exists, 'm' — new node; «them» now 1 time");
    QCOMPARE(Nodes(*window), "5");
    QVERIFY(window->TextPane->extraSelections().isEmpty()); // a typed word is in no text
}

void StepWindowTest::switchingOffShowsTheWholeTextAgain()
{
    const auto window = Stepping("the cat");
    window->StepPanel()->ForwardButton->click();
    QVERIFY(!window->QueryPanel->isEnabled());
    QCOMPARE(window->Canvas->Legend()[1], std::make_pair(TMark::Created, QString("Node just made")));
    window->TextPane->setPlainText("the cat dog"); // the replay starts again on the new text
    // Read before any events are processed: changing the text takes the replay back to the start
    // at once, without waiting for the build.
    QCOMPARE(Nodes(*window), "0");
    QVERIFY(QTest::qWaitFor([&] { return !window->Building(); }, 20000));
    QCOMPARE(Nodes(*window), "0"); // the new text's own drawing gave way to the replay
    QCOMPARE(window->Canvas->Drawing()->Size(), 0u);
    window->StepPanel()->setChecked(false);
    // Compares pointers: the canvas must show the scene's own drawing of the whole text again, not
    // one made for a step.
    QVERIFY(QTest::qWaitFor([&] { return !window->Building() && window->Canvas->Drawing() == window->Scene()->Drawing.get(); }, 20000));
    // The root and three words of three letters that share no first letter.
    QCOMPARE(Nodes(*window), "10");
    QVERIFY(window->QueryPanel->isEnabled());
    QCOMPARE(window->Canvas->Legend(), TDrawingPainter::QueryLegend());
    QVERIFY(window->TextPane->extraSelections().isEmpty());
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Fixes the language, so the English texts expected by the tests do not depend on the
    // machine's locale. It needs the application, and being declared after it, is destroyed first.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    StepWindowTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "StepWindowTest.moc"
