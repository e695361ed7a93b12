/*
 * Builds the outline into flat arrays and answers questions about items and rows from them. While
 * items arrive in outline order they are just appended, with the open path giving depths and
 * subtree sizes; the first one out of order switches the fill to linked lists, which Finish sorts
 * back into arrays. A fill in parts writes disjoint ranges instead and joins them at the end.
 * Queries need a finished fill, as they step over subtrees by size. Collapsing changes no item:
 * the hidden runs are worked out anew from the collapsed set, and rows are counted around them.
 */
#include "ui/OutlineStore.h"

#include <algorithm>
#include <malloc.h>
#include <stdexcept>
#include <utility>

namespace {

// Marks a count held in LargeCounts, so 4294967294 is the largest count the array itself can hold.
constexpr std::uint32_t CountEscape = UINT32_MAX;

// Swapping with an empty container gives up the capacity, which clear() would keep.
template <typename T> void Free(T &container)
{
    T().swap(container);
}

} // namespace

void TOutlineStore::ClearItems()
{
    Texts.clear(); // the room stays for the next fill
    CountsHeld.clear();
    Depths.clear();
    Sizes.clear();
    Rare = {};
    OpenPath.clear();
    Parts.clear();
    // Empty Links are the sign of a fill still in outline order, so a new fill must start with
    // none.
    Free(Links);
    TopLinks = {};
    Collapsed.clear();
    Hidden.clear();
    HiddenItems = 0;
    Deepest = 0;
    Filling = true;
}

void TOutlineStore::Release()
{
    ClearItems();
    // ClearItems leaves a fill open; closing it makes the empty store ready to be asked.
    Filling = false;
    Free(Texts);
    Free(CountsHeld);
    Free(Depths);
    Free(Sizes);
    Rare = {};
    Free(OpenPath);
    // Arrays below the allocator's mapping threshold went back to its heap; hand that back too.
    malloc_trim(0);
}

void TOutlineStore::Reserve(std::size_t Items)
{
    Texts.reserve(Items);
    CountsHeld.reserve(Items);
    Depths.reserve(Items);
    Sizes.reserve(Items);
}

// Counts reserved room, not just what is used. The maps, the collapsed set, the hidden runs and
// the parts are left out.
std::size_t TOutlineStore::Bytes() const
{
    return Texts.capacity() + sizeof(std::uint32_t) * (CountsHeld.capacity() + Depths.capacity() + Sizes.capacity()) +
           Links.capacity() * sizeof(TLinks) + OpenPath.capacity() * sizeof(Item);
}

TTreeNode TOutlineStore::AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    // A node is the item's index plus one, so item 0 is node 1; Added takes the one off again.
    return TTreeNode{Added(Parent, false, Text, Count) + std::size_t{1}};
}

TTreeNode TOutlineStore::AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    return TTreeNode{Added(Parent, true, Text, Count) + std::size_t{1}};
}

// Leaves Depths and Sizes to the caller, since a linked fill does without them until it is sorted.
void TOutlineStore::Append(std::string_view Text, std::int64_t Count)
{
    const auto item = static_cast<Item>(Texts.size());
    Texts.emplace_back();
    CountsHeld.emplace_back();
    Put(item, Text, Count, Rare);
}

void TOutlineStore::Put(Item I, std::string_view Text, std::int64_t Count, TRare &Into)
{
    // An empty text and a lone zero byte go to the map as well, because 0 in the array means just
    // that.
    if (Text.size() == 1 && Text.front() != '\0') {
        Texts[I] = Text.front();
    } else {
        Texts[I] = '\0';
        Into.LongTexts.emplace(I, Text);
    }
    // Negative counts take the map too, as the unsigned array cannot hold them.
    if (Count >= 0 && Count < CountEscape) {
        CountsHeld[I] = static_cast<std::uint32_t>(Count);
    } else {
        CountsHeld[I] = CountEscape;
        Into.LargeCounts.emplace(I, Count);
    }
}

bool TOutlineStore::OnOpenPath(const std::vector<Item> &Path, Item Parent) const
{
    // The path holds one item per level, so Parent's depth is the only place to look.
    return Parent == NoItem || (Depths[Parent] < Path.size() && Path[Depths[Parent]] == Parent);
}

// End is one past the last item so far. With path 0, 1, 2, Depth 1 and End 3, item 2 gets size 1
// and item 1 gets size 2, while item 0 stays open.
void TOutlineStore::CloseDeeperThan(std::vector<Item> &Path, std::size_t Depth, Item End)
{
    for (; Path.size() > Depth; Path.pop_back())
        Sizes[Path.back()] = End - Path.back();
}

