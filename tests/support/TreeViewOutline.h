// Shows a trie's outline in the window's outline pane through the four operations of a tree view,
// as ShowInTreeView fills one: how tests and benchmarks fill the pane item by item. The pane hears
// of the items once, when they are all in; if filling stops half way, the items added until then
// are shown when this goes, only the top level open.
#pragma once

#include "trie/TTreeView.h"
#include "ui/OutlineStore.h"

#include <optional>

class TOutlineView;

class TTreeViewOutline : public TTreeView {
public:
    explicit TTreeViewOutline(TOutlineView &View);
    ~TTreeViewOutline() override;
    TTreeViewOutline(const TTreeViewOutline &) = delete;
    TTreeViewOutline &operator=(const TTreeViewOutline &) = delete;

    void ClearItems() override;
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) override;
    void FullExpand() override;

private:
    TOutlineStore &Filled();

    TOutlineView &View;
    std::optional<TOutlineStore> Filling; // between the first operation and FullExpand
};
