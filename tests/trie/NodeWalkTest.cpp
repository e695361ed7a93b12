// The trie's walk, prefix lookup, words below a node and statistics, each against a plain model: a
// map of the words added with their counts.
#include "trie/TrieStatistics.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using TWords = std::map<std::string, std::int64_t>;

void AddAll(TTrietree &trie, const TWords &words)
{
    for (const auto &[word, count] : words)
        for (std::int64_t n = 0; n < count; ++n)
            trie.AddWord(word);
}

// The subtree of Prefix seen as a trie of its own: its words' letters past the prefix.
TWords Below(const TWords &words, const std::string &prefix)
{
    TWords below;
    for (const auto &[word, count] : words)
        if (word.starts_with(prefix))
            below[word.substr(prefix.size())] = count;
    return below;
}

// A trie's nodes are the prefixes of its words, the empty one too; in byte order a node comes
// right before its subtree, which is a pre-order walk with children in letter order.
std::set<std::string> NodesOf(const TWords &words)
{
    std::set<std::string> nodes;
    for (const auto &[word, count] : words)
        for (std::size_t length = 0; length <= word.size(); ++length)
            nodes.insert(word.substr(0, length));
    return nodes;
}

std::string EnterText(char letter, std::size_t depth, std::int64_t count, std::size_t children)
{
    return std::string("(") + (letter ? letter : '-') + ' ' + std::to_string(depth) + ' ' + std::to_string(count) +
           ' ' + std::to_string(children);
}

// The walk the model's words give: "(letter depth count children" per node entered, ")" per node left.
std::string ExpectedWalk(const TWords &words)
{
    const std::set<std::string> nodes = NodesOf(words);
    std::string walk;
    std::vector<std::string> path;
    for (const std::string &node : nodes) {
        while (!path.empty() && !node.starts_with(path.back())) {
            walk += ')';
            path.pop_back();
        }
        const auto children = std::count_if(nodes.begin(), nodes.end(), [&](const std::string &other) {
            return other.size() == node.size() + 1 && other.starts_with(node);
        });
        const auto counted = words.find(node);
        walk += EnterText(node.empty() ? 0 : node.back(), node.size(), counted == words.end() ? 0 : counted->second,
                          static_cast<std::size_t>(children));
        path.push_back(node);
    }
    walk += std::string(path.size(), ')');
    return walk;
}

// Records a walk as ExpectedWalk writes it, and the id and spelling of every node entered.
struct TRecorder {
    std::string Walk;
    std::string Spelling;
    std::map<TNodeId, std::string> SpellingOf;
    bool SameIdTwice = false;

    void Enter(const TNodeVisit &node)
    {
        Walk += EnterText(node.Letter, node.Depth, node.Count, node.Children);
        if (node.Depth != 0)
            Spelling.push_back(node.Letter);
        SameIdTwice |= !SpellingOf.emplace(node.Id, Spelling).second;
    }
    void Leave()
    {
        Walk += ')';
        if (!Spelling.empty())
            Spelling.pop_back();
    }
};

// The figures of the words that begin with Prefix, spelled from the root; with no prefix, of the
// whole trie.
TTrieStatistics ExpectedStatistics(const TWords &words, const std::string &prefix = {})
{
    TTrieStatistics figures;
    const TWords below = Below(words, prefix);
    const std::set<std::string> nodes = NodesOf(below);
    figures.Nodes = nodes.size();
    for (const std::string &node : nodes) {
        const auto children = std::count_if(nodes.begin(), nodes.end(), [&](const std::string &other) {
            return other.size() == node.size() + 1 && other.starts_with(node);
        });
        if (node.empty() || below.contains(node) || children != 1)
            ++figures.CompressedNodes;
    }
    for (const auto &[suffix, count] : below) {
        const std::string word = prefix + suffix;
        if (word.empty()) {
            figures.EmptyWord = count;
            continue;
        }
        figures.Occurrences += count;
        ++figures.DistinctWords;
        figures.DistinctLetters += word.size();
        figures.Height = std::max(figures.Height, word.size());
    }
    return figures;
}

