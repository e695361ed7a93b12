/*
 * Feeds lines and words into a trie and checks what comes out: the sorted list of "word-count"
 * strings, the count at the root and, for copies, the ids of nodes. The root's count stands for
 * the empty word, so the tests tell a trie without a root from one whose root counts nothing.
 * IsWord and GetNextWord are free functions that work on the caller's own variables, so their
 * tests check the changed string or position as well as the answer.
 */
#include "tests/support/TrieShape.h"
#include "trie/UTrie.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ListCase {
    const char *Name;
    TStrings Lines;
    TStrings Expected;
    std::int64_t RootCount; // -1: no root at all

    // GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
    // instead of the bytes of the struct.
    friend void PrintTo(const ListCase &c, std::ostream *os) { *os << c.Name; }
};

class ListWordsTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListWordsTest, ListsEveryWordOnceInAlphabeticalOrder)
{
    const ListCase &c = GetParam();
    TTrietree trie;
    trie.LoadFromLines(c.Lines);
    // The stale entry shows that ListWords replaces the list and does not append to it.
    TStrings list{"left over"};
    trie.ListWords(list);
    EXPECT_EQ(list, c.Expected);
    if (c.RootCount < 0) {
        EXPECT_EQ(trie.Top(), nullptr);
    } else {
        ASSERT_NE(trie.Top(), nullptr);
        EXPECT_EQ(trie.Top()->Count, c.RootCount);
    }
}

