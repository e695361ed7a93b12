// The outline the window shows, held without an object per item: the items in outline order in a
// few flat arrays, and the items the user collapsed as the only state of the view. Plain C++, so
// that everything here can be tested and measured without a display.
#pragma once

#include "trie/TTreeView.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TOutlineStore final : public TTreeView, public TTreeViewParts {
public:
    // An item by its place in outline order, from 0.
    using Item = std::uint32_t;
    static constexpr Item NoItem = UINT32_MAX;
    static constexpr char WordEnd = '.';

    // Bytes the arrays hold for each item.
    static constexpr std::size_t BytesPerItem = sizeof(char) + 3 * sizeof(std::uint32_t);

    // Items are taken in any order the operations allow and put in outline order at FullExpand;
    // the trie adds them in outline order already, which costs no reordering.
    void ClearItems() override;
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
    void FullExpand() override;
    // Ends a fill that stopped before FullExpand: the items added are kept, only the top level shown.
    void EndUnexpanded();
    // A fill in parts: each part is written into its own range of the arrays, by the thread that
    // fills it, in outline order.
    void BeginParts(const std::vector<std::size_t> &Items) override;
    TTreeView &Part(std::size_t Index) override;
    void EndParts(bool Whole) override;
    // Whether the items are in outline order and may be asked about; an empty store is.
    bool Ready() const { return !Filling; }

    // Frees every array, giving the memory back to the system.
    void Release();
    // Makes room for Items items, so that a fill of that many moves no array.
    void Reserve(std::size_t Items);
    std::size_t Bytes() const;

    std::size_t Size() const { return Texts.size(); }
    std::string_view Text(Item I) const;
    std::int64_t Count(Item I) const;
    std::uint32_t Depth(Item I) const { return Depths[I]; }
    // One past the last item of I's subtree.
    Item End(Item I) const { return I + Sizes[I]; }
    bool HasChildren(Item I) const { return Sizes[I] > 1; }
    bool HasNextSibling(Item I) const { return End(I) < Size() && Depths[End(I)] == Depths[I]; }
    // None for a top-level item. Costs the depth times the siblings on the way, as does Path.
    Item Parent(Item I) const;
    // The items from the top level down to I, I included.
    std::vector<Item> Path(Item I) const;
    // The first child of Parent (none: the top level) whose text is the one byte Key.
    Item ChildWithText(Item Parent, char Key) const;
    // Of the "." items in I's subtree, I included: how many, and the sum of their counts.
    struct TWordsBelow {
        std::int64_t Words = 0;
        std::int64_t Occurrences = 0;
    };
    TWordsBelow WordsBelow(Item I) const;

    // What the user opened and closed; an item without children is never collapsed.
    bool Expanded(Item I) const { return !Collapsed.contains(I); }
    void SetExpanded(Item I, bool Open);
    // Opens I and every item below it.
    void ExpandSubtree(Item I);
    // Opens every item above I.
    void ExpandPathTo(Item I);
    // Whether no item above I is collapsed.
    bool Shown(Item I) const;

    // The shown items are the rows, top to bottom.
    std::size_t Rows() const { return Size() - HiddenItems; }
    Item ItemAt(std::size_t Row) const;
    // I must be shown.
    std::size_t RowOf(Item I) const;
    // The row after shown I's, none after the last.
    Item NextShown(Item I) const;
    // The depth of the deepest shown item.
    std::uint32_t DeepestShown() const { return Deepest; }

private:
    // The items hidden under one outermost collapsed item, and how many lie hidden before them.
    struct THidden {
        Item Begin;
        Item End;
        std::size_t Before;
    };

    // The few texts of more than one byte and counts too large for the arrays, by item.
    struct TRare {
        std::unordered_map<Item, std::string> LongTexts;
        std::unordered_map<Item, std::int64_t> LargeCounts;
    };
    // One part of a fill in parts: the items from Begin to End, taken in outline order only.
    class TPart final : public TTreeView {
    public:
        TPart(TOutlineStore &Store, Item Begin, Item End) : Store(&Store), Begin(Begin), Next(Begin), End(End) {}
        void ClearItems() override {}
        TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
        TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
        void FullExpand() override {}
        bool Full() const { return Next == End; }
        TRare Rare;

    private:
        TTreeNode Added(TTreeNode Parent, bool First, std::string_view Text, std::int64_t Count);

        TOutlineStore *Store;
        Item Begin, Next, End;
        std::vector<Item> OpenPath;
    };

    Item Added(TTreeNode Parent, bool First, std::string_view Text, std::int64_t Count);
    void Append(std::string_view Text, std::int64_t Count);
    // Writes I's text and count into the arrays, which have room for I already.
    void Put(Item I, std::string_view Text, std::int64_t Count, TRare &Into);
    // Whether Parent is on Path, the path of a fill in outline order to its newest item, so that a
    // last child under it goes last.
    bool OnOpenPath(const std::vector<Item> &Path, Item Parent) const;
    // Takes the items deeper than Depth off Path, each subtree ending before End.
    void CloseDeeperThan(std::vector<Item> &Path, std::size_t Depth, Item End);
    void LinkAll();
    void LinkAsChild(Item Parent, Item Child, bool First);
    void PutInOutlineOrder();
    void Finish();
    void HiddenChanged();
    const THidden *HiddenRunAt(Item I) const;

    std::vector<char> Texts; // the text's one byte; 0: the text lies in Rare
    std::vector<std::uint32_t> CountsHeld; // CountEscape: the count lies in Rare
    std::vector<std::uint32_t> Depths;
    std::vector<std::uint32_t> Sizes; // of the item's subtree, itself included
    TRare Rare;

    // While filling in outline order: the path from the top level to the newest item.
    std::vector<Item> OpenPath;
    std::vector<TPart> Parts; // while filling in parts
    // Once an item went out of outline order: each item's links, by order of arrival.
    struct TLinks {
        Item First = NoItem, Last = NoItem, Next = NoItem;
    };
    std::vector<TLinks> Links;
    TLinks TopLinks;
    bool Filling = false;

    std::set<Item> Collapsed;
    std::vector<THidden> Hidden; // by Begin
    std::size_t HiddenItems = 0;
    std::uint32_t Deepest = 0;
};
