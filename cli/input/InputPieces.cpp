#include "cli/input/InputPieces.h"

#include "cli/input/InputFile.h"
#include "trie/CapitalFold.h"
#include "trie/ByteScan.h"
#include "trie/Letters.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <sys/stat.h>

namespace {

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

// An open file as it is read: its bytes folded as asked, and counted for the progress line; read on
// from where it is, or, when Positioned, from At to End.
struct Source {
    const InputFile &File;
    bool FoldCase;
    std::atomic<std::uint64_t> *BytesRead;
    bool Positioned = false;
    std::uint64_t At = 0;
    std::uint64_t End = FileRanges::NoEnd;
};

// Reads into Bytes from Filled on until it is full or the file ends; returns the new fill.
std::size_t Fill(Source &source, std::string &bytes, std::size_t filled, bool &end)
{
    std::span<char> room = std::span(bytes).subspan(filled);
    if (source.Positioned && source.End - source.At < room.size())
        room = room.first(static_cast<std::size_t>(source.End - source.At));
    const std::size_t got = source.Positioned ? source.File.ReadUpToAt(room, source.At) : source.File.ReadUpTo(room);
    source.At += got;
    if (source.BytesRead)
        source.BytesRead->fetch_add(got, std::memory_order_relaxed);
    if (source.FoldCase)
        FoldCapitals(room.first(got));
    // The end of a file ends its last line; a range ends where a piece may end.
    end = got < room.size() || source.At == source.End;
    return filled + got;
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
std::size_t StreamLongWord(Source &source, std::string &bytes, std::size_t from, std::size_t filled, bool &end,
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

void ReadStream(Source &source, const PieceSizes &sizes, PieceSink &sink, LongWordSink &longWords)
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
    Source in{file, sizes.FoldCase, bytesRead};
    ReadStream(in, sizes, sink, longWords);
}

} // namespace

bool CutsBetween(unsigned char Before, unsigned char After)
{
    return Before == '\n' || (Before == '\r' && After != '\n') || (IsLetter(Before) && !IsLetter(After) && !IsBreak(After));
}

std::size_t LastCut(std::string_view Bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(Bytes.data());
    const std::size_t n = Bytes.size();
    if (n == 0)
        return 0;
    if (b[n - 1] == '\n')
        return n;
    for (std::size_t i = n - 1; i > 0; --i)
        if (CutsBetween(b[i - 1], b[i]))
            return i;
    return 0;
}

void ReadPieces(const std::vector<std::string> &Files, const PieceSizes &Sizes, PieceSink &Sink,
                LongWordSink &LongWords, std::atomic<std::uint64_t> *BytesRead)
{
    for (const std::string &path : Files)
        ReadFile(path, Sizes, Sink, LongWords, BytesRead);
}

namespace {

// The place a search for a cut looks at first, and how far it looks at most: past that, the
// ranges on both sides are one.
constexpr std::size_t CutWindow = 4096;
constexpr std::uint64_t CutSearch = std::uint64_t{1} << 20;
// The blocks in which the start of the input is read for a look at it.
constexpr std::size_t StartBlock = 64 << 10;

// The first place from From on, before Limit, between two bytes where a piece may be cut; Limit if
// there is none within CutSearch bytes.
std::uint64_t FirstCut(const InputFile &file, std::uint64_t From, std::uint64_t Limit, bool FoldCase)
{
    std::string window(CutWindow + 1, '\0');
    const std::uint64_t last = std::min(Limit, From + CutSearch);
    for (std::uint64_t at = From; at < last; at += CutWindow) {
        // The byte before each place is read with it.
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(CutWindow, last - at) + 1);
        const std::size_t got = file.ReadUpToAt(std::span(window).first(wanted), at - 1);
        if (FoldCase)
            FoldCapitals(std::span(window).first(got));
        const auto *b = reinterpret_cast<const unsigned char *>(window.data());
        for (std::size_t i = 1; i < got; ++i)
            if (CutsBetween(b[i - 1], b[i]))
                return at + i - 1;
        if (got < wanted)
            break; // the file is shorter than it was
    }
    return Limit;
}

} // namespace

std::optional<FileRanges> FileRanges::Cut(const std::vector<std::string> &Files, std::uint64_t Count,
                                          std::uint64_t LeastBytes, bool FoldCase)
{
    FileRanges cut;
    std::vector<std::uint64_t> sizes;
    for (const std::string &path : Files) {
        if (path == "-")
            return std::nullopt;
        // One that cannot be opened is left to the reader of the files in order, which says why
        // once it comes to it.
        try {
            cut.Files.emplace_back(path);
        } catch (const Failure &) {
            return std::nullopt;
        }
        struct stat status {};
        if (::fstat(cut.Files.back().Fd(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        sizes.push_back(static_cast<std::uint64_t>(status.st_size));
    }
    std::uint64_t total = 0;
    for (const std::uint64_t size : sizes)
        total += size;
    const std::uint64_t each = std::max(total / std::max<std::uint64_t>(Count, 1), LeastBytes);
    for (std::size_t file = 0; file < Files.size(); ++file) {
        std::uint64_t from = 0;
        for (std::uint64_t next = each; next < sizes[file]; next += each) {
            // Without a place to cut near the boundary, the range goes on to the next one.
            const std::uint64_t at =
                FirstCut(cut.Files[file], std::max(next, from + 1), sizes[file], FoldCase);
            if (at < sizes[file]) {
                cut.Ranges.push_back({file, from, at});
                from = at;
            }
        }
        cut.Ranges.push_back({file, from, NoEnd}); // a file that grows is read to its end
    }
    return cut;
}

void FileRanges::Read(const Range &Part, const PieceSizes &Sizes, PieceSink &Sink, LongWordSink &LongWords,
                      std::atomic<std::uint64_t> *BytesRead) const
{
    Source in{Files[Part.File], Sizes.FoldCase, BytesRead, true, Part.From, Part.To};
    ReadStream(in, Sizes, Sink, LongWords);
}

void FileRanges::ReadStart(std::uint64_t Bytes, bool FoldCase, const std::function<void(std::string_view)> &Take) const
{
    std::string block(StartBlock, '\0');
    for (std::size_t file = 0; file < Files.size() && Bytes != 0; ++file)
        for (std::uint64_t at = 0; Bytes != 0;) {
            const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), Bytes));
            const std::size_t got = Files[file].ReadUpToAt(std::span(block).first(wanted), at);
            if (got == 0)
                break;
            if (FoldCase)
                FoldCapitals(std::span(block).first(got));
            Take(std::string_view(block.data(), got));
            at += got;
            Bytes -= got;
        }
}
