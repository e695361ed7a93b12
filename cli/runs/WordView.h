// A word as the merges hold it: whole up to HeldLetters letters; a longer one only by its first
// HeldLetters letters, the rest staying in the temporary file it was read from, where it is read
// again a buffer at a time to be compared, copied or printed (see WordLetters.h). So a word of any
// length takes no more memory in a merge, a sorter or the output than one of HeldLetters letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// As much as a run's read buffer: a word held costs no more than the buffer it is read through.
constexpr std::size_t HeldLetters = std::size_t{64} << 10;

// The letters of a word past those held: a span of a file that stays open while the word is used.
struct WordRest {
    int Fd = -1;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0; // 0: the word is held whole
};

struct WordView {
    WordView() = default;
    WordView(std::string_view Whole) : Held(Whole) {}
    WordView(const std::string &Whole) : Held(Whole) {}
    WordView(std::string_view Held, const WordRest &Rest) : Held(Held), Rest(Rest) {}

    std::uint64_t Size() const { return Held.size() + Rest.Size; }
    bool Whole() const { return Rest.Size == 0; }

    std::string_view Held; // the word, or its first letters (at least two) when Rest has the others
    WordRest Rest;
};
