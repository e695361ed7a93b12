// The words of lists merged with -i, capitals folded: folding takes words out of byte order ("Zoo"
// comes before "apple" in a list, "zoo" after it), so they are sorted again, in memory within a
// budget, and written to runs that the print merges.
#pragma once

#include "cli/runs/RunSet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FoldedWords {
public:
    FoldedWords(std::size_t Budget, RunSet &Runs) : Budget(Budget), Runs(Runs) {}

    // Word in any order, with capitals or not.
    void Add(std::string_view Word, std::int64_t Count);
    // Writes what is held to a run.
    void Finish();

private:
    struct Entry {
        std::size_t Offset; // of its letters in Letters
        std::size_t Length;
        std::int64_t Count;
    };
    std::string_view WordOf(const Entry &E) const { return std::string_view(Letters).substr(E.Offset, E.Length); }
    void Spill();

    const std::size_t Budget;
    RunSet &Runs;
    std::vector<Entry> Entries;
    std::string Letters;
};
