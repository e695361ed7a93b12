// The text trie-words prints for words that come in byte order: the list of 'word-count' lines, or
// the outline, one item a line, two spaces of indent per level, each line ended by LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class Format { List, Outline };

class WordFormat {
public:
    explicit WordFormat(Format Kind) : Kind(Kind) {}

    // Appends the lines of Word to Out. An outline starts as if no word came before.
    void Add(std::string_view Word, std::uint64_t Count, std::string &Out);

    // Bytes that the text of a part starts with and shares with its group (see OrderedOutput):
    // in the outline, the top-level item of the words' first letter.
    static std::size_t GroupHead(Format Kind) { return Kind == Format::Outline ? 2 : 0; }

private:
    const Format Kind;
    std::string Previous; // the outline's last word: the items it shares with the next are there
};
