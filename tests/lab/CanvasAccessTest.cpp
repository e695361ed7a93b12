// The drawing without a mouse, offscreen: its nodes walked by keys, the view still moved by them,
// and the tree a screen reader reads, its items made only when asked for and dropped with their
// drawing.
#include "lab/canvas/CanvasAccessible.h"
#include "lab/canvas/TrieCanvas.h"
#include "lab/window/LabTranslations.h"
#include "tests/lab/WordTries.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>

namespace {

using Index = TTrieDrawing::Index;

// The word trie is local and goes at the return, so the tests work from the finished drawing
// alone.
std::shared_ptr<const TTrieDrawing> DrawingOf(const std::vector<std::string> &Words, bool Compressed = false)
{
    const TWordTrie words = TrieOf(Words);
    return std::make_shared<const TTrieDrawing>(TTrieDrawing::Build(*words.Trie, {.Start = {}, .StartPrefix = {}, .Compressed = Compressed}));
}

// "the" comes twice, which keeps the two totals apart: 4 distinct words, 5 occurrences.
const std::vector<std::string> Sentence{"the", "cat", "the", "dog", "then"};

// A canvas shown offscreen whose clicks and walks are answered as the window answers them: the node
// chosen is marked so.
struct TChoosingCanvas {
    explicit TChoosingCanvas(std::shared_ptr<const TTrieDrawing> Drawing, QSize Room = {800, 600})
    {
        // Room is meant for the viewport, not the widget, so what the canvas needs around its
        // viewport is added to it.
        Canvas.resize(Canvas.size() - Canvas.viewport()->size() + Room);
        Canvas.SetDrawing(std::move(Drawing));
        // The slot captures this. The struct can be neither copied nor moved, since its canvas is
        // a QObject, so the pointer stays good for as long as the connection does.
        QObject::connect(&Canvas, &TTrieCanvas::NodeClicked, &Canvas,
                         [this](Index Node) { Canvas.SetMarks({{Node, TMark::Selected}}); });
        Canvas.show();
        // Keys and screen positions need a window that is up. The result is not checked: a timeout
        // alone fails no test.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&Canvas);
        Canvas.setFocus();
    }
    // The root spells "", so having no choice needs a text of its own to be told from it.
    std::string ChosenSpelling() const
    {
        const Index chosen = Canvas.Chosen();
        return chosen == TTrieDrawing::None ? std::string("none") : Canvas.Drawing()->Spelling(chosen);
    }
    // Qt keeps the interface it has made for an object, so later calls give the same one, with the
    // items it already holds.
    TCanvasAccessible &Access()
    {
        return *dynamic_cast<TCanvasAccessible *>(QAccessible::queryAccessibleInterface(&Canvas));
    }
    TTrieCanvas Canvas;
};

QPoint Scrolled(const TTrieCanvas &Canvas)
{
    return {Canvas.horizontalScrollBar()->value(), Canvas.verticalScrollBar()->value()};
}

// The item reached from the canvas's along the children at Positions.
QAccessibleInterface *ItemAt(QAccessibleInterface *Canvas, std::initializer_list<int> Positions)
{
    // The canvas has the root as its single child, so no positions at all give the root, and {2,
    // 0, 0} goes from the root to "t", "th" and "the". A position that does not exist makes the
    // result null, and the steps after it are skipped.
    QAccessibleInterface *item = Canvas->child(0);
    for (const int position : Positions)
        item = item ? item->child(position) : nullptr;
    return item;
}

} // namespace

// QTest runs the private slots in the order they are declared. Each test builds its own canvas, so
// no choice, scroll position or item is carried from one to the next.
class CanvasAccessTest : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs this with the test of the same name by the _data ending and runs that test once
    // for each row.
    void keysWalkTheChosenNode_data();
    void keysWalkTheChosenNode();
    void arrowsMoveTheViewWithoutAChoiceOrWithShift();
    void readerMeetsTheNodesAsATree();
    void itemsAreMadeWhenAskedAndGoWithTheirDrawing();
    void readerChoosesANodeAsAClickDoes();
    void readerHearsRussianUnderARussianLocale();
};

// In a row, "none" means nothing is chosen and "" means the root; other texts are the spelling of
// a node. Equal "from" and "to" say that the key must leave the choice alone, and the test then
// expects no signal.
void CanvasAccessTest::keysWalkTheChosenNode_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // The root's children are c, d and t; t has one child, h, whose child e is a word and has n.
    QTest::newRow("Home chooses the root") << "none" << int(Qt::Key_Home) << "";
    QTest::newRow("Home from below") << "the" << int(Qt::Key_Home) << "";
    QTest::newRow("down to the first child") << "" << int(Qt::Key_Down) << "c";
    QTest::newRow("down a chain") << "th" << int(Qt::Key_Down) << "the";
    QTest::newRow("down past a leaf") << "then" << int(Qt::Key_Down) << "then";
    QTest::newRow("up to the parent") << "the" << int(Qt::Key_Up) << "th";
    QTest::newRow("up past the root") << "" << int(Qt::Key_Up) << "";
    QTest::newRow("right to the next sibling") << "c" << int(Qt::Key_Right) << "d";
    QTest::newRow("right past the last") << "t" << int(Qt::Key_Right) << "t";
    QTest::newRow("left to the sibling before") << "t" << int(Qt::Key_Left) << "d";
    QTest::newRow("left past the first") << "c" << int(Qt::Key_Left) << "c";
    QTest::newRow("an only child has no sibling") << "ca" << int(Qt::Key_Right) << "ca";
    QTest::newRow("the root has no sibling") << "" << int(Qt::Key_Left) << "";
}

