#include "trie/ULineFeed.h"
#include "trie/UTrie.h"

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
        EXPECT_EQ(pieces.Top()->Count, whole.Top()->Count);
    }
}

// The lines a text holds, seen through the trie: each line ending in a separator counts the empty
// word once, so line ends show in the count of the empty word.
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
            EXPECT_EQ(trie.Top() ? trie.Top()->Count : -1, c.RootCount) << "pieces of " << piece;
        }
}

TStrings WalkedList(const std::string &text)
{
    TTrietree walked;
    for (std::size_t pos = 1; pos <= text.size();) {
        std::string word;
        GetNextWord(text, pos, word);
        if (!word.empty())
            walked.AddWord(word);
    }
    TStrings list;
    walked.ListWords(list);
    return list;
}

TStrings FedList(const std::string &text, std::size_t piece, const TFeedLimits &limits)
{
    TTrietree fed;
    {
        TLineFeed feed(fed, TLineFeed::Memory::FrequentWords, limits);
        for (std::size_t i = 0; i < text.size(); i += piece)
            feed.FeedText(std::string_view(text).substr(i, piece));
        feed.EndLine();
    }
    TStrings list;
    fed.ListWords(list);
    return list;
}

// Counting through the remembered words must agree with walking every word, whatever the pieces,
// with a table that keeps them all and with one of a single set, where words keep making room.
TEST(TLineFeedTest, FrequentWordsAreCountedLikeAnyOther)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "the of and a to in is " + std::string(1 + i % 30, static_cast<char>('a' + i % 26)) + '\n';
    const TStrings expected = WalkedList(text);
    for (const std::size_t entries : {std::size_t{1} << 18, std::size_t{2}})
        for (const std::size_t piece : {text.size(), std::size_t{4096}, std::size_t{7}})
            EXPECT_EQ(FedList(text, piece, {entries, 1 << 16}), expected)
                << entries << " entries, pieces of " << piece;
}

// Without remembering, words are walked many at a time, where one may make the nodes another then
// goes through, or stop inside the path of another: each must still end at its own node.
TEST(TLineFeedTest, WordsWalkedTogetherCountAsAlone)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        const int n = i * 7919 % 5000;
        text += std::string(1 + n % 7, static_cast<char>('a' + n % 3)) + std::string(n % 5, 'z') + ' ';
        if (i % 500 == 0)
            text += std::string(100 + i, 'y') + '\n';
    }
    TTrietree fed;
    {
        TLineFeed feed(fed, TLineFeed::Memory::None);
        feed.FeedText(text);
        feed.EndLine();
    }
    TStrings list;
    fed.ListWords(list);
    EXPECT_EQ(list, WalkedList(text));
}

// Frequent words first, so that the table holds counts back, then nearly all different words,
// so that the feed gives remembering up half way: nothing may be lost.
TEST(TLineFeedTest, GivingUpRememberingLosesNoCount)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += i % 3 == 0 ? "common words\n" : "often seen here ";
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        for (int letters = 0; letters < 7; ++letters) {
            state = state * 1103515245u + 12345u;
            text.push_back(static_cast<char>('a' + (state >> 16) % 26));
        }
        text += i % 1000 == 0 ? " common\n" : " ";
    }
    EXPECT_EQ(FedList(text, text.size(), {1024, 256}), WalkedList(text));
}

} // namespace
