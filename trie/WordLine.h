// The word list's line, 'word-count': a word's letters, a '-' and its count in decimal. Written
// and read back here, by the windows and by trie-words alike.
#pragma once

#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

struct TWordLine {
    std::string_view Word;
    std::int64_t Count = 0;
};

// Appends the end of a word's line to its letters: the '-' and Count.
inline void AppendCount(std::string &Text, std::int64_t Count)
{
    char digits[24];
    const auto end = std::to_chars(digits, std::end(digits), Count).ptr;
    Text.push_back('-');
    Text.append(digits, end);
}

// What is wrong with Line as a line of the list, or null, with its word and count in Parsed; with
// Capitals its word may hold A..Z too. A Line that is not Complete is the start of one that may go
// on: that it ends too soon is no fault.
const char *WordLineFault(std::string_view Line, bool Capitals, bool Complete, TWordLine &Parsed);

// The word and count of a line of the list, its word of a..z only; none for any other line.
std::optional<TWordLine> ParseWordLine(std::string_view Line);
