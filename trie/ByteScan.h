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
    return IsLetter(c) || (Until == Stop::AtLetterOrBreak && IsBreak(c));
}

#if defined(__SSE2__)
// Bit i is set where byte i of the 16 at p is a letter.
inline unsigned LetterMask(__m128i bytes)
{
    // Shifted so that 'a'..'z' become the 26 smallest signed bytes.
    const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(128 - 'a')));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(shifted, _mm_set1_epi8(-128 + LetterCount))));
}

// Bit i is set where byte i of the 16 is a CR or an LF.
inline unsigned BreakMask(__m128i bytes)
{
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')))));
}

template <Stop Until> unsigned StopMask(__m128i bytes)
{
    unsigned mask = LetterMask(bytes);
    if constexpr (Until == Stop::AtLetterOrBreak)
        mask |= BreakMask(bytes);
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

// Which of the 64 bytes at p are letters, which are CR or LF, and which lie in a range of letters.
struct Classes {
    std::uint64_t Letters = 0;
    std::uint64_t Breaks = 0; // found only when asked for
    std::uint64_t Wanted = ~std::uint64_t{0}; // bytes From to To, found only when asked for
};

namespace Detail {

template <bool FindBreaks, bool FindWanted>
void ClassifyBytes(Classes &classes, const unsigned char *p, unsigned From, unsigned Count, unsigned char Low,
                   unsigned char High)
{
    for (unsigned i = From; i < Count; ++i) {
        classes.Letters |= std::uint64_t{IsLetter(p[i])} << i;
        if constexpr (FindBreaks)
            classes.Breaks |= std::uint64_t{IsBreak(p[i])} << i;
        if constexpr (FindWanted)
            classes.Wanted |= std::uint64_t{p[i] >= Low && p[i] <= High} << i;
    }
}

} // namespace Detail

// One pass over the Count bytes at p, 1 to 64, finds all that is asked for, reading no byte past
// them: the bits past them are clear. Wanted is the range From..To.
template <bool FindBreaks = true, bool FindWanted = false>
Classes Classify(const unsigned char *p, unsigned Count, unsigned char From = 'a', unsigned char To = 'z')
{
    Classes classes;
    if constexpr (FindWanted)
        classes.Wanted = 0;
#if defined(__SSE2__)
    const __m128i shift = _mm_set1_epi8(static_cast<char>(128 - From));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(-128 + (To - From + 1)));
    // The 16 bytes at q, their first Skip left out, as the bits from At on.
    auto take = [&](const unsigned char *q, unsigned At, unsigned Skip) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
        classes.Letters |= std::uint64_t{Detail::LetterMask(bytes) >> Skip} << At;
        if constexpr (FindBreaks)
            classes.Breaks |= std::uint64_t{Detail::BreakMask(bytes) >> Skip} << At;
        if constexpr (FindWanted) {
            const __m128i in = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), limit);
            classes.Wanted |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(in)) >> Skip} << At;
        }
    };
    unsigned at = 0;
    for (; at + 16 <= Count; at += 16)
        take(p + at, at, 0);
    if (at < Count) {
        if (Count >= 16)
            take(p + Count - 16, at, 16 - (Count - at)); // the last 16 bytes, those before at left out
        else
            Detail::ClassifyBytes<FindBreaks, FindWanted>(classes, p, 0, Count, From, To);
    }
#else
    Detail::ClassifyBytes<FindBreaks, FindWanted>(classes, p, 0, Count, From, To);
#endif
    return classes;
}

template <bool FindBreaks = true, bool FindWanted = false>
Classes Classify64(const unsigned char *p, unsigned char From = 'a', unsigned char To = 'z')
{
    return Classify<FindBreaks, FindWanted>(p, 64, From, To);
}

} // namespace ByteScan
