// Tries of given or random words, with the plain word counts they must hold.
#pragma once

#include "trie/UTrie.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct TWordTrie {
    std::unique_ptr<TTrietree> Trie = std::make_unique<TTrietree>();
    std::map<std::string, std::int64_t> Counts; // the empty word included when added
};

inline TWordTrie TrieOf(const std::vector<std::string> &Words)
{
    TWordTrie made;
    for (const std::string &word : Words) {
        made.Trie->AddWord(word);
        ++made.Counts[word];
    }
    return made;
}

// Words of the first Letters letters, up to MaxLength long: few letters make shared prefixes and
// chains, the empty word now and then counts in the root.
inline std::vector<std::string> RandomWords(unsigned Seed, std::size_t Words, int Letters, std::size_t MaxLength)
{
    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> letter(0, Letters - 1);
    std::uniform_int_distribution<std::size_t> length(0, MaxLength);
    std::vector<std::string> words(Words);
    for (std::string &word : words)
        for (std::size_t n = length(random); n > 0; --n)
            word.push_back(static_cast<char>('a' + letter(random)));
    return words;
}
