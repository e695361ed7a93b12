#include "UNode.h"
#include "UTrie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace {

// Heap blocks of a node's size that are alive, to see that subtrees are freed.
long Alive = 0;

} // namespace

void *operator new(std::size_t size)
{
    void *block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    Alive += size == sizeof(TNode);
    return block;
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t size) noexcept
{
    Alive -= size == sizeof(TNode);
    std::free(block);
}

namespace {

TNodePtr Counted()
{
    return std::make_unique<TNode>();
}

bool NoChildren(const TNode &node)
{
    for (char c = 'a'; c <= 'z'; ++c)
        if (node.GetChild(static_cast<unsigned char>(c)))
            return false;
    return true;
}

class UNodeTest : public ::testing::Test {
protected:
    void SetUp() override { Alive = 0; }
};


TEST_F(UNodeTest, NewNodeIsEmpty)
{
    TNode node;
    EXPECT_EQ(node.Count, 0);
    EXPECT_TRUE(NoChildren(node));
}

TEST_F(UNodeTest, ClearFreesEverySubtreeAndLeavesTheNodeReusable)
{
    TNode node;
    node.Count = 3;
    node.SetChild('a', Counted());
    node.GetChild('a')->SetChild('b', Counted());
    node.SetChild('z', Counted());
    ASSERT_EQ(Alive, 3);

    node.Clear();
    EXPECT_EQ(Alive, 0);
    EXPECT_EQ(node.Count, 0);
    EXPECT_TRUE(NoChildren(node));

    node.SetChild('c', Counted());
    EXPECT_NE(node.GetChild('c'), nullptr);
}

TEST_F(UNodeTest, SetChildWithTheStoredNodeKeepsIt)
{
    TNode node;
    node.SetChild('m', Counted());
    TNode *stored = node.GetChild('m');
    stored->Count = 7;

    node.SetChild('m', TNodePtr(stored));
    EXPECT_EQ(node.GetChild('m'), stored);
    EXPECT_EQ(stored->Count, 7);
    EXPECT_EQ(Alive, 1);
}

TEST_F(UNodeTest, SetChildWithAnotherNodeFreesTheOldSubtree)
{
    TNode node;
    node.SetChild('q', Counted());
    node.GetChild('q')->SetChild('r', Counted());
    auto replacement = Counted();
    TNode *raw = replacement.get();

    node.SetChild('q', std::move(replacement));
    EXPECT_EQ(node.GetChild('q'), raw);
    EXPECT_EQ(Alive, 1);

    node.SetChild('q', nullptr);
    EXPECT_EQ(node.GetChild('q'), nullptr);
    EXPECT_EQ(Alive, 0);
    node.SetChild('x', nullptr);
    EXPECT_TRUE(NoChildren(node));
}

TEST_F(UNodeTest, LettersOutsideTheAlphabetAreRefused)
{
    TNode node;
    for (const unsigned char c : {'A', '`', '{', '0', '\0', '\xE0'}) {
        node.SetChild(c, Counted());
        EXPECT_EQ(node.GetChild(c), nullptr);
    }
    EXPECT_TRUE(NoChildren(node));
    EXPECT_EQ(Alive, 0);
}

TEST_F(UNodeTest, NodesOfATrieAndNodesAddedToItAreFreedWithIt)
{
    auto trie = std::make_unique<TTrietree>();
    trie->AddLine("pooled words here");
    ASSERT_EQ(Alive, 0); // the trie's own nodes come from its pool, not one heap block each
    trie->Root->GetChild('p')->SetChild('z', Counted());
    trie->Root->GetChild('w')->SetChild('o', Counted()); // replaces a pooled subtree
    ASSERT_EQ(Alive, 2);
    TStrings list;
    trie->ListWords(list);
    EXPECT_EQ(list, (TStrings{"here-1", "pooled-1"}));
    trie.reset();
    EXPECT_EQ(Alive, 0);
}

TEST_F(UNodeTest, DestroyingADeepChainDoesNotRecurse)
{
    auto root = std::make_unique<TNode>();
    TNode *p = root.get();
    for (int i = 0; i < 1'000'000; ++i) {
        p->SetChild('k', std::make_unique<TNode>());
        p = p->GetChild('k');
    }
    root.reset();
    SUCCEED();
}

} // namespace
