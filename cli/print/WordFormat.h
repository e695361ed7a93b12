// The text trie-words prints for words that come in byte order: the list of 'word-count' lines, or
// the outline, one item a line, two spaces of indent per level, each line ended by LF.
#pragma once

#include "cli/common/Format.h"
#include "cli/runs/WordView.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class WordFormat {
public:
    // The text goes to Hand in chunks of about Chunk bytes, cut inside a line only where the line
    // is longer: a long word's line, and the outline of a long word, far larger than the word, are
    // never held whole.
    // Kind is the list or the outline.
    WordFormat(Format Kind, std::size_t Chunk, std::function<void(std::string)> Hand);

    // Adds the lines of Word. An outline starts as if no word came before. What a word holds past
    // its letters in memory is read again when the next word comes.
    void Add(const WordView &Word, std::int64_t Count);
    // Hands on the text not yet handed on.
    void Finish();

    // Bytes that the text of a part starts with and shares with its group (see OrderedOutput):
    // in the outline, the top-level item of the words' first letter.
    static std::size_t GroupHead(Format Kind) { return Kind == Format::Outline ? 2 : 0; }

private:
    void HandIfFull();
    void Spaces(std::uint64_t Count);

    const Format Kind;
    const std::size_t Chunk;
    const std::function<void(std::string)> Hand;
    std::string Text;
    std::string Previous; // the outline's last word: the items it shares with the next are there
    WordRest PreviousRest;
};
