/*
 * Writes words with counts to a run and reads them back, whole, by ranges of parts, and merged
 * from two runs. RunReader and MergedWords are both read as a WordSource, so ReadAll drains
 * either: Next moves on, and Word and Count give the current entry until it returns false.
 */
#include "cli/runs/MergedWords.h"
#include "cli/runs/RunFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Words = std::vector<std::pair<std::string, std::int64_t>>;

SortedRun Write(const Words &words)
{
    RunWriter writer;
    for (const auto &[word, count] : words)
        writer.Add(word, count);
    return writer.Finish();
}

Words ReadAll(WordSource &source)
{
    Words words;
    while (source.Next())
        words.emplace_back(source.Word(), source.Count());
    return words;
}

// In sorted order, with the awkward cases: the empty word, words that begin other words, a count
// past 32 bits and a word of 100000 letters.
const Words Sample = {
    {"", 3},           {"a", 1},         {"ab", 2},       {"abc", std::int64_t{1} << 40},
    {"abd", 5},        {"b", 1},         {std::string(100000, 'b'), 7}, {"zz", 9},
};

TEST(RunFileTest, ReadsBackWhatWasWrittenWholeAndPartByPart)
{
    const SortedRun run = Write(Sample);
    RunReader whole(run, 0, Partition::Count, 4096);
    EXPECT_EQ(ReadAll(whole), Sample);

    Words byParts;
    for (std::size_t part = 0; part < Partition::Count; ++part) {
        RunReader reader(run, part, part + 1, 16);
        for (const auto &entry : ReadAll(reader)) {
            // The message shows ten letters at most because of the long word.
            EXPECT_EQ(Partition::Of(entry.first), part) << entry.first.substr(0, 10);
            byParts.push_back(entry);
        }
    }
    // The parts read one after another give the full sorted list, so part numbers follow the order
    // of the words.
    EXPECT_EQ(byParts, Sample);
}

TEST(RunFileTest, MergedRunsAddUpTheCountsOfTheSameWord)
{
    const SortedRun first = Write({{"a", 1}, {"ab", 2}, {"zz", 3}});
    const SortedRun second = Write({{"", 1}, {"ab", 5}, {"b", 1}, {"zz", 1}});
    RunReader a(first, 0, Partition::Count, 64);
    RunReader b(second, 0, Partition::Count, 64);
    MergedWords merged({&a, &b});
    EXPECT_EQ(ReadAll(merged), (Words{{"", 1}, {"a", 1}, {"ab", 7}, {"b", 1}, {"zz", 4}}));
}

} // namespace
