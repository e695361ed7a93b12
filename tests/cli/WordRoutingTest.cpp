/*
 * Checks how the words of a piece are shared out among workers by the part each word belongs to.
 * WordOwners maps a word to a worker; WordRouting first measures a piece, then writes one text for
 * each worker. Counting those texts together must give what counting the piece gives, and each
 * text may hold only words from its worker's range.
 */
#include "cli/counting/WordRouting.h"

#include "cli/print/Partitions.h"
#include "tests/cli/WordsOfText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(WordOwnersTest, EachWordGoesToTheWorkerOfItsPart)
{
    // Worker 0: the empty word up to "b" alone; worker 1: "ba" to "z" alone; worker 2: "za" on.
    const std::size_t ba = Partition::Of("ba");
    const std::size_t za = Partition::Of("za");
    // Each range ends where the next begins and End is not included, so together they cover all
    // parts once.
    const WordOwners owners({{0, ba}, {ba, za}, {za, Partition::Count}});
    const auto of = [&owners](const std::string &word) {
        return owners.Of(reinterpret_cast<const unsigned char *>(word.data()), word.size());
    };
    // The empty word has no letters to look at and is asked for by a method of its own.
    EXPECT_EQ(owners.OfEmpty(), 0u);
    EXPECT_EQ(of("a"), 0u);
    EXPECT_EQ(of("azure"), 0u);
    EXPECT_EQ(of("b"), 0u);
    EXPECT_EQ(of("ba"), 1u);
    EXPECT_EQ(of("bzz"), 1u);
    EXPECT_EQ(of("z"), 1u);
    EXPECT_EQ(of("za"), 2u);
    EXPECT_EQ(of("zzz"), 2u);
}

TEST(WordRoutingTest, TheWorkersTextsCountAsThePieceAndHoldOnlyTheirOwnWords)
{
    // The fixed seed gives the same pieces on every run, so a failure can be repeated.
    std::mt19937 random(11);
    // Words short and past the 16 letters copied at once, empty lines and lines ending in a
    // separator; some pieces end in a word, as the last piece of a file may.
    const std::vector<std::string> tokens = {"a", "b", "ab", "ba", "zz", "abcdefghijklmnopqrstu", "bbbbbbbbbbbbbbbb",
                                             " ", ".", "\n", "\r\n", "\r", std::string(1, '\0')};
    const std::vector<PartRange> ranges = SplitParts("ab ba b zz a", 3);
    const WordOwners owners(ranges);
    // One object serves all 200 rounds, so text left over from an earlier piece would show up as
    // extra words.
    WordRouting routing(owners, 3);
    for (int round = 0; round < 200; ++round) {
        std::string piece;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            piece += tokens[random() % tokens.size()];
        if (random() % 2)
            piece += "\n";
        routing.Measure(piece);
        routing.Route(piece);
        const std::vector<std::string> &texts = routing.Routed();
        ASSERT_EQ(texts.size(), 3u);
        // The workers' texts are separate streams, so each has its last line ended on its own; the
        // piece is a single text.
        EXPECT_EQ(WordsOf(texts, true), WordsOf({piece}, false)) << testing::PrintToString(piece);
        for (unsigned worker = 0; worker < 3; ++worker)
            for (const std::string &line : WordsOf({texts[worker]}, false)) {
                // A listed line is the word, "-" and its count, so the word ends at the last "-";
                // the empty word is listed as "(empty)" and is turned back into an empty string.
                const std::string word = line.starts_with("(empty)") ? "" : line.substr(0, line.rfind('-'));
                const std::size_t part = Partition::Of(word);
                EXPECT_TRUE(part >= ranges[worker].Begin && part < ranges[worker].End) << word << " at " << worker;
            }
    }
}

TEST(WordRoutingTest, TheBytesMeasuredAreTheBytesRouted)
{
    const WordOwners owners(SplitParts("", 2));
    WordRouting routing(owners, 2);
    const std::string piece = "one two.\nthree  four\r\nfive";
    const std::size_t measured = routing.Measure(piece);
    routing.Route(piece);
    std::size_t routed = 0;
    for (const std::string &text : routing.Routed())
        routed += text.size();
    EXPECT_EQ(measured, routed);
    // The first line ends in a separator and so counts one empty word, written here as a line with
    // a single space. The two spaces between three and four add nothing. That makes 4 + 4 + 2 + 6
    // + 5 + 5 = 26 bytes.
    EXPECT_EQ(measured, std::string("one\ntwo\n \nthree\nfour\nfive\n").size());
}

} // namespace