void ExpectSameFigures(const TTrieStatistics &got, const TTrieStatistics &expected, const std::string &what)
{
    EXPECT_EQ(got.Occurrences, expected.Occurrences) << what;
    EXPECT_EQ(got.DistinctWords, expected.DistinctWords) << what;
    EXPECT_EQ(got.Nodes, expected.Nodes) << what;
    EXPECT_EQ(got.Height, expected.Height) << what;
    EXPECT_EQ(got.DistinctLetters, expected.DistinctLetters) << what;
    EXPECT_EQ(got.CompressedNodes, expected.CompressedNodes) << what;
    EXPECT_EQ(got.EmptyWord, expected.EmptyWord) << what;
}

TWords WordsFrom(const TTrietree &trie, TNodeId start, const std::string &prefix, std::size_t most = SIZE_MAX)
{
    TWords found;
    std::string previous;
    trie.ForEachWordFrom(start, prefix, [&](const std::string &word, std::int64_t count) {
        EXPECT_TRUE(found.empty() || previous < word) << word << " after " << previous;
        previous = word;
        found[word] = count;
        return found.size() < most;
    });
    return found;
}

// Checks everything the trie of Words tells through its public walks against the model.
void CheckAgainstModel(const TWords &words, const std::vector<std::string> &prefixes)
{
    TTrietree trie;
    AddAll(trie, words);
    SCOPED_TRACE(::testing::PrintToString(words));

    TRecorder whole;
    trie.Walk(whole);
    EXPECT_EQ(whole.Walk, words.empty() ? "" : ExpectedWalk(words));
    EXPECT_FALSE(whole.SameIdTwice);
    EXPECT_EQ(trie.NodeCount(), words.empty() ? 0 : NodesOf(words).size());
    EXPECT_EQ(trie.StorageBytes(), trie.NodeCount() * TTrietree::NodeBytes);
    for (const auto &[id, spelling] : whole.SpellingOf) {
        const auto follow = trie.Follow(spelling);
        ASSERT_TRUE(follow);
        EXPECT_EQ(follow->Matched, spelling.size());
        EXPECT_EQ(follow->Node, id) << spelling;
        EXPECT_EQ(trie.CountOf(id), words.contains(spelling) ? words.at(spelling) : 0) << spelling;
    }
    ExpectSameFigures(Statistics(trie), ExpectedStatistics(words), "whole trie");

    for (const std::string &prefix : prefixes) {
        const auto follow = trie.Follow(prefix);
        if (words.empty()) {
            EXPECT_FALSE(follow);
            continue;
        }
        ASSERT_TRUE(follow);
        // The letters found are the longest prefix of Prefix that is a node.
        std::size_t matched = 0;
        const std::set<std::string> nodes = NodesOf(words);
        while (matched < prefix.size() && nodes.contains(prefix.substr(0, matched + 1)))
            ++matched;
        EXPECT_EQ(follow->Matched, matched) << prefix;
        const std::string reached = prefix.substr(0, matched);
        EXPECT_EQ(whole.SpellingOf.at(follow->Node), reached) << prefix;

        TRecorder subtree;
        trie.WalkFrom(follow->Node, subtree);
        EXPECT_EQ(subtree.Walk, ExpectedWalk(Below(words, reached))) << reached;
        ExpectSameFigures(Statistics(trie, follow->Node), ExpectedStatistics(Below(words, reached)), reached);
        ExpectSameFigures(WithPrefix(Statistics(trie, follow->Node), reached.size()), ExpectedStatistics(words, reached),
                          "spelled " + reached);

        TWords expectedBelow;
        for (const auto &[suffix, count] : Below(words, reached))
            expectedBelow[reached + suffix] = count;
        EXPECT_EQ(WordsFrom(trie, follow->Node, reached), expectedBelow) << reached;
        if (expectedBelow.size() > 1) { // stops when asked, after the words before
            const TWords first = WordsFrom(trie, follow->Node, reached, 1);
            EXPECT_EQ(first, (TWords{*expectedBelow.begin()})) << reached;
        }
    }
}

TEST(NodeWalkTest, SmallTriesAgainstTheModel)
{
    const std::vector<std::string> prefixes = {"", "a", "ab", "abc", "abx", "x", "th", "the", "thex", "dog", "b"};
    const TWords cases[] = {
        {},
        {{"", 1}},
        {{"a", 1}},
        {{"", 3}, {"ab", 1}, {"ac", 2}},
        {{"abc", 1}},
        {{"cat", 1}, {"dog", 1}, {"the", 2}, {"then", 1}},
        {{"a", 1}, {"ab", 2}, {"abc", 1}, {"b", 1}},
        {{"ab", 300}, {"abcdefgh", 1}}, // a count of two 7-bit groups
    };
    for (const TWords &words : cases)
        CheckAgainstModel(words, prefixes);
}

