// Counts of the words met most often, held in a small table in front of where they are counted for
// good: a frequent word then costs one look into a table that stays in the cache, instead of a
// walk down a trie or a trip to another worker. A word that makes room hands its count on.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/counting/ZeroPages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

class FrequentWords {
public:
    // Words of more letters are not held.
    static constexpr std::size_t Letters = 16;
    // Memory an entry takes: what a plan of memory counts for a table.
    static constexpr std::size_t EntryBytes = 32;

    // Size: entries, an even number of them.
    explicit FrequentWords(std::size_t Size)
        : Size(Size), Memory(Size * sizeof(Entry)),
          Entries(reinterpret_cast<Entry *>(Memory.Data())) // zeros are empty entries
    {
    }
    FrequentWords(const FrequentWords &) = delete;
    FrequentWords &operator=(const FrequentWords &) = delete;

    // Count more occurrences of the word of Key, of Letters letters at most. The count of a word
    // that makes room goes to HandOn(Letters, Length, Count), its letters readable for Letters bytes.
    template <typename HandOn> void Add(const BurstTrie::Key &Key, std::int64_t Count, HandOn &&handOn)
    {
        Entry *set = SetOf(Key);
        for (int way = 0; way < Ways; ++way) {
            Entry &entry = set[way];
            if (entry.Key[0] == Key.Head[0] && entry.Key[1] == Key.Head[1]) {
                entry.Count += Count;
                ++Hits;
                // The word met more often is looked at first: the branch is then mostly foreseen.
                if (way != 0 && entry.Count > set[0].Count)
                    std::swap(entry, set[0]);
                return;
            }
        }
        ++Misses;
        // The word counted less often so far makes room.
        Entry &room = set[0].Count <= set[1].Count ? set[0] : set[1];
        Give(room, handOn);
        room = {{Key.Head[0], Key.Head[1]}, Count, static_cast<std::uint32_t>(Key.Length)};
    }
    // In a text of nearly all different words the table only costs.
    bool Pays() const { return Misses < 4096 || Misses < 4 * Hits; }
    // Hands every count held on. The pages of the table go back as they are emptied: what the
    // counts go to grows as the table empties, and both whole would be the peak of a small
    // vocabulary. They go 64 KiB at a time: each giving back stops every thread of the process to
    // flush its TLB.
    template <typename HandOn> void Flush(HandOn &&handOn)
    {
        constexpr std::size_t Batch = (64 << 10) / sizeof(Entry);
        for (std::size_t from = 0; from < Size; from += Batch) {
            const std::size_t to = from + Batch < Size ? from + Batch : Size;
            for (std::size_t i = from; i < to; ++i)
                Give(Entries[i], handOn);
            Memory.Zero(from * sizeof(Entry), (to - from) * sizeof(Entry));
        }
        Hits = 0;
        Misses = 0;
    }

private:
    struct alignas(32) Entry {
        std::uint64_t Key[2] = {0, 0}; // the word's letters; no word has zero keys
        std::int64_t Count = 0;        // occurrences not yet handed on
        std::uint32_t Length = 0;
    };
    static_assert(sizeof(Entry) == EntryBytes);
    static constexpr int Ways = 2;                            // a set is one cache line

    Entry *SetOf(const BurstTrie::Key &Key)
    {
        // The high bits of a product depend on every letter.
        const std::uint64_t hash = (Key.Head[0] ^ (Key.Head[1] * 0xC2B2AE3D27D4EB4Fu)) * 0x9E3779B97F4A7C15u;
        return &Entries[((hash >> 32) * (Size / Ways) >> 32) * Ways];
    }
    // The entry is left as it is: a new word or the zeroing of the table comes over it next.
    template <typename HandOn> static void Give(const Entry &E, HandOn &handOn)
    {
        if (E.Count == 0)
            return;
        unsigned char letters[Letters];
        std::memcpy(letters, E.Key, Letters);
        handOn(static_cast<const unsigned char *>(letters), static_cast<std::size_t>(E.Length), E.Count);
    }

    const std::size_t Size;
    ZeroPages Memory;
    Entry *const Entries;
    std::uint64_t Hits = 0;
    std::uint64_t Misses = 0;
};
