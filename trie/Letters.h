// The 26 letters that make words: bytes 'a' (97) to 'z' (122), taken as unsigned.
#pragma once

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
