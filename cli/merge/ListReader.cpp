/*
 * Hands out a list line by line from one buffer that is refilled when it holds no whole line. Each
 * line is parsed and its word compared with the one before, which proves the byte order and the
 * absence of repeats without keeping more than one word. The first fault throws, so a caller may
 * have taken many good lines before it.
 */
#include "cli/merge/ListReader.h"

#include "trie/WordLine.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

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
        // Counted from At, so it stays right when Fill moves the rest to the front: a long line is
        // not searched again from its start at each refill.
        Searched = Filled - At;
        if (!Fill()) {
            if (At == Filled)
                return false;
            // A rest that could not begin a valid line is reported as that fault first; only a
            // sound beginning is called cut short.
            CheckStart(std::string_view(Buffer.data() + At, Filled - At));
            Bad(Line + 1, "does not end in LF: the list may be cut short");
        }
    }
}

void ListReader::TakeLine(std::string_view Text)
{
    TWordLine parsed;
    if (const char *fault = WordLineFault(Text, Rules.Capitals, true, parsed))
        Bad(Line, std::string("is not a 'word-count' line: ") + fault);
    // The first line has no word before it to be compared with.
    if (Line > 1) {
        const int order = parsed.Word.compare(Current);
        if (order == 0)
            Bad(Line, "repeats the word of line " + std::to_string(Line - 1));
        if (order < 0)
            Bad(Line, "is out of byte order: its word comes before the word of line " + std::to_string(Line - 1));
    }
    Take(parsed.Word); // a list's line is held whole, its word too
    Counted = parsed.Count;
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
    // Still full after the move means that one line takes the whole buffer: 64 KiB become 128. An
    // empty buffer comes here too, and gets its first size.
    if (Filled == Buffer.size()) {
        CheckStart(std::string_view(Buffer.data(), Filled));
        Buffer.resize(std::max(2 * Buffer.size(), Rules.BufferSize));
    }
    const std::span<char> room = std::span(Buffer).subspan(Filled);
    const std::size_t got = File.ReadUpTo(room);
    if (Rules.BytesRead)
        Rules.BytesRead->fetch_add(got, std::memory_order_relaxed);
    // A read that leaves room unfilled is taken as the end of the list, so no further read is
    // tried.
    Ended = got < room.size();
    Filled += got;
    return got != 0;
}

void ListReader::CheckStart(std::string_view Start) const
{
    TWordLine parsed;
    if (const char *fault = WordLineFault(Start, Rules.Capitals, false, parsed))
        Bad(Line + 1, std::string("is not a 'word-count' line: ") + fault);
}

void ListReader::Bad(std::uint64_t Number, const std::string &What) const
{
    throw Failure("Line " + std::to_string(Number) + " of " + File.Name() + " " + What + ".", 2);
}
