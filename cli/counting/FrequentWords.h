// Counts of the words met most often in front of a worker's trie (TWordTable): a frequent word
// costs one look into a table that stays in the cache, instead of a walk down a trie or a trip to
// another worker. A word that makes room hands its count on.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/counting/ZeroPages.h"
#include "trie/WordTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

class FrequentWords {
public:
    using Table = TWordTable<std::uint32_t>; // each entry holds its word's length
    // Words of more letters are not held.
    static constexpr std::size_t Letters = Table::Letters;
    // Memory an entry takes: what a plan of memory counts for a table.
    static constexpr std::size_t EntryBytes = Table::EntryBytes;

    // Size: entries, an even number of them.
    explicit FrequentWords(std::size_t Size)
        : Size(Size), Memory(Size * sizeof(Entry)),
          Entries(reinterpret_cast<Entry *>(Memory.Data()), Size) // zeros are empty entries
    {
    }
    FrequentWords(const FrequentWords &) = delete;
    FrequentWords &operator=(const FrequentWords &) = delete;

    // Count more occurrences of the word of Key, of Letters letters at most. The count of a word
    // that makes room goes to HandOn(Letters, Length, Count), its letters readable for Letters bytes.
    template <typename HandOn> void Add(const BurstTrie::Key &Key, std::int64_t Count, HandOn &&handOn)
    {
        Entry *set = Entries.SetOf(Key.Head);
        if (Entry *entry = Table::Find(set, Key.Head)) {
            entry->Count += Count;
            ++Hits;
            // The word met more often is looked at first: the branch is then mostly foreseen.
            if (entry != set && entry->Count > set[0].Count)
                std::swap(*entry, set[0]);
            return;
        }
        ++Misses;
        Entry &room = Table::Room(set);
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
                Give(Entries.begin()[i], handOn);
            Memory.Zero(from * sizeof(Entry), (to - from) * sizeof(Entry));
        }
        Hits = 0;
        Misses = 0;
    }

private:
    using Entry = Table::Entry;

    // The entry is left as it is: a new word or the zeroing of the table comes over it next.
    template <typename HandOn> static void Give(const Entry &E, HandOn &handOn)
    {
        if (E.Count == 0)
            return;
        unsigned char letters[Letters];
        std::memcpy(letters, E.Key, Letters);
        handOn(static_cast<const unsigned char *>(letters), static_cast<std::size_t>(E.Held), E.Count);
    }

    const std::size_t Size;
    ZeroPages Memory;
    const Table Entries;
    std::uint64_t Hits = 0;
    std::uint64_t Misses = 0;
};