TOutlineStore::Item TOutlineStore::Added(TTreeNode Parent, bool First, std::string_view Text, std::int64_t Count)
{
    // The first item added after a finished fill starts a new outline.
    if (!Filling)
        ClearItems();
    const Item parent = Parent == TTreeNode::None ? NoItem : static_cast<Item>(static_cast<std::size_t>(Parent) - 1);
    const auto item = static_cast<Item>(Texts.size());
    if (Links.empty()) {
        // A first child goes last, too, while its parent has no child yet.
        const bool inOrder = First ? (parent == NoItem ? item == 0 : parent + 1 == item) : OnOpenPath(OpenPath, parent);
        if (inOrder) {
            const std::uint32_t depth = parent == NoItem ? 0 : Depths[parent] + 1;
            // The new item ends every subtree at its own depth or below, so these get their sizes
            // before it joins the path.
            CloseDeeperThan(OpenPath, depth, item);
            Append(Text, Count);
            Depths.push_back(depth);
            Sizes.push_back(1);
            OpenPath.push_back(item);
            return item;
        }
        // Happens at most once in a fill: there is at least one item by now, so Links is not empty
        // afterwards and later items go straight to linking.
        LinkAll();
    }
    Append(Text, Count);
    // Must come before LinkAsChild, which writes to the new item's links and holds a reference
    // into Links.
    Links.emplace_back();
    LinkAsChild(parent, item, First);
    return item;
}

// Keeping both the first and the last child makes adding at either end cost the same however many
// siblings there are.
void TOutlineStore::LinkAsChild(Item Parent, Item Child, bool First)
{
    TLinks &parent = Parent == NoItem ? TopLinks : Links[Parent];
    if (parent.First == NoItem) {
        parent.First = parent.Last = Child;
    } else if (First) {
        Links[Child].Next = parent.First;
        parent.First = Child;
    } else {
        Links[parent.Last].Next = Child;
        parent.Last = Child;
    }
}

void TOutlineStore::LinkAll()
{
    // The items so far are in outline order, each below the nearest earlier item one level up.
    Links.resize(Texts.size());
    std::vector<Item> path;
    for (Item item = 0; item < Texts.size(); ++item) {
        // Cuts the path to the item's ancestors. With depths 0, 1, 1, item 2 cuts it to item 0,
        // its parent.
        path.resize(Depths[item]);
        LinkAsChild(path.empty() ? NoItem : path.back(), item, false);
        path.push_back(item);
    }
    Free(OpenPath);
    // Depths and sizes by arrival are of no more use; PutInOutlineOrder works out both by place.
    Free(Depths);
    Free(Sizes);
}

// Walks the links depth first with its own stack, so a deep outline cannot exhaust the call stack.
// For a, then c beside it, then b under a, the order becomes 0, 2, 1, with depths 0, 1, 0 and
// sizes 2, 1, 1.
void TOutlineStore::PutInOutlineOrder()
{
    const std::size_t size = Texts.size();
    std::vector<Item> order; // arrival index of each item in outline order
    order.reserve(size);
    Depths.assign(size, 0);
    Sizes.assign(size, 1);
    std::vector<Item> path; // places in order of the items on the way down
    std::vector<Item> next{TopLinks.First}; // the next item to visit at each level
    while (!next.empty()) {
        const Item item = next.back();
        if (item == NoItem) {
            next.pop_back();
            if (!path.empty()) {
                // The level has run out, so the subtree of the item above it is complete: all
                // places from its own to the end of the order. At the top level there is no such
                // item.
                Sizes[path.back()] = static_cast<std::uint32_t>(order.size() - path.back());
                path.pop_back();
            }
            continue;
        }
        // The sibling is noted before going down, to be taken up once the children are done.
        next.back() = Links[item].Next;
        Depths[order.size()] = static_cast<std::uint32_t>(path.size());
        path.push_back(static_cast<Item>(order.size()));
        order.push_back(item);
        next.push_back(Links[item].First);
    }
    // Given back before the new arrays are made, to keep the peak of memory down.
    Free(Links);
    TopLinks = {};

    std::vector<char> texts(size);
    std::vector<std::uint32_t> counts(size);
    // The maps are keyed by item, so their entries must move to the new places along with the
    // arrays.
    std::unordered_map<Item, std::string> longTexts;
    std::unordered_map<Item, std::int64_t> largeCounts;
    for (Item place = 0; place < size; ++place) {
        const Item from = order[place];
        texts[place] = Texts[from];
        counts[place] = CountsHeld[from];
        if (texts[place] == '\0')
            longTexts.emplace(place, std::move(Rare.LongTexts[from]));
        if (counts[place] == CountEscape)
            largeCounts.emplace(place, Rare.LargeCounts[from]);
    }
    Texts = std::move(texts);
    CountsHeld = std::move(counts);
    Rare = {std::move(longTexts), std::move(largeCounts)};
}

