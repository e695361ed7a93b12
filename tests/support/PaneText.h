// Puts a file's text into a text pane at once, as the window shows an opened file, for tests,
// fuzzers and benchmarks that start from a given text.
#pragma once

#include <string_view>

class QPlainTextEdit;

// Replaces the pane's text by Text, whose lines break at CR LF.
void SetMemoText(QPlainTextEdit &Memo, std::string_view Text);
