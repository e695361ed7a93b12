#include "cli/input/InputPieces.h"

#include "ByteScan.h"
#include "Letters.h"
#include "cli/input/InputFile.h"
#include "cli/letters/CapitalFold.h"
#include "system/FileIo.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace {

bool IsBreak(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// A buffer of the sink that goes back to it on every way out, unless it went on as a piece.
class Borrowed {
public:
    explicit Borrowed(PieceSink &Sink) : Sink(Sink), Bytes(Sink.Buffer()) {}
    ~Borrowed()
    {
        if (Held)
            Sink.Recycle(std::move(Bytes));
    }
    Borrowed(const Borrowed &) = delete;
    Borrowed &operator=(const Borrowed &) = delete;

    std::string &operator*() { return Bytes; }
    // Hands the first Size bytes on as a piece; a buffer must be renewed before it is used again.
    void HandOn(std::size_t Size)
    {
        Bytes.resize(Size);
        Held = false;
        Sink.Take(std::move(Bytes));
    }
    void Renew()
    {
        Bytes = Sink.Buffer();
        Held = true;
    }
    void Swap(Borrowed &Other) noexcept
    {
        std::swap(Bytes, Other.Bytes);
        std::swap(Held, Other.Held);
    }

private:
    PieceSink &Sink;
    std::string Bytes;
    bool Held = true;
};

// An open file as it is read: its bytes folded as asked, and counted for the progress line.
struct Source {
    int Fd;
    const std::string &Name;
    bool FoldCase;
    std::atomic<std::uint64_t> *BytesRead;
};

// Reads into Bytes from Filled on until it is full or the file ends; returns the new fill.
std::size_t Fill(const Source &source, std::string &bytes, std::size_t filled, bool &end)
{
    const std::span<char> room = std::span(bytes).subspan(filled);
    try {
        const std::size_t got = Sys::ReadUpTo(source.Fd, room);
        if (source.BytesRead)
            source.BytesRead->fetch_add(got, std::memory_order_relaxed);
        if (source.FoldCase)
            FoldCapitals(room.first(got));
        end = got < room.size(); // the end of a file ends its last line
        return filled + got;
    } catch (const Sys::ReadError &error) {
        throw CannotRead(source.Name, error.code().value());
    }
}

// Bytes with no place to cut are separators, then letters up to their end, then perhaps a CR: a
// line that goes on. One separator says all that the ones in a row say; returns the new fill.
std::size_t SqueezeSeparators(std::string &bytes, std::size_t filled)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto first = static_cast<std::size_t>(
        ByteScan::SkipSeparators<ByteScan::Stop::AtLetterOrBreak>(begin, begin + filled) - begin);
    if (first <= 1)
        return filled;
    std::memmove(bytes.data() + 1, bytes.data() + first, filled - first);
    return filled - (first - 1);
}

std::size_t LettersFrom(const std::string &bytes, std::size_t from, std::size_t filled)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(bytes.data());
    return static_cast<std::size_t>(ByteScan::SkipLetters(begin + from, begin + filled) - begin);
}

// Sends the word that starts at From to LongWords as it is read, to its end; returns the fill of
// what follows it, moved to the start of Bytes. The separator before the word is dropped: it
// said only that the line goes on, which the word says too.
std::size_t StreamLongWord(const Source &source, std::string &bytes, std::size_t from, std::size_t filled, bool &end,
                           LongWordSink &longWords)
{
    std::size_t wordEnd = LettersFrom(bytes, from, filled);
    longWords.Letters(std::string_view(bytes.data() + from, wordEnd - from));
    while (wordEnd == filled && !end) {
        filled = Fill(source, bytes, 0, end);
        wordEnd = LettersFrom(bytes, 0, filled);
        longWords.Letters(std::string_view(bytes.data(), wordEnd));
    }
    longWords.End();
    std::memmove(bytes.data(), bytes.data() + wordEnd, filled - wordEnd);
    return filled - wordEnd;
}

void ReadStream(const Source &source, const PieceSizes &sizes, PieceSink &sink, LongWordSink &longWords)
{
    Borrowed buffer(sink);
    std::size_t filled = 0;
    // The buffer was full and held no place to cut: a word, that needs room for more of it. Only
    // then does it grow: what a cut left over fills a buffer of its size, and is looked at first,
    // or a buffer would double after each long word.
    bool uncut = false;
    for (bool end = false; !end;) {
        (*buffer).resize(std::max(uncut ? 2 * filled : (*buffer).size(), sizes.Piece));
        filled = Fill(source, *buffer, filled, end);
        const std::size_t cut = end ? filled : LastCut(std::string_view((*buffer).data(), filled));
        uncut = false;
        if (cut == 0) {
            filled = SqueezeSeparators(*buffer, filled);
            const std::size_t word = filled != 0 && !IsLetter(static_cast<unsigned char>((*buffer)[0])) ? 1 : 0;
            if (filled - word >= sizes.LongWord) {
                filled = StreamLongWord(source, *buffer, word, filled, end, longWords);
                if (end && filled != 0)
                    buffer.HandOn(filled); // what follows the word ends the file
            } else {
                uncut = filled == (*buffer).size();
            }
            continue;
        }
        if (cut == filled) {
            buffer.HandOn(cut);
            filled = 0;
            if (!end)
                buffer.Renew();
            continue;
        }
        Borrowed next(sink);
        (*next).resize(std::max(filled - cut, sizes.Piece));
        std::memcpy((*next).data(), (*buffer).data() + cut, filled - cut);
        buffer.Swap(next);
        next.HandOn(cut);
        filled -= cut;
    }
}

void ReadFile(const std::string &path, const PieceSizes &sizes, PieceSink &sink, LongWordSink &longWords,
              std::atomic<std::uint64_t> *bytesRead)
{
    const InputFile file(path);
    ReadStream({file.Fd(), file.Name(), sizes.FoldCase, bytesRead}, sizes, sink, longWords);
}

} // namespace

std::size_t LastCut(std::string_view Bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(Bytes.data());
    const std::size_t n = Bytes.size();
    if (n == 0)
        return 0;
    if (b[n - 1] == '\n')
        return n;
    for (std::size_t i = n - 1; i > 0; --i) {
        const unsigned char c = b[i - 1];
        const unsigned char next = b[i];
        if (c == '\n' || (c == '\r' && next != '\n'))
            return i;
        if (IsLetter(c) && !IsLetter(next) && !IsBreak(next))
            return i;
    }
    return 0;
}

void ReadPieces(const std::vector<std::string> &Files, const PieceSizes &Sizes, PieceSink &Sink,
                LongWordSink &LongWords, std::atomic<std::uint64_t> *BytesRead)
{
    for (const std::string &path : Files)
        ReadFile(path, Sizes, Sink, LongWords, BytesRead);
}
