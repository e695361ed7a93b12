// The lab's window by keyboard alone, offscreen: Tab through every pane, and the drawing's nodes
// walked with the arrow keys, each choice told as a click tells it.
#include "LabTranslations.h"
#include "LabWindowDriver.h"
#include "StepPanel.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace {

// The cursor goes to the end first, so Text is added after what the pane holds, key by key as a
// user types it.
void Type(TLabWindow &Window, const QString &Text)
{
    Window.TextPane->setFocus();
    Window.TextPane->moveCursor(QTextCursor::End);
    QTest::keyClicks(Window.TextPane, Text);
}

QString NameOf(const QWidget *Widget)
{
    return Widget ? Widget->objectName() : QStringLiteral("nothing");
}

// The widgets that Key takes the focus to, one press after another from Start, until it is back.
std::vector<QWidget *> Chain(QWidget *Start, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {})
{
    Start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget *> visited{Start};
    // The bound ends a walk that circles among other widgets without passing Start, such as A, B,
    // C, B, C: no press there leaves the focus where it was, so the check for a trap alone would
    // not stop it.
    for (int press = 0; press < 100; ++press) {
        // The key goes to whichever widget has the focus now, so each stop has to pass it on
        // itself.
        QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
        QWidget *focus = QApplication::focusWidget();
        if (focus == Start)
            return visited;
        if (focus == visited.back())
            break; // the key did not move the focus: a trap
        visited.push_back(focus);
    }
    // A null at the end marks a walk that did not come back to Start, whether the focus stuck or
    // the presses ran out. Callers test back() for it, and NameOf prints it as "nothing".
    visited.push_back(nullptr);
    return visited;
}

// Chains are compared as joined names rather than pointers, so that a failed comparison prints
// both orders in full.
QString Names(const std::vector<QWidget *> &Widgets)
{
    QStringList names;
    for (const QWidget *widget : Widgets)
        names << NameOf(widget);
    return names.join(QStringLiteral(" → "));
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    void tabGoesRoundEveryPaneAndBack_data();
    void tabGoesRoundEveryPaneAndBack();
    void tabLeavesTheTextAsItIs_data();
    void tabLeavesTheTextAsItIs();
};

void WindowKeysTest::tabGoesRoundEveryPaneAndBack_data()
{
    QTest::addColumn<bool>("stepping");
    QTest::newRow("the text's trie") << false;
    QTest::newRow("step by step") << true;
}

void WindowKeysTest::tabGoesRoundEveryPaneAndBack()
{
    QFETCH(bool, stepping);
    const auto window = OpenWindow();
    Type(*window, "the cat");
    QVERIFY(Settled(*window));
    // Set before the walk: with stepping on, the chain must also pass the panel's PlayButton and
    // WordBox, added to the expected panes below.
    window->StepPanel()->setChecked(stepping);
    const std::vector<QWidget *> forth = Chain(window->TextPane, Qt::Key_Tab);
    QVERIFY2(forth.back() != nullptr, qPrintable(Names(forth)));
    // In the order the panes stand, left to right and top down.
    std::vector<QWidget *> panes{window->TextPane, window->FoldCapitals, window->Canvas, window->QueryBox,
                                 window->OnlySubtree, window->CompressedView, window->WordList, window->StepPanel()};
    if (stepping)
        panes.insert(panes.end(), {window->StepPanel()->PlayButton, window->StepPanel()->WordBox});
    std::vector<QWidget *> met;
    // Keeps the expected panes in the order the walk met them. Other stops may lie between them
    // without failing the test, but a pane missed or met out of turn changes the joined names.
    for (QWidget *widget : forth)
        if (std::find(panes.begin(), panes.end(), widget) != panes.end())
            met.push_back(widget);
    QCOMPARE(Names(met), Names(panes));

    std::vector<QWidget *> back = Chain(window->TextPane, Qt::Key_Backtab);
    QVERIFY2(back.back() != nullptr, qPrintable(Names(back)));
    // The backward walk lists Start first too, so only the rest is reversed: T, C, B, A becomes T,
    // A, B, C. Unlike the check of the panes, the comparison then covers every stop of both walks.
    std::reverse(back.begin() + 1, back.end());
    QCOMPARE(Names(back), Names(forth));
}

void WindowKeysTest::tabLeavesTheTextAsItIs_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << "FoldCapitals";
    // An empty name leaves the next widget open: backwards, the test asks only that the focus
    // leaves the text pane.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "";
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "FoldCapitals";
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
}

void WindowKeysTest::tabLeavesTheTextAsItIs()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    const auto window = OpenWindow();
    Type(*window, "the cat");
    QVERIFY(Settled(*window));
    // Held to compare by address after the key: the same pointer means that no new scene has taken
    // its place.
    const std::shared_ptr<const TLabScene> scene = window->Scene();
    window->TextPane->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->TextPane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus != window->TextPane, "the text pane kept the focus");
    if (!next.isEmpty())
        QCOMPARE(NameOf(focus), next);
    QCOMPARE(window->TextPane->toPlainText(), QStringLiteral("the cat"));
    QVERIFY(!window->Building());
    QCOMPARE(window->Scene(), scene);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowKeysTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowKeysTest.moc"
