#include "ui/WordMark.h"

#include "trie/WordLine.h"
#include "ui/OutlineView.h"
#include "ui/TListMemo.h"


TWordMark::TWordMark(TListMemo &Results, TOutlineView &View) : Results(Results), View(View)
{
    // The cursor that a new list puts at its start is the pane's own doing, not the user's: no mark.
    connect(&Results, &TListMemo::LinesReplaced, this, [this] { this->View.Unmark(); });
    connect(&Results, &TListMemo::CursorPlaced, this, &TWordMark::MarkCursorLine);
}

void TWordMark::MarkCursorLine()
{
    const std::optional<TWordLine> line = ParseWordLine(Results.CursorLine());
    if (!line) {
        View.Unmark();
        return;
    }
    const TOutlineView::Item end = View.MarkWord(line->Word, line->Count);
    if (end != TOutlineView::NoItem)
        View.ScrollTo(end);
}
