// Several word streams in byte order merged into one: each word once, with the sum of its counts.
#pragma once

#include "cli/runs/SourceMerge.h"

#include <cstdint>

struct WordOrder {
    using Key = std::uint64_t;
    static Key KeyOf(const WordSource &Source) { return WordHead(Source.Word()); }
    static bool Before(Key KeyA, const WordSource &A, Key KeyB, const WordSource &B)
    {
        return KeyA != KeyB ? KeyA < KeyB : CompareWords(A.Word(), B.Word()) < 0;
    }
    static constexpr bool Sums = true;
};

using MergedWords = SourceMerge<WordOrder>;
