// Which worker counts a word, so that each distinct word lives in one worker's trie only: the parts
// of Partitions.h cut into one range a worker, of about equal numbers of words in a sample.
#pragma once

#include "trie/Letters.h"

#include "cli/common/Partitions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct PartRange {
    std::size_t Begin = 0;
    std::size_t End = Partition::Count;
};

// Workers ranges that together hold every part, in order, each about as busy as the others would
// be counting Sample.
std::vector<PartRange> SplitParts(std::string_view Sample, unsigned Workers);

// The worker of each part, for the words of a piece to be handed to their workers.
class WordOwners {
public:
    explicit WordOwners(const std::vector<PartRange> &Ranges);

    // The worker of a word of Length letters at Word, Length at least 1.
    unsigned Of(const unsigned char *Word, std::size_t Length) const
    {
        return Length == 1 ? Alone[LetterIndex(Word[0])] : Pairs[LetterIndex(Word[0]) * LetterCount + LetterIndex(Word[1])];
    }
    unsigned OfEmpty() const { return Empty; }

private:
    std::uint16_t Empty = 0;
    std::array<std::uint16_t, LetterCount> Alone{};
    std::array<std::uint16_t, LetterCount * LetterCount> Pairs{};
};
