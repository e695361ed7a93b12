#include "trie/ULineFeed.h"

#include "trie/ByteScan.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// Keys hold a word's first letter in their lowest byte.
static_assert(std::endian::native == std::endian::little, "word keys assume a little-endian machine");

namespace {

// Masks that keep the first Length bytes of a little-endian 16-byte key: the low and the high half.
struct KeyMasks {
    std::uint64_t Low[17];
    std::uint64_t High[17];
};

constexpr KeyMasks MakeKeyMasks()
{
    KeyMasks masks{};
    for (std::size_t length = 0; length <= 16; ++length) {
        const std::size_t low = std::min<std::size_t>(length, 8);
        const std::size_t high = length - low;
        masks.Low[length] = low == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * low)) - 1;
        masks.High[length] = high == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * high)) - 1;
    }
    return masks;
}

constexpr KeyMasks Masks = MakeKeyMasks();

} // namespace

TLineFeed::TLineFeed(TTrietree &Trie, Memory Remember, const TFeedLimits &Limits)
    : Store(Trie.Store), CacheSize(Limits.Entries), MissesPerReview(Limits.MissesPerReview)
{
    if (Remember == Memory::None)
        return;
    // Aligned so that the two entries of a set share one cache line.
    void *table = std::aligned_alloc(Ways * sizeof(Remembered), Limits.TableBytes());
    if (!table)
        throw std::bad_alloc();
    std::memset(table, 0, Limits.TableBytes());
    Cache.reset(static_cast<Remembered *>(table));
}

void TLineFeed::FreeCache::operator()(Remembered *Entries) const
{
    std::free(Entries);
}

TLineFeed::~TLineFeed()
{
    Forget();
}

void TLineFeed::Forget()
{
    if (!Cache)
        return;
    for (std::size_t i = 0; i < CacheSize; ++i)
        if (Cache[i].Pending != 0)
            Store.At(Cache[i].Node).Count += Cache[i].Pending;
    Cache.reset();
}

TLineFeed::Index TLineFeed::Walk(Index From, const unsigned char *Begin, const unsigned char *End)
{
    Store.Reserve(static_cast<std::size_t>(End - Begin)); // no node moves during the walk
    TNode *node = &Store.At(From);
    for (const unsigned char *p = Begin; p != End; ++p)
        node = &Store.ChildMade(*node, LetterIndex(*p));
    return Store.IndexOf(*node);
}

TLineFeed::Remembered *TLineFeed::SetOf(const std::uint64_t (&Key)[2])
{
    const std::uint64_t hash = (Key[0] * 0x9E3779B97F4A7C15u) ^ (Key[1] * 0xC2B2AE3D27D4EB4Fu);
    return &Cache[((hash >> 40) & (CacheSize / Ways - 1)) * Ways];
}

TLineFeed::Remembered *TLineFeed::Find(Remembered *Set, const std::uint64_t (&Key)[2])
{
    // An entry never used holds zero keys, which no word has.
    for (std::size_t way = 0; way < Ways; ++way)
        if (Set[way].Key[0] == Key[0] && Set[way].Key[1] == Key[1])
            return &Set[way];
    return nullptr;
}

inline void TLineFeed::AddWhole(const unsigned char *Begin, const unsigned char *End, const unsigned char *Readable)
{
    // The common case, kept small: a short word read as a 16-byte key at once, found remembered.
    const auto length = static_cast<std::size_t>(End - Begin);
    if (Cache && length <= RememberedLetters && Readable - Begin >= 16) {
        std::uint64_t key[2];
        std::memcpy(key, Begin, 16);
        key[0] &= Masks.Low[length];
        key[1] &= Masks.High[length];
        if (Remembered *entry = Find(SetOf(key), key)) {
            ++entry->Pending;
            ++Hits;
            return;
        }
    }
    AddOther(Begin, End);
}

