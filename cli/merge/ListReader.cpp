#include "cli/merge/ListReader.h"

#include "system/FileIo.h"
#include "trie/ByteScan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

namespace {

constexpr std::uint64_t LargestCount = std::numeric_limits<std::int64_t>::max();

bool IsCapital(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}

const unsigned char *WordEnd(const unsigned char *p, const unsigned char *end, bool capitals)
{
    p = ByteScan::SkipLetters(p, end);
    while (capitals && p != end && IsCapital(*p))
        p = ByteScan::SkipLetters(p + 1, end);
    return p;
}

// What is wrong with Line, or null, with its word and count when nothing is. The start of a line
// that is not Complete may go on: that it ends too soon is no fault.
const char *FaultOf(std::string_view line, bool capitals, bool complete, std::string_view &word, std::int64_t &count)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(line.data());
    const auto *const end = begin + line.size();
    const unsigned char *const dash = WordEnd(begin, end, capitals);
    if (dash == end)
        return complete ? "it has no '-' before a count" : nullptr;
    if (*dash != '-')
        return capitals ? "its word has a byte other than a..z and A..Z" : "its word has a byte other than a..z";
    if (dash == begin)
        return "its word is empty";
    std::uint64_t number = 0;
    const unsigned char *digit = dash + 1;
    for (; digit != end && static_cast<unsigned>(*digit - '0') < 10; ++digit) {
        const unsigned value = *digit - '0';
        if (number > (LargestCount - value) / 10)
            return "its count is larger than 9223372036854775807";
        number = number * 10 + value;
    }
    if (digit != end && *digit == '\r' && digit + 1 == end)
        return complete ? "it ends in CR LF, not in LF" : nullptr;
    if (digit != end)
        return "its count is not a decimal number";
    if (!complete)
        return nullptr;
    if (digit == dash + 1)
        return "its count is empty";
    if (number == 0)
        return "its count is zero";
    word = line.substr(0, static_cast<std::size_t>(dash - begin));
    count = static_cast<std::int64_t>(number);
    return nullptr;
}

} // namespace

ListReader::ListReader(const std::string &Path, const ListRules &Rules) : File(Path), Rules(Rules)
{
}

bool ListReader::Next()
{
    for (;;) {
        const char *const line = Buffer.data() + At;
        const auto *const lf = static_cast<const char *>(std::memchr(line + Searched, '\n', Filled - At - Searched));
        if (lf) {
            const auto length = static_cast<std::size_t>(lf - line);
            ++Line;
            TakeLine(std::string_view(line, length));
            At += length + 1;
            Searched = 0;
            return true;
        }
        Searched = Filled - At;
        if (!Fill()) {
            if (At == Filled)
                return false;
            CheckStart(std::string_view(Buffer.data() + At, Filled - At));
            Bad(Line + 1, "does not end in LF: the list may be cut short");
        }
    }
}

void ListReader::TakeLine(std::string_view Text)
{
    std::string_view word;
    std::int64_t count = 0;
    if (const char *fault = FaultOf(Text, Rules.Capitals, true, word, count))
        Bad(Line, std::string("is not a 'word-count' line: ") + fault);
    if (Line > 1) {
        const int order = word.compare(Current);
        if (order == 0)
            Bad(Line, "repeats the word of line " + std::to_string(Line - 1));
        if (order < 0)
            Bad(Line, "is out of byte order: its word comes before the word of line " + std::to_string(Line - 1));
    }
    Take(word); // a list's line is held whole, its word too
    Counted = count;
}

bool ListReader::Fill()
{
    if (Ended)
        return false;
    // What is left is the start of a line: it goes to the front, and a line that fills the
    // buffer gets one twice as large, once it is known to be the start of a list's line.
    if (At != 0) {
        std::memmove(Buffer.data(), Buffer.data() + At, Filled - At);
        Filled -= At;
        At = 0;
    }
    if (Filled == Buffer.size()) {
        CheckStart(std::string_view(Buffer.data(), Filled));
        Buffer.resize(std::max(2 * Buffer.size(), Rules.BufferSize));
    }
    const std::span<char> room = std::span(Buffer).subspan(Filled);
    std::size_t got = 0;
    try {
        got = Sys::ReadUpTo(File.Fd(), room);
    } catch (const Sys::ReadError &error) {
        throw CannotRead(File.Name(), error.code().value());
    }
    if (Rules.BytesRead)
        Rules.BytesRead->fetch_add(got, std::memory_order_relaxed);
    Ended = got < room.size();
    Filled += got;
    return got != 0;
}

void ListReader::CheckStart(std::string_view Start) const
{
    std::string_view word;
    std::int64_t count = 0;
    if (const char *fault = FaultOf(Start, Rules.Capitals, false, word, count))
        Bad(Line + 1, std::string("is not a 'word-count' line: ") + fault);
}

void ListReader::Bad(std::uint64_t Number, const std::string &What) const
{
    throw Failure("Line " + std::to_string(Number) + " of " + File.Name() + " " + What + ".", 2);
}
