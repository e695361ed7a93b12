// The words of a piece of text, found 64 bytes at a time: runs of letters, and the empty word once
// for every line that ends in a separator. A piece is counted as if its last line ended there.
#pragma once

#include "trie/ByteScan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The letters a word may start with to be wanted.
struct FirstLetters {
    unsigned char From = 'a';
    unsigned char To = 'z';
};

namespace WordScanDetail {

struct Masks {
    std::uint64_t Letters = 0;
    std::uint64_t Breaks = 0; // CR and LF, found only when asked for
    std::uint64_t Wanted = 0; // bytes from Range.From to Range.To, found only when asked for
};

// Classifies the 64 bytes at p in one pass over them.
template <bool FindBreaks, bool FindWanted> Masks Classify(const unsigned char *p, FirstLetters Range)
{
    Masks masks;
#if defined(__SSE2__)
    const __m128i shift = _mm_set1_epi8(static_cast<char>(128 - Range.From));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + (Range.To - Range.From + 1)));
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * part));
        masks.Letters |= std::uint64_t{ByteScan::Detail::LetterMask(bytes)} << (16 * part);
        if constexpr (FindBreaks) {
            const __m128i breaks =
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
            masks.Breaks |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(breaks))) << (16 * part);
        }
        if constexpr (FindWanted) {
            const __m128i in = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), limit);
            masks.Wanted |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(in))) << (16 * part);
        }
    }
#else
    for (int i = 0; i < 64; ++i) {
        masks.Letters |= std::uint64_t{IsLetter(p[i])} << i;
        masks.Breaks |= std::uint64_t{FindBreaks && (p[i] == '\r' || p[i] == '\n')} << i;
        masks.Wanted |= std::uint64_t{FindWanted && p[i] >= Range.From && p[i] <= Range.To} << i;
    }
#endif
    if constexpr (!FindWanted)
        masks.Wanted = ~std::uint64_t{0};
    return masks;
}

// The scan, with the empty word counted or not, and with all words wanted or some.
template <bool CountEmpty, bool Filter, typename OnWord>
std::int64_t Scan(std::string_view Piece, OnWord &onWord, FirstLetters Wanted)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(Piece.data());
    const unsigned char *const end = begin + Piece.size();
    std::int64_t empty = 0;
    std::uint64_t letterBefore = 0;    // the byte before the block is a letter
    std::uint64_t separatorBefore = 0; // is neither a letter nor a break
    const unsigned char *word = nullptr; // a wanted word that may go on in the next block
    for (const unsigned char *block = begin; block < end; block += 64) {
        Masks masks;
        std::uint64_t valid = ~std::uint64_t{0};
        if (end - block >= 64) {
            masks = Classify<CountEmpty, Filter>(block, Wanted);
        } else {
            unsigned char last[64] = {};
            std::memcpy(last, block, static_cast<std::size_t>(end - block));
            masks = Classify<CountEmpty, Filter>(last, Wanted);
            valid = (std::uint64_t{1} << (end - block)) - 1;
        }
        const std::uint64_t letters = masks.Letters & valid;
        if constexpr (CountEmpty) {
            const std::uint64_t separators = ~(masks.Letters | masks.Breaks) & valid;
            // Lines ending in a separator are few: a bit at a time costs less than a count of bits.
            for (std::uint64_t ends = masks.Breaks & valid & ((separators << 1) | separatorBefore); ends != 0;
                 ends &= ends - 1)
                ++empty;
            separatorBefore = separators >> 63;
        }
        std::uint64_t starts = letters & ~((letters << 1) | letterBefore) & masks.Wanted;
        letterBefore = letters >> 63;
        if (word) {
            const auto run = static_cast<unsigned>(std::countr_zero(~letters));
            if (run == 64)
                continue; // the word goes on past this block too
            onWord(word, static_cast<std::size_t>(block + run - word));
            word = nullptr;
        }
        while (starts != 0) {
            const auto at = static_cast<unsigned>(std::countr_zero(starts));
            starts &= starts - 1;
            const auto length = static_cast<unsigned>(std::countr_zero(~(letters >> at)));
            if (at + length == 64) {
                word = block + at; // it may go on in the next block
                break;
            }
            onWord(block + at, length);
        }
    }
    if (word)
        onWord(word, static_cast<std::size_t>(end - word));
    if (CountEmpty && begin != end && !IsLetter(end[-1]) && end[-1] != '\r' && end[-1] != '\n')
        ++empty; // the last line ends in a separator
    return empty;
}

} // namespace WordScanDetail

// Calls OnWord(Begin, Length) for each word of Piece that starts with a letter of Wanted; returns
// how often the empty word occurs, or 0 when not asked to count it. CR LF, a lone CR and a lone LF
// all end a line, and a CR LF pair needs no care: a line that ends in a CR ends in no separator.
template <typename OnWord>
std::int64_t ScanWords(std::string_view Piece, OnWord &&onWord, FirstLetters Wanted = {}, bool CountEmpty = true)
{
    const bool all = Wanted.From == 'a' && Wanted.To == 'z';
    if (CountEmpty)
        return all ? WordScanDetail::Scan<true, false>(Piece, onWord, Wanted)
                   : WordScanDetail::Scan<true, true>(Piece, onWord, Wanted);
    return all ? WordScanDetail::Scan<false, false>(Piece, onWord, Wanted)
               : WordScanDetail::Scan<false, true>(Piece, onWord, Wanted);
}
