// The words of one part of a trie (see Partitions.h), walked on demand: each Next goes one word on.
#pragma once

#include "UTrie.h"
#include "cli/runs/WordSource.h"

#include <cstddef>
#include <optional>

class TrieWalk final : public WordSource {
public:
    TrieWalk(const TTrietree &Trie, std::size_t Part);
    bool Next() override;

private:
    std::optional<TWordCursor> Words; // a part of a pair of letters: the words below the pair
    bool Alone = false;               // a shorter part: its one word, still to be given
};
