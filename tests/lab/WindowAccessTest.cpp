// The lab's window by keyboard alone and without colour, offscreen: Tab through every pane, the
// drawing's nodes walked with the arrow keys, each choice told as a click tells it, and the word a
// step is of marked in the text so as to show in grey.
#include "lab/window/LabHelp.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepPanel.h"
#include "tests/lab/LabWindowDriver.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace {

using Index = TTrieDrawing::Index;

// A null widget gets a word of its own, so the null that ends a broken chain can be printed by
// Names like the rest.
QString NameOf(const QWidget *Widget)
{
    return Widget ? Widget->objectName() : QStringLiteral("nothing");
}

// The widgets that Key takes the focus to, one press after another from Start, until it is back.
std::vector<QWidget *> Chain(QWidget *Start, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {})
{
    // The keys go to whichever widget has the focus, so the walk has to put it on Start first.
    // Start opens the list and is not repeated at its end.
    Start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget *> visited{Start};
    // The bound ends a round that never comes back to Start, such as A, B, C, B, C: the check
    // below compares a widget only with the one just before it.
    for (int press = 0; press < 100; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
        QWidget *focus = QApplication::focusWidget();
        // Tested before the trap check, so a key that leaves the focus on Start gives a list of
        // one widget, without a null.
        if (focus == Start)
            return visited;
        if (focus == visited.back())
            break; // the key did not move the focus: a trap
        visited.push_back(focus);
    }
    // A null at the end tells the caller that the round did not close; callers look at back()
    // before they use the list.
    visited.push_back(nullptr);
    return visited;
}

QString Names(const std::vector<QWidget *> &Widgets)
{
    QStringList names;
    for (const QWidget *widget : Widgets)
        names << NameOf(widget);
    return names.join(QStringLiteral(" → "));
}

} // namespace

// Each test opens a window of its own, so none leans on text, focus or a choice left by another. A
// slot ending in _data fills the rows that the test of the same name runs through.
class WindowAccessTest : public QObject {
    Q_OBJECT

private slots:
    void tabGoesRoundEveryPaneAndBack_data();
    void tabGoesRoundEveryPaneAndBack();
    void tabLeavesTheTextAsItIs_data();
    void tabLeavesTheTextAsItIs();
    void keysWalkTheDrawingAndTellEachChoice();
    void aWordChosenFromTheListIsWhereTheKeysWalkFrom();
    void stepKeysStillStepWithANodeChosen();
    void theWordOfAStepShowsInGrey();
    void helpTellsTheKeysThatWalkTheDrawing();
};

void WindowAccessTest::tabGoesRoundEveryPaneAndBack_data()
{
    QTest::addColumn<bool>("stepping");
    QTest::newRow("the text's trie") << false;
    QTest::newRow("step by step") << true;
}

void WindowAccessTest::tabGoesRoundEveryPaneAndBack()
{
    // The name and type must match the column added in the data slot.
    QFETCH(bool, stepping);
    const auto window = OpenWindow();
    Type(*window, "the cat");
    QVERIFY(Settled(*window));
    window->StepPanel()->setChecked(stepping);
    const std::vector<QWidget *> forth = Chain(Parts(*window).TextPane, Qt::Key_Tab);
    QVERIFY2(forth.back() != nullptr, qPrintable(Names(forth)));
    // In the order the panes stand, left to right and top down.
    std::vector<QWidget *> panes{Parts(*window).TextPane, Parts(*window).FoldCapitals, Parts(*window).Canvas,
                                 Parts(*window).QueryBox, Parts(*window).OnlySubtree,  Parts(*window).CompressedView,
                                 Parts(*window).WordList, window->StepPanel()};
    if (stepping)
        panes.insert(panes.end(), {window->StepPanel()->PlayButton, window->StepPanel()->WordBox});
    // Other widgets may take the focus between the panes; they are passed over. The order is that
    // of the walk, so a pane missed, met twice or out of turn changes the text compared below.
    std::vector<QWidget *> met;
    for (QWidget *widget : forth)
        if (std::find(panes.begin(), panes.end(), widget) != panes.end())
            met.push_back(widget);
    QCOMPARE(Names(met), Names(panes));

    std::vector<QWidget *> back = Chain(Parts(*window).TextPane, Qt::Key_Backtab);
    QVERIFY2(back.back() != nullptr, qPrintable(Names(back)));
    // Both walks begin at the text pane, so only the rest is turned round: forth A B C D, back A D
    // C B, which becomes A B C D. Here every widget counts, not just the panes.
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(Names(back), Names(forth));
}

