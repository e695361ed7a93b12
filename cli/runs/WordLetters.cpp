/*
 * Walks the letters of a word, first those in memory, then those in its file, and finds where two
 * words part. FirstDifference settles what it can on the held letters and goes on with two
 * WordLetters, whose pieces may differ in length.
 */
#include "cli/runs/WordLetters.h"

#include <algorithm>
#include <utility>

namespace {

// A rest is read through a buffer as large as a run's.
constexpr std::size_t RestBuffer = HeldLetters;

int Order(char A, char B)
{
    // Called only for letters that differ, so it never gives 0; unsigned, so that bytes from 0x80
    // up come last.
    return static_cast<unsigned char>(A) < static_cast<unsigned char>(B) ? -1 : 1;
}

} // namespace

WordLetters::WordLetters(const WordView &Word, std::uint64_t From)
{
    if (From < Word.Held.size())
        Held = Word.Held.substr(static_cast<std::size_t>(From));
    // With 65536 letters held, a From of 65540 skips 4 letters of the rest.
    const std::uint64_t skipped = From > Word.Held.size() ? From - Word.Held.size() : 0;
    if (skipped < Word.Rest.Size)
        Rest.emplace(Word.Rest.Fd, Word.Rest.Offset + skipped, Word.Rest.Offset + Word.Rest.Size,
                     static_cast<std::size_t>(std::min<std::uint64_t>(Word.Rest.Size - skipped, RestBuffer)));
}

std::string_view WordLetters::Next()
{
    if (!Held.empty())
        return std::exchange(Held, std::string_view());
    if (!Rest || Rest->AtEnd())
        return {};
    return Rest->Piece();
}

WordDifference FirstDifference(const WordView &A, const WordView &B)
{
    // The letters held first: most words differ there, and no file is read.
    const std::size_t held = std::min(A.Held.size(), B.Held.size());
    const std::size_t same = SharedPrefix(A.Held.substr(0, held), B.Held.substr(0, held));
    if (same < held)
        return {same, Order(A.Held[same], B.Held[same])};
    WordLetters a(A, held);
    WordLetters b(B, held);
    std::uint64_t shared = held;
    std::string_view inA;
    std::string_view inB;
    for (;;) {
        if (inA.empty())
            inA = a.Next();
        if (inB.empty())
            inB = b.Next();
        // Next gives an empty piece only at a word's end, so the word that runs out first comes
        // first, and two that end together are equal.
        if (inA.empty() || inB.empty())
            return {shared, inA.empty() == inB.empty() ? 0 : inA.empty() ? -1 : 1};
        const std::size_t both = std::min(inA.size(), inB.size());
        const std::size_t common = SharedPrefix(inA.substr(0, both), inB.substr(0, both));
        shared += common;
        if (common < both)
            return {shared, Order(inA[common], inB[common])};
        // At least one piece is now used up and is refilled on the next round; the other keeps its
        // unmatched letters.
        inA.remove_prefix(both);
        inB.remove_prefix(both);
    }
}
