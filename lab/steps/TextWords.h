// The words of a text one at a time, forwards or backwards, as the trie counts them: runs of a..z
// within a line (lines break at LF, CR or CR LF), and the empty word once at the end of a line that
// ends in a separator.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The bytes Begin..End of the text; Begin == End for an empty word, which lies where its line breaks
// (or the text ends).
struct TTextWord {
    std::size_t Begin;
    std::size_t End;

    bool Empty() const { return Begin == End; }
    bool operator==(const TTextWord &) const = default;
};

std::optional<TTextWord> FirstWord(std::string_view Text);
std::optional<TTextWord> WordAfter(std::string_view Text, const TTextWord &Word);
std::optional<TTextWord> LastWord(std::string_view Text);
std::optional<TTextWord> WordBefore(std::string_view Text, const TTextWord &Word);
// Where the text goes on after Word: past its line break for an empty word, Text.size() at the end.
std::size_t After(std::string_view Text, const TTextWord &Word);
// The word that begins at Begin, a word's own Begin.
TTextWord WordAt(std::string_view Text, std::size_t Begin);
