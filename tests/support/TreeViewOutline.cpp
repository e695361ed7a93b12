/*
 * Gathers the items in a store of its own and moves that store to the view at FullExpand, or in
 * the destructor if FullExpand never came. An add without ClearItems before it starts a store too,
 * and clears the view.
 */
#include "tests/support/TreeViewOutline.h"

#include "ui/OutlineView.h"

#include <utility>

TTreeViewOutline::TTreeViewOutline(TOutlineView &View) : View(View) {}

TTreeViewOutline::~TTreeViewOutline()
{
    if (Filling)
        View.Take(std::move(*Filling)); // only its top level open
}

void TTreeViewOutline::ClearItems()
{
    View.Clear();
    Filling.emplace().ClearItems();
}

TOutlineStore &TTreeViewOutline::Filled()
{
    if (!Filling)
        ClearItems();
    return *Filling;
}

TTreeNode TTreeViewOutline::AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    return Filled().AddChild(Parent, Text, Count);
}

TTreeNode TTreeViewOutline::AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    return Filled().AddChildFirst(Parent, Text, Count);
}

void TTreeViewOutline::FullExpand()
{
    Filled().FullExpand();
    // The exchange leaves Filling empty, so the destructor does not hand over a store already
    // moved from.
    View.Take(std::move(*std::exchange(Filling, std::nullopt)));
}
