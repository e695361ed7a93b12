/*
 * Passes a trie's outline on to the view's fill, which the first call opens if ClearItems has not,
 * and which FullExpand ends.
 */
#include "ui/TreeViewOutline.h"

#include "ui/OutlineView.h"

TTreeViewOutline::TTreeViewOutline(TOutlineView &View) : View(View) {}

TTreeViewOutline::~TTreeViewOutline()
{
    // Still set when FullExpand was not reached or threw.
    if (Filling)
        View.EndFill();
}

void TTreeViewOutline::ClearItems()
{
    Filling = &View.BeginFill();
}

TTreeNode TTreeViewOutline::AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    if (!Filling)
        ClearItems();
    return Filling->AddChild(Parent, Text, Count);
}

TTreeNode TTreeViewOutline::AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count)
{
    if (!Filling)
        ClearItems();
    return Filling->AddChildFirst(Parent, Text, Count);
}

void TTreeViewOutline::FullExpand()
{
    if (!Filling)
        ClearItems();
    Filling->FullExpand();
    // Cleared before EndFill, so the destructor cannot end the same fill twice.
    Filling = nullptr;
    View.EndFill();
}
