// Whether the memory left can take an outline, asked before building one: an allocation that fails
// inside the toolkit's own code cannot be caught, so the outline must never get that far.
#pragma once

#include <cstddef>
#include <cstdint>

class TTrietree;

struct TMemoryRoom {
    static constexpr std::size_t Unknown = SIZE_MAX;
    std::size_t Available = Unknown;        // what the system can still give without swapping hard
    std::size_t AddressSpaceLeft = Unknown; // below the process's address-space limit
};

// Room the window keeps for itself beyond the outline: painting, menus and the message box.
inline constexpr std::size_t WindowHeadroom = std::size_t{64} << 20;

// Read from the system now.
TMemoryRoom MemoryRoomNow();
// The items of Trie's outline at most: a letter for every node but the root, and a "." for each.
std::size_t OutlineItemsAtMost(const TTrietree &Trie);
// Whether an outline of Items items fits in Room once Freed bytes held now are given back.
bool OutlineFits(std::size_t Items, const TMemoryRoom &Room, std::size_t Freed);
