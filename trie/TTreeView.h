// What the trie needs of a tree view to show its outline; the window and the in-memory outline
// each provide one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The text of the item that stands for a word's end, below the word's last letter: the empty
// word's is at the top level.
inline constexpr std::string_view WordEndText = ".";

// Handle of one item, meaningful only to the view that gave it; None stands for the top level.
enum class TTreeNode : std::size_t { None = 0 };

class TTreeView {
public:
    virtual ~TTreeView() = default;

    // Forgets the outline shown so far: the view is empty afterwards.
    virtual void ClearItems() = 0;
    // Adds an item with Text below Parent, after the items already there. Count is the count of the
    // trie node the item stands for: a letter's node, or for a "." the word it ends.
    virtual TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) = 0;
    // The same, but before the items already below Parent.
    virtual TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) = 0;
    // Opens every item at every level, once all items are in.
    virtual void FullExpand() = 0;
};

// An outline taken in parts that are filled side by side on several threads: a part is one
// top-level item with everything below it, or the top-level "." alone; how many items each holds
// is known before any is filled.
class TTreeViewParts {
public:
    virtual ~TTreeViewParts() = default;

    // Forgets the outline shown so far and makes room for parts of these item counts, in order.
    virtual void BeginParts(const std::vector<std::size_t> &Items) = 0;
    // The view that takes part Index's items, its top-level item first, in outline order; used only
    // on the thread that fills the part. ClearItems and FullExpand of a part do nothing.
    virtual TTreeView &Part(std::size_t Index) = 0;
    // Every part is full: opens every item. Whole false: a fill that stopped, and the view is empty.
    virtual void EndParts(bool Whole) = 0;
};
