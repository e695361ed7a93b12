// One count of trie-words: the input read once and cut into pieces, counted by the workers into
// their tries within the memory given, and the tries and runs merged into the output.
#pragma once

#include "cli/common/Options.h"
#include "cli/counting/MemoryPlan.h"
#include "cli/counting/TrieBuilder.h"
#include "cli/print/Output.h"
#include "cli/runs/RunSet.h"
#include "trie/UTrie.h"

#include <memory>
#include <vector>

class WordCount {
public:
    explicit WordCount(const Options &Given);
    WordCount(const WordCount &) = delete;
    WordCount &operator=(const WordCount &) = delete;

    // Reads and counts every file; throws Failure, or what a worker threw.
    void Read();
    // Prints the list or the outline; the tries are not needed afterwards.
    void Print(Output &Out);

private:
    void ReadInParallel();
    // A graph is drawn from the window's own trie of all the words.
    void ReadDotTrie();

    const Options &Given;
    const MemoryPlan Plan;
    RunSet Runs;
    std::vector<std::unique_ptr<TrieBuilder>> Builders;
    std::unique_ptr<TTrietree> DotTrie;
};
