// Figures of a trie or of one of its subtrees, for teaching what a trie stores and saves.
#pragma once

#include "UTrie.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Of the words that begin with the start node's spelling, spelled from the root. Only the root's own
// word is the empty word. A start taken with a spelling of no letters is seen as the root of a trie
// of its own, its words spelled from there.
struct TTrieStatistics {
    std::int64_t Occurrences = 0;    // words counted, the empty word not included
    std::size_t DistinctWords = 0;   // distinct non-empty words
    std::size_t Nodes = 0;           // of the subtree, its start node included
    std::size_t Height = 0;          // letters of the longest word
    std::size_t DistinctLetters = 0; // letters of the distinct words added up: what a word list would hold
    std::size_t CompressedNodes = 0; // nodes of the radix trie: a chain of one-child nodes that end no word is one
    std::int64_t EmptyWord = 0;      // the root's own count (lines that end in a separator)
    std::size_t LetterNodes = 0;     // nodes that hold those letters: all but the root, its path's too
};

// One walk; all zero for an empty trie. Start defaults to the root; Spelled is the number of letters
// that lead to it.
TTrieStatistics Statistics(const TTrietree &Trie, std::optional<TNodeId> Start = {}, std::size_t Spelled = 0);
