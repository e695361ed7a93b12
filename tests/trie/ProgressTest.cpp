/*
 * Checks how loading, listing and outlining a trie report progress and obey a request to stop.
 * ManyWords supplies enough input for hundreds of reports, and a Recorder serves as the callback,
 * keeping each fraction and answering false at a chosen report. Runs watched to the end must
 * return true, finish at exactly 1.0 and give the same result as an unwatched run. Stopped runs
 * must return false and make no further report; a trie or list is then left empty, an outline
 * incomplete.
 */
#include "tests/support/MemoryOutline.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines of many distinct words, so that both operations report many times.
TStrings ManyWords()
{
    TStrings lines;
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        for (int w = 0; w < 8; ++w) {
            // Writes the number i * 8 + w + 1 in base 26, lowest digit first: 1 gives "b", 26
            // gives "ab", 27 gives "bb". The numbers don't repeat and the highest digit is never
            // zero, so no two words are alike.
            for (int n = i * 8 + w + 1; n > 0; n /= 26)
                line += static_cast<char>('a' + n % 26);
            line += w % 3 == 0 ? ", " : " ";
        }
        lines.push_back(line);
    }
    lines.push_back("");
    return lines;
}

// Records every fraction reported and asks to stop at the report StopAt (none: never).
struct Recorder {
    std::vector<double> Fractions;
    // Counted from 1, as the report is stored before the comparison.
    std::size_t StopAt = SIZE_MAX;

    TProgress Progress()
    {
        // The callback holds a pointer to this Recorder, which must stay in place until the
        // operation ends. Reports after StopAt get true again, so an operation that ignored the
        // stop would run on and show up as too many fractions.
        return [this](double done) {
            Fractions.push_back(done);
            return Fractions.size() != StopAt;
        };
    }
    void ExpectMonotonicToOne() const
    {
        // Leaves this function before back() is called on an empty vector.
        ASSERT_FALSE(Fractions.empty());
        for (std::size_t i = 0; i < Fractions.size(); ++i) {
            EXPECT_GE(Fractions[i], 0.0);
            EXPECT_LE(Fractions[i], 1.0);
            if (i > 0) {
                EXPECT_GE(Fractions[i], Fractions[i - 1]) << "report " << i;
            }
        }
        EXPECT_EQ(Fractions.back(), 1.0);
    }
};

// Stopped at its first report and at a later one, the list hears no more and leaves no line.
void ExpectAStoppedListLeavesNoLines(const TTrietree &trie)
{
    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{300}}) {
        // The old line must go too, even when the stop comes at the first report.
        TStrings lines{"old-1"};
        Recorder recorder;
        recorder.StopAt = stopAt;
        EXPECT_FALSE(trie.ListWords(lines, recorder.Progress()));
        EXPECT_EQ(recorder.Fractions.size(), stopAt);
        EXPECT_TRUE(lines.empty()) << "stopped at report " << stopAt;
    }
}

std::string OutlineOf(const TTrietree &trie)
{
    TMemoryOutline outline;
    trie.ShowInTreeView(outline);
    return outline.TextWithCounts();
}

TEST(ProgressTest, ALoadWatchedToTheEndBuildsTheSameTrieAndReportsUpToOne)
{
    const TStrings lines = ManyWords();
    TTrietree plain;
    plain.LoadFromLines(lines);
    TTrietree watched;
    Recorder recorder;
    EXPECT_TRUE(watched.LoadFromLines(lines, recorder.Progress()));
    recorder.ExpectMonotonicToOne();
    EXPECT_GT(recorder.Fractions.size(), 100u); // often enough for a progress bar to move
    EXPECT_EQ(OutlineOf(watched), OutlineOf(plain));
}

TEST(ProgressTest, AStoppedLoadLeavesTheTrieEmptyAndReportsNoMore)
{
    const TStrings lines = ManyWords();
    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{2}, std::size_t{500}}) {
        TTrietree trie;
        // Words from before the load, so that a stopped load is seen to drop these as well as its
        // own.
        trie.AddLine("old words");
        Recorder recorder;
        recorder.StopAt = stopAt;
        EXPECT_FALSE(trie.LoadFromLines(lines, recorder.Progress()));
        EXPECT_EQ(recorder.Fractions.size(), stopAt);
        EXPECT_EQ(trie.Top(), nullptr) << "stopped at report " << stopAt;
        EXPECT_EQ(trie.NodeCount(), 0u);
        // The trie is fit for use afterwards.
        EXPECT_TRUE(trie.LoadFromLines({"a b a"}));
        EXPECT_EQ(OutlineOf(trie), "a 2\n  . 2\nb 1\n  . 1\n");
    }
}

