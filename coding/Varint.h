// Numbers in 7-bit groups, lowest first, the high bit set on every group but the last: unsigned
// LEB128, as DWARF writes its numbers (DWARF Debugging Information Format, version 5, section 7.6).
// The lengths, counts and shared prefixes of words in runs and records are nearly all below 128, so
// that each takes a byte, and no number is ever cut short by a width chosen in advance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Varint {

// The groups the largest number takes: 64 bits in groups of 7.
constexpr std::size_t MaxBytes = 10;

// Writes N at To, which has room for MaxBytes; returns the end of what was written.
inline char *Put(char *To, std::uint64_t N)
{
    while (N >= 0x80) {
        *To++ = static_cast<char>(N | 0x80);
        N >>= 7;
    }
    *To++ = static_cast<char>(N);
    return To;
}

inline void Append(std::string &Out, std::uint64_t N)
{
    char bytes[MaxBytes];
    Out.append(bytes, Put(bytes, N));
}

// N in MaxBytes groups whatever it is, padded with groups of 0x80 as LEB128 allows, read back as
// any other: room for a number written before it is known.
inline void AppendWide(std::string &Out, std::uint64_t N)
{
    for (std::size_t i = 1; i < MaxBytes; ++i, N >>= 7)
        Out.push_back(static_cast<char>((N & 0x7F) | 0x80));
    Out.push_back(static_cast<char>(N));
}

// Reads a number whose bytes NextByte() gives one by one.
template <typename Next> std::uint64_t Read(Next &&NextByte)
{
    std::uint64_t n = 0;
    for (unsigned shift = 0;; shift += 7) {
        const unsigned char byte = NextByte();
        n |= std::uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80)
            return n;
    }
}

} // namespace Varint
