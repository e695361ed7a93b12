// Finds where runs of letters begin and end, 16 bytes at a time where the processor allows: a word
// then costs a few instructions instead of a branch per byte.
#pragma once

#include "trie/Letters.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ByteScan {

enum class Stop { AtLetter, AtLetterOrBreak };

namespace Detail {

template <Stop Until> constexpr bool IsStop(unsigned char c)
{
    return IsLetter(c) || (Until == Stop::AtLetterOrBreak && (c == '\r' || c == '\n'));
}

#if defined(__SSE2__)
// Bit i is set where byte i of the 16 at p is a letter.
inline unsigned LetterMask(__m128i bytes)
{
    // Shifted so that 'a'..'z' become the 26 smallest signed bytes.
    const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - 'a')));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + LetterCount))));
}

template <Stop Until> unsigned StopMask(__m128i bytes)
{
    unsigned mask = LetterMask(bytes);
    if constexpr (Until == Stop::AtLetterOrBreak)
        mask |= static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))));
    return mask;
}
#endif

} // namespace Detail

// The first byte from p on that is a letter (or, as asked, a CR or LF); End if there is none.
template <Stop Until> const unsigned char *SkipSeparators(const unsigned char *p, const unsigned char *End)
{
#if defined(__SSE2__)
    for (; End - p >= 16; p += 16) {
        const unsigned mask = Detail::StopMask<Until>(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
        if (mask != 0)
            return p + std::countr_zero(mask);
    }
#endif
    while (p != End && !Detail::IsStop<Until>(*p))
        ++p;
    return p;
}

// The first byte from p on that is not a letter; End if there is none.
inline const unsigned char *SkipLetters(const unsigned char *p, const unsigned char *End)
{
#if defined(__SSE2__)
    for (; End - p >= 16; p += 16) {
        const unsigned mask = ~Detail::LetterMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))) & 0xFFFFu;
        if (mask != 0)
            return p + std::countr_zero(mask);
    }
#endif
    while (p != End && IsLetter(*p))
        ++p;
    return p;
}

// Which of the 64 bytes at p are letters, and which are CR or LF.
struct Classes {
    std::uint64_t Letters;
    std::uint64_t Breaks;
};

inline Classes Classify64(const unsigned char *p)
{
    Classes classes{0, 0};
#if defined(__SSE2__)
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * part));
        const __m128i breaks =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
        classes.Letters |= std::uint64_t{Detail::LetterMask(bytes)} << (16 * part);
        classes.Breaks |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(breaks))) << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i) {
        classes.Letters |= std::uint64_t{IsLetter(p[i])} << i;
        classes.Breaks |= std::uint64_t{p[i] == '\r' || p[i] == '\n'} << i;
    }
#endif
    return classes;
}

} // namespace ByteScan