TEST(ProgressTest, AStopAtTheLastReportStillStopsTheLoad)
{
    // Asked to stop when all the work is done: the caller's word counts, not the work's.
    TTrietree trie;
    bool stopped = false;
    // Assigns the result of the comparison and returns its opposite: true for every fraction below
    // 1.0, false at 1.0 itself.
    EXPECT_FALSE(trie.LoadFromLines({"cat"}, [&](double done) { return !(stopped = done == 1.0); }));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(trie.Top(), nullptr);
}

TEST(ProgressTest, AnOutlineWatchedToTheEndIsTheSameAndReportsUpToOne)
{
    TTrietree trie;
    trie.LoadFromLines(ManyWords());
    TMemoryOutline watched;
    Recorder recorder;
    EXPECT_TRUE(trie.ShowInTreeView(watched, recorder.Progress()));
    recorder.ExpectMonotonicToOne();
    EXPECT_GT(recorder.Fractions.size(), 100u);
    EXPECT_TRUE(watched.AllExpanded());
    EXPECT_EQ(watched.TextWithCounts(), OutlineOf(trie));
}

TEST(ProgressTest, AStoppedOutlineAddsNothingAfterTheStopAndIsNotExpanded)
{
    TTrietree trie;
    trie.LoadFromLines(ManyWords());
    TMemoryOutline full;
    trie.ShowInTreeView(full);
    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{300}}) {
        TMemoryOutline outline;
        Recorder recorder;
        recorder.StopAt = stopAt;
        EXPECT_FALSE(trie.ShowInTreeView(outline, recorder.Progress()));
        EXPECT_EQ(recorder.Fractions.size(), stopAt);
        // Fewer items than the full outline show that the stop came before the work was done.
        EXPECT_LT(outline.ItemCount(), full.ItemCount());
        EXPECT_FALSE(outline.AllExpanded());
    }
}

TEST(ProgressTest, AListWatchedToTheEndIsTheSameAndReportsUpToOne)
{
    TTrietree trie;
    trie.LoadFromLines(ManyWords());
    TStrings plain, watched;
    trie.ListWords(plain);
    Recorder recorder;
    EXPECT_TRUE(trie.ListWords(watched, recorder.Progress()));
    recorder.ExpectMonotonicToOne();
    EXPECT_GT(recorder.Fractions.size(), 100u);
    EXPECT_EQ(watched, plain);
}

// A trie large enough for its first letters to be walked on several threads lists what the one
// walk does, and stops as a list walked on one thread does.
TEST(ProgressTest, AListWalkedOnSeveralThreadsIsTheOneWalksList)
{
    std::mt19937 random(28);
    TTrietree trie;
    for (int w = 0; w < 40000; ++w) {
        std::string word(1 + random() % 9, 'a');
        for (char &c : word)
            c = static_cast<char>('a' + random() % 26);
        // Every fifth word is added twice, so counts above 1 are compared too.
        trie.AddLine(word + (w % 5 == 0 ? " " + word : ""));
    }
    // Fails if the trie is too small, as the comparison below would then pass without testing the
    // walk on several threads.
    ASSERT_GT(trie.NodeCount(), std::size_t{1} << 16);
    TStrings walked;
    std::string buffer;
    trie.ForEachWord(buffer, [&walked](const std::string &word, std::int64_t count) {
        // ListWords leaves out the empty word, so the expected list does too.
        if (!word.empty())
            walked.push_back(word + '-' + std::to_string(count));
    });
    TStrings listed;
    Recorder recorder;
    EXPECT_TRUE(trie.ListWords(listed, recorder.Progress()));
    recorder.ExpectMonotonicToOne();
    // Compares the lines in order, so subtrees joined in the wrong order fail as well.
    EXPECT_EQ(listed, walked);
    ExpectAStoppedListLeavesNoLines(trie);
}

TEST(ProgressTest, AStoppedListWalksNoFurtherAndLeavesNoLines)
{
    TTrietree trie;
    trie.LoadFromLines(ManyWords());
    ExpectAStoppedListLeavesNoLines(trie);
}

TEST(ProgressTest, AnEmptyTrieOrInputReportsDoneAtOnce)
{
    TTrietree trie;
    Recorder load;
    EXPECT_TRUE(trie.LoadFromLines({}, load.Progress()));
    // Fails without a report, so even an operation with nothing to do must report 1.0.
    load.ExpectMonotonicToOne();
    TMemoryOutline outline;
    Recorder show;
    EXPECT_TRUE(trie.ShowInTreeView(outline, show.Progress()));
    show.ExpectMonotonicToOne();
    EXPECT_EQ(outline.ItemCount(), 0u);
    TStrings lines{"old-1"};
    Recorder list;
    EXPECT_TRUE(trie.ListWords(lines, list.Progress()));
    list.ExpectMonotonicToOne();
    EXPECT_TRUE(lines.empty());
}

} // namespace
