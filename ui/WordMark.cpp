/*
 * Links a cursor line in the result pane to a path in the outline. Pane signals and filtered mouse
 * releases lead to MarkCursorLine, which has ParseListLine split the line and hands word and count
 * to the outline. The handlers share TextReplaced, which makes one cursor move after a new text go
 * unmarked.
 */
#include "WordMark.h"

#include "Cp1251.h"
#include "Letters.h"
#include "OutlineView.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

std::optional<TListLine> ParseListLine(std::string_view Line)
{
    // 'abc-12' splits into 'abc' and '12'; taking the last dash keeps a minus sign out of the
    // digits.
    const std::size_t dash = Line.rfind('-');
    if (dash == std::string_view::npos || dash == 0)
        return std::nullopt;
    TListLine line{Line.substr(0, dash)};
    if (!std::all_of(line.Word.begin(), line.Word.end(), [](char c) { return IsLetter(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const std::string_view digits = Line.substr(dash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), line.Count);
    // Refuses an empty or overflowing count, and '12x', where parsing stops before the end.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return line;
}

TWordMark::TWordMark(QPlainTextEdit &Results, TOutlineView &View) : Results(Results), View(View)
{
    connect(&Results, &QPlainTextEdit::textChanged, this, [this] {
        TextReplaced = true;
        this->View.Unmark();
    });
    connect(&Results, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!std::exchange(TextReplaced, false))
            MarkCursorLine();
    });
    Results.installEventFilter(this);
    Results.viewport()->installEventFilter(this);
}

bool TWordMark::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        // Without this, a flag left by a text that moved no cursor would swallow the user's first
        // move.
        TextReplaced = false; // what moves the cursor now is the user
        break;
    case QEvent::MouseButtonRelease:
        // A click marks its line even where the cursor already stood.
        if (Watched == Results.viewport())
            MarkCursorLine();
        break;
    default: break;
    }
    return QObject::eventFilter(Watched, Event);
}

void TWordMark::MarkCursorLine()
{
    // Must outlive line, whose Word is a view into it.
    const std::string text = Cp1251::Encode(Results.textCursor().block().text());
    const std::optional<TListLine> line = ParseListLine(text);
    if (!line) {
        View.Unmark();
        return;
    }
    const TOutlineView::Item end = View.MarkWord(line->Word, line->Count);
    if (end != TOutlineView::NoItem)
        View.ScrollTo(end);
}
