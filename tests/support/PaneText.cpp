/*
 * Puts a text or a selection into a pane through the editor's own calls, with no keys typed.
 */
#include "tests/support/PaneText.h"

#include "text/Cp1251.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>

void SetMemoText(QPlainTextEdit &Memo, std::string_view Text)
{
    std::string lines;
    lines.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        // Only the CR of a CR LF pair is dropped: "a\r\nb\rc" goes on as "a\nb\rc".
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
            continue; // the pane breaks lines with LF alone
        lines.push_back(Text[i]);
    }
    Memo.setPlainText(Cp1251::Decode(lines));
}

void SelectText(QPlainTextEdit &Memo, int From, int To)
{
    QTextCursor selection = Memo.textCursor();
    selection.setPosition(From);
    // The anchor stays at From, so To may also lie before it.
    selection.setPosition(To, QTextCursor::KeepAnchor);
    Memo.setTextCursor(selection);
}
