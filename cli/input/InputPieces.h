// Reads the input once and cuts it into pieces that line feeds can count apart: a piece counted on
// its own, its last line ended, gives exactly the counts it adds to the whole text.
#pragma once

#include "cli/input/InputFile.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PieceSink {
public:
    virtual ~PieceSink() = default;
    // A buffer for a coming piece; what it holds is of no use. Every buffer goes back, through
    // Take or Recycle.
    virtual std::string Buffer() = 0;
    // The next piece of the input, in no order the counting needs.
    virtual void Take(std::string Piece) = 0;
    // A buffer that was not needed after all. Must not fail: it runs on the way out of errors.
    virtual void Recycle(std::string Unused) noexcept = 0;
};

// Takes the letters of words too long to be counted in a trie, as they are read.
class LongWordSink {
public:
    virtual ~LongWordSink() = default;
    // The next letters of the long word being read.
    virtual void Letters(std::string_view Letters) = 0;
    // The long word has ended: it occurs once more.
    virtual void End() = 0;
};

// Whether a piece may be cut between two bytes: after a line break that is not the CR of a CR LF
// pair, or after a word that a separator other than CR or LF follows.
bool CutsBetween(unsigned char Before, unsigned char After);

// Where a piece of Bytes may end: just after its last line break that is not the CR of a CR LF
// pair, or just after a word that a separator other than CR or LF follows (the line goes on in the
// next piece, which then starts with that separator and so decides how the line ends). 0 if Bytes
// holds no such place.
std::size_t LastCut(std::string_view Bytes);

struct PieceSizes {
    std::size_t Piece;    // bytes a piece has, about
    std::size_t LongWord; // letters from which on a word goes to LongWords instead of a piece
    bool FoldCase = false; // 'A'..'Z' read as 'a'..'z'
};

// Reads the files in order ("-" is standard input) into pieces of about Sizes.Piece bytes; a piece
// is longer only where a word is, by less than Sizes.LongWord. The end of a file ends a piece.
// Bytes that cannot be part of a word are not kept: a line of them is read in a buffer or two.
// Throws Failure on a file that cannot be opened or read. Each read adds its bytes to BytesRead.
void ReadPieces(const std::vector<std::string> &Files, const PieceSizes &Sizes, PieceSink &Sink,
                LongWordSink &LongWords, std::atomic<std::uint64_t> *BytesRead = nullptr);

// Regular files read in ranges, each on its own as if it were a whole file, so that several
// threads can read one file at once: a range starts and ends where a piece may be cut (see
// LastCut), or at the ends of its file, so that its pieces count as the file's would.
class FileRanges {
public:
    static constexpr std::uint64_t NoEnd = std::numeric_limits<std::uint64_t>::max();
    struct Range {
        std::size_t File;
        std::uint64_t From;
        std::uint64_t To; // NoEnd: to the end of the file, however far it has grown
    };

    // The files, in order, cut into about Count ranges of LeastBytes at least; none if one is
    // standard input or not a regular file, or cannot be opened (ReadPieces reads them then, and
    // says why). Throws Failure if a file cannot be read.
    static std::optional<FileRanges> Cut(const std::vector<std::string> &Files, std::uint64_t Count,
                                         std::uint64_t LeastBytes, bool FoldCase);

    const std::vector<Range> &All() const { return Ranges; }
    // Gives the first Bytes of the files, or all if fewer, to Take in blocks that may cut words,
    // folded if asked: a look at the start of the input.
    void ReadStart(std::uint64_t Bytes, bool FoldCase, const std::function<void(std::string_view)> &Take) const;
    // Reads a range into pieces as ReadPieces reads a file, with the same sizes.
    void Read(const Range &Part, const PieceSizes &Sizes, PieceSink &Sink, LongWordSink &LongWords,
              std::atomic<std::uint64_t> *BytesRead = nullptr) const;

private:
    FileRanges() = default;

    std::vector<InputFile> Files;
    std::vector<Range> Ranges;
};