// Qt reports Shift+Tab as Key_Backtab, hence the pairing with the shift modifier. An empty "next"
// asks only that the focus leave the text pane, wherever it goes.
void WindowAccessTest::tabLeavesTheTextAsItIs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "FoldCapitals";
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "";
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "FoldCapitals";
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
}

void WindowAccessTest::tabLeavesTheTextAsItIs()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    const auto window = OpenWindow();
    Type(*window, "the cat");
    QVERIFY(Settled(*window));
    // Holding the pointer keeps this scene alive, so a scene built later could not have the same
    // address and pass for it at the end.
    const std::shared_ptr<const TLabScene> scene = window->Scene();
    Parts(*window).TextPane->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Parts(*window).TextPane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus != Parts(*window).TextPane, "the text pane kept the focus");
    if (!next.isEmpty())
        QCOMPARE(NameOf(focus), next);
    QCOMPARE(Parts(*window).TextPane->toPlainText(), QStringLiteral("the cat"));
    // No build under way and the same scene as before: the key neither started a rebuild nor
    // finished one.
    QVERIFY(!window->Building());
    QCOMPARE(window->Scene(), scene);
}

void WindowAccessTest::keysWalkTheDrawingAndTellEachChoice()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    Parts(*window).actionFocusDrawing->trigger();
    QCOMPARE(QApplication::focusWidget(), Parts(*window).Canvas);
    // Each row starts from the node that the row before it chose, so their order matters. «t» has
    // count 0 since it is no word itself, yet it begins "the" twice and "then" once: 2 distinct
    // words, 3 occurrences.
    const struct {
        Qt::Key Key;
        QString Status;
        QStringList Words;
    } walk[] = {
        {Qt::Key_Home, "The root: it begins 4 distinct words (5 occurrences)", {"cat-1", "dog-1", "the-2", "then-1"}},
        {Qt::Key_Down, "Node «c»: count 0; it begins 1 distinct word (1 occurrence)", {"cat-1"}},
        {Qt::Key_Right, "Node «d»: count 0; it begins 1 distinct word (1 occurrence)", {"dog-1"}},
        {Qt::Key_Right, "Node «t»: count 0; it begins 2 distinct words (3 occurrences)", {"the-2", "then-1"}},
        {Qt::Key_Down, "Node «th»: count 0; it begins 2 distinct words (3 occurrences)", {"the-2", "then-1"}},
        {Qt::Key_Down, "Node «the»: count 2; it begins 2 distinct words (3 occurrences)", {"the-2", "then-1"}},
        {Qt::Key_Down, "Node «then»: count 1; it begins 1 distinct word (1 occurrence)", {"then-1"}},
        {Qt::Key_Up, "Node «the»: count 2; it begins 2 distinct words (3 occurrences)", {"the-2", "then-1"}},
    };
    for (const auto &step : walk) {
        QTest::keyClick(Parts(*window).Canvas, step.Key);
        QCOMPARE(window->Status(), step.Status);
        QCOMPARE(Listed(*window), step.Words);
    }
    // The path to the choice is marked as a click marks it.
    const Index the = Parts(*window).Canvas->Drawing()->PathOf("the").Nodes.back();
    // The walk ends with Up from «then», so the choice must be the last node on the path of "the".
    QCOMPARE(Parts(*window).Canvas->Chosen(), the);
}

void WindowAccessTest::aWordChosenFromTheListIsWhereTheKeysWalkFrom()
{
    const auto window = OpenWindow();
    Type(*window, "the cat the dog then");
    QVERIFY(Settled(*window));
    Parts(*window).WordList->setCurrentRow(2); // the-2
    Parts(*window).actionFocusDrawing->trigger();
    // Down from «the» reaches «then»; had the keys walked from the root, it would have reached
    // «c».
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Down);
    QCOMPARE(window->Status(), "Node «then»: count 1; it begins 1 distinct word (1 occurrence)");
}

