// What the trie needs of a tree view to show its outline; the window and the in-memory outline
// each provide one.
#pragma once

#include <cstddef>
#include <string_view>

// Handle of one item, meaningful only to the view that gave it; None stands for the top level.
enum class TTreeNode : std::size_t { None = 0 };

class TTreeView {
public:
    virtual ~TTreeView() = default;

    // Items.Clear: removes every item.
    virtual void ClearItems() = 0;
    // Items.AddChild: adds Text as the last child of Parent.
    virtual TTreeNode AddChild(TTreeNode Parent, std::string_view Text) = 0;
    // Items.AddChildFirst: adds Text as the first child of Parent.
    virtual TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text) = 0;
    // Expands every item at every level.
    virtual void FullExpand() = 0;
};