void CanvasAccessTest::keysWalkTheChosenNode()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    TChoosingCanvas shown(DrawingOf(Sentence));
    // PathOf has to give at least the root, even for "", or back() would be called on an empty
    // list.
    if (from != "none")
        shown.Canvas.Choose(shown.Canvas.Drawing()->PathOf(from.toStdString()).Nodes.back());
    // The spy starts only after the first choice, so it counts what the key does and nothing
    // before it.
    QSignalSpy clicked(&shown.Canvas, &TTrieCanvas::NodeClicked);
    QTest::keyClick(&shown.Canvas, Qt::Key(key));
    QCOMPARE(QString::fromStdString(shown.ChosenSpelling()), to);
    // A choice is told as a click tells it; a walk past an edge tells nothing new.
    QCOMPARE(clicked.count(), from == to ? 0 : 1);
}

void CanvasAccessTest::arrowsMoveTheViewWithoutAChoiceOrWithShift()
{
    std::vector<std::string> words;
    // These are 26 * 26 = 676 words that part in their first two letters, which makes a drawing
    // much larger than the small viewport. "mm" lies near its middle, so there is room to scroll
    // each way.
    for (char first = 'a'; first <= 'z'; ++first)
        for (char second = 'a'; second <= 'z'; ++second)
            words.push_back({first, second, 'x', 'y', 'z'});
    TChoosingCanvas shown(DrawingOf(words), {300, 200});
    shown.Canvas.CenterOn(shown.Canvas.Drawing()->PathOf("mm").Nodes.back());
    QPoint at = Scrolled(shown.Canvas);
    QTest::keyClick(&shown.Canvas, Qt::Key_Right);
    QVERIFY(Scrolled(shown.Canvas).x() > at.x());
    QTest::keyClick(&shown.Canvas, Qt::Key_Down);
    QVERIFY(Scrolled(shown.Canvas).y() > at.y());
    QCOMPARE(shown.ChosenSpelling(), "none");

    // With a node chosen, a plain arrow would walk to another node; Shift makes it scroll instead,
    // and the choice must still be "mm" at the end.
    shown.Canvas.Choose(shown.Canvas.Drawing()->PathOf("mm").Nodes.back());
    // Read afresh, since the view has moved since the last reading.
    at = Scrolled(shown.Canvas);
    QTest::keyClick(&shown.Canvas, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(Scrolled(shown.Canvas).x() < at.x());
    QTest::keyClick(&shown.Canvas, Qt::Key_Up, Qt::ShiftModifier);
    QVERIFY(Scrolled(shown.Canvas).y() < at.y());
    QCOMPARE(shown.ChosenSpelling(), "mm");
}

void CanvasAccessTest::readerMeetsTheNodesAsATree()
{
    TChoosingCanvas shown(DrawingOf(Sentence));
    QAccessibleInterface *canvas = &shown.Access();
    QCOMPARE(canvas->role(), QAccessible::Tree);
    QCOMPARE(canvas->childCount(), 1);
    QAccessibleInterface *root = canvas->child(0);
    QCOMPARE(root->role(), QAccessible::TreeItem);
    QCOMPARE(root->parent(), canvas);
    QCOMPARE(root->text(QAccessible::Name), "root");
    // Only the ending is compared, so the wording before the totals is left open for the root.
    QVERIFY2(root->text(QAccessible::Description).endsWith("It begins 4 distinct words (5 occurrences)."),
             qPrintable(root->text(QAccessible::Description)));
    QCOMPARE(root->childCount(), 3);
    // An item's name is just the letter that leads to it, "e" for "the", and the description gives
    // the whole spelling. The totals cover the node and what lies below it: from "t" on there are
    // "the" twice and "then" once, so 2 distinct words and 3 occurrences.
    const struct {
        std::initializer_list<int> Positions;
        std::string Spelled;
        QString Name;
        QString Description;
        int Children;
    } items[] = {
        {{0}, "c", "c", "«c» is not a word; words go on below it\nIt begins 1 distinct word (1 occurrence).", 1},
        {{2}, "t", "t", "«t» is not a word; words go on below it\nIt begins 2 distinct words (3 occurrences).", 1},
        {{2, 0, 0}, "the", "e", "«the» is a word; its count: 2\nIt begins 2 distinct words (3 occurrences).", 1},
        {{2, 0, 0, 0}, "then", "n", "«then» is a word; its count: 1\nIt begins 1 distinct word (1 occurrence).", 0},
    };
    for (const auto &expected : items) {
        QAccessibleInterface *item = ItemAt(canvas, expected.Positions);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), expected.Name);
        QCOMPARE(item->text(QAccessible::Description), expected.Description);
        QCOMPARE(item->childCount(), expected.Children);
        // The way back up must agree with the way down: the parent finds the item at the last of
        // the positions that led to it.
        QCOMPARE(item->parent()->indexOfChild(item), *(expected.Positions.end() - 1));
        QCOMPARE(item->state().expanded, expected.Children != 0);
        // Where the node is drawn, on the screen.
        const Index node = shown.Canvas.Drawing()->PathOf(expected.Spelled).Nodes.back();
        const QPoint centre = shown.Canvas.viewport()->mapToGlobal(shown.Canvas.ViewportPointOf(node).toPoint());
        QVERIFY(item->rect().contains(centre));
        // The canvas answers with the node's own item however deep it lies, and with the very
        // pointer the walk gave, so a node has one item and not a new one for each question.
        QCOMPARE(canvas->childAt(centre.x(), centre.y()), item);
    }

    TChoosingCanvas compressed(DrawingOf(Sentence, true));
    // When compressed, the chain c, a, t is one node, so the root's first child carries all three
    // letters as its name.
    QAccessibleInterface *chain = ItemAt(&compressed.Access(), {0});
    QCOMPARE(chain->text(QAccessible::Name), "cat");
}

