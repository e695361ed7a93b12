// Taking words out of a trie: whatever was added and removed, the trie is the one its remaining
// words build.
#include "tests/support/TrieShape.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using TWords = std::map<std::string, std::int64_t>;

// The spellings of the nodes a removal reports, in the order reported.
std::vector<std::string> Remove(TTrietree &trie, const std::string &word, TRemoval how, std::int64_t &taken)
{
    std::vector<std::string> removed;
    taken = trie.RemoveWord(word, how, [&](const TNodeVisit &node) {
        EXPECT_EQ(node.Count, 0);
        EXPECT_EQ(node.Children, 0);
        removed.push_back(word.substr(0, node.Depth));
        EXPECT_EQ(node.Letter, node.Depth == 0 ? 0 : word[node.Depth - 1]);
    });
    return removed;
}

TEST(RemoveWordTest, OnlyNodesThatLeadToNoWordGo)
{
    const struct {
        TStrings Added; // lines
        const char *Word;
        TRemoval How;
        std::int64_t Taken;
        std::vector<std::string> Removed; // bottom up
        TStrings List;
    } cases[] = {
        {{"the then the"}, "then", TRemoval::Whole, 1, {"then"}, {"the-2"}},
        {{"the then the"}, "the", TRemoval::Whole, 2, {}, {"then-1"}},
        {{"the then the"}, "the", TRemoval::One, 1, {}, {"the-1", "then-1"}},
        {{"the then"}, "th", TRemoval::Whole, 0, {}, {"the-1", "then-1"}},     // not a word
        {{"the then"}, "thex", TRemoval::Whole, 0, {}, {"the-1", "then-1"}},   // not in the trie
        {{"the then"}, "The", TRemoval::Whole, 0, {}, {"the-1", "then-1"}},    // no word of letters
        {{"cat car"}, "cat", TRemoval::Whole, 1, {"cat"}, {"car-1"}},          // a branch stays
        {{"a abcd"}, "abcd", TRemoval::Whole, 1, {"abcd", "abc", "ab"}, {"a-1"}}, // up to a word
        {{"abcd xy"}, "abcd", TRemoval::Whole, 1, {"abcd", "abc", "ab", "a"}, {"xy-1"}},
        {{"abc"}, "abc", TRemoval::Whole, 1, {"abc", "ab", "a", ""}, {}},      // nothing left, not even the root
        {{"abc "}, "abc", TRemoval::Whole, 1, {"abc", "ab", "a"}, {}},         // the empty word keeps the root
        {{"abc "}, "", TRemoval::Whole, 1, {}, {"abc-1"}},
        {{".", "."}, "", TRemoval::One, 1, {}, {}},
        {{"."}, "", TRemoval::Whole, 1, {""}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Added[0] + " less " + c.Word);
        TTrietree trie;
        trie.LoadFromLines(c.Added);
        std::int64_t taken = -1;
        EXPECT_EQ(Remove(trie, c.Word, c.How, taken), c.Removed);
        EXPECT_EQ(taken, c.Taken);
        TStrings list;
        trie.ListWords(list);
        EXPECT_EQ(list, c.List);
    }
}

// Random additions and removals of words over few letters, so that words share prefixes, extend each
// other and come back after they went.
TEST(RemoveWordTest, AnySequenceLeavesTheTrieOfTheRemainingWords)
{
    std::mt19937_64 random(19);
    for (int round = 0; round < 40; ++round) {
        TTrietree trie;
        TWords words;
        const std::size_t letters = 1 + random() % 4;
        for (int step = 0; step < 300; ++step) {
            std::string word;
            for (std::size_t n = random() % 7; n > 0; --n)
                word.push_back(static_cast<char>('a' + random() % letters));
            if (random() % 5 < 2) {
                trie.AddWord(word);
                ++words[word];
                continue;
            }
            const TRemoval how = random() % 2 ? TRemoval::Whole : TRemoval::One;
            std::set<std::string> before;
            trie.Walk(TVisitWith{[&, spelling = std::string()](const TNodeVisit &node) mutable {
                                     spelling.resize(node.Depth == 0 ? 0 : node.Depth - 1);
                                     if (node.Depth != 0)
                                         spelling.push_back(node.Letter);
                                     before.insert(spelling);
                                     // Nodes made again in freed slots may lie before their parents.
                                     EXPECT_EQ(trie.Follow(spelling)->Node, node.Id) << spelling;
                                 },
                                 [] {}});
            std::int64_t taken = 0;
            const std::vector<std::string> removed = Remove(trie, word, how, taken);
            const auto counted = words.find(word);
            const std::int64_t had = counted == words.end() ? 0 : counted->second;
            ASSERT_EQ(taken, how == TRemoval::Whole ? had : std::min<std::int64_t>(had, 1)) << word;
            if (had != 0 && (words[word] -= taken) == 0)
                words.erase(word);
            const TShape expected = RebuiltShape(words);
            ASSERT_EQ(ShapeOf(trie), expected) << "after taking " << word;
            // What was reported is exactly what went, deepest first.
            for (std::size_t i = 0; i < removed.size(); ++i) {
                EXPECT_TRUE(before.contains(removed[i])) << removed[i];
                EXPECT_FALSE(trie.Follow(removed[i]) && trie.Follow(removed[i])->Matched == removed[i].size())
                    << removed[i];
                if (i != 0) {
                    EXPECT_EQ(removed[i].size() + 1, removed[i - 1].size());
                }
            }
            EXPECT_EQ(before.size() - removed.size(), trie.NodeCount());
        }
    }
}

