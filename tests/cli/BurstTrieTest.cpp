#include "cli/common/Partitions.h"
#include "cli/counting/BlockArena.h"
#include "cli/counting/BurstTrie.h"
#include "cli/counting/BurstWalk.h"
#include "cli/counting/FrequentWords.h"
#include "cli/counting/WordOwners.h"
#include "cli/counting/WordScan.h"

#include "trie/ULineFeed.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Model = std::map<std::string, std::int64_t>;

void Add(BurstTrie &trie, const std::string &word)
{
    const auto *letters = reinterpret_cast<const unsigned char *>(word.data());
    trie.Add(letters, word.size(), letters + word.size());
}

// Every part walked in order: the whole list, and each word in its own part.
Model Walked(const BurstTrie &trie)
{
    Model words;
    std::string previous;
    bool first = true;
    for (std::size_t part = 0; part < Partition::Count; ++part)
        for (BurstWalk walk(trie, part); walk.Next();) {
            EXPECT_EQ(Partition::Of(walk.Word().Held), part) << walk.Word().Held;
            EXPECT_TRUE(first || previous < walk.Word().Held) << previous << " then " << walk.Word().Held;
            first = false;
            previous = walk.Word().Held;
            words[std::string(walk.Word().Held)] += walk.Count();
        }
    return words;
}

// Words that share long prefixes, so that containers burst again and again below one another, with
// endings on both sides of the 16 letters a slot holds.
std::vector<std::string> CrowdedWords(std::mt19937 &random, std::size_t count)
{
    const std::vector<std::string> stems = {"", "a", "ab", "abc", "interchangeabilit", "zzzzzzzzzzzzzzzz", "q"};
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) {
        std::string word = stems[random() % stems.size()];
        const std::size_t more = random() % 3 == 0 ? random() % 40 : random() % 6;
        for (std::size_t j = 0; j < more; ++j)
            word.push_back(static_cast<char>('a' + random() % (j % 4 == 0 ? 26 : 3)));
        words.push_back(word);
    }
    return words;
}

TEST(BurstTrieTest, WalksEveryWordOnceInByteOrderWithItsCount)
{
    for (const std::size_t count : {1, 100, 20000, 200000}) {
        std::mt19937 random(static_cast<unsigned>(count));
        BurstTrie trie;
        Model model;
        for (const std::string &word : CrowdedWords(random, count)) {
            if (word.empty())
                trie.AddEmpty(1);
            else
                Add(trie, word);
            ++model[word];
        }
        EXPECT_EQ(Walked(trie), model) << count << " words";
    }
}

TEST(BurstTrieTest, EndingsAroundTheLettersASlotHolds)
{
    BurstTrie trie;
    Model model;
    // Lengths where the head is full, one letter short of it, or goes on in the tail; words that
    // are prefixes of one another.
    for (const std::size_t length : {1, 2, 7, 8, 9, 15, 16, 17, 18, 33, 100})
        for (const char last : {'a', 'm', 'z'}) {
            const std::string word = std::string(length - 1, 'k') + last;
            for (int i = 0; i < 3; ++i)
                Add(trie, word);
            model[word] += 3;
        }
    EXPECT_EQ(Walked(trie), model);
    trie.Clear();
    EXPECT_TRUE(Walked(trie).empty());
}

TEST(BurstTrieTest, FrequentWordsReachTheTrieWhenFlushed)
{
    BurstTrie trie;
    Model model;
    const auto toTrie = [&trie](const unsigned char *letters, std::size_t length, std::int64_t count) {
        trie.Add(letters, length, letters + FrequentWords::Letters) += count - 1;
    };
    {
        FrequentWords frequent(1024);
        std::mt19937 random(7);
        for (const std::string &word : CrowdedWords(random, 300000)) {
            if (word.empty() || word.size() > FrequentWords::Letters)
                continue;
            // Read from a longer buffer, as words are read from a piece: the key must stop at the word.
            const std::string buffer = word + "xxxxxxxxxxxxxxxx";
            frequent.Add(BurstTrie::KeyOf(reinterpret_cast<const unsigned char *>(buffer.data()), word.size(),
                                          reinterpret_cast<const unsigned char *>(buffer.data() + buffer.size())),
                         1, toTrie);
            ++model[word];
        }
        frequent.Flush(toTrie);
    }
    EXPECT_EQ(Walked(trie), model);
}

