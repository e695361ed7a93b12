// The words of a piece of text, found 64 bytes at a time: runs of letters, and the empty word once
// for every line that ends in a separator. A piece is counted as if its last line ended there.
#pragma once

#include "ByteScan.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// Calls OnWord(Begin, Length) for each word of Piece; returns how often the empty word occurs. CR LF, a lone CR and a lone LF all end a line,
// and a CR LF pair needs no care: a line that ends in a CR ends in no separator.
template <typename OnWord> std::int64_t ScanWords(std::string_view Piece, OnWord &&onWord)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(Piece.data());
    const unsigned char *const end = begin + Piece.size();
    std::int64_t empty = 0;
    std::uint64_t letterBefore = 0;    // the byte before the block is a letter
    std::uint64_t separatorBefore = 0; // is neither a letter nor a break
    const unsigned char *word = nullptr; // the start of a word that may go on in the next block
    for (const unsigned char *block = begin; block < end; block += 64) {
        ByteScan::Classes classes;
        std::uint64_t valid = ~std::uint64_t{0};
        if (end - block >= 64) {
            classes = ByteScan::Classify64(block);
        } else {
            unsigned char last[64] = {};
            std::memcpy(last, block, static_cast<std::size_t>(end - block));
            classes = ByteScan::Classify64(last);
            valid = (std::uint64_t{1} << (end - block)) - 1;
        }
        const std::uint64_t letters = classes.Letters & valid;
        const std::uint64_t separators = ~(classes.Letters | classes.Breaks) & valid;
        // Lines ending in a separator are few: a bit at a time costs less than a count of bits.
        for (std::uint64_t ends = classes.Breaks & valid & ((separators << 1) | separatorBefore); ends != 0;
             ends &= ends - 1)
            ++empty;
        const std::uint64_t after = (letters << 1) | letterBefore;
        std::uint64_t starts = letters & ~after;
        std::uint64_t ends = ~letters & after & valid;
        letterBefore = letters >> 63;
        separatorBefore = separators >> 63;
        for (;;) {
            if (word) {
                if (ends == 0)
                    break;
                const unsigned char *wordEnd = block + std::countr_zero(ends);
                ends &= ends - 1;
                onWord(word, static_cast<std::size_t>(wordEnd - word));
                word = nullptr;
            } else {
                if (starts == 0)
                    break;
                word = block + std::countr_zero(starts);
                starts &= starts - 1;
            }
        }
    }
    if (word)
        onWord(word, static_cast<std::size_t>(end - word));
    else if (begin != end && !IsLetter(end[-1]) && end[-1] != '\r' && end[-1] != '\n')
        ++empty; // the last line ends in a separator
    return empty;
}
