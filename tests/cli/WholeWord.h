// A word that a merge may hold only in part, with every letter read: what the test wrote.
#pragma once

#include "cli/runs/WordLetters.h"

#include <string>
#include <string_view>

inline std::string WholeWord(const WordView &Word)
{
    std::string whole;
    WordLetters letters(Word);
    for (std::string_view some; !(some = letters.Next()).empty();)
        whole.append(some);
    return whole;
}
