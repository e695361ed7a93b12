#include "tests/cli/WholeWord.h"
#include "cli/bycount/CountSorter.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<Line> Sorted(const CountSorterLimits &Limits, const std::vector<Line> &Words)
{
    CountSorter sorter(Limits);
    for (const auto &[word, count] : Words)
        sorter.Add(word, count);
    sorter.Finish();
    std::vector<std::unique_ptr<WordSource>> owned = sorter.Sources();
    std::vector<WordSource *> sources;
    for (const auto &source : owned)
        sources.push_back(source.get());
    CountMerge merged(sources);
    std::vector<Line> lines;
    while (lines.size() < Limits.Lines && merged.Next())
        lines.emplace_back(WholeWord(merged.Word()), merged.Count());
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
    };
    // Held whole; a few runs; runs merged two at a time over many levels; lines that fit in the
    // budget (dropped at once past the last of them) and lines that do not (cut in every run).
    for (const Case c : std::vector<Case>{{1 << 24, 20000}, {1 << 17, 20000}, {1 << 12, 20000}, {1 << 24, 10},
                                          {1 << 12, 1}, {1 << 12, 5000}, {1 << 17, 1000}}) {
        const std::vector<Line> lines = Sorted({c.Budget, c.Lines, 2, 4096}, words);
        const std::vector<Line> wanted(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(c.Lines));
        EXPECT_EQ(lines, wanted) << "budget " << c.Budget << ", lines " << c.Lines;
    }
}

} // namespace
