// The word rule's bytes: the 26 letters that make words, bytes 'a' (97) to 'z' (122) taken as
// unsigned, and the line breaks, CR and LF. Every other byte separates words.
#pragma once

#include <cstddef>
#include <string_view>

constexpr int LetterCount = 26;

constexpr bool IsLetter(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}

constexpr int LetterIndex(unsigned char c)
{
    return c - 'a';
}

constexpr char LetterAt(int index)
{
    return static_cast<char>('a' + index);
}

constexpr bool IsBreak(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// Neither a letter nor a line break: a line that ends in one adds the empty word.
constexpr bool IsSeparator(unsigned char c)
{
    return !IsLetter(c) && !IsBreak(c);
}

// How many bytes the line break at At takes: two for CR LF, else one.
constexpr std::size_t BreakLength(std::string_view Text, std::size_t At)
{
    return Text[At] == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n' ? 2 : 1;
}

// Where the line break whose last byte is at At begins: one back for the LF of a CR LF.
constexpr std::size_t BreakStart(std::string_view Text, std::size_t At)
{
    return Text[At] == '\n' && At > 0 && Text[At - 1] == '\r' ? At - 1 : At;
}
