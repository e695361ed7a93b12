#include "cli/input/InputPieces.h"

#include "cli/common/Failure.h"
#include "tests/cli/WordsOfText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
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

// Keeps the pieces, and how many buffers are out.
class Collect final : public PieceSink {
public:
    std::string Buffer() override
    {
        ++Out;
        return {};
    }
    void Take(std::string Piece) override
    {
        --Out;
        Pieces.push_back(std::move(Piece));
    }
    void Recycle(std::string) noexcept override { --Out; }
    std::vector<std::string> Pieces;
    int Out = 0;
};

// Keeps the long words whole.
class CollectLongWords final : public LongWordSink {
public:
    void Letters(std::string_view Letters) override { Current.append(Letters); }
    void End() override { Words.push_back(std::exchange(Current, std::string())); }
    std::vector<std::string> Words;
    std::string Current;
};

// A file in /tmp, removed with its owner.
class TextFile {
public:
    explicit TextFile(const std::string &Text)
    {
        char path[] = "/tmp/pieces-test-XXXXXX";
        const int fd = ::mkstemp(path);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
        ::close(fd);
        Path = path;
    }
    ~TextFile() { ::unlink(Path.c_str()); }
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;
    std::string Path;
};

TEST(ReadPiecesTest, PiecesCountedApartGiveTheCountsOfTheWholeFile)
{
    std::mt19937 random(7);
    const std::string alphabet = "ab \r\n.\0";
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text.push_back(alphabet[random() % 7]);
    text += std::string(3000, 'z') + " tail\r"; // a word longer than a piece
    const TextFile file(text);
    Collect pieces;
    CollectLongWords longWords;
    ReadPieces({file.Path}, {256, 1 << 20}, pieces, longWords);

    std::string joined;
    for (const std::string &piece : pieces.Pieces)
        joined += piece;
    EXPECT_EQ(joined, text);
    EXPECT_GT(pieces.Pieces.size(), 40u);
    EXPECT_EQ(WordsOf(pieces.Pieces, true), WordsOf({text}, false));
}

TEST(ReadPiecesTest, EveryBufferGoesBackWhateverTheFilesAre)
{
    const TextFile empty("");
    const TextFile word("cat");
    const TextFile line("the cat\n");
    const TextFile longWord(std::string(1000, 'q') + " end");
    Collect pieces;
    CollectLongWords longWords;
    ReadPieces({empty.Path, word.Path, empty.Path, line.Path, longWord.Path, empty.Path}, {256, 1 << 20}, pieces,
               longWords);
    EXPECT_EQ(pieces.Out, 0);
    std::string joined;
    for (const std::string &piece : pieces.Pieces)
        joined += piece;
    EXPECT_EQ(joined, "catthe cat\n" + std::string(1000, 'q') + " end");

    // A file that opens but cannot be read: its buffer goes back on the way out of the error.
    Collect failed;
    EXPECT_THROW(ReadPieces({line.Path, "/tmp"}, {256, 1 << 20}, failed, longWords), Failure);
    EXPECT_EQ(failed.Out, 0);
}

TEST(ReadPiecesTest, LongWordsGoApartAndSeparatorsInARowAreNotKept)
{
    constexpr std::size_t pieceSize = 256;
    constexpr std::size_t longWord = 1000;
    const std::string word(3000, 'w');
    const std::string zeros(100000, '\0');
    const std::vector<std::string> texts = {
        word,
        word + "\rab",              // the file ends just after what follows the word
        "cat " + word + " dog\n",
        "cat " + word + "\r\ndog",
        zeros + word + zeros + "\n", // the line ends in a separator: the empty word
        "cat" + zeros + "dog" + zeros + "\r",
        zeros,
        word + word.substr(0, 999) + "." + std::string(999, 'w') + " " + word + "x",
    };
    for (const std::string &text : texts) {
        const TextFile file(text);
        Collect pieces;
        CollectLongWords longWords;
        ReadPieces({file.Path}, {pieceSize, longWord}, pieces, longWords);
        const std::string shown = text.substr(0, 8) + "... (" + std::to_string(text.size()) + " bytes)";
        EXPECT_EQ(pieces.Out, 0) << shown;
        EXPECT_EQ(WordsOf(pieces.Pieces, true, longWords.Words), WordsOf({text}, false)) << shown;
        for (const std::string &piece : pieces.Pieces)
            EXPECT_LT(piece.size(), pieceSize + longWord) << shown;
        for (const std::string &taken : longWords.Words)
            EXPECT_GE(taken.size(), longWord) << shown;
    }
}

