#include "tests/support/MemoryOutline.h"
#include "tests/trie/LongWord.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string OutlineOf(const TStrings &lines)
{
    TTrietree trie;
    trie.LoadFromLines(lines);
    TMemoryOutline outline;
    trie.ShowInTreeView(outline);
    EXPECT_TRUE(outline.AllExpanded());
    return outline.Text();
}

TEST(ShowInTreeViewTest, OutlinesFollowTheTrie)
{
    const struct {
        TStrings Lines;
        const char *Outline;
    } cases[] = {
        {{}, ""},
        {{" "}, ".\n"},
        {{"b a ab"}, "a\n  .\n  b\n    .\nb\n  .\n"},
        {{"ab abc"}, "a\n  b\n    .\n    c\n      .\n"},
        {{"cat "}, ".\nc\n  a\n    t\n      .\n"},
        {{"the cat the dog"},
         "c\n  a\n    t\n      .\nd\n  o\n    g\n      .\nt\n  h\n    e\n      .\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OutlineOf(c.Lines), c.Outline);
}

TEST(ShowInTreeViewTest, EveryItemCarriesTheCountOfItsNode)
{
    TTrietree trie;
    trie.AddLine("ab abc ab a ");
    TMemoryOutline outline;
    trie.ShowInTreeView(outline);
    // A letter carries its node's count, a "." its word's; the top "." the lines ending in a separator.
    EXPECT_EQ(outline.TextWithCounts(), ". 1\na 1\n  . 1\n  b 2\n    . 2\n    c 1\n      . 1\n");
}

TEST(ShowInTreeViewTest, ASecondTrieReplacesTheFirst)
{
    TMemoryOutline outline;
    TTrietree first;
    first.AddLine("many different words");
    first.ShowInTreeView(outline);
    TTrietree second;
    second.AddLine("x");
    second.ShowInTreeView(outline);
    EXPECT_EQ(outline.Text(), "x\n  .\n");
    EXPECT_EQ(outline.ItemCount(), 2u);
}

TEST(MemoryOutlineTest, AddChildFirstPutsTheItemBeforeItsSiblings)
{
    TMemoryOutline outline;
    const TTreeNode a = outline.AddChild(TTreeNode::None, "a", 0);
    outline.AddChild(a, "2", 0);
    outline.AddChildFirst(a, "1", 0);
    outline.AddChild(a, "3", 0);
    outline.AddChildFirst(TTreeNode::None, "top", 0);
    EXPECT_EQ(outline.Text(), "top\na\n  1\n  2\n  3\n");
    EXPECT_FALSE(outline.AllExpanded());
}

// The outline a trie of these words must show, made from the sorted words: a word's letters past
// what it shares with the word before, then its ".".
std::string OutlineOfWords(const std::map<std::string, int> &words)
{
    std::string outline;
    std::string previous;
    for (const auto &[word, count] : words) {
        std::size_t shared = 0;
        while (shared < previous.size() && shared < word.size() && previous[shared] == word[shared])
            ++shared;
        for (std::size_t i = shared; i < word.size(); ++i)
            outline += std::string(2 * i, ' ') + word[i] + '\n';
        outline += std::string(2 * word.size(), ' ') + ".\n";
        previous = word;
    }
    return outline;
}

// The subtrees of the first letters are walked several at a time, and those ahead of their turn
// keep what they find: a large first subtree keeps the others waiting with deep words and large
// counts, which must come out in order, unchanged.
TEST(ShowInTreeViewTest, SubtreesWalkedTogetherKeepTheirOrder)
{
    std::map<std::string, int> words;
    for (int i = 0; i < 3000; ++i) {
        std::string word = "a";
        for (int n = i; n > 0; n /= 26)
            word.push_back(static_cast<char>('a' + n % 26));
        words[word] = 1;
    }
    for (char first = 'b'; first <= 'k'; ++first) {
        const std::string stem = first + std::string(70 + 10 * (first - 'b'), 'x');
        words[stem] = 300;
        words[stem + "yz"] = 2;
        words[std::string(1, first) + "b"] = 1;
    }
    std::string text;
    TStrings expectedList;
    for (const auto &[word, count] : words) {
        for (int n = 0; n < count; ++n)
            text += word + ' ';
        expectedList.push_back(word + '-' + std::to_string(count));
    }
    TTrietree trie;
    trie.AddLine(text);
    TStrings list;
    trie.ListWords(list);
    EXPECT_EQ(list, expectedList);
    TMemoryOutline outline;
    trie.ShowInTreeView(outline);
    EXPECT_EQ(outline.Text(), ".\n" + OutlineOfWords(words)); // the line ends in a space
}

TEST(LongWordTest, NoWalkRecursesPerLetter)
{
    OnSmallStack([] { CheckLongWord(200'000); });
}

} // namespace
