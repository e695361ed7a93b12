#include "trie/UNodeStore.h"

#include <algorithm>
#include <iterator>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t FirstNodes = 64;
// Every two nodes must lie within reach of a 32-bit link.
constexpr std::size_t MostNodes = INT32_MAX;

std::size_t RoundUp(std::size_t Bytes, std::size_t Unit)
{
    return (Bytes + Unit - 1) / Unit * Unit;
}

bool HugeAligned(const void *Address)
{
    return reinterpret_cast<std::uintptr_t>(Address) % HugePage == 0;
}

// Free address space for Bytes starting at a huge page boundary, held by an inaccessible mapping that
// costs no memory; nullptr if there is none.
void *AlignedRoom(std::size_t Bytes)
{
    void *room = ::mmap(nullptr, Bytes + HugePage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return nullptr;
    auto *start = static_cast<std::byte *>(room);
    auto *aligned = reinterpret_cast<std::byte *>(RoundUp(reinterpret_cast<std::uintptr_t>(start), HugePage));
    if (aligned != start)
        ::munmap(start, static_cast<std::size_t>(aligned - start));
    if (const std::size_t tail = static_cast<std::size_t>(start + Bytes + HugePage - (aligned + Bytes)); tail != 0)
        ::munmap(aligned + Bytes, tail);
    return aligned;
}

// Maps Bytes afresh, or moves the mapping Old of OldBytes to Bytes, in place where the address space
// allows. A large mapping starts at a huge page boundary: a kernel that gives huge pages unasked can
// then back it with them, and keeps them when the mapping moves. They are not asked for: where the
// kernel must first compact memory or have it handed over, faulting in huge pages costs more than
// the walks' fewer TLB misses save (bench/RESULTS.md).
void *Remap(void *Old, std::size_t OldBytes, std::size_t Bytes)
{
    const bool huge = Bytes >= HugePage;
    if (Old && (!huge || HugeAligned(Old))) {
        void *grown = ::mremap(Old, OldBytes, Bytes, 0);
        if (grown != MAP_FAILED)
            return grown;
    }
    if (!huge) {
        return Old ? ::mremap(Old, OldBytes, Bytes, MREMAP_MAYMOVE)
                   : ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    void *room = AlignedRoom(Bytes);
    if (!room)
        return MAP_FAILED;
    void *moved = Old ? ::mremap(Old, OldBytes, Bytes, MREMAP_MAYMOVE | MREMAP_FIXED, room)
                      : ::mmap(room, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (moved == MAP_FAILED)
        ::munmap(room, Bytes);
    return moved;
}

} // namespace

TNodeStore::Index TNodeStore::EnsureRoot()
{
    if (Used == 0) {
        Reserve(1);
        NewReserved();
    }
    return 0;
}

void TNodeStore::Grow(std::size_t More)
{
    if (More > MostNodes - Used)
        throw std::bad_alloc();
    const std::size_t nodes = std::min(std::max({Used + More, 2 * Capacity, FirstNodes}), MostNodes);
    const std::size_t needed = nodes * sizeof(TNode);
    const std::size_t bytes = RoundUp(needed, needed >= HugePage ? HugePage : static_cast<std::size_t>(::getpagesize()));
    void *mapped = Remap(Nodes, Mapped, bytes);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc(); // the nodes stay as they were
    Nodes = static_cast<TNode *>(mapped);
    Mapped = bytes;
    Capacity = std::min(bytes / sizeof(TNode), MostNodes);
}

void TNodeStore::CopyFrom(const TNodeStore &Other)
{
    if (this == &Other)
        return;
    Release();
    Reserve(Other.Used);
    for (std::size_t slot = 0; slot < Other.Used; ++slot) {
        const TNode &from = Other.Nodes[slot];
        TNode &node = *new (Nodes + slot) TNode;
        node.Count = from.Count;
        std::copy(std::begin(from.Link), std::end(from.Link), node.Link);
    }
    Used = Other.Used;
    FreeSlots = Other.FreeSlots;
    FirstFree = Other.FirstFree;
    Last = Other.Last;
}

void TNodeStore::Release()
{
    if (Nodes)
        ::munmap(Nodes, Mapped);
    Nodes = nullptr;
    Used = 0;
    FreeSlots = 0;
    Capacity = 0;
    Mapped = 0;
}
