// Figures of a trie or of one of its subtrees, for teaching what a trie stores and saves.
#pragma once

#include "trie/UTrie.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Of a subtree seen as a trie of its own: its start node is its root, whose own word is the empty
// word, and words are spelled from there.
struct TTrieStatistics {
    std::int64_t Occurrences = 0;    // words counted, the empty word not included
    std::size_t DistinctWords = 0;   // distinct non-empty words
    std::size_t Nodes = 0;           // the root included
    std::size_t Height = 0;          // letters of the longest word
    std::size_t DistinctLetters = 0; // letters of the distinct words added up: what a word list would hold
    std::size_t CompressedNodes = 0; // nodes of the radix trie: a chain of one-child nodes that end no word is one
    std::int64_t EmptyWord = 0;      // the root's own count (lines that end in a separator)

    bool operator==(const TTrieStatistics &) const = default;
};

// One walk; all zero for an empty trie. Start defaults to the root.
TTrieStatistics Statistics(const TTrietree &Trie, std::optional<TNodeId> Start = {});

// The figures of the words that begin with a prefix of Letters letters, each spelled from the root,
// from those of the prefix's subtree seen as a trie of its own: the start's own word is one of them,
// and every word is Letters longer. No prefix leaves them as they are.
TTrieStatistics WithPrefix(TTrieStatistics Below, std::size_t Letters);
// The nodes that hold the letters of those words: every node but the root holds one, and below a
// prefix the nodes of its path hold its letters.
std::size_t LetterNodes(const TTrieStatistics &Figures, std::size_t Letters);

// Adds what one node (its depth below the start, count and children) gives every figure but the
// height, Sign times: a walk adds each node once, and a change of a few nodes is counted by taking
// them out before and putting them back after.
void Tally(TTrieStatistics &Figures, const TNodeVisit &Node, int Sign);
