// Marks in the outline the path of the word on the line where the user puts the result pane's text
// cursor, and scrolls the outline to that word's ".". A new text in the pane removes the mark.
#pragma once

#include <QObject>

#include <cstdint>
#include <optional>
#include <string_view>

class QPlainTextEdit;
class TOutlineView;

// One line of the word list: its word and count.
struct TListLine {
    std::string_view Word;
    std::int64_t Count = 0;
};

// 'word-count' as the word list writes it, the word of letters only; none for any other line.
std::optional<TListLine> ParseListLine(std::string_view Line);

class TWordMark : public QObject {
public:
    TWordMark(QPlainTextEdit &Results, TOutlineView &View);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void MarkCursorLine();

    QPlainTextEdit &Results;
    TOutlineView &View;
    // Set by a new text: the cursor move that comes with it is the pane's own, not the user's.
    bool TextReplaced = false;
};
