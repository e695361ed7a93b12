#include "cli/counting/BlockArena.h"

#include <bit>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t PopulateFrom = std::size_t{8} << 20;

// Address space of Bytes starting at a multiple of Bytes, a power of two; nullptr if there is none.
std::byte *AlignedRegion(std::size_t Bytes)
{
    void *room = ::mmap(nullptr, 2 * Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return nullptr;
    auto *start = static_cast<std::byte *>(room);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(start);
    // Twice the size holds an aligned part wherever the mapping starts: for a region of 2 MiB
    // mapped from 5 to 9 MiB, 6 to 8 MiB is kept and 1 MiB on each side goes back.
    auto *aligned = start + ((Bytes - at % Bytes) % Bytes);
    if (aligned != start)
        ::munmap(start, static_cast<std::size_t>(aligned - start));
    if (aligned + Bytes != start + 2 * Bytes)
        ::munmap(aligned + Bytes, static_cast<std::size_t>(start + 2 * Bytes - (aligned + Bytes)));
    return aligned;
}

} // namespace

// The order counts doublings of MinBlock: 1024 bytes give 10 - 8 = 2.
int BlockArena::OrderOf(std::size_t Bytes)
{
    return std::countr_zero(Bytes) - std::countr_zero(MinBlock);
}

BlockArena::Region &BlockArena::RegionOf(const std::byte *Block)
{
    // Regions start at multiples of RegionBytes, so the addresses within one divide to the same
    // key.
    return *RegionAt.at(reinterpret_cast<std::uintptr_t>(Block) / RegionBytes);
}

void BlockArena::Push(Region &R, std::byte *Block, int Order)
{
    auto *block = reinterpret_cast<FreeBlock *>(Block);
    block->Next = Lists[Order];
    block->Prev = nullptr;
    if (block->Next)
        block->Next->Prev = block;
    Lists[Order] = block;
    R.FreeOrder[static_cast<std::size_t>(Block - R.Base) / MinBlock] = static_cast<std::uint8_t>(Order + 1);
}

void BlockArena::Unlink(Region &R, std::byte *Block, int Order)
{
    auto *block = reinterpret_cast<FreeBlock *>(Block);
    if (block->Prev)
        block->Prev->Next = block->Next;
    else
        Lists[Order] = block->Next;
    if (block->Next)
        block->Next->Prev = block->Prev;
    R.FreeOrder[static_cast<std::size_t>(Block - R.Base) / MinBlock] = 0;
}

std::byte *BlockArena::CutMax()
{
    if (Regions.empty() || Regions.back()->Cut == RegionBytes) {
        auto region = std::make_unique<Region>();
        region->Base = AlignedRegion(RegionBytes);
        if (!region->Base)
            throw std::bad_alloc();
        RegionAt.emplace(reinterpret_cast<std::uintptr_t>(region->Base) / RegionBytes, region.get());
        Regions.push_back(std::move(region));
    }
    Region &r = *Regions.back();
    std::byte *block = r.Base + r.Cut;
    // An arena this large grows fast: a new block's pages are made at once, not one fault at a
    // time as containers spread over it. A small one only makes the pages it uses.
    if (Held >= PopulateFrom)
        ::madvise(block, MaxBlock, MADV_POPULATE_WRITE); // older kernels refuse it, and fault them
    r.Cut += MaxBlock;
    Held += MaxBlock;
    return block;
}

std::byte *BlockArena::Allocate(std::size_t Bytes)
{
    const int order = OrderOf(Bytes);
    int from = order;
    while (from < Orders && !Lists[from])
        ++from;
    std::byte *block;
    if (from == Orders) {
        block = CutMax();
        from = Orders - 1;
    } else {
        block = reinterpret_cast<std::byte *>(Lists[from]);
        Unlink(RegionOf(block), block, from);
    }
    // The upper halves of what is split off stay free.
    if (from != order) {
        // A block of 4096 bytes split for 1024 leaves 2048 free at offset 2048 and 1024 free at
        // offset 1024; its first 1024 are returned.
        Region &r = RegionOf(block);
        for (int half = from - 1; half >= order; --half)
            Push(r, block + (MinBlock << half), half);
    }
    return block;
}

void BlockArena::Free(std::byte *Block, std::size_t Bytes)
{
    Region &r = RegionOf(Block);
    int order = OrderOf(Bytes);
    // Blocks lie at multiples of their size within a region, so a buddy is one bit of the offset away.
    std::size_t offset = static_cast<std::size_t>(Block - r.Base);
    while (order < Orders - 1) {
        const std::size_t buddy = offset ^ (MinBlock << order);
        // The order must match exactly, as a buddy that was split may have a smaller free block at
        // its start. For 1024 bytes at offset 3072 the buddy is at 3072 ^ 1024 = 2048; if it is
        // free whole, the two become 2048 bytes at offset 2048.
        if (r.FreeOrder[buddy / MinBlock] != order + 1)
            break;
        Unlink(r, r.Base + buddy, order);
        offset &= ~(MinBlock << order);
        ++order;
    }
    Push(r, r.Base + offset, order);
}

void BlockArena::Clear()
{
    for (const auto &region : Regions)
        ::munmap(region->Base, RegionBytes);
    Regions.clear();
    RegionAt.clear();
    // The lists point into the memory just unmapped.
    Lists = {};
    Held = 0;
}