void TOutlineStore::Finish()
{
    // Sizes and order are settled only once, so a repeated call leaves the outline as it is.
    if (!Filling)
        return;
    if (Links.empty())
        CloseDeeperThan(OpenPath, 0, static_cast<Item>(Texts.size()));
    else
        PutInOutlineOrder();
    Free(OpenPath);
    Filling = false;
    Collapsed.clear();
}

void TOutlineStore::FullExpand()
{
    Finish();
    HiddenChanged();
}

void TOutlineStore::EndUnexpanded()
{
    if (!Filling)
        return;
    // Must come first, as the loop steps from one top-level item to the next by subtree size.
    Finish();
    for (Item item = 0; item < Size(); item = End(item))
        if (HasChildren(item))
            Collapsed.insert(item);
    HiddenChanged();
}

void TOutlineStore::BeginParts(const std::vector<std::size_t> &Items)
{
    ClearItems();
    std::size_t total = 0;
    for (const std::size_t items : Items) {
        // Each part gets the range after the previous one: sizes 3 and 2 give items 0 to 2 and 3
        // to 4.
        Parts.emplace_back(*this, static_cast<Item>(total), static_cast<Item>(total + items));
        total += items;
    }
    // Full size from the start, so that no array moves while several threads write into it.
    Texts.resize(total);
    CountsHeld.resize(total);
    Depths.resize(total);
    Sizes.resize(total);
}

TTreeView &TOutlineStore::Part(std::size_t Index)
{
    return Parts.at(Index);
}

void TOutlineStore::EndParts(bool Whole)
{
    const bool full = std::all_of(Parts.begin(), Parts.end(), [](const TPart &part) { return part.Full(); });
    if (!Whole || !full) {
        // An incomplete fill leaves an empty, finished store behind, also when it throws.
        ClearItems();
        EndUnexpanded();
        if (Whole)
            throw std::logic_error("an outline part was not filled to its size");
        return;
    }
    for (TPart &part : Parts) {
        // Parts use store-wide item numbers from separate ranges, so no two keys clash and the
        // merge takes every entry.
        Rare.LongTexts.merge(part.Rare.LongTexts);
        Rare.LargeCounts.merge(part.Rare.LargeCounts);
    }
    Parts.clear();
    FullExpand(); // every subtree is closed: Finish finds no open path
}

TTreeNode TOutlineStore::TPart::AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    return Added(Parent, false, Text, Count);
}

TTreeNode TOutlineStore::TPart::AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    return Added(Parent, true, Text, Count);
}

TTreeNode TOutlineStore::TPart::Added(TTreeNode Parent, bool First, std::string_view Text, std::int64_t Count)
{
    const Item parent = Parent == TTreeNode::None ? NoItem : static_cast<Item>(static_cast<std::size_t>(Parent) - 1);
    const Item item = Next;
    // One top-level item, first; every other below it in outline order.
    const bool inOrder = item < End && (parent == NoItem ? item == Begin
                                        : parent >= Begin && (First ? parent + 1 == item : Store->OnOpenPath(OpenPath, parent)));
    if (!inOrder)
        throw std::logic_error("an outline part takes its items in outline order");
    const std::uint32_t depth = parent == NoItem ? 0 : Store->Depths[parent] + 1;
    Store->CloseDeeperThan(OpenPath, depth, item);
    // Long texts and large counts go to the part's own maps, since threads cannot share the
    // store's.
    Store->Put(item, Text, Count, Rare);
    Store->Depths[item] = depth;
    Store->Sizes[item] = 1;
    OpenPath.push_back(item);
    // The last item closes the whole path, so the sizes are complete without Finish. A part of no
    // items is full from the start.
    if (++Next == End)
        Store->CloseDeeperThan(OpenPath, 0, End);
    return TTreeNode{item + std::size_t{1}};
}

// The view points into the store, so it must not be kept across a change of the items.
std::string_view TOutlineStore::Text(Item I) const
{
    if (Texts[I] != '\0')
        return {&Texts[I], 1};
    return Rare.LongTexts.at(I);
}

std::int64_t TOutlineStore::Count(Item I) const
{
    return CountsHeld[I] != CountEscape ? CountsHeld[I] : Rare.LargeCounts.at(I);
}

std::vector<TOutlineStore::Item> TOutlineStore::Path(Item I) const
{
    std::vector<Item> path;
    for (Item item = 0;; ++item) { // the first item of each level on the way down
        while (End(item) <= I)
            item = End(item);
        path.push_back(item);
        if (item == I)
            return path;
    }
}

TOutlineStore::Item TOutlineStore::Parent(Item I) const
{
    if (Depths[I] == 0)
        return NoItem;
    const std::vector<Item> path = Path(I);
    return path[path.size() - 2];
}