void CanvasAccessTest::itemsAreMadeWhenAskedAndGoWithTheirDrawing()
{
    TChoosingCanvas shown(DrawingOf(RandomWords(5, 100000, 26, 9)));
    TCanvasAccessible &access = shown.Access();
    // Asking for the canvas's interface makes no items yet.
    QCOMPARE(access.Held(), 0u);
    // Four items come of this: the root and one for each of the three steps below it.
    QAccessibleInterface *deep = ItemAt(&access, {0, 0, 0});
    QVERIFY(deep);
    // The path asked for, and the children counted on the way: nothing more.
    QCOMPARE(access.Held(), 4u);
    QCOMPARE(ItemAt(&access, {0, 0, 0}), deep);
    QCOMPARE(access.Held(), 4u);
    // The id is kept because the item is deleted with its drawing. Looking the id up later tells
    // that it is gone without touching the old pointer.
    const QAccessible::Id held = QAccessible::uniqueId(deep);

    shown.Canvas.SetDrawing(DrawingOf(Sentence));
    QAccessibleInterface *root = access.child(0);
    // Only the new root is held now; the four items of the old drawing no longer count.
    QCOMPARE(access.Held(), 1u);
    QCOMPARE(QAccessible::accessibleInterface(held), nullptr);
    QCOMPARE(root->childCount(), 3);
}

void CanvasAccessTest::readerChoosesANodeAsAClickDoes()
{
    TChoosingCanvas shown(DrawingOf(Sentence));
    // The second child of the root is the node "d", the first letter of "dog".
    QAccessibleInterface *dog = ItemAt(&shown.Access(), {1});
    QVERIFY(!dog->state().selected);
    QSignalSpy clicked(&shown.Canvas, &TTrieCanvas::NodeClicked);
    // The press must reach the canvas as NodeClicked. The slot runs within the emission, as both
    // ends live in one thread, so the mark is set by the time the checks below run.
    dog->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(shown.ChosenSpelling(), "d");
    QVERIFY(dog->state().selected);
    QVERIFY(dog->state().focused);
    QCOMPARE(shown.Access().focusChild(), dog);
}

void CanvasAccessTest::readerHearsRussianUnderARussianLocale()
{
    // Made before the canvas and alive to the end of the test, so the texts asked for below are
    // Russian although main chose English.
    TLabTranslations russian(*QCoreApplication::instance(), QLocale(QLocale::Russian, QLocale::Russia));
    TChoosingCanvas shown(DrawingOf(Sentence));
    QAccessibleInterface *root = shown.Access().child(0);
    QCOMPARE(root->text(QAccessible::Name), "корень");
    // Russian has three plural forms, and these texts meet each: 1 слово, 4 слова, 5 вхождений.
    // The verb changes as well, начинается for one and начинаются for four.
    QVERIFY2(root->text(QAccessible::Description).endsWith("\n" "С него начинаются 4 различных слова (5 вхождений)."),
             qPrintable(root->text(QAccessible::Description)));
    QCOMPARE(ItemAt(&shown.Access(), {0})->text(QAccessible::Description),
             "«c» — не слово дерева; ниже продолжаются слова\n" "С него начинается 1 различное слово (1 вхождение).");
}

// Written out instead of QTEST_MAIN so that the translations can be set up between the
// application, which widgets need first, and the tests.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // English is fixed here, so the expected texts do not depend on the locale of the machine.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    CanvasAccessTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "CanvasAccessTest.moc"
