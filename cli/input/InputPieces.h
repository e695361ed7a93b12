// Reads the input once and cuts it into pieces that line feeds can count apart: a piece counted on
// its own, its last line ended, gives exactly the counts it adds to the whole text.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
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
