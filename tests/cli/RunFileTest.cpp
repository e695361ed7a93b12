/*
 * Writes sorted words with their counts into runs, reads them back and merges them. Words pass
 * through a RunWriter into a SortedRun; a RunReader covers the whole run or some of its parts, and
 * MergedWords draws on several readers at once. ReadAll takes a reader or a merge alike, since
 * both serve as a WordSource, so a merge is checked just as a plain read is.
 */
#include "tests/cli/WholeWord.h"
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
        words.emplace_back(WholeWord(source.Word()), source.Count());
    return words;
}

// In byte order, the empty word first and a prefix before the words that go on from it. The count
// 1 << 40 does not fit in 32 bits.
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
    // Parts read in turn must give the words in the order of the whole run, so the parts
    // themselves have to follow byte order.
    for (std::size_t part = 0; part < Partition::Count; ++part) {
        RunReader reader(run, part, part + 1, 16);
        for (const auto &entry : ReadAll(reader)) {
            EXPECT_EQ(Partition::Of(entry.first), part) << entry.first.substr(0, 10);
            byParts.push_back(entry);
        }
    }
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

TEST(RunFileTest, WordsLongerThanAReaderHoldsAreMergedAndWrittenAgainWhole)
{
    // They differ only past the letters a reader holds: compared, summed and copied from the files.
    const std::string stem(HeldLetters + 1000, 'q');
    // Only stem + "a" is in both runs, and its counts give 1 + 3 = 4.
    const SortedRun first = Write({{"q", 1}, {stem + "a", 1}, {stem + "b", 2}});
    const SortedRun second = Write({{stem, 5}, {stem + "a", 3}, {stem + "c", 1}, {"r", 1}});
    RunReader a(first, 0, Partition::Count, 4096);
    RunReader b(second, 0, Partition::Count, 4096);
    MergedWords merged({&a, &b});
    RunWriter writer;
    while (merged.Next()) {
        EXPECT_LE(merged.Word().Held.size(), HeldLetters);
        writer.Add(merged.Word(), merged.Count());
    }
    const SortedRun both = writer.Finish();
    RunReader reader(both, 0, Partition::Count, 64);
    EXPECT_EQ(ReadAll(reader), (Words{{"q", 1}, {stem, 5}, {stem + "a", 4}, {stem + "b", 2}, {stem + "c", 1}, {"r", 1}}));
}

} // namespace
