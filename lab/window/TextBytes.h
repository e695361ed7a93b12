// Between a text file's bytes, the text pane's characters and the bytes whose words the trie counts.
#pragma once

#include <QString>

#include <string>
#include <string_view>

struct TDecodedText {
    QString Text; // lines broken by LF alone, as the pane breaks them (TextCaps::PaneBreaks)
    bool Utf8 = false;
};

// UTF-8 when the bytes are valid UTF-8, else Windows-1251, whose every byte is a character.
TDecodedText DecodeText(std::string_view Bytes);

// The bytes of the pane's text, capitals A–Z made a–z when Fold: every other character keeps its
// bytes, and since the letters a–z are the same byte in every encoding the words are too.
std::string WordBytes(const QString &Text, bool Fold);
