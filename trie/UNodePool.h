// Storage for the nodes of one trie, handed out in allocation order from large blocks: no per-node
// heap overhead, and nodes made one after another lie side by side.
#pragma once

#include "UNode.h"

#include <cstddef>
#include <memory>
#include <vector>

class TNodePool {
public:
    TNodePool() = default;
    TNodePool(const TNodePool &) = delete;
    TNodePool &operator=(const TNodePool &) = delete;

    // A new empty node. It must be destroyed (its link reset) before the pool is released.
    TNodePtr New();
    // Frees all storage; every node made here must be gone by then.
    void Release();
    // Bytes of storage held, in use or not.
    std::size_t Bytes() const { return Held; }

private:
    struct FreeBlock {
        void operator()(std::byte *Block) const;
    };

    void Grow();

    std::vector<std::unique_ptr<std::byte, FreeBlock>> Blocks;
    TNode *Next = nullptr;
    std::size_t Left = 0;
    std::size_t BlockNodes = 0;
    std::size_t Held = 0;
};