TOutlineStore::Item TOutlineStore::ChildWithText(Item Parent, char Key) const
{
    const Item end = Parent == NoItem ? static_cast<Item>(Size()) : End(Parent);
    // End(child) is the next sibling, so grandchildren are never looked at.
    for (Item child = Parent == NoItem ? 0 : Parent + 1; child < end; child = End(child))
        if (Texts[child] == Key)
            return child;
    return NoItem;
}

TOutlineStore::TWordsBelow TOutlineStore::WordsBelow(Item I) const
{
    TWordsBelow below;
    // A subtree is one unbroken run of items, so a plain scan covers it; the cost grows with its
    // size.
    for (Item item = I; item < End(I); ++item)
        if (Texts[item] == WordEnd) {
            ++below.Words;
            below.Occurrences += Count(item);
        }
    return below;
}

void TOutlineStore::SetExpanded(Item I, bool Open)
{
    if (Open == Expanded(I) || !HasChildren(I))
        return;
    if (Open)
        Collapsed.erase(I);
    else
        Collapsed.insert(I);
    HiddenChanged();
}

void TOutlineStore::ExpandSubtree(Item I)
{
    const auto first = Collapsed.lower_bound(I);
    const auto last = Collapsed.lower_bound(End(I));
    if (first == last)
        return;
    Collapsed.erase(first, last);
    HiddenChanged();
}

void TOutlineStore::ExpandPathTo(Item I)
{
    std::size_t erased = 0;
    for (const Item above : Path(I))
        if (above != I)
            erased += Collapsed.erase(above);
    if (erased != 0)
        HiddenChanged();
}

// Rebuilds the runs after any change to Collapsed. If item 1 of six has its subtree end at 4,
// collapsing it gives the run 2 to 3 with none hidden before, so two items are hidden.
void TOutlineStore::HiddenChanged()
{
    Hidden.clear();
    HiddenItems = 0;
    for (const Item collapsed : Collapsed) {
        // The set runs in ascending order, so an outer item comes before those inside it and its
        // run covers theirs.
        if (!Hidden.empty() && collapsed < Hidden.back().End)
            continue; // inside a collapsed item already
        Hidden.push_back({collapsed + 1, End(collapsed), HiddenItems});
        HiddenItems += End(collapsed) - (collapsed + 1);
    }
    // The widest shown row: the shown items lie between the hidden runs.
    std::uint32_t deepest = 0;
    Item from = 0;
    auto deepestIn = [&](Item begin, Item end) {
        // An empty stretch has no maximum to read.
        if (begin < end)
            deepest = std::max(deepest, *std::max_element(Depths.begin() + begin, Depths.begin() + end));
    };
    for (const THidden &run : Hidden) {
        deepestIn(from, run.Begin);
        from = run.End;
    }
    deepestIn(from, static_cast<Item>(Size()));
    Deepest = deepest;
}

// The run found may have ended before I, so callers that care compare with its End.
const TOutlineStore::THidden *TOutlineStore::HiddenRunAt(Item I) const
{
    // The last run that begins at or before I.
    const auto after = std::upper_bound(Hidden.begin(), Hidden.end(), I,
                                        [](Item item, const THidden &run) { return item < run.Begin; });
    return after == Hidden.begin() ? nullptr : &*(after - 1);
}

bool TOutlineStore::Shown(Item I) const
{
    const THidden *run = HiddenRunAt(I);
    return !run || I >= run->End;
}

std::size_t TOutlineStore::RowOf(Item I) const
{
    const THidden *run = HiddenRunAt(I);
    // Takes off all items hidden up to and including this run: with items 2 and 3 hidden, item 5
    // is in row 3.
    return run ? I - run->Before - (run->End - run->Begin) : I;
}

TOutlineStore::Item TOutlineStore::ItemAt(std::size_t Row) const
{
    // The last run whose first hidden item would have had a row at or before Row.
    const auto after = std::upper_bound(Hidden.begin(), Hidden.end(), Row, [](std::size_t row, const THidden &run) {
        // Begin less Before is the row just after the collapsed item. With items 2 and 3 hidden
        // that is row 2, so row 1 stays item 1 and row 3 becomes item 5.
        return row < run.Begin - run.Before;
    });
    if (after == Hidden.begin())
        return static_cast<Item>(Row);
    const THidden &run = *(after - 1);
    return static_cast<Item>(Row + run.Before + (run.End - run.Begin));
}

TOutlineStore::Item TOutlineStore::NextShown(Item I) const
{
    // An open item is followed by its first child, or without children by whatever comes next; a
    // collapsed one is followed by the end of its subtree.
    const Item next = Expanded(I) ? I + 1 : End(I);
    return next < Size() ? next : NoItem;
}
