// Reads the input once and cuts it into pieces that line feeds can count apart: a piece counted on
// its own, its last line ended, gives exactly the counts it adds to the whole text.
#pragma once

#include <cstddef>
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

// Where a piece of Bytes may end: just after its last line break that is not the CR of a CR LF
// pair, or just after a word that a separator other than CR or LF follows (the line goes on in the
// next piece, which then starts with that separator and so decides how the line ends). 0 if Bytes
// holds no such place.
std::size_t LastCut(std::string_view Bytes);

// Reads the files in order ("-" is standard input) into pieces of about PieceSize bytes; a piece
// is longer only where a word is. The end of a file ends a piece. Throws Failure on a file that
// cannot be opened or read.
void ReadPieces(const std::vector<std::string> &Files, std::size_t PieceSize, PieceSink &Sink);
