// The word rule, found 64 bytes at a time: a word is a run of the letters a..z within a line, and
// a line that ends in a separator adds the empty word. Every way the program takes a text's words
// goes through here: a feed into a trie, piece after piece, and trie-words' counting of pieces.
#pragma once

#include "trie/ByteScan.h"
#include "trie/Letters.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The letters a word may start with to be wanted.
struct FirstLetters {
    unsigned char From = 'a';
    unsigned char To = 'z';
};

namespace WordScan {

// What a scan knows of the text before the next piece of the same line or text.
struct Carry {
    bool InWord = false;         // its last byte is a letter: a word may go on
    bool AfterSeparator = false; // its last byte is a separator: the line so far ends in one
};

// Hands the words of Begin..End to the sink: Whole(Begin, Length) for a word within it,
// Rest(Begin, Length) for the end of a word carried in (Length 0 where the piece starts with no
// letter), Open(Begin, Length, Continued) for the word that reaches the piece's end, Continued when
// it was carried in. With Breaks, CR and LF end lines, and it returns how many lines in the piece
// end in a separator; without, they are separators and it returns 0. With Filter, only the words
// whose first letter is in Wanted go to Whole and Open. A CR LF pair needs no care: a line that
// ends in a CR ends in no separator.
template <bool Breaks, bool Filter, typename Sink>
std::int64_t Scan(const unsigned char *const Begin, const unsigned char *const End, Carry &carry, Sink &sink,
                  FirstLetters Wanted = {})
{
    if (Begin == End)
        return 0;
    std::int64_t empty = 0;
    std::uint64_t letterBefore = carry.InWord;        // the byte before the block is a letter
    std::uint64_t separatorBefore = carry.AfterSeparator; // is neither a letter nor a break
    const unsigned char *word = carry.InWord ? Begin : nullptr; // a word that may go on
    bool continued = carry.InWord;
    for (const unsigned char *block = Begin; block < End; block += 64) {
        ByteScan::Classes classes;
        const auto bytes = static_cast<unsigned>(End - block < 64 ? End - block : 64);
        std::uint64_t valid = ~std::uint64_t{0};
        if (bytes == 64) {
            classes = ByteScan::Classify64<Breaks, Filter>(block, Wanted.From, Wanted.To);
        } else {
            classes = ByteScan::Classify<Breaks, Filter>(block, bytes, Wanted.From, Wanted.To);
            valid = (std::uint64_t{1} << bytes) - 1;
        }
        const std::uint64_t letters = classes.Letters & valid;
        if constexpr (Breaks) {
            const std::uint64_t separators = ~(classes.Letters | classes.Breaks) & valid;
            // Lines ending in a separator are few: a bit at a time costs less than a count of bits.
            for (std::uint64_t ends = classes.Breaks & valid & ((separators << 1) | separatorBefore); ends != 0;
                 ends &= ends - 1)
                ++empty;
            separatorBefore = separators >> 63;
        }
        std::uint64_t starts = letters & ~((letters << 1) | letterBefore) & classes.Wanted;
        letterBefore = letters >> 63;
        if (word) {
            const auto run = static_cast<unsigned>(std::countr_zero(~letters));
            if (run >= bytes)
                continue; // the word goes on past this block too
            if (continued)
                sink.Rest(word, static_cast<std::size_t>(block + run - word));
            else
                sink.Whole(word, static_cast<std::size_t>(block + run - word));
            word = nullptr;
            continued = false;
        }
        while (starts != 0) {
            const auto at = static_cast<unsigned>(std::countr_zero(starts));
            starts &= starts - 1;
            const auto length = static_cast<unsigned>(std::countr_zero(~(letters >> at)));
            if (at + length >= bytes) {
                word = block + at; // it may go on in the next block
                break;
            }
            sink.Whole(block + at, length);
        }
    }
    if (word)
        sink.Open(word, static_cast<std::size_t>(End - word), continued);
    carry.InWord = IsLetter(End[-1]);
    carry.AfterSeparator = Breaks ? IsSeparator(End[-1]) : !IsLetter(End[-1]);
    return empty;
}

// Takes a piece as whole lines, its last one ended where it ends.
template <typename OnWord> struct WholeLines {
    OnWord &onWord;
    void Whole(const unsigned char *Begin, std::size_t Length) { onWord(Begin, Length); }
    void Rest(const unsigned char *, std::size_t) {}
    void Open(const unsigned char *Begin, std::size_t Length, bool) { onWord(Begin, Length); }
};

template <bool CountEmpty, bool Filter, typename OnWord>
std::int64_t ScanLines(std::string_view Piece, OnWord &onWord, FirstLetters Wanted)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(Piece.data());
    Carry carry;
    WholeLines<OnWord> sink{onWord};
    const std::int64_t empty = Scan<CountEmpty, Filter>(begin, begin + Piece.size(), carry, sink, Wanted);
    if constexpr (!CountEmpty)
        return 0;
    return empty + (carry.AfterSeparator ? 1 : 0); // the last line ends in a separator
}

} // namespace WordScan

// Calls OnWord(Begin, Length) for each word of Piece that starts with a letter of Wanted; returns
// how often the empty word occurs, or 0 when not asked to count it. CR LF, a lone CR and a lone LF
// all end a line, and so does the piece's end.
template <typename OnWord>
std::int64_t ScanWords(std::string_view Piece, OnWord &&onWord, FirstLetters Wanted = {}, bool CountEmpty = true)
{
    const bool all = Wanted.From == 'a' && Wanted.To == 'z';
    if (CountEmpty)
        return all ? WordScan::ScanLines<true, false>(Piece, onWord, Wanted)
                   : WordScan::ScanLines<true, true>(Piece, onWord, Wanted);
    return all ? WordScan::ScanLines<false, false>(Piece, onWord, Wanted)
               : WordScan::ScanLines<false, true>(Piece, onWord, Wanted);
}