// Blocks of every size taken and given back at random, over many regions: no two blocks overlap,
// and once all are back their memory serves the largest blocks, at least as many as were in use at
// the busiest moment, before the arena takes more.
TEST(BlockArenaTest, BlocksStayApartAndMergeWhenGivenBack)
{
    struct Taken {
        std::byte *At;
        std::size_t Bytes;
        unsigned char Mark;
    };
    BlockArena arena;
    std::mt19937 random(5);
    std::vector<Taken> taken;
    std::size_t inUse = 0;
    std::size_t busiest = 0;
    const auto intact = [](const Taken &t) {
        return std::all_of(t.At, t.At + t.Bytes, [&t](std::byte b) { return b == std::byte{t.Mark}; });
    };
    for (int step = 0; step < 6000; ++step) {
        if (!taken.empty() && random() % 3 == 0) {
            const std::size_t i = random() % taken.size();
            ASSERT_TRUE(intact(taken[i])) << "block " << i << " at step " << step;
            arena.Free(taken[i].At, taken[i].Bytes);
            inUse -= taken[i].Bytes;
            taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const std::size_t bytes = BlockArena::MinBlock << (random() % 10);
        const auto mark = static_cast<unsigned char>(random());
        std::byte *block = arena.Allocate(bytes);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % bytes, 0u);
        std::memset(block, mark, bytes);
        taken.push_back({block, bytes, mark});
        inUse += bytes;
        busiest = std::max(busiest, inUse);
    }
    ASSERT_GT(busiest, std::size_t{16} << 20);
    for (const Taken &t : taken) {
        ASSERT_TRUE(intact(t));
        arena.Free(t.At, t.Bytes);
    }
    const std::size_t held = arena.HeldBytes();
    std::size_t reused = 0;
    while (arena.Allocate(BlockArena::MaxBlock) && arena.HeldBytes() == held)
        ++reused;
    EXPECT_GE(reused * BlockArena::MaxBlock, busiest);
    arena.Clear();
    EXPECT_EQ(arena.HeldBytes(), 0u);
}

// What the window's own line feed counts for a piece, its last line ended.
Model FedWords(const std::string &piece)
{
    TTrietree trie;
    {
        TLineFeed feed(trie);
        feed.FeedText(piece);
        feed.EndLine();
    }
    Model words;
    std::string buffer;
    trie.ForEachWord(buffer, [&words](const std::string &word, std::int64_t count) { words[word] = count; });
    return words;
}

TEST(WordScanTest, CountsAsTheLineFeedDoes)
{
    std::vector<std::string> pieces = {"", "a", " ", "\n", "ab \n", "ab\r\n", "ab.\r\n\r\n", " \r \n", "x\r", "\r\n.",
                                       std::string("ab\0cd", 5)};
    // Random pieces of every length around the 64 bytes a block holds.
    std::mt19937 random(11);
    const std::string alphabet = "abz .,\r\n\x80";
    for (int i = 0; i < 3000; ++i) {
        std::string piece(random() % 200, ' ');
        for (char &c : piece)
            c = alphabet[random() % alphabet.size()];
        pieces.push_back(piece);
    }
    for (const std::string &piece : pieces) {
        Model scanned;
        const std::int64_t empty = ScanWords(piece, [&scanned](const unsigned char *word, std::size_t length) {
            ++scanned[std::string(reinterpret_cast<const char *>(word), length)];
        });
        if (empty != 0)
            scanned[""] = empty;
        const Model fed = FedWords(piece);
        EXPECT_EQ(scanned, fed) << testing::PrintToString(piece);
        // A worker that owns a range of first letters gets the words that start with them only.
        for (const FirstLetters wanted : {FirstLetters{'a', 'a'}, FirstLetters{'b', 'z'}, FirstLetters{'z', 'z'}}) {
            Model own;
            ScanWords(
                piece,
                [&own](const unsigned char *word, std::size_t length) {
                    ++own[std::string(reinterpret_cast<const char *>(word), length)];
                },
                wanted);
            Model expected;
            for (const auto &[word, count] : fed)
                if (!word.empty() && word[0] >= static_cast<char>(wanted.From) && word[0] <= static_cast<char>(wanted.To))
                    expected[word] = count;
            EXPECT_EQ(own, expected) << testing::PrintToString(piece) << " from " << wanted.From;
        }
    }
}

TEST(WordOwnersTest, TheRangesHoldEveryPartOnceInOrder)
{
    const std::string sample = "the theory then a an and zoo zebra quick quiet\n";
    for (const unsigned workers : {1u, 2u, 7u, 15u, 800u}) {
        const std::vector<PartRange> ranges = SplitParts(sample, workers);
        ASSERT_EQ(ranges.size(), workers);
        std::size_t next = 0;
        for (const PartRange &range : ranges) {
            EXPECT_EQ(range.Begin, next);
            EXPECT_LE(range.Begin, range.End);
            next = range.End;
        }
        EXPECT_EQ(next, Partition::Count);
    }
}

} // namespace
