// A word's first 16 letters as two 64-bit numbers, its first letter in the lowest byte and zeros
// after its last: no letter is zero, so the numbers tell a short word's length too. Tables of
// words find a word's place by them.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "word keys assume a little-endian machine");

namespace WordKey {

constexpr std::size_t Letters = 16;

namespace Detail {

// Masks that keep the first Length bytes of a key: the low and the high half.
struct Masks {
    std::uint64_t Low[Letters + 1];
    std::uint64_t High[Letters + 1];
};

constexpr Masks MakeMasks()
{
    Masks masks{};
    for (std::size_t length = 0; length <= Letters; ++length) {
        const std::size_t low = length < 8 ? length : 8;
        const std::size_t high = length - low;
        masks.Low[length] = low == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * low)) - 1;
        masks.High[length] = high == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * high)) - 1;
    }
    return masks;
}

inline constexpr Masks KeyMasks = MakeMasks();

} // namespace Detail

// The key of the Length letters at Word; Readable is how far bytes may be read from Word on.
inline void Fill(std::uint64_t (&Key)[2], const unsigned char *Word, std::size_t Length, const unsigned char *Readable)
{
    const std::size_t kept = Length < Letters ? Length : Letters;
    if (Readable - Word >= static_cast<std::ptrdiff_t>(Letters)) {
        std::memcpy(Key, Word, Letters);
        Key[0] &= Detail::KeyMasks.Low[kept];
        Key[1] &= Detail::KeyMasks.High[kept];
    } else {
        Key[0] = Key[1] = 0;
        std::memcpy(Key, Word, kept);
    }
}

// The high bits of each product depend on every letter of its half; the two are made side by side.
inline std::uint64_t Hash(const std::uint64_t *Key)
{
    return (Key[0] * 0x9E3779B97F4A7C15u) ^ (Key[1] * 0xC2B2AE3D27D4EB4Fu);
}

// Which of Sets sets the key falls in.
inline std::size_t SetOf(const std::uint64_t *Key, std::size_t Sets)
{
    return static_cast<std::size_t>((Hash(Key) >> 32) * Sets >> 32);
}

} // namespace WordKey
