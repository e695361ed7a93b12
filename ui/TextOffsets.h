// A line list read as one string of characters, its lines joined by LF, as assistive technology
// and the clipboard take the result pane's text: places in the lines and offsets in that string,
// one character a byte.
#pragma once

#include "trie/TStrings.h"

#include <QString>

#include <compare>
#include <cstddef>
#include <vector>

// A place in the pane's text: a line, and a character in it.
struct TTextPlace {
    std::size_t Line = 0;
    int Column = 0;
    auto operator<=>(const TTextPlace &) const = default;
};

class TTextOffsets {
public:
    // Lines must outlive this; Forget once they change.
    explicit TTextOffsets(const TStrings &Lines) : Lines(Lines) {}

    void Forget() { LineStarts = std::vector<qsizetype>(); }

    qsizetype CharacterCount() const;
    qsizetype OffsetOf(TTextPlace Place) const;
    TTextPlace PlaceOf(qsizetype Offset) const;
    // The characters from From to To, each kept within the text.
    QString Text(qsizetype From, qsizetype To) const;

private:
    const TStrings &Lines;
    mutable std::vector<qsizetype> LineStarts; // offsets of the lines in the whole text, made when asked
};
