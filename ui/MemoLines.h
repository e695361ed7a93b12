// The line lists of the window's text panes, as the trie reads and writes them: 8-bit lines.
#pragma once

#include "TStrings.h"

class QPlainTextEdit;

// One byte string per line of the pane's text; wrapping on screen does not split a line.
TStrings MemoLines(const QPlainTextEdit &Memo);
// Replaces the pane's text by the lines.
void SetMemoLines(QPlainTextEdit &Memo, const TStrings &Lines);
