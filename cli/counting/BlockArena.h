// Blocks of a power of two of bytes, from MinBlock to MaxBlock, cut from regions of memory of their
// own: a binary buddy allocator (K. C. Knowlton, "A fast storage allocator", CACM 8(10), 1965). A
// block given back merges with its free buddy, so that the memory of arrays left behind as
// containers grow or burst serves arrays of any size again. MinBlock is a new container's 8 slots,
// MaxBlock a full one's 4096 (BurstTrie::ContainerSlots), a region one huge page. Huge pages are not
// asked for: where the kernel must first gather them, their first touch costs more than the page
// walks they save (bench/RESULTS.md).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class BlockArena {
public:
    static constexpr std::size_t MinBlock = 256;
    static constexpr std::size_t MaxBlock = std::size_t{128} << 10;

    BlockArena() = default;
    ~BlockArena() { Clear(); }
    BlockArena(const BlockArena &) = delete;
    BlockArena &operator=(const BlockArena &) = delete;

    // A block of Bytes, a power of two from MinBlock to MaxBlock, not zeroed; throws std::bad_alloc.
    std::byte *Allocate(std::size_t Bytes);
    // Gives back a block of Bytes that Allocate returned.
    void Free(std::byte *Block, std::size_t Bytes);
    // Memory held: the blocks cut so far, and what keeps track of them.
    std::size_t HeldBytes() const { return Held + Regions.size() * (sizeof(Region) + 4 * sizeof(void *)); }
    // Gives back all the memory; every block is gone.
    void Clear();

private:
    static constexpr std::size_t RegionBytes = std::size_t{2} << 20;
    static constexpr int Orders = 10; // MinBlock << (Orders - 1) == MaxBlock
    static constexpr std::size_t BlocksInRegion = RegionBytes / MinBlock;
    static_assert(MinBlock << (Orders - 1) == MaxBlock);

    struct FreeBlock {
        FreeBlock *Next;
        FreeBlock *Prev;
    };
    struct Region {
        std::byte *Base;
        std::size_t Cut = 0; // bytes of it cut into blocks so far, from the start on
        // For each MinBlock of the region: 1 + the order of the free block starting there, or 0.
        std::array<std::uint8_t, BlocksInRegion> FreeOrder{};
    };

    static int OrderOf(std::size_t Bytes);
    Region &RegionOf(const std::byte *Block);
    void Push(Region &R, std::byte *Block, int Order);
    void Unlink(Region &R, std::byte *Block, int Order);
    // A new block of MaxBlock, from the last region or a new one.
    std::byte *CutMax();

    std::array<FreeBlock *, Orders> Lists{};
    std::vector<std::unique_ptr<Region>> Regions;
    std::unordered_map<std::uintptr_t, Region *> RegionAt; // by address / RegionBytes
    std::size_t Held = 0;
};
