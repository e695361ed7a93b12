// What a prefix finds in a trie: where the walk along its letters ends, whether it spells a word,
// and the words that begin with it.
#pragma once

#include "trie/TrieStatistics.h"
#include "trie/UTrie.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TPrefixAnswer {
    enum class Kind {
        EmptyTrie, // nothing to walk
        Word,      // the prefix is a word of the text
        Prefix,    // the prefix is not a word, but words begin with it
        Stopped,   // the walk found no branch for the letter after Matched ones
    };
    Kind Outcome = Kind::EmptyTrie;
    std::string Prefix;         // as asked
    std::size_t Matched = 0;    // letters of Prefix found along the walk
    TNodeId Node = 0;           // the last node reached
    std::int64_t Count = 0;     // the count of the word Prefix, 0 when it is none
    std::size_t Distinct = 0;   // distinct words that begin with the prefix, itself included
    std::int64_t Occurrences = 0;
    // The first words that begin with the prefix, alphabetically, and how many more there are.
    std::vector<std::pair<std::string, std::int64_t>> Words;
    std::size_t MoreWords = 0;
};

// Walks Prefix from the root; lists at most Listed words. The empty word, which the root counts, is
// one of them only where EmptyWord says so.
TPrefixAnswer AnswerPrefix(const TTrietree &Trie, std::string_view Prefix, std::size_t Listed, bool EmptyWord = false);
// The same with the trie's own figures Whole at hand: the root's answer walks no subtree, which for
// the empty prefix would be the whole trie.
TPrefixAnswer AnswerPrefix(const TTrietree &Trie, std::string_view Prefix, std::size_t Listed,
                           const TTrieStatistics &Whole, bool EmptyWord = false);
// The same for the node Node that Prefix spells, as a click on the drawing finds it.
TPrefixAnswer AnswerNode(const TTrietree &Trie, TNodeId Node, std::string Prefix, std::size_t Listed,
                         bool EmptyWord = false);
// The same with the figures of Node's subtree (seen as a trie of its own) known, so that none are
// walked again.
TPrefixAnswer AnswerNode(const TTrietree &Trie, TNodeId Node, std::string Prefix, std::size_t Listed,
                         const TTrieStatistics &Below, bool EmptyWord = false);
