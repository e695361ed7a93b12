// The words of one part of a trie (see Partitions.h), walked on demand: each Next goes one word on.
#pragma once

#include "UTrie.h"
#include "cli/runs/WordSource.h"

#include <cstddef>
#include <vector>

class TrieWalk final : public WordSource {
public:
    TrieWalk(const TTrietree &Trie, std::size_t Part);
    bool Next() override;

private:
    // A node being walked: its children, gathered at once, so that their memory is fetched
    // together instead of one cache miss after another.
    struct Frame {
        const TNode *Children[LetterCount];
        char Letters[LetterCount];
        int Size = 0;
        int Next = 0;
    };
    void Enter(const TNode *Node);

    const TNode *Start = nullptr; // the node of the part's prefix, none if the trie lacks it
    bool StartSeen = false;
    std::vector<Frame> Stack; // without recursion: a word may be as long as a line
    std::size_t Depth = 0;    // frames in use; the ones above stay for reuse
};
