// The most frequent words of the start of the input, found once and from then on only read. Each of
// several workers counts them in an array of its own: a common word then costs a look into a table
// that every worker holds in its cache, not a trip to the worker that owns it, and the table is
// shared, so that it can hold far more words than a table a worker would fill for itself.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/counting/FrequentWords.h"
#include "cli/counting/WordOwners.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CommonWords {
public:
    // Words of more letters are not held.
    static constexpr std::size_t Letters = FrequentWords::Letters;
    // Each worker's count of a word, until it is handed on: small, so that the counts of all the
    // words stay in the nearest cache.
    using Counter = std::uint8_t;

    // A word of a sample and how often it occurs there.
    struct Sampled {
        std::uint64_t Key[2];
        std::int64_t Count;
    };
    // Of Words, the most frequent that find room in Slots slots, a multiple of 4.
    CommonWords(std::vector<Sampled> Words, std::size_t Slots);

    std::size_t Slots() const { return SetCount * Ways; }
    // The slot of the word of Key, or -1 if it is not one of them.
    std::ptrdiff_t Find(const BurstTrie::Key &Key) const
    {
        const std::size_t set = SetOf(Key.Head);
        for (std::size_t way = 0; way < Ways; ++way) {
            const Word &word = Sets[set].Words[way];
            if (word.Head[0] == Key.Head[0] && word.Head[1] == Key.Head[1])
                return static_cast<std::ptrdiff_t>(set * Ways + way);
        }
        return -1;
    }
    // The word of a slot: its letters, readable for Letters bytes, and their number, 0 if none.
    const unsigned char *LettersOf(std::size_t Slot) const
    {
        return reinterpret_cast<const unsigned char *>(Sets[Slot / Ways].Words[Slot % Ways].Head);
    }
    std::size_t LengthOf(std::size_t Slot) const;

    // Where the word of a key would be, of Sets sets: the high bits of a product depend on every letter.
    static std::size_t SetOf(const std::uint64_t *Head, std::size_t Sets)
    {
        const std::uint64_t hash = (Head[0] ^ (Head[1] * 0xC2B2AE3D27D4EB4Fu)) * 0x9E3779B97F4A7C15u;
        return (hash >> 32) * Sets >> 32;
    }

private:
    struct Word {
        std::uint64_t Head[2] = {0, 0}; // the letters as in a key, zeros after the last
    };
    static constexpr std::size_t Ways = 4;
    struct alignas(64) Set { // a cache line
        Word Words[Ways];
    };

    std::size_t SetOf(const std::uint64_t *Head) const { return SetOf(Head, SetCount); }

    const std::size_t SetCount;
    std::unique_ptr<Set[]> Sets;
};

// The counts of the words of the first pieces, from which the common words are found: soon, from
// a small sample, so that the workers count most words where they meet them from early on; and
// once more from a larger one, for good.
class CommonWordsSample {
public:
    // The largest table of common words; and the memory that the sample, the words taken from it
    // and the tables made of them take at most.
    static constexpr std::size_t MostSlots = std::size_t{1} << 16;
    static constexpr std::size_t Entries = MostSlots;
    // The bytes from which the common words are found the first time.
    static constexpr std::uint64_t FirstBytes = 512 << 10;
    static constexpr std::size_t Bytes = Entries * sizeof(CommonWords::Sampled) + 2 * MostSlots * 16;

    CommonWordsSample() : Counts(Entries) {}
    // Counts the words of a piece cut by ReadPieces. Returns the common words when the sample has
    // grown enough to find them anew and they pay, else none.
    std::unique_ptr<const CommonWords> Count(std::string_view Piece);
    // The common words have been found for the last time.
    bool Done() const;

private:
    void Add(const BurstTrie::Key &Key);
    // Found from what the sample holds; the last time, the sample is used up.
    std::unique_ptr<const CommonWords> Find(std::size_t Slots, bool Last);

    // The words met, each counted exactly: open addressing, a count of 0 in a free entry. Once
    // it is three quarters full, words not met before are left out.
    std::vector<CommonWords::Sampled> Counts;
    std::size_t Distinct = 0;
    std::uint64_t Read = 0;  // bytes
    std::uint64_t Words = 0;
};

// The common words as they are found, and each worker's counts of them. The thread that samples
// the first pieces publishes them, each time anew from a larger sample; a worker counts the
// latest in arrays of its own. Once every worker has stopped counting, the owner of each word adds
// up all the counts of it.
class CommonCounts {
public:
    // Times the common words are found, at most.
    static constexpr std::size_t Findings = 2;
    // Memory each worker's counts take at most.
    static constexpr std::size_t WorkerBytes = 2 * CommonWordsSample::MostSlots * sizeof(CommonWords::Counter);

    explicit CommonCounts(unsigned Workers) : Counts(Workers) {}

    // For the thread that samples: the common words found anew, at most Findings times.
    void Publish(std::unique_ptr<const CommonWords> Words);
    // The latest common words, or none yet; and which finding they are.
    const CommonWords *Latest(std::size_t &Finding) const;
    // Worker's counts of the words of a finding, zeros the first time, for that worker only.
    CommonWords::Counter *CountsOf(unsigned Worker, std::size_t Finding);
    // Once no worker counts any more: gives each word that Owner owns, with every worker's counts
    // of it added up, to Take(Letters, Length, Count), the letters readable for Letters bytes.
    template <typename Take> void Sum(const WordOwners &Owners, unsigned Owner, Take &&take) const;

private:
    std::array<std::unique_ptr<const CommonWords>, Findings> Found;
    std::atomic<std::size_t> Published{0};
    std::vector<std::array<std::unique_ptr<CommonWords::Counter[]>, Findings>> Counts; // by worker
};

template <typename Take> void CommonCounts::Sum(const WordOwners &Owners, unsigned Owner, Take &&take) const
{
    const std::size_t published = Published.load(std::memory_order_acquire);
    for (std::size_t finding = 0; finding < published; ++finding) {
        const CommonWords &words = *Found[finding];
        for (std::size_t slot = 0; slot < words.Slots(); ++slot) {
            const std::size_t length = words.LengthOf(slot);
            if (length == 0 || Owners.Of(words.LettersOf(slot), length) != Owner)
                continue;
            std::int64_t count = 0;
            for (const auto &counts : Counts)
                if (counts[finding])
                    count += counts[finding][slot];
            if (count != 0)
                take(words.LettersOf(slot), length, count);
        }
    }
}
