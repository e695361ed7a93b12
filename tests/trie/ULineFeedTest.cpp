#include "ULineFeed.h"
#include "UTrie.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A line fed in pieces, cut anywhere, adds exactly what the whole line adds.
TEST(TLineFeedTest, PiecesAddWhatTheWholeLineAdds)
{
    const std::string line = "ab cd. ef";
    TTrietree whole;
    whole.AddLine(line);
    TStrings expected;
    whole.ListWords(expected);
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
        TTrietree pieces;
        {
            TLineFeed feed(pieces);
            feed.Feed(line.substr(0, cut));
            feed.Feed("");
            feed.Feed(line.substr(cut));
            feed.EndLine();
            feed.EndLine(); // an empty line adds nothing
        }
        TStrings list;
        pieces.ListWords(list);
        EXPECT_EQ(list, expected) << "cut at " << cut;
        EXPECT_EQ(pieces.Root->Count, whole.Root->Count);
    }
}

// The lines a text holds, seen through the trie: each line ending in a separator counts the empty
// word once, so line ends show in Root.Count.
TEST(TLineFeedTest, TextBreaksAtCrLfLoneCrAndLoneLfWhateverThePieces)
{
    const struct {
        std::string Text;
        TStrings List;
        std::int64_t RootCount; // -1: no root at all
    } cases[] = {
        {"ab\r\ncd\ref\ngh", {"ab-1", "cd-1", "ef-1", "gh-1"}, 0},
        {"a\r\r\n\n\rb", {"a-1", "b-1"}, 0},
        {"a \r\n b \n", {"a-1", "b-1"}, 2},
        {"ab\rc.\r\n", {"ab-1", "c-1"}, 1},
        {"\n\r\n\r", {}, -1},
        {std::string("x\0y", 3), {"x-1", "y-1"}, 0},
        {"", {}, -1},
    };
    for (const auto &c : cases)
        for (std::size_t piece = 1; piece <= c.Text.size() + 1; ++piece) {
            TTrietree trie;
            {
                TLineFeed feed(trie);
                for (std::size_t i = 0; i < c.Text.size(); i += piece)
                    feed.FeedText(std::string_view(c.Text).substr(i, piece));
                feed.EndLine();
            }
            TStrings list;
            trie.ListWords(list);
            EXPECT_EQ(list, c.List) << "pieces of " << piece;
            EXPECT_EQ(trie.Root ? trie.Root->Count : -1, c.RootCount) << "pieces of " << piece;
        }
}

// Counting through the remembered words must agree with walking every word, whatever the pieces.
TEST(TLineFeedTest, FrequentWordsAreCountedLikeAnyOther)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "the of and a to in is " + std::string(1 + i % 30, static_cast<char>('a' + i % 26)) + '\n';
    TTrietree walked;
    for (std::size_t pos = 1; pos <= text.size();) {
        std::string word;
        GetNextWord(text, pos, word);
        if (!word.empty())
            walked.AddWord(word);
    }
    TStrings expected;
    walked.ListWords(expected);
    for (const std::size_t piece : {text.size(), std::size_t{4096}, std::size_t{7}}) {
        TTrietree fed;
        {
            TLineFeed feed(fed);
            for (std::size_t i = 0; i < text.size(); i += piece)
                feed.FeedText(std::string_view(text).substr(i, piece));
            feed.EndLine();
        }
        TStrings list;
        fed.ListWords(list);
        EXPECT_EQ(list, expected) << "pieces of " << piece;
    }
}

// A text of nearly all different words makes the feed stop remembering half way; nothing is lost.
TEST(TLineFeedTest, GivingUpRememberingLosesNoCount)
{
    std::string text;
    std::uint32_t state = 12345;
    for (int i = 0; i < 300000; ++i) {
        for (int letters = 0; letters < 7; ++letters) {
            state = state * 1103515245u + 12345u;
            text.push_back(static_cast<char>('a' + (state >> 16) % 26));
        }
        text += i % 1000 == 0 ? " common\n" : " ";
    }
    TTrietree fed;
    {
        TLineFeed feed(fed);
        feed.FeedText(text);
        feed.EndLine();
    }
    TTrietree walked;
    walked.AddLine(text);
    TStrings fedList, walkedList;
    fed.ListWords(fedList);
    walked.ListWords(walkedList);
    EXPECT_EQ(fedList, walkedList);
}

} // namespace
