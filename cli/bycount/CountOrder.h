// The order of the list by count: the largest count first, equal counts in byte order of the words.
// Every word is in one place only, so no two lines are equal in it.
#pragma once

#include "cli/runs/SourceMerge.h"
#include "cli/runs/WordLetters.h"

#include <cstdint>

inline bool ComesBefore(std::int64_t CountA, const WordView &WordA, std::int64_t CountB, const WordView &WordB)
{
    return CountA != CountB ? CountA > CountB : CompareWords(WordA, WordB) < 0;
}

struct CountOrder {
    struct Key {
        std::int64_t Count;
        std::uint64_t Head; // of the word, see WordHead
    };
    static Key KeyOf(const WordSource &Source) { return {Source.Count(), WordHead(Source.Word())}; }
    static bool Before(const Key &KeyA, const WordSource &A, const Key &KeyB, const WordSource &B)
    {
        if (KeyA.Count != KeyB.Count)
            return KeyA.Count > KeyB.Count;
        return KeyA.Head != KeyB.Head ? KeyA.Head < KeyB.Head : CompareWords(A.Word(), B.Word()) < 0;
    }
    static constexpr bool Sums = false;
};

// Several sources in the order by count, with no word in two of them, as one.
using CountMerge = SourceMerge<CountOrder>;
