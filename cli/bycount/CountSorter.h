// The words of a list ordered by count as they come, in any order, each once: sorted in memory
// within a budget, in sorted runs on disk beyond it. With a number of lines asked for, it keeps
// no more than those lines can need: once it has seen that many, a word that would come after the
// last of them is dropped at once.
#pragma once

#include "cli/bycount/CountOrder.h"
#include "cli/bycount/CountRun.h"
#include "cli/runs/RunLevels.h"
#include "cli/runs/WordSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CountSorterLimits {
    std::size_t Budget;     // bytes the words held and their entries may take
    std::uint64_t Lines;    // the first lines wanted, one at least
    std::size_t FanIn;      // runs merged at once
    std::size_t ReadBuffer; // bytes of buffer for each run read or written
};

class CountSorter {
public:
    explicit CountSorter(const CountSorterLimits &Limits);

    // A word held in part stays readable until the sorter's sources are merged.
    void Add(const WordView &Word, std::int64_t Count)
    {
        if (!Bar || ComesBefore(Count, Word, BarCount, {BarWord, BarRest}))
            Hold(Word, Count);
    }
    // Sorts what is held, after the last word.
    void Finish();
    // The words after Finish, in the order by count, in a few sorted sources that read from the
    // sorter: it must outlive them. Their first Lines words merged are the first lines; words
    // after those may be missing.
    std::vector<std::unique_ptr<WordSource>> Sources() const;

private:
    struct Entry {
        std::int64_t Count;
        std::size_t Offset;   // of its letters in Letters
        std::uint32_t Length; // a trie's words, and the letters held of a longer one, are shorter
        std::uint32_t Rest;   // 0, or 1 + the index in Rests of the letters not held
    };
    class Held;

    static std::size_t TrimPoint(const CountSorterLimits &Limits);
    WordView WordOf(const Entry &E) const
    {
        return {std::string_view(Letters).substr(E.Offset, E.Length), E.Rest != 0 ? Rests[E.Rest - 1] : WordRest{}};
    }
    bool Before(const Entry &A, const Entry &B) const { return ComesBefore(A.Count, WordOf(A), B.Count, WordOf(B)); }
    std::size_t HeldBytes() const
    {
        return Entries.size() * sizeof(Entry) + Letters.size() + Rests.size() * sizeof(WordRest);
    }
    void Hold(const WordView &Word, std::int64_t Count);
    // Keeps the Lines first entries only.
    void Trim();
    void Spill();
    void RaiseBar(const Entry &Last);
    CountRun Merge(std::vector<CountRun> Batch) const;

    const CountSorterLimits Limits;
    const std::size_t TrimAt; // entries held before a trim; 0: none, the lines wanted take more than the budget
    std::vector<Entry> Entries;
    std::string Letters;
    std::vector<WordRest> Rests;
    bool Bar = false; // once set, only words before BarCount and BarWord can be among the lines
    std::int64_t BarCount = 0;
    std::string BarWord; // held as Letters hold it: the rest, if any, in BarRest
    WordRest BarRest;
    RunLevels<CountRun> Runs;
    std::vector<CountRun> Finished;
};

// Several sources in the order by count, with no word in two of them, as one.
class CountMerge final : public WordSource {
public:
    // The sources must outlive the merge.
    explicit CountMerge(const std::vector<WordSource *> &Sources);
    bool Next() override;

private:
    std::vector<WordSource *> Heap; // the sources not yet at their end, the first line on top
};
