/*
 * Turns the result line under the cursor back into a word and its count, and has the outline mark
 * that word; a line that does not parse removes the mark.
 */
#include "ui/WordMark.h"

#include "trie/Letters.h"
#include "ui/OutlineView.h"
#include "ui/TListMemo.h"

#include <algorithm>
#include <charconv>

std::optional<TListLine> ParseListLine(std::string_view Line)
{
    // In "the-2" the last dash is at 3, which leaves "the" as the word and "2" as the digits.
    const std::size_t dash = Line.rfind('-');
    if (dash == std::string_view::npos || dash == 0)
        return std::nullopt;
    TListLine line{Line.substr(0, dash)};
    if (!std::all_of(line.Word.begin(), line.Word.end(), [](char c) { return IsLetter(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const std::string_view digits = Line.substr(dash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line.Count);
    // Parsing stops at the first character that is no digit, so "the-2x" ends early and is
    // refused; an empty or overflowing count sets error.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return line;
}

TWordMark::TWordMark(TListMemo &Results, TOutlineView &View) : Results(Results), View(View)
{
    // The cursor that a new list puts at its start is the pane's own doing, not the user's: no mark.
    connect(&Results, &TListMemo::LinesReplaced, this, [this] { this->View.Unmark(); });
    connect(&Results, &TListMemo::CursorPlaced, this, &TWordMark::MarkCursorLine);
}

void TWordMark::MarkCursorLine()
{
    const std::optional<TListLine> line = ParseListLine(Results.CursorLine());
    if (!line) {
        View.Unmark();
        return;
    }
    const TOutlineView::Item end = View.MarkWord(line->Word, line->Count);
    if (end != TOutlineView::NoItem)
        View.ScrollTo(end);
}
