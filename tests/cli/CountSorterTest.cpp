#include "cli/bycount/CountSorter.h"
#include "tests/cli/WholeWord.h"

#include "cli/common/Partitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Line = std::pair<std::string, std::int64_t>;

std::vector<Line> RandomWords(std::size_t Count)
{
    std::mt19937 random(7);
    std::vector<Line> words;
    for (std::size_t i = 0; i < Count; ++i) {
        std::string word = std::to_string(i); // distinct, and in no order
        for (char &c : word)
            c = static_cast<char>('a' + (c - '0') * 2 + static_cast<int>(random() % 2));
        // Many equal counts, a few very large ones past 32 bits.
        const auto small = static_cast<std::int64_t>(random() % 5);
        const std::int64_t count = random() % 50 == 0 ? (std::int64_t{1} << 40) + small : 1 + small % 4;
        words.emplace_back(word, count);
    }
    return words;
}

// Words fed to sorters as the threads of the print feed them: in byte order, each part to one
// sorter, the parts taken in turn. The most the sorters held at once goes to Peak.
std::vector<std::unique_ptr<CountSorter>> Fed(const CountSorterLimits &Limits, std::atomic<std::size_t> &Held,
                                              std::vector<Line> Words, std::size_t &Peak)
{
    std::vector<std::unique_ptr<CountSorter>> sorters;
    for (unsigned i = 0; i < Limits.Sorters; ++i)
        sorters.push_back(std::make_unique<CountSorter>(Limits, Held));
    std::sort(Words.begin(), Words.end());
    Peak = 0;
    for (const auto &[word, count] : Words) {
        sorters[Partition::Of(word) % Limits.Sorters]->Add(word, count);
        Peak = std::max(Peak, Held.load());
    }
    for (const auto &sorter : sorters)
        sorter->Finish();
    return sorters;
}

// The first lines of the sorters' words, merged.
std::vector<Line> Merged(const std::vector<std::unique_ptr<CountSorter>> &Sorters, std::uint64_t Lines)
{
    std::vector<std::unique_ptr<WordSource>> owned;
    std::vector<WordSource *> sources;
    for (const auto &sorter : Sorters)
        for (auto &source : sorter->Sources())
            sources.push_back(owned.emplace_back(std::move(source)).get());
    CountMerge merged(sources);
    std::vector<Line> lines;
    while (lines.size() < Lines && merged.Next())
        lines.emplace_back(WholeWord(merged.Word()), merged.Count());
    return lines;
}

// The first lines of the sorters' words held in memory, their segments put in order by count and
// part.
std::vector<Line> BySegments(const std::vector<std::unique_ptr<CountSorter>> &Sorters, std::uint64_t Lines)
{
    std::vector<CountSorter::Segment> segments;
    for (const auto &sorter : Sorters)
        sorter->AddSegments(segments);
    std::sort(segments.begin(), segments.end(), [](const CountSorter::Segment &a, const CountSorter::Segment &b) {
        return a.Count != b.Count ? a.Count > b.Count : a.Part < b.Part;
    });
    std::vector<Line> lines;
    std::string word;
    for (const CountSorter::Segment &segment : segments) {
        word.clear();
        const WordRest *rest = segment.Rests;
        for (const char *at = segment.Bytes.data(); at != segment.Bytes.data() + segment.Bytes.size();) {
            const WordView read = CountSorter::Stored(at, word, rest);
            if (lines.size() < Lines)
                lines.emplace_back(WholeWord(read), segment.Count);
        }
    }
    return lines;
}

TEST(CountSorterTest, InMemoryInRunsAndMergedByLevelsTheOrderIsTheSame)
{
    const std::vector<Line> words = RandomWords(20000);
    std::vector<Line> expected = words;
    std::sort(expected.begin(), expected.end(),
              [](const Line &a, const Line &b) { return ComesBefore(a.second, a.first, b.second, b.first); });
    struct Case {
        std::size_t Budget;
        std::uint64_t Lines;
        unsigned Sorters;
    };
    // Held whole; a few runs; runs merged two at a time over many levels; lines that fit in the
    // budget (dropped at once past the last of them) and lines that do not (cut in every run); one
    // sorter, and several sharing the budget.
    for (const Case c : std::vector<Case>{{1 << 24, 20000, 1}, {1 << 17, 20000, 1}, {1 << 12, 20000, 1},
                                          {1 << 24, 10, 1}, {1 << 12, 1, 1}, {1 << 12, 5000, 1}, {1 << 17, 1000, 1},
                                          {1 << 24, 20000, 3}, {1 << 24, 7, 3}, {1 << 16, 20000, 3}, {1 << 16, 300, 4}}) {
        std::atomic<std::size_t> held{0};
        std::size_t peak = 0;
        const auto sorters = Fed({c.Budget, c.Lines, 2, 4096, c.Sorters}, held, words, peak);
        const std::vector<Line> wanted(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(c.Lines));
        const std::string label = "budget " + std::to_string(c.Budget) + ", lines " + std::to_string(c.Lines) +
                                  ", sorters " + std::to_string(c.Sorters);
        EXPECT_EQ(Merged(sorters, c.Lines), wanted) << label;
        if (std::all_of(sorters.begin(), sorters.end(), [](const auto &sorter) { return sorter->Whole(); }))
            EXPECT_EQ(BySegments(sorters, c.Lines), wanted) << label;
        else
            EXPECT_LT(c.Budget, 1u << 24) << label; // only a small budget makes runs
        // Past the budget the sorter that holds a fair share makes a run: at most a buffer's growth more.
        EXPECT_LE(peak, 2 * c.Budget + 4096) << label;
    }
}

} // namespace
