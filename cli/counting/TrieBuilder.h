// One worker's counting trie. When the trie outgrows its share of memory, its words go to a sorted
// run and the counting goes on with an empty trie.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/counting/FrequentWords.h"
#include "cli/runs/RunSet.h"

#include <cstddef>
#include <memory>
#include <string_view>

class TrieBuilder {
public:
    // Frequent: entries of its table of frequent words, an even number, or 0 for none.
    TrieBuilder(std::size_t Budget, std::size_t Frequent, RunSet &Runs)
        : Budget(Budget), Runs(Runs), Frequent(Frequent != 0 ? std::make_unique<FrequentWords>(Frequent) : nullptr)
    {
    }
    TrieBuilder(const TrieBuilder &) = delete;
    TrieBuilder &operator=(const TrieBuilder &) = delete;

    // Counts the words of a piece cut by ReadPieces, its last line ended.
    void Count(std::string_view Piece);
    // Counts the words of a text routed to this worker (see WordRouting).
    void CountRouted(std::string_view Text);
    // Count more occurrences of the word of Length letters at Word, readable for 16 bytes.
    void CountWord(const unsigned char *Word, std::size_t Length, std::int64_t Count);
    // Ends the counting: the trie then holds every word counted and not in a run.
    const BurstTrie &Finish();

private:
    // Adds the words that EachWord(Add) gives to Add(Word, Length, Count, Readable).
    template <typename EachWord> void Add(EachWord &&eachWord);
    // The table's way to hand a word's count to the trie.
    auto FromTable();
    void Spill();
    // Stops holding frequent words apart.
    void Forget();

    const std::size_t Budget;
    RunSet &Runs;
    BurstTrie Trie;
    std::unique_ptr<FrequentWords> Frequent;
};
