/*
 * Feeds texts to the splitter in blocks of a chosen size and reads the result back from the trie
 * it fills, as a word list and the root's count. One text must give one result wherever the blocks
 * cut it, even between a CR and its LF. Finish must close a last line that has no line end.
 */
#include "LineSplitter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lines as the splitter gives them, seen through the trie: each line ending in a separator
// counts one empty word, so line ends show in Root.Count.
std::pair<TStrings, std::int64_t> Split(const std::string &text, std::size_t block)
{
    TTrietree trie;
    LineSplitter splitter(trie);
    for (std::size_t i = 0; i < text.size(); i += block)
        splitter.Take(std::string_view(text).substr(i, block));
    splitter.Finish();
    TStrings list;
    trie.ListWords(list);
    // -1 marks a trie that never got a root, which is what line ends alone or an empty text leave
    // behind.
    return {list, trie.Root ? trie.Root->Count : -1};
}

TEST(LineSplitterTest, BreaksAtCrLfLoneCrAndLoneLfWhateverTheBlocks)
{
    const struct {
        std::string Text;
        TStrings List;
        std::int64_t RootCount;
    } cases[] = {
        {"ab\r\ncd\ref\ngh", {"ab-1", "cd-1", "ef-1", "gh-1"}, 0},
        {"a\r\r\n\n\rb", {"a-1", "b-1"}, 0},
        {"a \r\n b \n", {"a-1", "b-1"}, 2},
        {"\n\r\n\r", {}, -1},
        {std::string("x\0y", 3), {"x-1", "y-1"}, 0},
        {"", {}, -1},
    };
    // Block sizes run from single bytes to one past the whole text, so the empty text still gets
    // one round.
    for (const auto &c : cases)
        for (std::size_t block = 1; block <= c.Text.size() + 1; ++block) {
            const auto [list, rootCount] = Split(c.Text, block);
            EXPECT_EQ(list, c.List) << "block " << block;
            EXPECT_EQ(rootCount, c.RootCount) << "block " << block;
        }
}

TEST(LineSplitterTest, TheEndOfAStreamEndsItsLastLine)
{
    TTrietree trie;
    LineSplitter splitter(trie);
    splitter.Take("ab");
    splitter.Finish();
    splitter.Take("cd");
    splitter.Finish();
    TStrings list;
    trie.ListWords(list);
    EXPECT_EQ(list, (TStrings{"ab-1", "cd-1"}));
}

} // namespace
