// The words of a piece handed to the workers that own them, in one pass over the piece: once the
// common words are known (CommonWords.h), those are counted where they are met, in an array of
// the worker's own, and only the others are written for their owners, each worker's words one text
// of records (see RoutedWords) that counts exactly as the piece counts for that worker.
#pragma once

#include "cli/counting/CommonWords.h"
#include "cli/counting/WordOwners.h"
#include "coding/Varint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Records of words: the length, the letters, the count, the numbers in 7-bit groups (Varint.h).
namespace RoutedWords {

// Calls Take(Word, Length, Count, Readable) for each record of Text; a length of 0 is the empty
// word. Readable is the end of Text: how far bytes may be read from Word on.
template <typename Take> void ForEach(std::string_view Text, Take &&take);

} // namespace RoutedWords

class WordRouting {
public:
    // Worker: the one that routes, whose counts of the common words these are.
    WordRouting(const WordOwners &Owners, unsigned Workers, CommonCounts &Common, unsigned Worker)
        : Owners(Owners), Common(Common), Worker(Worker), Texts(Workers), Rooms(Workers)
    {
    }

    // Routes the words of Piece, a piece cut by ReadPieces. Routed() then holds each worker's text
    // of this piece alone: the texts it held before are of no use.
    void Route(std::string_view Piece);
    // Each worker's text; whoever takes one leaves a buffer of any content in its place.
    std::vector<std::string> &Routed() { return Texts; }
    // Bytes of the texts routed by the last Route.
    std::size_t RoutedBytes() const;

private:
    // Where each worker's next record goes, and the end of the room its text has.
    struct Room {
        char *At;
        char *End;
    };
    void Start();
    void Finish();
    void Write(const unsigned char *Word, std::size_t Length, std::int64_t Count, const unsigned char *Readable);
    void Grow(unsigned Worker, std::size_t Length);

    const WordOwners &Owners;
    CommonCounts &Common;
    const unsigned Worker;
    const CommonWords *Words = nullptr;     // the latest common words, while they pay
    CommonWords::Counter *Counts = nullptr; // this worker's counts of them, by slot
    bool Dropped = false;
    std::uint64_t Hits = 0;   // words counted in Counts
    std::uint64_t Misses = 0; // words routed instead
    std::vector<std::string> Texts;
    std::vector<Room> Rooms;
};

template <typename Take> void RoutedWords::ForEach(std::string_view Text, Take &&take)
{
    const auto *at = reinterpret_cast<const unsigned char *>(Text.data());
    const unsigned char *const end = at + Text.size();
    const auto next = [&at] { return *at++; };
    while (at < end) {
        const auto length = static_cast<std::size_t>(Varint::Read(next));
        const unsigned char *const word = at;
        at += length;
        take(word, length, static_cast<std::int64_t>(Varint::Read(next)), end);
    }
}
