// The words of a list ordered by count as they come, each once and in byte order. Each count's
// words are kept as they come, each stored after the one before it (AppendWord), so that the list
// by count needs no comparison of words at all: taken count by count, largest first, they are in
// the list's order already, and those of one part (Partitions.h) follow each other. The sorters of
// several threads share a budget; past it, a sorter's words go to a sorted run on disk. With a
// number of lines asked for, a sorter keeps no more than those lines can need.
#pragma once

#include "cli/bycount/CountOrder.h"
#include "cli/bycount/CountRun.h"
#include "cli/runs/RunLevels.h"
#include "cli/runs/WordSource.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CountSorterLimits {
    std::size_t Budget;     // bytes the words held by all the sorters may take
    std::uint64_t Lines;    // the first lines wanted, one at least
    std::size_t FanIn;      // runs merged at once
    std::size_t ReadBuffer; // bytes of buffer for each run read or written
    unsigned Sorters = 1;   // that share the budget
};

class CountSorter {
public:
    // Held: the bytes the sorters sharing the budget hold, for all of them.
    CountSorter(const CountSorterLimits &Limits, std::atomic<std::size_t> &Held);
    ~CountSorter();
    CountSorter(const CountSorter &) = delete;
    CountSorter &operator=(const CountSorter &) = delete;

    // Words come in byte order; the empty word never. A word held in part stays readable until
    // the sorter's words are printed.
    void Add(const WordView &Word, std::int64_t Count);
    // After the last word.
    void Finish();

    // Every word is held, none in a run.
    bool Whole() const { return Finished.empty(); }
    // Words of one count and one part, in byte order, stored as Stored reads them, the first after
    // no word; the letters of those held in part past the letters held, in Rests, in order.
    struct Segment {
        std::int64_t Count;
        std::size_t Part;
        std::string_view Bytes;
        const WordRest *Rests;
    };
    // Reads the word stored at At after the one whose letters held Held holds, its letters past
    // them at Rest if it is held in part: returns the word, good until the next, and moves At, and
    // Rest if taken, on.
    static WordView Stored(const char *&At, std::string &Held, const WordRest *&Rest);
    // Adds the segments of what is held to Into; the sorter must outlive them.
    void AddSegments(std::vector<Segment> &Into) const;
    // The words after Finish, in the order by count, in a few sorted sources that read from the
    // sorter: it must outlive them. Their first Lines words merged are the first lines; words
    // after those may be missing.
    std::vector<std::unique_ptr<WordSource>> Sources() const;

private:
    // The words of one count, each stored as the letters it shares with the one before it, the
    // number of its other letters held, twice, plus one if it is held in part, and those letters;
    // and where the words of each part start, the first of them stored after no word.
    struct Bucket {
        std::string Bytes;
        std::string Previous; // the letters held of the last word stored
        std::vector<WordRest> Rests; // of the words held in part, in order
        std::uint64_t Words = 0;
        struct PartStart {
            std::size_t Part;
            std::size_t At;
            std::size_t Rest; // rests before it
        };
        std::vector<PartStart> Parts;
        std::size_t HeldBytes() const;
    };
    using Buckets = std::map<std::int64_t, Bucket, std::greater<>>; // the largest count first
    class Held;

    // Calls Take(Word, Count) for every word held, in the order by count.
    void ForEachHeld(const std::function<void(const WordView &, std::int64_t)> &Take) const;
    // Drops the counts whose words can no longer be among the lines.
    void Trim();
    void Spill();
    void Release(std::size_t Bytes);
    CountRun Merge(std::vector<CountRun> Batch) const;

    const CountSorterLimits Limits;
    std::atomic<std::size_t> &SharedHeld;
    Buckets Counts;
    // The buckets of the small counts, most of the words of a large vocabulary, found without a
    // walk down the map.
    std::array<Bucket *, 64> SmallCounts{};
    std::uint64_t Words = 0;  // held
    std::size_t Bytes = 0;    // held, of SharedHeld
    bool Bar = false; // once set, only words before BarCount and BarWord can be among the lines
    std::int64_t BarCount = 0;
    std::string BarWord; // its letters held: the others, if any, where BarRest says
    WordRest BarRest;
    RunLevels<CountRun> Runs;
    std::vector<CountRun> Finished;
};