void WindowAccessTest::stepKeysStillStepWithANodeChosen()
{
    const auto window = OpenWindow();
    Type(*window, "the cat");
    QVERIFY(Settled(*window));
    window->StepPanel()->setChecked(true);
    // Back to the empty trie, so that the next step by a word is the first one, "the".
    window->StepPanel()->ToStartButton->click();
    Parts(*window).actionFocusDrawing->trigger();
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(window->Status(), "«t» — new node, «h» — new node, «e» — new node; «the» now 1 time");
    // Looked up after the step, in the drawing that now holds "the".
    const Index the = Parts(*window).Canvas->Drawing()->PathOf("the").Nodes.back();
    QTest::mouseClick(Parts(*window).Canvas->viewport(), Qt::LeftButton, {},
                      Parts(*window).Canvas->ViewportPointOf(the).toPoint());
    QCOMPARE(Parts(*window).Canvas->Chosen(), the);
    // Outside the steps this key would go to a sibling of the chosen node. Here it takes one
    // letter more, the "c" of "cat".
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Right);
    QCOMPARE(window->Status(), "«c» — new node");
    // Home goes back to the empty trie, as it does without a node chosen.
    QTest::keyClick(Parts(*window).Canvas, Qt::Key_Home);
    // Four nodes were new by then, three for "the" and one for "c"; a count of 0 shows that Home
    // undid the steps rather than choosing the root.
    QCOMPARE(Parts(*window).NodesValue->text(), "0");
}

void WindowAccessTest::theWordOfAStepShowsInGrey()
{
    const auto window = OpenWindow();
    Type(*window, "the cat");
    QVERIFY(Settled(*window));
    const auto grey = [&] {
        return Parts(*window).TextPane->viewport()->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    };
    // Grabbed before the panel is checked, while no step marks a word.
    const QImage plain = grey();
    window->StepPanel()->setChecked(true);
    window->StepPanel()->ToStartButton->click();
    window->StepPanel()->WordForwardButton->click();
    // Exactly one mark, which front() below also relies on.
    QCOMPARE(Parts(*window).TextPane->extraSelections().size(), 1);
    const QImage marked = grey();
    // Pixels are compared at equal coordinates, which means something only if the pane kept its
    // size.
    QCOMPARE(marked.size(), plain.size());
    // Within the word marked, "the", and the line below it; the text cursor blinks elsewhere.
    const QTextCursor word = Parts(*window).TextPane->extraSelections().front().cursor;
    // Copies, since setPosition drops the selection and cursorRect tells only where a cursor's
    // position is: one is put before the "t", the other after the "e".
    QTextCursor start = word, end = word;
    start.setPosition(word.selectionStart());
    end.setPosition(word.selectionEnd());
    const QRect box = Parts(*window)
                          .TextPane->cursorRect(start)
                          .united(Parts(*window).TextPane->cursorRect(end))
                          .adjusted(1, 0, -1, 3);
    // Grey levels apart that a photocopy keeps: the colour alone, pale yellow on white, is less.
    int unlike = 0;
    // The bounds are inclusive, as QRect's bottom and right are the last row and column inside it.
    // A white pixel of 255 counts once it has darkened to 207 or less.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            unlike += std::abs(qGray(plain.pixel(x, y)) - qGray(marked.pixel(x, y))) >= 48;
    QVERIFY2(unlike >= 10, qPrintable(QString::number(unlike)));
}

void WindowAccessTest::helpTellsTheKeysThatWalkTheDrawing()
{
    const auto window = OpenWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    // The help window is looked for as a child of the lab's window, after F1 should have opened
    // it.
    const TLabHelp *help = window->findChild<TLabHelp *>();
    QVERIFY(help && help->isVisible());
    const QString text = help->Text();
    // Each string spans a line break, so the keys must stand right above their own explanation,
    // not just somewhere in the text.
    for (const char *keys : {"Home\nChoose the root", "Up, Down\nWith a node chosen", "Left, Right\nWith a node chosen",
                             "Drag, Shift+arrow keys\nMove the view", "Tab, Shift+Tab\nTo the next pane"})
        QVERIFY2(text.contains(keys), keys);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The tests compare whole English sentences, so the language is fixed here whatever the
    // system's locale. It is made after the application it takes, and so destroyed before it.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowAccessTest tests;
    // The result is the number of failed tests, so the process exits with 0 only when all pass.
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowAccessTest.moc"