// A line that ends in a separator adds one empty word, however many separators it ends in: in
// EmptyWordOncePerLine the lines "a.", "..." and "c1" give 3, while "b" and the empty line give
// none. ZeroAndHighBytes passes its length, 9, because the string would otherwise end at the zero
// byte, and splits its literal so that "ef" is not read as part of \x80. The names become parts of
// test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Lines, ListWordsTest,
    ::testing::Values(
        ListCase{"Sentence", {"the cat the dog"}, {"cat-1", "dog-1", "the-2"}, 0},
        ListCase{"PrefixFirst", {"a ab abc ab"}, {"a-1", "ab-2", "abc-1"}, 0},
        ListCase{"Unsorted", {"zebra apple mango apple"}, {"apple-2", "mango-1", "zebra-1"}, 0},
        ListCase{"CapitalsSeparate", {"Hello World"}, {"ello-1", "orld-1"}, 0},
        ListCase{"Apostrophe", {"don't stop"}, {"don-1", "stop-1", "t-1"}, 0},
        ListCase{"LineEndEndsWord", {"ab", "cd"}, {"ab-1", "cd-1"}, 0},
        ListCase{"TrailingSpace", {"cat "}, {"cat-1"}, 1},
        ListCase{"LeadingSpace", {" cat"}, {"cat-1"}, 0},
        ListCase{"OnlySeparators", {"\xD0\xEE\xF1\xF1\xE8\xFF 123 ,.!"}, {}, 1},
        ListCase{"EmptyWordOncePerLine", {"a.", "b", "", "...", "c1"}, {"a-1", "b-1", "c-1"}, 3},
        ListCase{"NoLines", {}, {}, -1},
        ListCase{"EmptyLines", {"", ""}, {}, -1},
        ListCase{"ZeroAndHighBytes", {std::string("ab\0cd\x80" "ef\xFF", 9)}, {"ab-1", "cd-1", "ef-1"}, 1},
        ListCase{"TwelveTimes", {"cat cat cat cat cat cat", "cat cat cat cat cat cat"}, {"cat-12"}, 0},
        ListCase{"WordsPastAnyLineLimit", {std::string(5000, ' ') + "late word"}, {"late-1", "word-1"}, 0}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(TTrietreeTest, LoadFromLinesDiscardsWhatWasThere)
{
    TTrietree trie;
    // The trailing space counts the empty word, so a root count of 0 after the second load shows
    // that the root's count was discarded too.
    trie.LoadFromLines({"old words here "});
    trie.LoadFromLines({"new"});
    TStrings list;
    trie.ListWords(list);
    EXPECT_EQ(list, TStrings{"new-1"});
    EXPECT_EQ(trie.Top()->Count, 0);
}

TEST(TTrietreeTest, AddWordTrimsAndRefusesNonLetters)
{
    TTrietree trie;
    EXPECT_FALSE(trie.AddWord("Cat"));
    // A refused word must not leave even a root behind.
    EXPECT_EQ(trie.Top(), nullptr);
    EXPECT_TRUE(trie.AddWord(" cat\t\n"));
    EXPECT_FALSE(trie.AddWord("ca t"));
    EXPECT_TRUE(trie.AddWord(""));
    TStrings list;
    trie.ListWords(list);
    EXPECT_EQ(list, TStrings{"cat-1"});
    EXPECT_EQ(trie.Top()->Count, 1);
}

TEST(TTrietreeTest, ClearEmptiesTheTrieForReuse)
{
    TTrietree trie;
    trie.AddLine("some words ");
    trie.Clear();
    EXPECT_EQ(trie.Top(), nullptr);
    trie.AddLine("again");
    TStrings list;
    trie.ListWords(list);
    EXPECT_EQ(list, TStrings{"again-1"});
}

// A copy holds the same words in nodes of the same ids, free slots included, and goes its own way.
TEST(TTrietreeTest, ACopyKeepsEveryNodesIdAndIsATrieOfItsOwn)
{
    TTrietree trie;
    trie.AddLine("the then cat car the.");
    trie.RemoveWord("cat"); // a freed slot, made again by the next new node
    TTrietree copy;
    // Words already in the copy must give way, or its shape would differ from the original's.
    copy.AddLine("left over");
    copy.CopyFrom(trie);
    EXPECT_EQ(ShapeOf(copy), ShapeOf(trie));
    for (const char *prefix : {"", "t", "the", "then", "ca", "car"})
        EXPECT_EQ(copy.Follow(prefix)->Node, trie.Follow(prefix)->Node) << prefix;
    // Both tries grow the same path, and the end ids agree only if the copy hands out slots as the
    // original does, the freed one included.
    EXPECT_EQ(copy.ExtendPath("dog"), trie.ExtendPath("dog"));
    copy.AddWord("zebra");
    trie.RemoveWord("then");
    // Matched is the number of letters followed: all 4 of "then" in the copy, and none of "zebra"
    // in the original.
    EXPECT_EQ(copy.Follow("then")->Matched, 4u);
    EXPECT_EQ(trie.Follow("zebra")->Matched, 0u);
    copy.CopyFrom(TTrietree());
    EXPECT_EQ(copy.Root(), std::nullopt);
    EXPECT_EQ(copy.NodeCount(), 0u);
}

struct IsWordCase {
    std::string Input;
    std::string Trimmed;
    bool Result;
};

TEST(IsWordTest, TrimsControlBytesAndSpacesOnly)
{
    const IsWordCase cases[] = {
        {"", "", true},
        {"word", "word", true},
        {" \t\r\n\x01word\x1F ", "word", true},
        {std::string("\0ab\0", 4), "ab", true},
        {"   ", "", true},
        {"two words", "two words", false},
        {"Word", "Word", false},
        {"\xA0word\xA0", "\xA0word\xA0", false}, // bytes of 128 and above are never blanks
        {"w0rd", "w0rd", false},
    };
    for (const IsWordCase &c : cases) {
        // IsWord trims its argument in place, so each case works on a copy and keeps its input for
        // the message.
        std::string s = c.Input;
        EXPECT_EQ(IsWord(s), c.Result) << '"' << c.Input << '"';
        EXPECT_EQ(s, c.Trimmed);
    }
}

TEST(GetNextWordTest, ScansWordsAndAdvancesThePosition)
{
    const std::string s = "  the1cat";
    // Positions count from 1. The first call skips two spaces, reads letters 3 to 5 and stops on
    // the '1' at 6; the second skips that and ends at 10, one past the last of 9 characters, where
    // further calls stay and give an empty word.
    std::size_t pos = 1;
    std::string word = "stale";
    GetNextWord(s, pos, word);
    EXPECT_EQ(word, "the");
    EXPECT_EQ(pos, 6u);
    GetNextWord(s, pos, word);
    EXPECT_EQ(word, "cat");
    EXPECT_EQ(pos, 10u);
    GetNextWord(s, pos, word);
    EXPECT_EQ(word, "");
    EXPECT_EQ(pos, 10u);

    const std::string tail = "ab!?";
    pos = 3;
    GetNextWord(tail, pos, word);
    EXPECT_EQ(word, "");
    EXPECT_EQ(pos, 5u);
}

} // namespace
