/*
 * Hands out nodes one after another from large raw blocks, fetching a new block when the current
 * one is used up, and gives the blocks back only all at once.
 */
#include "UNodePool.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t FirstBlockNodes = 256;
constexpr std::size_t LargestBlockNodes = std::size_t{1} << 20;

} // namespace

void TNodePool::FreeBlock::operator()(std::byte *Block) const
{
    std::free(Block);
}

void TNodePool::Grow()
{
    // Blocks hold 256 nodes, then 512, 1024 and so on up to 2^20, so few allocations serve a trie
    // of any size.
    BlockNodes = std::min(BlockNodes == 0 ? FirstBlockNodes : 2 * BlockNodes, LargestBlockNodes);
    std::size_t bytes = BlockNodes * sizeof(TNode);
    const bool huge = bytes >= HugePage;
    // aligned_alloc wants a size that is a multiple of the alignment; Left is taken from the
    // rounded size, so the slack becomes nodes too.
    if (huge)
        bytes = (bytes + HugePage - 1) / HugePage * HugePage;
    std::unique_ptr<std::byte, FreeBlock> block(
        static_cast<std::byte *>(huge ? std::aligned_alloc(HugePage, bytes) : std::malloc(bytes)));
    if (!block)
        throw std::bad_alloc();
    if (huge)
        ::madvise(block.get(), bytes, MADV_HUGEPAGE); // fewer page faults and TLB misses for big tries
    Blocks.push_back(std::move(block)); // should this throw, the block is freed and the pool as it was
    Held += bytes;
    Next = reinterpret_cast<TNode *>(Blocks.back().get());
    Left = bytes / sizeof(TNode);
}

TNodePtr TNodePool::New()
{
    if (Left == 0)
        Grow();
    TNode *node = new (Next) TNode;
    node->Pooled = true;
    ++Next;
    --Left;
    return TNodePtr(node);
}

void TNodePool::Release()
{
    Blocks.clear();
    Next = nullptr;
    Left = 0;
    BlockNodes = 0;
    Held = 0;
}
