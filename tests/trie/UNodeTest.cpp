#include "trie/UNode.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TStrings ListOf(const TTrietree &trie)
{
    TStrings list;
    trie.ListWords(list);
    return list;
}

bool NoChildren(const TNode &node)
{
    for (int c = 0; c < 256; ++c)
        if (node.GetChild(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The trie alone makes nodes; a test may change one of its own trie's nodes through SetChild.
TNode &Changeable(const TNode *node)
{
    return *const_cast<TNode *>(node);
}

TEST(UNodeTest, NewNodeIsEmpty)
{
    TTrietree trie;
    EXPECT_EQ(trie.Top(), nullptr);
    trie.AddWord("");
    ASSERT_NE(trie.Top(), nullptr);
    EXPECT_EQ(trie.Top()->Count, 1);
    EXPECT_TRUE(NoChildren(*trie.Top()));
}

TEST(UNodeTest, ChildrenFollowTheLettersOfTheWords)
{
    TTrietree trie;
    trie.AddLine("ab ac ab b");
    const TNode *root = trie.Top();
    const TNode *a = root->GetChild('a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Count, 0);
    ASSERT_NE(a->GetChild('b'), nullptr);
    EXPECT_EQ(a->GetChild('b')->Count, 2);
    EXPECT_EQ(a->GetChild('c')->Count, 1);
    EXPECT_TRUE(NoChildren(*a->GetChild('b')));
    EXPECT_EQ(root->GetChild('b')->Count, 1);
    EXPECT_EQ(root->GetChild('c'), nullptr);
}

// Every letter has a child here, so a letter just outside 'a'..'z' would find a neighbour's link.
TEST(UNodeTest, LettersOutsideTheAlphabetAreRefused)
{
    TTrietree trie;
    for (char c = 'a'; c <= 'z'; ++c)
        trie.AddWord(std::string(1, c));
    TNode &root = Changeable(trie.Top());
    TNode *a = root.GetChild('a');
    for (const unsigned char c : {'A', '`', '{', '0', '\0', '\xE0', '\xFF'}) {
        EXPECT_EQ(root.GetChild(c), nullptr) << int{c};
        root.SetChild(c, a);
    }
    EXPECT_EQ(ListOf(trie).size(), 26u);
    EXPECT_TRUE(NoChildren(*a));
}

TEST(UNodeTest, SetChildWithTheStoredNodeKeepsIt)
{
    TTrietree trie;
    trie.AddLine("mn mn m");
    TNode &root = Changeable(trie.Top());
    TNode *stored = root.GetChild('m');
    root.SetChild('m', stored);
    EXPECT_EQ(root.GetChild('m'), stored);
    EXPECT_EQ(ListOf(trie), (TStrings{"m-1", "mn-2"}));
}

TEST(UNodeTest, SetChildWithAnotherNodeDropsTheOldSubtree)
{
    TTrietree trie;
    trie.AddLine("ab b bc");
    TNode &root = Changeable(trie.Top());
    TNode *b = root.GetChild('b');
    root.SetChild('b', nullptr);
    EXPECT_EQ(root.GetChild('b'), nullptr);
    root.SetChild('a', b);
    EXPECT_EQ(root.GetChild('a'), b);
    EXPECT_EQ(ListOf(trie), (TStrings{"a-1", "ac-1"}));
    root.SetChild('a', nullptr);
    root.SetChild('x', nullptr); // an empty link stays empty
    EXPECT_TRUE(NoChildren(root));
    EXPECT_EQ(ListOf(trie), TStrings{});
}

// A node links its child by an offset within the trie's storage, which moves as it grows, past a
// few megabytes onto huge pages: links made early must still lead to the right nodes.
TEST(UNodeTest, LinksSurviveTheStorageGrowing)
{
    TTrietree trie;
    TStrings words;
    for (int i = 0; i < 60000; ++i) {
        std::string word; // i in base 26, lowest digit first: every word different
        for (int n = i; n > 0 || word.empty(); n /= 26)
            word.push_back(static_cast<char>('a' + n % 26));
        words.push_back(word);
        trie.AddWord(word);
    }
    ASSERT_GT(trie.StorageBytes(), std::size_t{4} << 20);
    for (const std::string &word : words) {
        const TNode *node = trie.Top();
        for (const char c : word)
            node = node ? node->GetChild(static_cast<unsigned char>(c)) : nullptr;
        ASSERT_NE(node, nullptr) << word;
        EXPECT_EQ(node->Count, 1) << word;
    }
    EXPECT_EQ(ListOf(trie).size(), words.size());
}

TEST(UNodeTest, StorageGrowsWithTheNodesAndGoesWithClear)
{
    TTrietree trie;
    EXPECT_EQ(trie.StorageBytes(), 0u);
    trie.AddLine("abc abd");
    EXPECT_EQ(trie.StorageBytes(), 5 * sizeof(TNode)); // the root, a, b, c and d
    trie.Clear();
    EXPECT_EQ(trie.Top(), nullptr);
    EXPECT_EQ(trie.StorageBytes(), 0u);
    trie.AddLine("again");
    EXPECT_EQ(ListOf(trie), TStrings{"again-1"});
}

} // namespace