// Figures worked out by hand, so that the model above is checked too.
TEST(NodeWalkTest, StatisticsOfSmallTries)
{
    const struct {
        const char *Line;
        const char *Start;
        bool Spelled; // the start's words spelled from the root, not from the start
        TTrieStatistics Expected;
        std::size_t LetterNodes;
    } cases[] = {
        // The radix trie of cat, dog, the, then: the root, "cat", "dog", "the" and its "n".
        {"the cat the dog then", "", false, {5, 4, 11, 4, 13, 5, 0}, 10},
        {"the cat the dog then", "th", false, {3, 2, 3, 2, 3, 3, 0}, 2},
        {"the cat the dog then", "the", false, {1, 1, 2, 1, 1, 2, 2}, 1},
        // the and then: 7 letters, in t, h, e and n
        {"the cat the dog then", "th", true, {3, 2, 3, 4, 7, 3, 0}, 4},
        {"the cat the dog then", "the", true, {3, 2, 2, 4, 7, 2, 0}, 4},
        {"ab ac ", "", false, {2, 2, 4, 2, 4, 4, 1}, 3},
        {"ab ac ", "", true, {2, 2, 4, 2, 4, 4, 1}, 3},
        {"abc", "", false, {1, 1, 4, 3, 3, 2, 0}, 3},
        {"abc", "a", false, {1, 1, 3, 2, 2, 2, 0}, 2},
        {"abc", "a", true, {1, 1, 3, 3, 3, 2, 0}, 3},
        {"...", "", false, {0, 0, 1, 0, 0, 1, 1}, 0},
    };
    for (const auto &c : cases) {
        TTrietree trie;
        trie.AddLine(c.Line);
        const std::string start = c.Start;
        const auto follow = trie.Follow(start);
        ASSERT_TRUE(follow);
        ASSERT_EQ(follow->Matched, start.size());
        const std::size_t spelled = c.Spelled ? start.size() : 0;
        const TTrieStatistics figures = WithPrefix(Statistics(trie, follow->Node), spelled);
        const std::string what = std::string(c.Line) + " at " + start + (c.Spelled ? ", spelled" : "");
        ExpectSameFigures(figures, c.Expected, what);
        EXPECT_EQ(LetterNodes(figures, spelled), c.LetterNodes) << what;
    }
    ExpectSameFigures(Statistics(TTrietree()), {}, "no trie");
}

// Enough first letters and deep enough subtrees that several are walked at once and those ahead of
// their turn must keep ids, counts and child counts of every size intact.
TEST(NodeWalkTest, RandomTriesAgainstTheModel)
{
    std::mt19937_64 random(17);
    for (int round = 0; round < 60; ++round) {
        const std::size_t firsts = 1 + random() % 26;
        const std::size_t rest = 1 + random() % 4;
        const std::size_t count = random() % (round < 10 ? 8 : 400);
        TWords words;
        for (std::size_t i = 0; i < count; ++i) {
            std::string word;
            const std::size_t length = random() % 9;
            for (std::size_t n = 0; n < length; ++n)
                word.push_back(static_cast<char>('a' + random() % (n == 0 ? firsts : rest)));
            words[word] += random() % 8 == 0 ? 1 + static_cast<std::int64_t>(random() % 200) : 1;
        }
        std::vector<std::string> prefixes = {"", "zz"};
        for (const auto &[word, n] : words) {
            if (random() % 16 != 0)
                continue;
            prefixes.push_back(word.substr(0, random() % (word.size() + 1)));
            prefixes.push_back(word + "q");
        }
        CheckAgainstModel(words, prefixes);
    }
}

TEST(NodeWalkTest, AnEmptyTrieHasNoRootAndWalksNothing)
{
    TTrietree trie;
    EXPECT_FALSE(trie.Root());
    EXPECT_FALSE(trie.Follow("a"));
    TRecorder recorder;
    trie.Walk(recorder);
    EXPECT_EQ(recorder.Walk, "");
    trie.AddLine("a");
    trie.Clear();
    EXPECT_FALSE(trie.Root());
    EXPECT_EQ(trie.NodeCount(), 0u);
}

} // namespace