void TLineFeed::AddOther(const unsigned char *Begin, const unsigned char *End)
{
    const auto length = static_cast<std::size_t>(End - Begin);
    if (!Cache || length > RememberedLetters) {
        Enqueue(Begin, End);
        return;
    }
    std::uint64_t key[2] = {0, 0};
    std::memcpy(key, Begin, length);
    Remembered *set = SetOf(key);
    if (Remembered *entry = Find(set, key)) {
        ++entry->Pending;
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
    Remembered &entry = set[0].Pending <= set[1].Pending ? set[0] : set[1];
    if (entry.Pending != 0)
        Store.At(entry.Node).Count += entry.Pending;
    entry = {{key[0], key[1]}, node, 1};
}

void TLineFeed::Feed(std::string_view Piece)
{
    Scan<false>(Piece);
}

void TLineFeed::FeedText(std::string_view Piece)
{
    Scan<true>(Piece);
}

inline void TLineFeed::Enqueue(const unsigned char *Begin, const unsigned char *End)
{
    Queue[QueueLength++] = {Begin, End};
    QueuedLetters += static_cast<std::size_t>(End - Begin);
    if (QueueLength == QueueSize)
        WalkQueued();
}

void TLineFeed::WalkQueued()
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

template <bool Breaks> void TLineFeed::Scan(std::string_view Piece)
{
    try {
        CountPiece<Breaks>(Piece);
    } catch (...) {
        QueueLength = 0; // the words queued lie in this piece, which is gone when it returns
        QueuedLetters = 0;
        throw;
    }
    WalkQueued();
}

template <bool Breaks> void TLineFeed::CountPiece(std::string_view Piece)
{
    const auto *p = reinterpret_cast<const unsigned char *>(Piece.data());
    const unsigned char *const end = p + Piece.size();
    if (p == end)
        return;
    if (Breaks && AfterCR && *p == '\n')
        ++p; // the LF of a CR LF pair whose CR ended the line already
    AfterCR = false;
    if (Word != NoWord) {
        const unsigned char *start = p;
        p = ByteScan::SkipLetters(p, end);
        Word = Walk(Word, start, p);
        if (p == end)
            return;
        Count(Word);
        Word = NoWord;
    }
    constexpr auto stop = Breaks ? ByteScan::Stop::AtLetterOrBreak : ByteScan::Stop::AtLetter;
    for (;;) {
        p = CountBlocks<Breaks>(p, end);
        const unsigned char *next = ByteScan::SkipSeparators<stop>(p, end);
        if (next != p)
            LineEnd = Ending::Separator;
        p = next;
        if (p == end)
            return;
        if (Breaks && !IsLetter(*p)) {
            EndLine();
            if (*p++ == '\r') {
                if (p == end)
                    AfterCR = true;
                else if (*p == '\n')
                    ++p;
            }
            continue;
        }
        LineEnd = Ending::Letter;
        const unsigned char *start = p;
        p = ByteScan::SkipLetters(p, end);
        if (p == end) {
            Word = Walk(Store.EnsureRoot(), start, p); // the next piece may go on with it
            return;
        }
        AddWhole(start, p, end);
    }
}

// Takes 64 bytes at a time while at least that many are left, from p outside a word: one look finds
// every word and break in them, so a word costs a few bit operations instead of two scans. Returns
// where the byte-wise way must go on: outside a word, or at the start of a word that may go on past
// the block, or at a CR in the block's last byte.
template <bool Breaks> const unsigned char *TLineFeed::CountBlocks(const unsigned char *p, const unsigned char *End)
{
    while (End - p >= 64) {
        const ByteScan::Classes classes = ByteScan::Classify64(p);
        const std::uint64_t letters = classes.Letters;
        const std::uint64_t breaks = Breaks ? classes.Breaks : 0;
        std::uint64_t events = (letters & ~(letters << 1)) | breaks; // word starts and breaks
        unsigned done = 0; // bytes of the block taken so far
        while (events != 0) {
            const auto at = static_cast<unsigned>(std::countr_zero(events));
            events &= events - 1;
            if (at > done)
                LineEnd = Ending::Separator;
            if (Breaks && (breaks >> at & 1)) {
                if (p[at] == '\r' && at == 63)
                    return p + at; // its LF, if any, is in the next block
                EndLine();
                done = at + 1;
                if (p[at] == '\r' && p[at + 1] == '\n') {
                    events &= ~(std::uint64_t{1} << (at + 1));
                    ++done;
                }
                continue;
            }
            const auto length = static_cast<unsigned>(std::countr_zero(~(letters >> at)));
            if (at + length >= 64)
                return p + at; // the word may go on in the next block
            LineEnd = Ending::Letter;
            AddWhole(p + at, p + at + length, End);
            done = at + length;
        }
        if (done < 64)
            LineEnd = Ending::Separator;
        p += 64;
    }
    return p;
}

void TLineFeed::EndLine()
{
    if (Word != NoWord)
        Count(Word);
    else if (LineEnd == Ending::Separator)
        Count(Store.EnsureRoot()); // the line ends in a separator: the empty word
    Word = NoWord;
    LineEnd = Ending::Nothing;
}
