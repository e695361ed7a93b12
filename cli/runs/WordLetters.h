// The letters of words that may be held only in part (see WordView.h): read in order, compared and
// measured against each other, a buffer at a time past what is held.
#pragma once

#include "cli/runs/TemporaryFile.h"
#include "cli/runs/WordView.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The letters of a word from one of them on, in order, a buffer at a time.
class WordLetters {
public:
    explicit WordLetters(const WordView &Word, std::uint64_t From = 0);
    // The next letters; empty once there are none. Throws Failure if a file cannot be read.
    std::string_view Next();

private:
    std::string_view Held;
    std::optional<TemporaryBytes> Rest;
};

// Where two words first differ: the letters they share, and their order (below zero, zero or above
// as A comes before B, is B, or comes after it).
struct WordDifference {
    std::uint64_t Shared;
    int Order;
};
WordDifference FirstDifference(const WordView &A, const WordView &B);

inline int CompareWords(const WordView &A, const WordView &B)
{
    if (A.Whole() && B.Whole())
        return A.Held.compare(B.Held);
    return FirstDifference(A, B).Order;
}

inline bool SameWords(const WordView &A, const WordView &B)
{
    if (A.Size() != B.Size())
        return false;
    if (A.Whole() && B.Whole())
        return A.Held == B.Held;
    return FirstDifference(A, B).Order == 0;
}

inline std::uint64_t SharedLength(const WordView &A, const WordView &B)
{
    if (A.Whole() && B.Whole())
        return SharedPrefix(A.Held, B.Held);
    return FirstDifference(A, B).Shared;
}
