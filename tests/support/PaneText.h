// Sets a text pane's text and selection at once, for tests, fuzzers and benchmarks that start from
// a given text.
#pragma once

#include <string_view>

class QPlainTextEdit;

// Replaces the pane's text by Text, whose lines break at CR LF.
void SetMemoText(QPlainTextEdit &Memo, std::string_view Text);
// Selects the pane's characters From to To, the cursor left at To.
void SelectText(QPlainTextEdit &Memo, int From, int To);
