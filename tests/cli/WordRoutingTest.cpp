#include "cli/counting/WordRouting.h"

#include "cli/common/Partitions.h"
#include "tests/cli/WordsOfText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Counts = std::map<std::string, std::int64_t>;

// Counts in the form of WordsOf: the words in byte order, then the empty word.
std::vector<std::string> Lines(const Counts &Counted)
{
    std::vector<std::string> lines;
    for (const auto &[word, count] : Counted)
        if (!word.empty() && count != 0)
            lines.push_back(word + "-" + std::to_string(count));
    if (const auto empty = Counted.find(""); empty != Counted.end() && empty->second != 0)
        lines.push_back("(empty)-" + std::to_string(empty->second));
    return lines;
}

std::unique_ptr<const CommonWords> Common(const std::vector<std::string> &Words, std::size_t Slots)
{
    std::vector<CommonWords::Sampled> sampled;
    std::int64_t count = static_cast<std::int64_t>(Words.size());
    for (const std::string &word : Words) {
        CommonWords::Sampled s{{0, 0}, count--}; // the first the most frequent
        std::memcpy(s.Key, word.data(), word.size());
        sampled.push_back(s);
    }
    return std::make_unique<const CommonWords>(std::move(sampled), Slots);
}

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

// Pieces routed before the common words are known, with the first ones found and with the last:
// each worker's text holds only its own words, and the texts with the counts of the common words
// added up by their owners count as the pieces do.
TEST(WordRoutingTest, TheTextsAndTheCountsOfTheCommonWordsCountAsThePieces)
{
    std::mt19937 random(11);
    // Words short and past the 16 letters copied at once, one of exactly 16, empty lines and lines
    // ending in a separator; some pieces end in a word, as the last piece of a file may.
    const std::vector<std::string> tokens = {"a", "b", "ab", "ba", "zz", "the", "abcdefghijklmnopqrstu",
                                             "bbbbbbbbbbbbbbbb", " ", ".", "\n", "\r\n", "\r", std::string(1, '\0')};
    const std::vector<PartRange> ranges = SplitParts("ab ba b zz a the", 3);
    const WordOwners owners(ranges);
    CommonCounts common(3);
    std::vector<WordRouting> routings;
    routings.reserve(3);
    for (unsigned worker = 0; worker < 3; ++worker)
        routings.emplace_back(owners, 3, common, worker);
    Counts routed;
    std::vector<std::string> pieces;
    for (int round = 0; round < 600; ++round) {
        if (round == 200)
            common.Publish(Common({"a", "the", "bbbbbbbbbbbbbbbb"}, 8));
        if (round == 400)
            common.Publish(Common({"ab", "zz", "the", "ba"}, 16));
        std::string piece;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            piece += tokens[random() % tokens.size()];
        if (random() % 2)
            piece += "\n";
        // A common word past what one worker's count of it holds.
        if (round % 100 == 99)
            for (int i = 0; i < 700; ++i)
                piece += "the ";
        pieces.push_back(piece);
        WordRouting &routing = routings[random() % 3];
        routing.Route(piece);
        std::size_t bytes = 0;
        for (unsigned worker = 0; worker < 3; ++worker) {
            const std::string &text = routing.Routed()[worker];
            bytes += text.size();
            RoutedWords::ForEach(text, [&](const unsigned char *word, std::size_t length, std::int64_t count,
                                           const unsigned char *) {
                const std::string letters(reinterpret_cast<const char *>(word), length);
                routed[letters] += count;
                const std::size_t part = Partition::Of(letters);
                EXPECT_TRUE(part >= ranges[worker].Begin && part < ranges[worker].End) << letters << " at " << worker;
            });
        }
        EXPECT_EQ(routing.RoutedBytes(), bytes);
    }
    for (unsigned owner = 0; owner < 3; ++owner)
        common.Sum(owners, owner, [&](const unsigned char *letters, std::size_t length, std::int64_t count) {
            const std::string word(reinterpret_cast<const char *>(letters), length);
            EXPECT_EQ(owners.Of(letters, length), owner) << word;
            routed[word] += count;
        });
    EXPECT_EQ(Lines(routed), WordsOf(pieces, true));
}

// A table of one set holds the four most frequent words of the sample, whatever their order.
TEST(CommonWordsTest, TheMostFrequentWordsTakeTheRoom)
{
    std::vector<CommonWords::Sampled> sampled;
    const std::vector<std::pair<std::string, std::int64_t>> words = {
        {"rare", 2}, {"often", 90}, {"sixteenlettersxx", 50}, {"once", 1}, {"b", 7}, {"seldom", 3}, {"and", 40}};
    for (const auto &[word, count] : words) {
        CommonWords::Sampled s{{0, 0}, count};
        std::memcpy(s.Key, word.data(), word.size());
        sampled.push_back(s);
    }
    const CommonWords common(sampled, 4);
    const auto find = [&common](const std::string &word) {
        const std::string readable = word + std::string(16, 'x');
        return common.Find(BurstTrie::KeyOf(reinterpret_cast<const unsigned char *>(readable.data()), word.size(),
                                            reinterpret_cast<const unsigned char *>(readable.data() + readable.size())));
    };
    for (const std::string word : {"often", "sixteenlettersxx", "and", "b"}) {
        const std::ptrdiff_t slot = find(word);
        ASSERT_GE(slot, 0) << word;
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(common.LettersOf(static_cast<std::size_t>(slot))),
                              common.LengthOf(static_cast<std::size_t>(slot))),
                  word);
    }
    EXPECT_LT(find("rare"), 0);
    EXPECT_LT(find("once"), 0);
    EXPECT_LT(find("seldom"), 0);
    EXPECT_LT(find("ofte"), 0); // a prefix is another word
}

// Prose finds its common words twice, from a small start and a larger one; words that never come
// again find none.
TEST(CommonWordsTest, ASampleFindsTheWordsThatComeAgainOnly)
{
    const std::string line = "the cat saw the dog and the dog saw a cat\n";
    std::string prose;
    while (prose.size() < 64 * 1024)
        prose += line;
    CommonWordsSample sample;
    std::vector<std::unique_ptr<const CommonWords>> found;
    for (int piece = 0; piece < 64; ++piece)
        if (auto common = sample.Count(prose))
            found.push_back(std::move(common));
    EXPECT_TRUE(sample.Done());
    ASSERT_EQ(found.size(), 2u);
    const std::string readable = "dog" + std::string(16, ' ');
    for (const auto &common : found)
        EXPECT_GE(common->Find(BurstTrie::KeyOf(reinterpret_cast<const unsigned char *>(readable.data()), 3,
                                                reinterpret_cast<const unsigned char *>(readable.data() + readable.size()))),
                  0);

    std::mt19937 random(3);
    CommonWordsSample distinct;
    for (int piece = 0; piece < 64; ++piece) {
        std::string words;
        while (words.size() < 64 * 1024) {
            for (int letter = 0; letter < 9; ++letter)
                words += static_cast<char>('a' + random() % 26);
            words += ' ';
        }
        EXPECT_FALSE(distinct.Count(words));
    }
}

} // namespace