// Files cut into ranges near every few bytes, each range read on its own: the ranges follow each
// other, end where a piece may, and their pieces count as the whole files do, folded or not.
TEST(FileRangesTest, RangesReadApartCountAsTheWholeFiles)
{
    std::mt19937 random(9);
    const std::string alphabet = std::string("ab \r\n.AB\0", 9);
    std::string mixed;
    for (int i = 0; i < 3000; ++i)
        mixed.push_back(alphabet[random() % alphabet.size()]);
    const std::string word(1500, 'w');
    const std::vector<std::string> texts = {mixed, "cat " + word + " dog\r\nAnd", std::string(5000, '\0') + "x\r",
                                            "\r\n\r\n", "a", ""};
    for (const std::string &text : texts)
        for (const bool fold : {false, true})
            for (const std::uint64_t least : {1, 7, 100}) {
                const TextFile file(text);
                const TextFile other("Two words\r");
                const std::optional<FileRanges> ranges = FileRanges::Cut({file.Path, other.Path}, 100000, least, fold);
                ASSERT_TRUE(ranges.has_value());
                std::string folded = text;
                for (char &c : folded)
                    if (fold && c >= 'A' && c <= 'Z')
                        c = static_cast<char>(c - 'A' + 'a');
                const std::string shown = text.substr(0, 8) + "... (" + std::to_string(text.size()) + " bytes), least " +
                                          std::to_string(least) + (fold ? ", folded" : "");
                Collect pieces;
                CollectLongWords longWords;
                std::uint64_t at = 0;
                for (const FileRanges::Range &range : ranges->All()) {
                    if (range.File != 0)
                        continue;
                    EXPECT_EQ(range.From, at) << shown;
                    if (range.To != FileRanges::NoEnd) {
                        ASSERT_GT(range.To, range.From) << shown;
                        ASSERT_LT(range.To, folded.size()) << shown;
                        EXPECT_TRUE(CutsBetween(static_cast<unsigned char>(folded[range.To - 1]),
                                                static_cast<unsigned char>(folded[range.To])))
                            << shown << " at " << range.To;
                        at = range.To;
                    }
                    ranges->Read(range, {256, 1000, fold}, pieces, longWords);
                }
                EXPECT_EQ(ranges->All().back().File, 1u);
                EXPECT_EQ(pieces.Out, 0) << shown;
                EXPECT_EQ(WordsOf(pieces.Pieces, true, longWords.Words), WordsOf({folded}, false)) << shown;
                if (text == mixed && least == 7) {
                    EXPECT_GT(ranges->All().size(), 100u) << shown;
                }
            }
}

TEST(FileRangesTest, OnlyRegularFilesThatOpenAreCut)
{
    const TextFile file("the cat\n");
    EXPECT_TRUE(FileRanges::Cut({file.Path}, 4, 1, false).has_value());
    EXPECT_FALSE(FileRanges::Cut({file.Path, "-"}, 4, 1, false).has_value());
    EXPECT_FALSE(FileRanges::Cut({file.Path, "/tmp"}, 4, 1, false).has_value());
    EXPECT_FALSE(FileRanges::Cut({file.Path, file.Path + ".missing"}, 4, 1, false).has_value());
}

// The last range of a file goes on to its end, past what it held when it was cut.
TEST(FileRangesTest, AFileThatGrowsIsReadToItsEnd)
{
    const TextFile file("one two three four five six\n");
    const std::optional<FileRanges> ranges = FileRanges::Cut({file.Path}, 4, 1, false);
    ASSERT_TRUE(ranges.has_value());
    std::ofstream(file.Path, std::ios::app) << "seven\n";
    Collect pieces;
    CollectLongWords longWords;
    for (const FileRanges::Range &range : ranges->All())
        ranges->Read(range, {256, 1000}, pieces, longWords);
    EXPECT_EQ(WordsOf(pieces.Pieces, true), WordsOf({"one two three four five six\nseven\n"}, false));
}

} // namespace
