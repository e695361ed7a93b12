#include "InputPieces.h"

#include "ULineFeed.h"
#include "UTrie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(LastCutTest, CutsAfterABreakOrAfterAWordThatASeparatorEnds)
{
    struct Case {
        std::string Bytes;
        std::size_t Cut;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 0},             // one word that may go on
        {"abc\n", 4},
        {"ab\ncd", 3},
        {"ab\rcd", 3},          // a lone CR
        {"ab\r", 0},            // its LF may come next
        {"ab\r\n", 4},
        {"x\r\ncd\r", 3},     // not after d: a break follows it
        {"ab cd", 2},           // the next piece starts with the space and decides how the line ends
        {"ab  ", 2},
        {"ab.\r", 2},
        {"   ", 0},             // separators alone: nothing says how the line ends yet
        {std::string("ab\0cd", 5), 2}, // a zero byte separates words, it ends no line
        {"abc\rx\n\r", 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LastCut(c.Bytes), c.Cut) << testing::PrintToString(c.Bytes);
}

class Collect final : public PieceSink {
public:
    std::string Buffer() override { return {}; }
    void Take(std::string Piece) override { Pieces.push_back(std::move(Piece)); }
    std::vector<std::string> Pieces;
};

std::vector<std::string> WordsOf(const std::vector<std::string> &Pieces, bool EachOnItsOwn)
{
    TTrietree trie;
    {
        TLineFeed feed(trie);
        for (const std::string &piece : Pieces) {
            feed.FeedText(piece);
            if (EachOnItsOwn)
                feed.EndLine();
        }
        feed.EndLine();
    }
    std::vector<std::string> lines;
    trie.ListWords(lines);
    if (trie.Top() && trie.Top()->Count != 0)
        lines.push_back("(empty)-" + std::to_string(trie.Top()->Count));
    return lines;
}

TEST(ReadPiecesTest, PiecesCountedApartGiveTheCountsOfTheWholeFile)
{
    std::mt19937 random(7);
    const std::string alphabet = "ab \r\n.\0";
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text.push_back(alphabet[random() % 7]);
    text += std::string(3000, 'z') + " tail\r"; // a word longer than a piece
    char path[] = "/tmp/pieces-test-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
    Collect pieces;
    ReadPieces({path}, 256, pieces);
    ::unlink(path);

    std::string joined;
    for (const std::string &piece : pieces.Pieces)
        joined += piece;
    EXPECT_EQ(joined, text);
    EXPECT_GT(pieces.Pieces.size(), 40u);
    EXPECT_EQ(WordsOf(pieces.Pieces, true), WordsOf({text}, false));
}

} // namespace
