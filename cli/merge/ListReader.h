// A list that trie-words printed, read back: 'word-count' lines, each ended by LF, in byte order of
// the words, each word once. Every line is checked as it is read; a bad one ends the program with
// a message that names the list and the line, and status 2.
#pragma once

#include "cli/input/InputFile.h"
#include "cli/runs/WordSource.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ListRules {
    bool Capitals = false; // words may hold 'A'..'Z' too: lists to be folded
    std::size_t BufferSize = 64 << 10;
    std::atomic<std::uint64_t> *BytesRead = nullptr; // each read adds its bytes, for a progress line
};

class ListReader final : public WordSource {
public:
    // Opens Path ("-" is standard input); throws Failure if it cannot.
    ListReader(const std::string &Path, const ListRules &Rules);
    // Throws Failure for a line that is not as it should be, or a read that fails.
    bool Next() override;

private:
    // Reads more of the list behind what is left of the buffer; false at its end.
    bool Fill();
    void TakeLine(std::string_view Line);
    // The list cannot go on from a line that begins as Start does.
    void CheckStart(std::string_view Start) const;
    [[noreturn]] void Bad(std::uint64_t Number, const std::string &What) const;

    const InputFile File;
    const ListRules Rules;
    std::string Buffer;
    std::size_t At = 0;       // the next line's first byte
    std::size_t Filled = 0;
    std::size_t Searched = 0; // bytes from At on known to hold no LF
    bool Ended = false;
    std::uint64_t Line = 0;   // lines read
};
