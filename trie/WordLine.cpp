/*
 * Checks a 'word-count' line from left to right and returns the text of the first fault met, or
 * null. ParseWordLine applies it to complete lines without capitals and drops the text.
 */
#include "trie/WordLine.h"

#include "trie/ByteScan.h"

#include <limits>

namespace {

constexpr std::uint64_t LargestCount = std::numeric_limits<std::int64_t>::max();

bool IsCapital(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

const unsigned char *WordEnd(const unsigned char *p, const unsigned char *end, bool capitals)
{
    p = ByteScan::SkipLetters(p, end);
    // The skip stops at a capital, so each one is stepped over and the skip resumed behind it.
    while (capitals && p != end && IsCapital(*p))
        p = ByteScan::SkipLetters(p + 1, end);
    return p;
}

} // namespace

const char *WordLineFault(std::string_view Line, bool Capitals, bool Complete, TWordLine &Parsed)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(Line.data());
    const auto *const end = begin + Line.size();
    const unsigned char *const dash = WordEnd(begin, end, Capitals);
    if (dash == end)
        return Complete ? "it has no '-' before a count" : nullptr;
    if (*dash != '-')
        return Capitals ? "its word has a byte other than a..z and A..Z" : "its word has a byte other than a..z";
    if (dash == begin)
        return "its word is empty";
    std::uint64_t number = 0;
    const unsigned char *digit = dash + 1;
    for (; digit != end && static_cast<unsigned>(*digit - '0') < 10; ++digit) {
        const unsigned value = *digit - '0';
        // Tested before multiplying, so number never passes the limit: after 922337203685477580 a
        // 7 still fits, while an 8 lowers the quotient to 922337203685477579 and is refused.
        if (number > (LargestCount - value) / 10)
            return "its count is larger than 9223372036854775807";
        number = number * 10 + value;
    }
    if (digit != end && *digit == '\r' && digit + 1 == end)
        return Complete ? "it ends in CR LF, not in LF" : nullptr;
    if (digit != end)
        return "its count is not a decimal number";
    // Null here, as in the earlier returns for an incomplete line, leaves Parsed untouched.
    if (!Complete)
        return nullptr;
    // Must precede the zero test, since number is 0 without digits too.
    if (digit == dash + 1)
        return "its count is empty";
    if (number == 0)
        return "its count is zero";
    // Word is a view into Line's bytes, good only as long as they are.
    Parsed = {Line.substr(0, static_cast<std::size_t>(dash - begin)), static_cast<std::int64_t>(number)};
    return nullptr;
}

std::optional<TWordLine> ParseWordLine(std::string_view Line)
{
    TWordLine parsed;
    if (WordLineFault(Line, false, true, parsed))
        return std::nullopt;
    return parsed;
}
