// The words of a piece of text, found 64 bytes at a time: runs of letters, and the empty word once
// for every line that ends in a separator. A piece is counted as if its last line ended there.
#pragma once

#include "ByteScan.h"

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

// Bit i is set where byte i of the 64 at p is from From to To.
inline std::uint64_t InRange(const unsigned char *p, FirstLetters Range)
{
    std::uint64_t mask = 0;
#if defined(__SSE2__)
    const __m128i shift = _mm_set1_epi8(static_cast<char>(128 - Range.From));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + (Range.To - Range.From + 1)));
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * part));
        const __m128i in = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), limit);
        mask |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(in))) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i)
        mask |= std::uint64_t{p[i] >= Range.From && p[i] <= Range.To} << i;
#endif
    return mask;
}

} // namespace WordScanDetail

// Calls OnWord(Begin, Length) for each word of Piece that starts with a letter of Wanted; returns
// how often the empty word occurs. CR LF, a lone CR and a lone LF all end a line, and a CR LF pair
// needs no care: a line that ends in a CR ends in no separator.
template <typename OnWord> std::int64_t ScanWords(std::string_view Piece, OnWord &&onWord, FirstLetters Wanted = {})
{
    const bool all = Wanted.From == 'a' && Wanted.To == 'z';
    const auto *const begin = reinterpret_cast<const unsigned char *>(Piece.data());
    const unsigned char *const end = begin + Piece.size();
    std::int64_t empty = 0;
    std::uint64_t letterBefore = 0;    // the byte before the block is a letter
    std::uint64_t separatorBefore = 0; // is neither a letter nor a break
    const unsigned char *word = nullptr; // a wanted word that may go on in the next block
    for (const unsigned char *block = begin; block < end; block += 64) {
        ByteScan::Classes classes;
        std::uint64_t valid = ~std::uint64_t{0};
        std::uint64_t wanted = ~std::uint64_t{0};
        if (end - block >= 64) {
            classes = ByteScan::Classify64(block);
            if (!all)
                wanted = WordScanDetail::InRange(block, Wanted);
        } else {
            unsigned char last[64] = {};
            std::memcpy(last, block, static_cast<std::size_t>(end - block));
            classes = ByteScan::Classify64(last);
            if (!all)
                wanted = WordScanDetail::InRange(last, Wanted);
            valid = (std::uint64_t{1} << (end - block)) - 1;
        }
        const std::uint64_t letters = classes.Letters & valid;
        const std::uint64_t separators = ~(classes.Letters | classes.Breaks) & valid;
        // Lines ending in a separator are few: a bit at a time costs less than a count of bits.
        for (std::uint64_t ends = classes.Breaks & valid & ((separators << 1) | separatorBefore); ends != 0;
             ends &= ends - 1)
            ++empty;
        std::uint64_t starts = letters & ~((letters << 1) | letterBefore) & wanted;
        letterBefore = letters >> 63;
        separatorBefore = separators >> 63;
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
    if (begin != end && !IsLetter(end[-1]) && end[-1] != '\r' && end[-1] != '\n')
        ++empty; // the last line ends in a separator
    return empty;
}