// The slots of removed nodes are made again first: adding back what was removed takes no storage.
TEST(RemoveWordTest, RemovedNodesMakeRoomForNewOnes)
{
    TTrietree trie;
    trie.AddLine("keep abcdefgh");
    const std::size_t bytes = trie.StorageBytes();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(trie.RemoveWord("abcdefgh"), 1);
        EXPECT_EQ(trie.NodeCount(), 5u);
        trie.AddLine("hgfedcba");
        EXPECT_EQ(trie.StorageBytes(), bytes);
        EXPECT_EQ(trie.RemoveWord("hgfedcba"), 1);
        trie.AddLine("abcdefgh");
    }
    TStrings list;
    trie.ListWords(list);
    EXPECT_EQ(list, (TStrings{"abcdefgh-1", "keep-1"}));
    EXPECT_EQ(trie.StorageBytes(), bytes);
}

// A path grown without counting, as a replay makes a word's nodes, and taken back a few nodes at a time.
TEST(RemoveWordTest, PruningAPathTakesOnlyNodesThatLeadNowhere)
{
    const struct {
        TStrings Added; // lines
        const char *Extended; // "": nothing grown
        const char *Pruned;
        std::size_t Most;
        std::vector<std::string> Removed; // bottom up
        std::size_t Nodes;                // after
    } cases[] = {
        {{"the"}, "thenx", "thenx", 1, {"thenx"}, 5},
        {{"the"}, "thenx", "thenx", 9, {"thenx", "then"}, 4},  // down to a word
        {{"cat car"}, "cab", "cab", 9, {"cab"}, 5},            // a branch stays
        {{}, "ab", "ab", 1, {"ab"}, 2},
        {{}, "ab", "ab", 3, {"ab", "a", ""}, 0},               // the root goes last, with nothing left
        {{"abc "}, "x", "x", 2, {"x"}, 4},                     // the empty word keeps the root
        {{"the"}, "", "thx", 5, {}, 4},                        // not all in the trie
        {{"the"}, "", "the", 5, {}, 4},                        // a word's own node stays
        {{"the"}, "thenx", "then", 5, {}, 6},                  // a node with a child stays
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Extended) + " less " + c.Pruned + " at most " + std::to_string(c.Most));
        TTrietree trie;
        trie.LoadFromLines(c.Added);
        if (*c.Extended != 0) {
            const TNodeId made = trie.ExtendPath(c.Extended);
            EXPECT_EQ(trie.CountOf(made), 0);
            EXPECT_EQ(trie.Follow(c.Extended)->Node, made);
        }
        std::vector<std::string> removed;
        const std::size_t taken = trie.PrunePath(c.Pruned, c.Most, [&](const TNodeVisit &node) {
            EXPECT_EQ(node.Children, 0);
            removed.push_back(std::string(c.Pruned).substr(0, node.Depth));
        });
        EXPECT_EQ(removed, c.Removed);
        EXPECT_EQ(taken, c.Removed.size());
        EXPECT_EQ(trie.NodeCount(), c.Nodes);
    }
}

// Growing a path node by node and pruning it back, as stepping forward and back does, leaves the trie
// exactly as it was, whatever it held; counting the path's end makes it the trie with that word more.
TEST(RemoveWordTest, GrowingAndPruningAPathUndoEachOther)
{
    std::mt19937_64 random(23);
    for (int round = 0; round < 200; ++round) {
        TTrietree trie;
        TWords words;
        const std::size_t letters = 1 + random() % 3;
        const auto randomWord = [&] {
            std::string word;
            for (std::size_t n = random() % 6; n > 0; --n)
                word.push_back(static_cast<char>('a' + random() % letters));
            return word;
        };
        for (std::size_t n = random() % 8; n > 0; --n) {
            const std::string word = randomWord();
            trie.AddWord(word);
            ++words[word];
        }
        const TShape before = ShapeOf(trie);
        const std::string word = randomWord();
        std::vector<std::size_t> made; // nodes made by each letter's step, the root's with the first
        for (std::size_t length = 0; length <= word.size(); ++length) {
            const std::size_t nodes = trie.NodeCount();
            trie.ExtendPath(std::string_view(word).substr(0, length));
            made.push_back(trie.NodeCount() - nodes);
        }
        const TNodeId end = trie.Follow(word)->Node;
        const std::size_t grown = std::accumulate(made.begin(), made.end(), std::size_t{0});
        EXPECT_EQ(trie.PrunableWith(word, trie.CountOf(end)), grown) << word;
        trie.SetCount(end, trie.CountOf(end) + 1);
        EXPECT_EQ(trie.PrunableWith(word, trie.CountOf(end) - 1), grown) << word;
        EXPECT_EQ(trie.PrunableWith(word, trie.CountOf(end)), 0u) << word;
        ++words[word];
        ASSERT_EQ(ShapeOf(trie), RebuiltShape(words)) << word;
        trie.SetCount(end, trie.CountOf(end) - 1);
        for (std::size_t length = word.size() + 1; length-- > 0;)
            ASSERT_EQ(trie.PrunePath(std::string_view(word).substr(0, length), made[length]), made[length]);
        ASSERT_EQ(ShapeOf(trie), before) << word;
    }
}

} // namespace
