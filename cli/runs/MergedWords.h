// Several word streams merged into one: each word once, with the sum of its counts (a sum past
// 64 bits is a Failure).
#pragma once

#include "cli/runs/WordSource.h"

#include <cstdint>
#include <vector>

class MergedWords final : public WordSource {
public:
    // The sources must outlive the merge.
    explicit MergedWords(const std::vector<WordSource *> &Sources);
    bool Next() override;

private:
    // A source and the first 8 bytes of its word in an order that compares as a number: most
    // words differ there, and are then ordered without a look at their letters.
    struct Head {
        std::uint64_t Key;
        WordSource *Source;
    };
    static std::uint64_t KeyOf(const WordView &Word);
    static bool Before(const Head &A, const Head &B);
    // The top moved down to its place, once its source has moved on.
    void SiftDown();

    std::vector<Head> Heap; // the sources not yet at their end, smallest word on top
};
