// The words of a piece handed to the workers that own them: for each worker a text of its words,
// one a line, that counts exactly as the piece counts for that worker's words.
#pragma once

#include "cli/counting/WordOwners.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordRouting {
public:
    WordRouting(const WordOwners &Owners, unsigned Workers) : Owners(Owners), Sizes(Workers), At(Workers), Words(Workers) {}

    // Bytes that the words of Piece, a piece cut by ReadPieces, take once routed.
    std::size_t Measure(std::string_view Piece);
    // Routes the piece just measured; Routed() then holds each worker's text. The empty word,
    // which a line ending in a separator holds, goes to its owner as lines of one space.
    void Route(std::string_view Piece);
    std::vector<std::string> &Routed() { return Words; }

private:
    const WordOwners &Owners;
    std::vector<std::size_t> Sizes;
    std::int64_t Empty = 0;
    std::vector<char *> At; // where each worker's next word goes
    std::vector<std::string> Words;
};
