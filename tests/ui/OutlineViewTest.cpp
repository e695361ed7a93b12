// The outline pane: the store that holds the items without an object each, the rows it shows
// through the items the user collapsed, and the pane as a user and assistive technology meet it.
#include "tests/support/MemoryOutline.h"
#include "tests/support/TreeViewOutline.h"
#include "tests/support/WindowDriver.h"
#include "trie/UTrie.h"
#include "ui/MemoryRoom.h"
#include "ui/OutlineAccessible.h"
#include "ui/OutlineView.h"
#include "ui/TMemo.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <sys/resource.h>

#include <random>
#include <set>

using Item = TOutlineStore::Item;
// Stands both for "not found" and for the parent of a top-level item, so a lookup of a child under
// it searches the top level.
constexpr Item NoItem = TOutlineStore::NoItem;

namespace {

// One item a line, two spaces of indent per level, each followed by its count.
std::string StoreText(const TOutlineStore &store)
{
    // Items are numbered parent first, then everything below it, then the next sibling, so a plain
    // count from 0 prints the outline from top to bottom without following any links. An "a"
    // holding "b", followed by "c", comes out as "a 0", an indented "b 1", then "c 1".
    std::string text;
    for (Item item = 0; item < store.Size(); ++item)
        text += std::string(2 * store.Depth(item), ' ') + std::string(store.Text(item)) + ' ' +
                std::to_string(store.Count(item)) + '\n';
    return text;
}

// The item reached by following the texts of Path, one character a level.
Item ItemAt(const TOutlineStore &store, std::string_view path)
{
    // The search starts at NoItem, so the first character is looked up at the top level and an
    // empty path gives NoItem.
    Item item = NoItem;
    // It must stop at the first missing letter: carrying on from NoItem would look for the next
    // letter at the top level again, and "thxc" would wrongly find the item "c".
    for (const char text : path)
        if ((item = store.ChildWithText(item, text)) == NoItem)
            break;
    return item;
}

// Rows as the collapsed items give them, the slow way: every item, skipping what lies below a
// collapsed one.
std::vector<Item> ShownItems(const TOutlineStore &store, const std::set<Item> &collapsed)
{
    std::vector<Item> shown;
    // End(item) is one past the last item below it, so a collapsed item jumps straight over its
    // whole subtree. With items a, b below a, and c, numbered 0, 1 and 2, and a collapsed, the
    // walk goes from 0 to End(0) = 2 and gives {0, 2}. The result is ascending, which the binary
    // search in RowsFollowTheCollapsedItems needs.
    for (Item item = 0; item < store.Size();) {
        shown.push_back(item);
        item = collapsed.contains(item) ? store.End(item) : item + 1;
    }
    return shown;
}

// The in-place editor's line while it is open, as a user sees it over the row.
QLineEdit *OpenEditor(const TOutlineView &view)
{
    for (QLineEdit *line : view.viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        if (!line->isHidden())
            return line;
    return nullptr;
}

// The adapter lives only for this call, so the tests read the view after the adapter has been
// destroyed.
void Show(const TTrietree &trie, TOutlineView &view)
{
    TTreeViewOutline outline(view);
    trie.ShowInTreeView(outline);
}

// Lowers the main thread's stack limit while it lives: the stack grows on demand up to the limit,
// so a walk that recursed once per level of a long word would crash.
class SmallStack {
public:
    // Only the soft limit is changed. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights.
    explicit SmallStack(rlim_t bytes)
    {
        getrlimit(RLIMIT_STACK, &Saved);
        rlimit small = Saved;
        small.rlim_cur = bytes;
        Lowered = setrlimit(RLIMIT_STACK, &small) == 0;
    }
    ~SmallStack() { setrlimit(RLIMIT_STACK, &Saved); }
    // A copy would put the old limit back when it died, while the original was still meant to hold
    // the lowered one.
    SmallStack(const SmallStack &) = delete;
    SmallStack &operator=(const SmallStack &) = delete;
    // False when the system refused the new limit; the test then skips, since running with the
    // usual stack would prove nothing.
    bool Lowered = false;

private:
    rlimit Saved{};
};

} // namespace

class OutlineViewTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        View = std::make_unique<TOutlineView>();
        // The size is part of the expectations: TheDeepestItemDecidesTheHorizontalScrollBar relies
        // on a three-letter word fitting this width and a 36-letter one not.
        View->resize(249, 425);
        View->show();
        View->activateWindow();
        // A widget reports hasFocus only in the active window, so the tests must not start before
        // activation has arrived.
        QVERIFY(QTest::qWaitForWindowActive(View.get()));
    }
    void cleanup() { View.reset(); }

    // The outline filled in parts, side by side on several threads where the trie is large, is the
    // one filled in order: the top-level "." of the empty word, a count too large for the arrays
    // and a long word included. Stopped, it leaves the store empty.
    void TheStoreFilledInPartsIsTheOneFilledInOrder()
    {
        std::mt19937 random(28);
        for (const int words : {0, 1, 30, 60000}) {
            TTrietree trie;
            std::string line;
            for (int w = 0; w < words; ++w) {
                std::string word(1 + random() % 9, 'a');
                for (char &c : word)
                    c = static_cast<char>('a' + random() % 26);
                line += word + ' ';
            }
            if (words != 0) {
                trie.AddLine(line); // ends in a space: the empty word too
                trie.AddLine(std::string(5000, 'q'));
                trie.SetCount(trie.Follow("q")->Node, std::int64_t{1} << 40);
            }
            TOutlineStore inOrder, inParts;
            QVERIFY(trie.ShowInTreeView(inOrder));
            QVERIFY(trie.ShowInTreeViewParts(inParts));
            QVERIFY(inParts.Ready());
            QCOMPARE(inParts.Rows(), inParts.Size());
            QVERIFY(StoreText(inParts) == StoreText(inOrder));
            QCOMPARE(inParts.DeepestShown(), inOrder.DeepestShown());
            if (words == 0)
                continue;
            std::vector<double> heard;
            QVERIFY(!trie.ShowInTreeViewParts(inParts, [&](double done) {
                heard.push_back(done);
                return heard.size() < 3;
            }));
            QCOMPARE(heard.size(), std::size_t{3});
            QVERIFY(inParts.Ready());
            QCOMPARE(inParts.Size(), std::size_t{0});
        }
    }

    // Any order the four operations allow gives the outline an in-memory outline gives.
    void TheStoreTakesItemsInAnyOrder()
    {
        // A fixed seed makes a failing round come back on the next run.
        std::mt19937 random(7);
        for (int round = 0; round < 200; ++round) {
            TOutlineStore store;
            TMemoryOutline expected;
            // Each pair holds the handles of one item in both outlines, so that both get the same
            // parent. The first pair is None in both, which makes the top level one of the parents
            // to draw.
            std::vector<std::pair<TTreeNode, TTreeNode>> handles{{TTreeNode::None, TTreeNode::None}};
            const int adds = 1 + static_cast<int>(random() % 40);
            for (int n = 0; n < adds; ++n) {
                const auto &[inStore, inMemory] = handles[random() % handles.size()];
                const bool first = random() % 3 == 0;
                // One letter, or the same letter twice: n = 27 gives "b" or "bb". Past 26 items
                // the letters repeat, so equal texts can occur.
                const std::string text(1 + random() % 2, static_cast<char>('a' + n % 26));
                // About one count in five is 2^40, which would be cut off if the store kept only
                // 32 bits.
                const std::int64_t count = random() % 5 == 0 ? std::int64_t{1} << 40 : n;
                // The references inStore and inMemory point into handles, which may move when it
                // grows. Both are read while the arguments are evaluated, before the vector
                // changes, and must not be used after this statement.
                handles.emplace_back(
                    first ? store.AddChildFirst(inStore, text, count) : store.AddChild(inStore, text, count),
                    first ? expected.AddChildFirst(inMemory, text, count) : expected.AddChild(inMemory, text, count));
            }
            store.FullExpand();
            QCOMPARE(StoreText(store), expected.TextWithCounts());
            // An item without children ends right after itself, so End beyond item + 1 must mean
            // the same as HasChildren.
            for (Item item = 0; item < store.Size(); ++item)
                QCOMPARE(store.End(item) > item + 1, store.HasChildren(item));
        }
    }

    void TheStoreAnswersAboutPathsAndWords()
    {
        TTrietree trie;
        // The trailing space matters: a line that doesn't end in a letter is counted by a "." at
        // the top level, which becomes item 0.
        trie.AddLine("the cat the dog then ");
        TOutlineStore store;
        trie.ShowInTreeView(store);
        QCOMPARE(store.Text(0), ".");
        const Item the = ItemAt(store, "the");
        QCOMPARE(store.Path(the), (std::vector<Item>{ItemAt(store, "t"), ItemAt(store, "th"), the}));
        QCOMPARE(store.Parent(the), ItemAt(store, "th"));
        QCOMPARE(store.Parent(ItemAt(store, "t")), NoItem);
        QCOMPARE(store.Count(ItemAt(store, "the.")), std::int64_t{2});
        // Below "t" lie "the" twice and "then" once: two different words, three occurrences.
        QCOMPARE(store.WordsBelow(ItemAt(store, "t")).Words, std::int64_t{2});
        QCOMPARE(store.WordsBelow(ItemAt(store, "t")).Occurrences, std::int64_t{3});
        // The top level is ".", "c", "d", "t", so "c" has a sibling after it and "t" is the last.
        QVERIFY(store.HasNextSibling(ItemAt(store, "c")) && !store.HasNextSibling(ItemAt(store, "t")));
        QCOMPARE(ItemAt(store, "thx"), NoItem);
    }

    // Rows through the collapsed items match the slow count for nested and scattered collapses.
    void RowsFollowTheCollapsedItems()
    {
        TTrietree trie;
        std::mt19937 random(11);
        std::string line;
        for (int n = 0; n < 400; ++n) {
            line += ' ';
            // Short words over four letters share many beginnings, which gives the branching that
            // nested collapses need.
            for (int letters = 1 + static_cast<int>(random() % 6); letters > 0; --letters)
                line += static_cast<char>('a' + random() % 4);
        }
        trie.AddLine(line);
        TOutlineStore store;
        trie.ShowInTreeView(store);
        std::set<Item> collapsed;
        for (int step = 0; step < 300; ++step) {
            const auto item = static_cast<Item>(random() % store.Size());
            // Steps 49, 99 and so on open a whole subtree. The model forgets the collapsed items
            // from the item itself up to End, which is just past its last descendant.
            if (step % 50 == 49) {
                store.ExpandSubtree(item);
                std::erase_if(collapsed, [&](Item c) { return c >= item && c < store.End(item); });
            } else {
                const bool open = random() % 3 == 0;
                store.SetExpanded(item, open);
                // Closing an item without children must change nothing, so the model doesn't
                // record it; ShownItems and the store would still agree on the rows.
                if (store.HasChildren(item)) {
                    if (open)
                        collapsed.erase(item);
                    else
                        collapsed.insert(item);
                }
            }
            const std::vector<Item> shown = ShownItems(store, collapsed);
            // The whole mapping is checked after each step: ItemAt and RowOf must be each other's
            // inverse, and NextShown must give NoItem after the last row.
            QCOMPARE(store.Rows(), shown.size());
            std::uint32_t deepest = 0;
            for (std::size_t row = 0; row < shown.size(); ++row) {
                QCOMPARE(store.ItemAt(row), shown[row]);
                QCOMPARE(store.RowOf(shown[row]), row);
                QCOMPARE(store.NextShown(shown[row]), row + 1 < shown.size() ? shown[row + 1] : NoItem);
                deepest = std::max(deepest, store.Depth(shown[row]));
            }
            QCOMPARE(store.DeepestShown(), deepest);
            for (Item item = 0; item < store.Size(); ++item)
                QCOMPARE(store.Shown(item), std::binary_search(shown.begin(), shown.end(), item));
        }
    }

    void AnOutlineFitsOnlyWithTheWindowsHeadroomLeft()
    {
        constexpr std::size_t MB = 1 << 20, Unknown = TMemoryRoom::Unknown;
        // The exact limit for a million items: need bytes are enough, one byte fewer is not.
        const std::size_t million = 1'000'000, need = million * TOutlineStore::BytesPerItem + WindowHeadroom;
        const struct {
            std::size_t Items, Available, AddressSpaceLeft, Freed;
            bool Fits;
        } cases[] = {
            {million, Unknown, Unknown, 0, true},
            {million, need, Unknown, 0, true},
            {million, need - 1, Unknown, 0, false},
            {million, Unknown, need - 1, 0, false},
            {million, 100 * MB, need - MB, MB, true}, // the old outline's memory comes back first
            {million, 0, need, 0, false},
            {Unknown / 2, Unknown - 1, Unknown - 1, 0, false},
            {0, WindowHeadroom - 1, Unknown, 0, false},
        };
        // Unknown sets no limit, while a known limit must hold even if the other is generous: 0
        // available fails although the address space suffices. An outline of no items still needs
        // the full headroom.
        for (const auto &c : cases)
            QCOMPARE(OutlineFits(c.Items, {c.Available, c.AddressSpaceLeft}, c.Freed), c.Fits);
    }

    void AnOutlineLeftHalfFilledIsShownWithOnlyItsTopLevel()
    {
        {
            // The adapter dies at the end of this block without FullExpand having been called, as
            // when filling breaks off. The store must be ready all the same, with its items
            // closed.
            TTreeViewOutline outline(*View);
            outline.ClearItems();
            // The inner call adds "a" and returns its handle, which becomes the parent of "b".
            outline.AddChild(outline.AddChild(TTreeNode::None, "a", 0), "b", 1);
            outline.AddChild(TTreeNode::None, "c", 1);
        }
        QVERIFY(View->Store().Ready());
        QCOMPARE(StoreText(View->Store()), std::string("a 0\n  b 1\nc 1\n"));
        // Only "a" and "c" are shown; "b" is in the store but lies below the closed "a".
        QCOMPARE(View->Store().Rows(), std::size_t{2});
        QVERIFY(!View->Store().Expanded(0));
    }

    void ClicksAndKeysMoveOpenAndCloseAsInATreeView()
    {
        TTrietree trie;
        trie.AddLine("the cat the dog");
        Show(trie, *View);
        const TOutlineStore &store = View->Store();
        // Three words of three letters, each with its ".", share no beginning: 12 items, all shown
        // at first.
        QCOMPARE(store.Rows(), store.Size());
        View->setFocus();
        const struct {
            Qt::Key Key;
            const char *Current; // the path of the current item after the key
            std::size_t Rows;
        } keys[] = {
            {Qt::Key_Down, "c", 12},  {Qt::Key_Down, "ca", 12},  {Qt::Key_Left, "ca", 10}, // closes
            {Qt::Key_Left, "c", 10},  {Qt::Key_Minus, "c", 9},   {Qt::Key_Right, "c", 10}, // opens
            {Qt::Key_Right, "ca", 10}, {Qt::Key_Asterisk, "ca", 12}, {Qt::Key_End, "the.", 12},
            {Qt::Key_Up, "the", 12},  {Qt::Key_Home, "c", 12},   {Qt::Key_PageDown, "the.", 12},
            {Qt::Key_PageUp, "c", 12}, {Qt::Key_Up, "c", 12},
        };
        // Each key works on what the previous ones left. Closing "ca" hides "cat" and "cat.", 12
        // to 10; closing "c" then hides "ca" as well, leaving 9. Opening "c" gives only 10,
        // because "ca" is still closed, until the asterisk opens it.
        for (const auto &k : keys) {
            QTest::keyClick(View.get(), k.Key);
            QCOMPARE(View->CurrentItem(), ItemAt(store, k.Current));
            QCOMPARE(store.Rows(), k.Rows);
        }

        // Typed letters pick the next row that begins with them, round to the top.
        const struct {
            const char *Typed;
            const char *Current;
        } typed[] = {{"t", "cat"}, {"t", "t"}, {"t", "cat"}, {"D", "d"}, {"e", "the"}, {"x", "the"}};
        // The search starts after the current row and compares the row's own letter. From "c", "t"
        // finds the end of "cat", then the top-level "t", then wraps round to "cat". "D" finds "d"
        // whatever the case, and "x", which nothing matches, leaves the current item alone.
        for (const auto &t : typed) {
            QTest::keyClicks(View.get(), t.Typed);
            QTest::qWait(QApplication::keyboardInputInterval() + 50); // each a search of its own
            QCOMPARE(View->CurrentItem(), ItemAt(store, t.Current));
        }

        // A click on an expand button closes and opens; the current item under a closed one moves up.
        const Item t = ItemAt(store, "t");
        View->SetCurrentItem(ItemAt(store, "the"));
        // The button lies in the indent to the left of the item's rectangle, so the point is half
        // an indent before its left edge and half a row down.
        const QPoint button = View->VisualRect(t).topLeft() + QPoint(-View->indentation() / 2, View->RowHeight() / 2);
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, button);
        QVERIFY(!store.Expanded(t));
        QCOMPARE(View->CurrentItem(), t);
        QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, button);
        QVERIFY(store.Expanded(t));
        QCOMPARE(store.Rows(), store.Size());
    }

    void TextsAreEditedInPlaceAndOnlyWhatIsShownChanges()
    {
        TTrietree trie;
        trie.AddLine("ab");
        Show(trie, *View);
        const Item b = ItemAt(View->Store(), "ab");
        const QPoint text = View->VisualRect(b).topLeft() + QPoint(3, View->RowHeight() / 2);
        const struct {
            const char *How;
            std::function<void()> Start;
        } starts[] = {
            {"F2", [&] {
                 View->SetCurrentItem(b);
                 QTest::keyClick(View.get(), Qt::Key_F2);
             }},
            {"double click", [&] { QTest::mouseDClick(View->viewport(), Qt::LeftButton, {}, text); }},
            {"click on the current item", [&] {
                 View->SetCurrentItem(b);
                 QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, text);
                 QTRY_VERIFY(OpenEditor(*View));
             }},
        };
        for (const auto &s : starts) {
            View->SetCurrentItem(NoItem);
            View->setFocus();
            const QString before = View->ItemText(b);
            s.Start();
            QVERIFY2(OpenEditor(*View), s.How);
            QCOMPARE(OpenEditor(*View)->text(), before);
            QTest::keyClicks(OpenEditor(*View), "q");
            QTest::keyClick(OpenEditor(*View), Qt::Key_Escape); // cancelled
            QVERIFY(!OpenEditor(*View));
            QCOMPARE(View->ItemText(b), before);
            s.Start();
            QVERIFY2(OpenEditor(*View), s.How);
            QTest::keyClicks(OpenEditor(*View), QString(s.How).left(6));
            QTest::keyClick(OpenEditor(*View), Qt::Key_Return);
            QVERIFY(!OpenEditor(*View));
            QCOMPARE(View->ItemText(b), QString(s.How).left(6));
            QCOMPARE(View->Store().Text(b), "b"); // the outline itself keeps its letter
            QVERIFY(View->hasFocus());
        }
        QCOMPARE(View->ToolTip(ItemAt(View->Store(), "ab.")), QStringLiteral("ab — 1"));
    }

    // The pane scrolls sideways only when the deepest shown item is wider than it, and brings the
    // current item into view with as much of its path as fits.
    void TheDeepestItemDecidesTheHorizontalScrollBar()
    {
        const struct {
            const char *Word;
            bool Wider;
        } cases[] = {{"cat", false}, {"abcdefghijklmnopqrstuvwxyzabcdefghij", true}};
        for (const auto &c : cases) {
            TTrietree trie;
            trie.AddLine(c.Word);
            Show(trie, *View);
            QScrollBar &bar = *View->horizontalScrollBar();
            QCOMPARE(bar.maximum() > 0, c.Wider);
            // The range is right at once, but the bar may appear only after the layout has caught
            // up, hence the waiting check.
            QTRY_COMPARE(bar.isVisible(), c.Wider);
            View->setFocus();
            QTest::keyClick(View.get(), Qt::Key_Home);
            QTest::keyClick(View.get(), Qt::Key_End);
            const Item end = View->Store().Size() - 1;
            QCOMPARE(View->CurrentItem(), end);
            QVERIFY(View->viewport()->rect().contains(View->VisualRect(end)));
            // The path fills the pane up to the item: its parent's button is in view too.
            QCOMPARE(View->VisualRect(end).right() >= View->viewport()->width() - View->indentation(), c.Wider);
            // Closed at the top, the outline is narrow again.
            View->SetExpanded(0, false);
            QCOMPARE(bar.maximum(), 0);
            View->SetExpanded(0, true);
        }
    }

    void TooltipsSayWhatTheCountsMean()
    {
        TTrietree trie;
        trie.AddLine("the cat the dog then ");
        trie.AddLine("x ");
        trie.AddLine(std::string(100, 'q'));
        // Two of the three lines end in a space, which gives the 2 in the tooltip of the top-level
        // "."; the line of q's ends in a letter and doesn't count.
        Show(trie, *View);
        const struct {
            const char *Path;
            const char *Tip;
        } cases[] = {
            {".", "Строк, которые кончаются не буквой a–z: 2"},
            {"t", "t — различных слов: 2, вхождений: 3"},
            {"the", "the — различных слов: 2, вхождений: 3"},
            {"the.", "the — 2"},
            {"then", "then — различных слов: 1, вхождений: 1"},
            {"c", "c — различных слов: 1, вхождений: 1"},
            {"cat.", "cat — 1"},
        };
        for (const auto &c : cases)
            QCOMPARE(View->ToolTip(ItemAt(View->Store(), c.Path)), QString(c.Tip));
        // A long word is shown by its two ends.
        const Item longEnd = ItemAt(View->Store(), std::string(100, 'q') + '.');
        // Of the 100 letters the first 32 and the last 32 remain, with an ellipsis for the 36
        // between them.
        QCOMPARE(View->ToolTip(longEnd), QString(32, 'q') + QChar(0x2026) + QString(32, 'q') + QStringLiteral(" — 1"));
    }

    void AssistiveTechnologyReadsTheShownRows()
    {
        TTrietree trie;
        trie.AddLine("ab b");
        Show(trie, *View);
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(View.get());
        QVERIFY(tree);
        QCOMPARE(tree->role(), QAccessible::Tree);
        // Asks the tree afresh at each call, so the same lambda shows the rows before and after a
        // change.
        auto names = [&] {
            QStringList shown;
            for (int i = 0; i < tree->childCount(); ++i)
                shown << tree->child(i)->text(QAccessible::Name);
            return shown;
        };
        QCOMPARE(names(), QStringList({"a", "b", ".", "b", "."}));
        QAccessibleInterface *a = tree->child(0);
        // Kept as a number because the interface itself is gone once a new outline is shown; the
        // last check may look up the id but must not touch the pointer.
        const QAccessible::Id aId = QAccessible::uniqueId(a);
        QCOMPARE(a->role(), QAccessible::TreeItem);
        QVERIFY(a->state().expandable && a->state().expanded);
        QVERIFY(!tree->child(2)->state().expandable);
        QCOMPARE(tree->indexOfChild(tree->child(3)), 3);
        QCOMPARE(a->parent(), tree);

        View->SetExpanded(0, false);
        QCOMPARE(names(), QStringList({"a", "b", "."}));
        QVERIFY(a->state().collapsed && !a->state().expanded);
        // The top-level "b" was child 3 and is now child 1: children are numbered by shown row,
        // not by item.
        QCOMPARE(tree->indexOfChild(tree->child(1)), 1);

        trie.AddLine("z");
        Show(trie, *View); // the rows of the old outline are gone
        QCOMPARE(names().last(), QStringLiteral("."));
        // The new outline is fully open again: the five old items plus "z" and its ".".
        QCOMPARE(names().size(), 7);
        QVERIFY(!QAccessible::accessibleInterface(aId));
    }

    // A client that reads every row of a large outline keeps a bounded number of row objects
    // alive, not one for each row. (That a listener hears of a new outline once, not once a row,
    // needs a live accessibility bus: the end-to-end test with a listener shows it.)
    void AClientReadingEveryRowKeepsFewObjects()
    {
        TTrietree trie;
        std::string line;
        for (int n = 0; n < 40000; ++n)
            line += std::string{static_cast<char>('a' + n % 26), static_cast<char>('a' + n / 26 % 26),
                                static_cast<char>('a' + n / 676 % 26), static_cast<char>('a' + n / 17576), ' '};
        trie.AddLine(line);
        Show(trie, *View);
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(View.get());
        const int rows = tree->childCount();
        QVERIFY(rows > 70000);
        const QAccessible::Id first = QAccessible::uniqueId(tree->child(0));
        for (int i = 1; i < rows; ++i)
            QVERIFY(tree->child(i));
        QVERIFY(!QAccessible::accessibleInterface(first));
        QCOMPARE(tree->child(0)->text(QAccessible::Name), QStringLiteral(".")); // the line ends in a space
    }

    // A word as long as the longest line the input takes is shown, scrolled, closed and opened
    // without a recursion per level.
    void ALineLongWordIsShownWithoutRecursion()
    {
        const std::size_t length = TMemoCapacity{}.Line;
        TTrietree trie;
        // The trie is filled before the limit is lowered, so only showing and using the outline
        // run on the small stack.
        trie.AddLine(std::string(length, 'w'));
        const SmallStack stack(1 << 20);
        if (!stack.Lowered)
            QSKIP("the stack limit cannot be lowered here");
        Show(trie, *View);
        const TOutlineStore &store = View->Store();
        // One item a letter and one for the closing ".". The first letter has depth 0, so the "."
        // is both item number length and at depth length: "www" would give 4 items, the deepest at
        // 3.
        QCOMPARE(store.Size(), length + 1);
        QCOMPARE(store.DeepestShown(), std::uint32_t(length));
        View->setFocus();
        QTest::keyClick(View.get(), Qt::Key_Down); // the first move picks the first row
        QTest::keyClick(View.get(), Qt::Key_End);
        const Item end = static_cast<Item>(length);
        QCOMPARE(View->CurrentItem(), end);
        // Paints at once instead of waiting for the event loop, so the painting too happens under
        // the lowered limit.
        View->repaint();
        QVERIFY(View->viewport()->rect().contains(View->VisualRect(end)));
        QVERIFY(!View->ToolTip(end).isEmpty());
        QTest::keyClick(View.get(), Qt::Key_Home);
        View->SetExpanded(0, false);
        QCOMPARE(store.Rows(), std::size_t{1});
        View->ScrollTo(end); // opens the way down again
        QCOMPARE(store.Rows(), store.Size());
        View->repaint();
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(View.get());
        QCOMPARE(tree->child(static_cast<int>(length))->text(QAccessible::Name), QStringLiteral("."));
        View->Clear();
        QCOMPARE(store.Size(), std::size_t{0});
        // Clearing must give the memory back, not just set the number of items to zero.
        QCOMPARE(store.Bytes(), std::size_t{0});
    }

private:
    // Made anew by init and released by cleanup, so references to its store are good only within
    // one test.
    std::unique_ptr<TOutlineView> View;
};

int main(int argc, char **argv)
{
    return RunWindowTests<OutlineViewTest>(argc, argv);
}

#include "OutlineViewTest.moc"
