// One worker's trie and line feed. When the trie outgrows its share of memory, its words go to a
// sorted run and the counting goes on with an empty trie.
#pragma once

#include "ULineFeed.h"
#include "UTrie.h"
#include "cli/runs/RunSet.h"

#include <cstddef>
#include <optional>
#include <string_view>

class TrieBuilder {
public:
    TrieBuilder(std::size_t Budget, RunSet &Runs) : Budget(Budget), Runs(Runs) {}
    TrieBuilder(const TrieBuilder &) = delete;
    TrieBuilder &operator=(const TrieBuilder &) = delete;

    // Counts a piece cut by ReadPieces, its last line ended.
    void Count(std::string_view Piece);
    // Ends the counting: the trie then holds every word counted and not in a run.
    const TTrietree &Finish();

private:
    void Spill();

    const std::size_t Budget;
    RunSet &Runs;
    TTrietree Trie;
    bool Spilled = false;
    std::optional<TLineFeed> Feed; // after the trie, so that it goes first
};
