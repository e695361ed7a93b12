// The words of one part of a counting trie (see Partitions.h), walked on demand: each Next goes one
// word on.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/runs/WordSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BurstWalk final : public WordSource {
public:
    BurstWalk(const BurstTrie &Trie, std::size_t Part);
    bool Next() override;

private:
    // A node being walked, or the container below it: containers are leaves, so there is at most
    // one, on top, and its endings in byte order are in Order.
    struct Frame {
        BurstTrie::Link At;
        std::size_t Base;    // letters of the word above At's endings or children
        std::size_t Next;    // the next letter to look at, or the next ending in Order
    };
    void EnterContainer(BurstTrie::Link Container, std::size_t Base);

    const BurstTrie &Trie;
    std::int64_t StartCount = 0; // the word of the part's prefix, when it ends at a node
    std::vector<Frame> Stack;    // without recursion: a word may be as long as a line
    struct Sorted {
        std::uint64_t First; // the ending's first 8 letters, the first in the high byte
        std::uint32_t Slot;
    };
    std::vector<Sorted> Order;
};
