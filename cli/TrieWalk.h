// The words of one part of a trie (see Partitions.h), walked on demand: each Next goes one word on.
#pragma once

#include "UTrie.h"
#include "WordSource.h"

#include <cstddef>
#include <vector>

class TrieWalk final : public WordSource {
public:
    TrieWalk(const TTrietree &Trie, std::size_t Part);
    bool Next() override;

private:
    struct Frame {
        const TNode *Node;
        int Next;
    };
    const TNode *Start = nullptr; // the node of the part's prefix, none if the trie lacks it
    bool StartSeen = false;
    std::vector<Frame> Stack; // without recursion: a word may be as long as a line
};
