#include "trie/CapitalFold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CapitalFoldTest, OnlyCapitalsChangeAtEveryOffsetAndLength)
{
    // Every byte value, so that the bytes around 'A'..'Z' and the high half are seen; the slices
    // start and end everywhere within 16-byte blocks, and what lies outside a slice stays.
    std::string bytes;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    for (const std::size_t from : {0u, 1u, 7u, 15u, 16u, 33u})
        for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 64u, 300u}) {
            std::string folded = bytes;
            FoldCapitals(std::span(folded).subspan(from, length));
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                const char c = bytes[i];
                const bool inside = i >= from && i < from + length;
                const char expected = inside && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                ASSERT_EQ(folded[i], expected) << "byte " << i << " of slice " << from << "+" << length;
            }
        }
}

} // namespace
