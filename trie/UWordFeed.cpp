#include "trie/UWordFeed.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

TWordFeed::TWordFeed(TTrietree &Trie, Memory Remember, const TFeedLimits &Limits)
    : Store(Trie.Store), Frequent(nullptr, 0), MissesPerReview(Limits.MissesPerReview)
{
    if (Remember == Memory::None)
        return;
    // Aligned so that the two entries of a set share one cache line.
    void *table = std::aligned_alloc(Table::Ways * sizeof(Remembered), Limits.TableBytes());
    if (!table)
        throw std::bad_alloc();
    std::memset(table, 0, Limits.TableBytes());
    Cache.reset(static_cast<Remembered *>(table));
    Frequent = Table(Cache.get(), Limits.Entries);
}

void TWordFeed::FreeCache::operator()(Remembered *Entries) const
{
    std::free(Entries);
}

TWordFeed::~TWordFeed()
{
    Forget();
}

void TWordFeed::Forget()
{
    if (!Cache)
        return;
    for (const Remembered &entry : Frequent)
        if (entry.Count != 0)
            Store.At(entry.Held).Count += entry.Count;
    Cache.reset();
}

TWordFeed::Index TWordFeed::Walk(Index From, const unsigned char *Begin, const unsigned char *End)
{
    Store.Reserve(static_cast<std::size_t>(End - Begin)); // no node moves during the walk
    TNode *node = &Store.At(From);
    for (const unsigned char *p = Begin; p != End; ++p)
        node = &Store.ChildMade(*node, LetterIndex(*p));
    return Store.IndexOf(*node);
}

inline void TWordFeed::AddWhole(const unsigned char *Begin, const unsigned char *End, const unsigned char *Readable)
{
    // The common case, kept small: a short word read as a 16-byte key at once, found remembered.
    const auto length = static_cast<std::size_t>(End - Begin);
    if (Cache && length <= Table::Letters && Readable - Begin >= 16) {
        std::uint64_t key[2];
        WordKey::Fill(key, Begin, length, Readable);
        if (Remembered *entry = Table::Find(Frequent.SetOf(key), key)) {
            ++entry->Count;
            ++Hits;
            return;
        }
    }
    AddOther(Begin, End);
}

void TWordFeed::AddOther(const unsigned char *Begin, const unsigned char *End)
{
    const auto length = static_cast<std::size_t>(End - Begin);
    if (!Cache || length > Table::Letters) {
        Enqueue(Begin, End);
        return;
    }
    std::uint64_t key[2];
    WordKey::Fill(key, Begin, length, End);
    Remembered *set = Frequent.SetOf(key);
    if (Remembered *entry = Table::Find(set, key)) {
        ++entry->Count;
        ++Hits;
        return;
    }
    // In a text of nearly all different words the table only costs: give it up.
    if (++Misses % MissesPerReview == 0 && Misses > 4 * Hits) {
        Forget();
        Enqueue(Begin, End);
        return;
    }
    // The word seen less often so far makes room, once the new word's node exists: should making
    // it fail, the entry still holds back its own count, and only that.
    const Index node = Walk(Store.EnsureRoot(), Begin, End);
    Remembered &entry = Table::Room(set);
    if (entry.Count != 0)
        Store.At(entry.Held).Count += entry.Count;
    entry = {{key[0], key[1]}, 1, node};
}

void TWordFeed::Feed(std::string_view Piece)
{
    Scan<false>(Piece);
}

void TWordFeed::FeedText(std::string_view Piece)
{
    Scan<true>(Piece);
}

inline void TWordFeed::Enqueue(const unsigned char *Begin, const unsigned char *End)
{
    Queue[QueueLength++] = {Begin, End};
    QueuedLetters += static_cast<std::size_t>(End - Begin);
    if (QueueLength == QueueSize)
        WalkQueued();
}

void TWordFeed::WalkQueued()
{
    const std::size_t queued = std::exchange(QueueLength, 0);
    if (queued == 0)
        return;
    Store.Reserve(std::exchange(QueuedLetters, 0) + 1); // no node moves during the walk
    TNode *root = &Store.At(Store.EnsureRoot());
    struct Lane {
        const unsigned char *Next;
        const unsigned char *End;
        TNode *Node;
    };
    Lane lanes[Lanes];
    std::size_t active = 0;
    std::size_t taken = 0;
    while (active < Lanes && taken < queued) {
        lanes[active++] = {Queue[taken].Begin, Queue[taken].End, root};
        ++taken;
    }
    while (active != 0) {
        for (std::size_t i = 0; i < active;) {
            Lane &lane = lanes[i];
            TNode *node = &Store.ChildMade(*lane.Node, LetterIndex(*lane.Next++));
            if (Store.Newest(*node)) // no children yet: the rest of the word is new nodes, made at once
                while (lane.Next != lane.End)
                    node = &Store.ChildMade(*node, LetterIndex(*lane.Next++));
            if (lane.Next != lane.End) {
                lane.Node = node;
                Store.Prefetch(*node, LetterIndex(*lane.Next)); // ready by the lane's next turn
                ++i;
                continue;
            }
            ++node->Count;
            if (taken < queued) {
                lane = {Queue[taken].Begin, Queue[taken].End, root};
                ++taken;
                ++i;
            } else {
                lane = lanes[--active]; // the last lane takes this place and its turn
            }
        }
    }
}

// Where the scan hands the words of a piece: those within it are added, and one that may go on in
// the next piece is walked as far as it goes.
struct TWordFeed::Sink {
    TWordFeed &Feed;
    const unsigned char *Readable; // the end of the piece

    void Whole(const unsigned char *Begin, std::size_t Length) { Feed.AddWhole(Begin, Begin + Length, Readable); }
    void Rest(const unsigned char *Begin, std::size_t Length)
    {
        Feed.Count(Feed.Walk(Feed.Word, Begin, Begin + Length));
    }
    void Open(const unsigned char *Begin, std::size_t Length, bool Continued)
    {
        Feed.Word = Feed.Walk(Continued ? Feed.Word : Feed.Store.EnsureRoot(), Begin, Begin + Length);
    }
};

template <bool Breaks> void TWordFeed::Scan(std::string_view Piece)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(Piece.data());
    Sink sink{*this, begin + Piece.size()};
    try {
        if (const std::int64_t empty = WordScan::Scan<Breaks, false>(begin, sink.Readable, Line, sink); empty != 0)
            Store.At(Store.EnsureRoot()).Count += empty;
    } catch (...) {
        QueueLength = 0; // the words queued lie in this piece, which is gone when it returns
        QueuedLetters = 0;
        throw;
    }
    WalkQueued();
}

void TWordFeed::EndLine()
{
    if (Line.InWord)
        Count(Word);
    else if (Line.AfterSeparator)
        Count(Store.EnsureRoot()); // the line ends in a separator: the empty word
    Line = {};
}
