#include "cli/counting/WordRouting.h"

#include "cli/counting/WordScan.h"

#include <algorithm>
#include <cstring>

namespace {

// A short word is copied in one move of 16 bytes; a record takes at most that and two numbers.
constexpr std::size_t Copy = 16;
constexpr std::size_t Spare = Copy + 2 * Varint::MaxBytes;
// A text's first room, so that the first words of a piece do not grow it byte by byte; and the
// room a text may keep however few words it holds.
constexpr std::size_t FirstRoom = 1024;
constexpr std::size_t KeptRoom = 4 * FirstRoom;

} // namespace

void WordRouting::Start()
{
    for (std::size_t worker = 0; worker < Texts.size(); ++worker) {
        std::string &text = Texts[worker];
        text.resize(text.capacity());
        Rooms[worker] = {text.data(), text.data() + text.size()};
    }
}

void WordRouting::Finish()
{
    for (std::size_t worker = 0; worker < Texts.size(); ++worker) {
        std::string &text = Texts[worker];
        const auto used = static_cast<std::size_t>(Rooms[worker].At - text.data());
        // A text far larger than its words is made anew to their size, so that the buffers of a
        // start that routed every word do not stay when only a few are.
        if (text.capacity() > std::max(4 * used, KeptRoom))
            text = std::string(text.data(), used);
        else
            text.resize(used);
    }
}

std::size_t WordRouting::RoutedBytes() const
{
    std::size_t bytes = 0;
    for (const std::string &text : Texts)
        bytes += text.size();
    return bytes;
}

void WordRouting::Grow(unsigned Worker, std::size_t Length)
{
    std::string &text = Texts[Worker];
    const auto used = static_cast<std::size_t>(Rooms[Worker].At - text.data());
    text.resize(std::max({2 * text.size(), used + Length + Spare, FirstRoom}));
    Rooms[Worker] = {text.data() + used, text.data() + text.size()};
}

void WordRouting::Write(const unsigned char *Word, std::size_t Length, std::int64_t Count, const unsigned char *Readable)
{
    const unsigned worker = Length == 0 ? Owners.OfEmpty() : Owners.Of(Word, Length);
    Room &room = Rooms[worker];
    if (static_cast<std::size_t>(room.End - room.At) < Length + Spare)
        Grow(worker, Length);
    char *const letters = Varint::Put(room.At, Length);
    if (Length <= Copy && Readable - Word >= static_cast<std::ptrdiff_t>(Copy))
        std::memcpy(letters, Word, Copy);
    else if (Length != 0)
        std::memcpy(letters, Word, Length);
    room.At = Varint::Put(letters + Length, static_cast<std::uint64_t>(Count));
}

void WordRouting::Route(std::string_view Piece)
{
    if (!Dropped) {
        std::size_t finding = 0;
        // Found anew from a larger sample, the common words take the place of the ones before,
        // whose counts stay to be added up at the end.
        if (const CommonWords *latest = Common.Latest(finding); latest != Words) {
            Words = latest;
            Counts = Common.CountsOf(Worker, finding);
        }
    }
    Start();
    const auto *const readable = reinterpret_cast<const unsigned char *>(Piece.data() + Piece.size());
    std::int64_t empty;
    if (Words) {
        // In locals, not members: a count is a byte, and a store to a byte could change any member
        // as far as the compiler knows, so that it would read every member again after each word.
        const CommonWords &words = *Words;
        CommonWords::Counter *const counts = Counts;
        std::uint64_t hits = 0;
        std::uint64_t misses = 0;
        // Inlined into the scan, as the look that most words cost should be.
        empty = ScanWords(Piece, [&](const unsigned char *word, std::size_t length) __attribute__((always_inline)) {
            if (length <= CommonWords::Letters) {
                if (const std::ptrdiff_t slot = words.Find(BurstTrie::KeyOf(word, length, readable)); slot >= 0) {
                    ++hits;
                    // A count that would pass its bits goes on as it stands.
                    if (++counts[slot] == 0)
                        Write(word, length, std::int64_t{1} << (8 * sizeof(CommonWords::Counter)), readable);
                    return;
                }
            }
            ++misses;
            Write(word, length, 1, readable);
        });
        Hits += hits;
        Misses += misses;
        // In a text whose words the start did not foretell, the common words only cost.
        if (Misses >= 4096 && Misses >= 4 * Hits) {
            Words = nullptr;
            Dropped = true;
        }
    } else {
        empty = ScanWords(Piece, [this, readable](const unsigned char *word, std::size_t length) {
            Write(word, length, 1, readable);
        });
    }
    if (empty != 0)
        Write(readable, 0, empty, readable);
    Finish();
}
