// The window's text panes as the trie and the files see them: 8-bit lines, and 8-bit text with
// CR LF breaks.
#pragma once

#include "trie/TStrings.h"

#include <string>
#include <string_view>

class QPlainTextEdit;
class QString;

// One byte string per line of the pane's text; wrapping on screen does not split a line.
TStrings MemoLines(const QPlainTextEdit &Memo);
// The same of the pane's raw text (its document's toRawText), which any thread may take apart.
TStrings RawTextLines(const QString &Raw);

// The pane's whole text, lines joined by CR LF, with no break after the last.
std::string MemoText(const QPlainTextEdit &Memo);
std::string RawTextText(const QString &Raw);
// The lines as a file holds them: each followed by CR LF.
std::string LinesText(const TStrings &Lines);
