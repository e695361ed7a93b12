// Counts of the words met most often, held in a small table in front of where they are counted
// for good: a frequent word then costs one look into a table that stays in the cache instead of a
// walk through memory. Words of up to 16 letters are held, by their keys (WordKey). A set is two
// 32-byte entries, one cache line; the word counted less often so far makes room for a new one.
#pragma once

#include "trie/WordKey.h"

#include <cstddef>
#include <cstdint>

// More is what an entry holds besides its word and its count, 8 bytes at most. The entries'
// memory is the owner's, zeros in every entry not used.
template <typename More> class TWordTable {
public:
    static constexpr std::size_t Letters = WordKey::Letters;
    static constexpr std::size_t EntryBytes = 32;
    static constexpr std::size_t Ways = 2;

    struct alignas(EntryBytes) Entry {
        std::uint64_t Key[2] = {0, 0}; // no word has zero keys
        std::int64_t Count = 0;        // occurrences not yet handed on
        More Held{};
    };
    static_assert(sizeof(Entry) == EntryBytes);

    // Size entries at Entries, an even number of them.
    TWordTable(Entry *Entries, std::size_t Size) : Entries(Entries), Size(Size) {}

    // The entries a key may be held in.
    Entry *SetOf(const std::uint64_t (&Key)[2]) const { return &Entries[WordKey::SetOf(Key, Size / Ways) * Ways]; }
    static Entry *Find(Entry *Set, const std::uint64_t (&Key)[2])
    {
        for (std::size_t way = 0; way < Ways; ++way)
            if (Set[way].Key[0] == Key[0] && Set[way].Key[1] == Key[1])
                return &Set[way];
        return nullptr;
    }
    static Entry &Room(Entry *Set) { return Set[0].Count <= Set[1].Count ? Set[0] : Set[1]; }

    Entry *begin() const { return Entries; }
    Entry *end() const { return Entries + Size; }

private:
    Entry *Entries;
    std::size_t Size;
};
