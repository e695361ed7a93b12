// The words below a trie's node, pulled one at a time: for merging word streams.
#pragma once

#include "trie/NodeVisit.h"
#include "trie/UNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TTrietree;

// Gives the counted words of a subtree in byte order, the start node's own word first. The trie
// must not change while the cursor lives.
class TWordCursor {
public:
    // Prefix is the spelling of Start, the start of every word given.
    TWordCursor(const TTrietree &Trie, TNodeId Start, std::string Prefix);
    // Moves to the next word; false once there is none.
    bool Next();
    const std::string &Word() const { return Spelling; }
    std::int64_t Count() const { return Counted; }

private:
    // A node whose children are still to come: gathered at once, so that their memory is fetched
    // together instead of one cache miss after another. A node gets a frame only while it has
    // children left, so that a long chain of single children needs none.
    struct Frame {
        std::size_t Depth; // letters of the node's spelling
        int Size;
        int Next;
        const TNode *Children[LetterCount];
        char Letters[LetterCount];
    };
    void Gather(const TNode &Node, std::size_t Depth);

    const TNode *Start;
    std::string Spelling;
    std::int64_t Counted = 0;
    std::vector<Frame> Stack; // without recursion: a word may be as long as a line
    std::size_t Frames = 0;   // frames in use; the ones above stay for reuse
};
