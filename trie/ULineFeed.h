// Feeds lines of text into a trie in pieces of any size: how the program's words reach a trie.
#pragma once

#include "trie/UNodeStore.h"
#include "trie/UTrie.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// How much a feed remembers, and how soon it gives up remembering.
struct TFeedLimits {
    static constexpr std::size_t EntryBytes = 32;
    // 8 MiB of entries: on real prose and on Zipf-drawn words a smaller table misses often enough
    // that the walks it then needs cost more than the table (bench/RESULTS.md).
    std::size_t Entries = std::size_t{1} << 18; // a power of two, two at least
    // Misses between two looks at whether remembering pays.
    std::uint64_t MissesPerReview = 1 << 16;

    // The memory a feed that remembers holds besides the trie: what a plan of memory counts on.
    constexpr std::size_t TableBytes() const { return Entries * EntryBytes; }
};

// Adds the words of lines that arrive in pieces, exactly as AddLine would add each whole line; a
// word may span pieces. While a feed lives, only it may change the trie, and the counts of frequent
// words reach the trie when it goes: read the trie after that.
class TLineFeed {
public:
    enum class Memory { FrequentWords, None };
    explicit TLineFeed(TTrietree &Trie, Memory Remember = Memory::FrequentWords, const TFeedLimits &Limits = {});
    ~TLineFeed(); // the counts it holds back reach the nodes
    TLineFeed(const TLineFeed &) = delete;
    TLineFeed &operator=(const TLineFeed &) = delete;

    // The next piece of the current line; CR and LF in it are separators like any other.
    void Feed(std::string_view Piece);
    // The next piece of a text whose lines break at CR LF, a lone CR or a lone LF; a CR LF pair may
    // span pieces.
    void FeedText(std::string_view Piece);
    // Ends the current line.
    void EndLine();

private:
    using Index = TNodeStore::Index;

    // Frequent words are counted without walking the trie, and without touching their nodes,
    // which lie all over memory: a word's hash leads to an entry that holds its end node and the
    // count not yet added to it. Words of up to 16 letters are remembered, as two 64-bit keys with
    // zeros after the last letter (no letter is zero, so the keys tell the length too). An entry
    // is 32 bytes, so that it never straddles two cache lines.
    struct Remembered {
        std::uint64_t Key[2] = {0, 0};
        Index Node = 0;
        std::int64_t Pending = 0;
    };
    static_assert(sizeof(Remembered) == TFeedLimits::EntryBytes);
    static constexpr std::size_t RememberedLetters = 16;
    static constexpr std::size_t Ways = 2;

    template <bool Breaks> void Scan(std::string_view Piece);
    template <bool Breaks> void CountPiece(std::string_view Piece);
    template <bool Breaks> const unsigned char *CountBlocks(const unsigned char *p, const unsigned char *End);
    // Readable is the end of the piece: how far bytes may be read past the word.
    void AddWhole(const unsigned char *Begin, const unsigned char *End, const unsigned char *Readable);
    void AddOther(const unsigned char *Begin, const unsigned char *End);
    // The entries a key may be held in: a set of Ways entries, one cache line.
    Remembered *SetOf(const std::uint64_t (&Key)[2]);
    static Remembered *Find(Remembered *Set, const std::uint64_t (&Key)[2]);
    // Adds the counts held back to the nodes and stops remembering.
    void Forget();
    // The node of the letters from Begin to End below From, made as needed.
    Index Walk(Index From, const unsigned char *Begin, const unsigned char *End);
    void Count(Index Node) { ++Store.At(Node).Count; }
    // Counts a word of the current piece later, with others.
    void Enqueue(const unsigned char *Begin, const unsigned char *End);
    // Walks the words queued several at a time, their letter steps interleaved, so that the cache
    // misses of one overlap those of the others, and counts them.
    void WalkQueued();

    TNodeStore &Store;
    // The node of a word that may go on in the next piece; the root is never one.
    static constexpr Index NoWord = 0;
    Index Word = NoWord;
    enum class Ending { Nothing, Letter, Separator } LineEnd = Ending::Nothing; // the line so far
    bool AfterCR = false; // the text's last byte was a CR, whose LF may come next
    struct FreeCache {
        void operator()(Remembered *Entries) const;
    };
    std::unique_ptr<Remembered[], FreeCache> Cache;
    std::size_t CacheSize;
    std::uint64_t MissesPerReview;
    std::uint64_t Hits = 0;
    std::uint64_t Misses = 0;
    struct Queued {
        const unsigned char *Begin;
        const unsigned char *End;
    };
    static constexpr std::size_t QueueSize = 64;
    static constexpr std::size_t Lanes = 16; // words walked at once
    Queued Queue[QueueSize];
    std::size_t QueueLength = 0;
    std::size_t QueuedLetters = 0;
};
