// The order of the list by count: the largest count first, equal counts in byte order of the words.
// Every word is in one place only, so no two lines are equal in it.
#pragma once

#include "cli/runs/WordLetters.h"

#include <cstdint>

inline bool ComesBefore(std::int64_t CountA, const WordView &WordA, std::int64_t CountB, const WordView &WordB)
{
    return CountA != CountB ? CountA > CountB : CompareWords(WordA, WordB) < 0;
}
