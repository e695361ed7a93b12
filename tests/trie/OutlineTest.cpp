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

// A whole line can be a single word of millions of letters: no walk may recurse per letter.
TEST(LongWordTest, TenMillionLettersBuildListShowAndFree)
{
    const std::size_t length = 10'000'000;
    auto trie = std::make_unique<TTrietree>();
    trie->AddLine(std::string(length, 'q'));
    TStrings list;
    trie->ListWords(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].size(), length + 2);
    EXPECT_EQ(list[0].substr(length), "-1");

    TMemoryOutline outline;
    trie->ShowInTreeView(outline);
    EXPECT_EQ(outline.ItemCount(), length + 1);
    std::size_t deepest = 0;
    outline.ForEachItem([&deepest](std::size_t depth, std::string_view) { deepest = std::max(deepest, depth); });
    EXPECT_EQ(deepest, length);
    trie.reset();
}

} // namespace
