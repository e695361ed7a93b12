/*
 * Checks that numbers written in the shortest form and in the wide one read back the same, and
 * that the reader takes just the bytes that belong to the number.
 */
#include "coding/Varint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// at() throws on a read past the end, and Used tells how many bytes were taken.
std::uint64_t ReadBack(const std::string &Bytes, std::size_t &Used)
{
    Used = 0;
    return Varint::Read([&] { return static_cast<unsigned char>(Bytes.at(Used++)); });
}

TEST(VarintTest, NumbersComeBackInTheBytesTheyNeedOrInTheWideForm)
{
    struct Case {
        std::uint64_t Number;
        std::size_t Bytes;
    };
    // Each byte carries 7 bits of the number: 127 fits in one, 128 needs two, and 1 << 40 has 41
    // bits and so needs 6.
    const Case cases[] = {{0, 1},
                          {1, 1},
                          {127, 1},
                          {128, 2},
                          {16383, 2},
                          {16384, 3},
                          {std::uint64_t{1} << 40, 6},
                          {std::uint64_t{1} << 63, 10},
                          {std::numeric_limits<std::uint64_t>::max(), 10}};
    for (const Case &c : cases) {
        std::string bytes;
        Varint::Append(bytes, c.Number);
        std::size_t used = 0;
        EXPECT_EQ(bytes.size(), c.Bytes) << c.Number;
        EXPECT_EQ(ReadBack(bytes, used), c.Number);
        EXPECT_EQ(used, bytes.size()) << c.Number;

        std::string wide;
        Varint::AppendWide(wide, c.Number);
        wide += "x"; // what follows is not read
        EXPECT_EQ(ReadBack(wide, used), c.Number);
        EXPECT_EQ(used, Varint::MaxBytes) << c.Number;
    }
}

} // namespace
