/*
 * Sets bit 0x20 in the capitals, in place: sixteen bytes at a time with SSE2, the rest singly.
 */
#include "trie/CapitalFold.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void FoldCapitals(std::span<char> Bytes)
{
    char *at = Bytes.data();
    char *const end = at + Bytes.size();
#if defined(__SSE2__)
    // Shifted by 0x80 - 'A', the capitals are the 26 smallest signed bytes.
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'A'));
    // SSE2 compares bytes as signed: 'Z' (90) + 63 wraps to -103, below this bound of -102, while
    // '[' lands on it and stays.
    const __m128i pastZ = _mm_set1_epi8(static_cast<char>(0x80 + 26));
    const __m128i small = _mm_set1_epi8(0x20);
    for (; end - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i capital = _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), pastZ);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(at), _mm_or_si128(bytes, _mm_and_si128(capital, small)));
    }
#endif
    // The unsigned cast turns '@' - 'A' into 255, so one comparison checks both ends.
    for (; at != end; ++at)
        if (static_cast<unsigned char>(*at - 'A') < 26)
            *at = static_cast<char>(*at | 0x20);
}
