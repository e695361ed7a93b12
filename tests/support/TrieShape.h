// All that tells two tries apart: their words, outline, node count and empty word.
#pragma once

#include "tests/support/MemoryOutline.h"
#include "trie/UTrie.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

struct TShape {
    TStrings List;
    std::string Outline;
    std::size_t Nodes;
    std::int64_t EmptyWord; // -1: no root

    bool operator==(const TShape &) const = default;
    friend void PrintTo(const TShape &shape, std::ostream *os)
    {
        *os << shape.Nodes << " nodes, empty word " << shape.EmptyWord << ", outline\n" << shape.Outline;
    }
};

inline TShape ShapeOf(const TTrietree &trie)
{
    TShape shape;
    trie.ListWords(shape.List);
    TMemoryOutline outline;
    trie.ShowInTreeView(outline);
    shape.Outline = outline.Text();
    shape.Nodes = trie.NodeCount();
    shape.EmptyWord = trie.Root() ? trie.CountOf(*trie.Root()) : -1;
    return shape;
}

// The shape of a trie built afresh from word counts, each word added as often as it counts.
inline TShape RebuiltShape(const std::map<std::string, std::int64_t> &Words)
{
    TTrietree trie;
    for (const auto &[word, count] : Words)
        for (std::int64_t n = 0; n < count; ++n)
            trie.AddWord(word);
    return ShapeOf(trie);
}
