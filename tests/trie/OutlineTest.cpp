#include "LongWord.h"
#include "MemoryOutline.h"
#include "UTrie.h"

#include <gtest/gtest.h>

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
    const TTreeNode a = outline.AddChild(TTreeNode::None, "a");
    outline.AddChild(a, "2");
    outline.AddChildFirst(a, "1");
    outline.AddChild(a, "3");
    outline.AddChildFirst(TTreeNode::None, "top");
    EXPECT_EQ(outline.Text(), "top\na\n  1\n  2\n  3\n");
    EXPECT_FALSE(outline.AllExpanded());
}

TEST(LongWordTest, NoWalkRecursesPerLetter)
{
    OnSmallStack([] { CheckLongWord(200'000); });
}

} // namespace
