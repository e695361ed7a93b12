/*
 * Checks how sizes and whole command lines become values, and which of them are refused. The size
 * table calls ParseSize directly; the other tests go through Parse, which lays the strings out as
 * an argv and hands them to ParseArguments. Accepted lines are judged by the fields of the Options
 * that come back, refused ones by the Failure thrown: its status, its message on one line, or the
 * limit it names.
 */
#include "cli/common/Failure.h"
#include "cli/common/Options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ParseSizeTest, NumbersWithBinarySuffixes)
{
    struct Case {
        const char *Text;
        bool Valid;
        std::size_t Bytes;
    };
    // A suffix of either case multiplies by a power of 1024, so "2g" is 2 << 30 = 2147483648.
    // Overflow can come at two points: twenty nines do not fit in 64 bits as digits, while
    // 20000000 does and only passes 2^64 once T shifts it by 40.
    const std::vector<Case> cases = {
        {"4096", true, 4096},       {"1K", true, 1024},       {"512M", true, 512u << 20},
        {"2g", true, std::size_t{2} << 30}, {"1T", true, std::size_t{1} << 40},
        {"", false, 0},             {"M", false, 0},          {"12Q", false, 0},
        {"1KB", false, 0},          {"-1", false, 0},         {"99999999999999999999", false, 0},
        {"20000000T", false, 0},
    };
    for (const Case &c : cases) {
        std::size_t bytes = 0;
        EXPECT_EQ(ParseSize(c.Text, bytes), c.Valid) << c.Text;
        // What a refused text leaves in bytes is not pinned down.
        if (c.Valid) {
            EXPECT_EQ(bytes, c.Bytes) << c.Text;
        }
    }
}

Options Parse(std::vector<std::string> args)
{
    // Inserted before any pointer is taken: it moves the strings and may reallocate, so data()
    // pointers taken earlier would dangle.
    args.insert(args.begin(), "trie-words");
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    return ParseArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(ParseArgumentsTest, JobsAndMemoryGluedOrApart)
{
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"-j3", "--memory=2M"}, {"-j", "3", "--memory", "2M"}, {"--jobs=3", "--memory", "2048K"}, {"--jobs", "3", "--memory=2097152"}}) {
        const Options options = Parse(args);
        EXPECT_EQ(options.Jobs, 3u);
        EXPECT_EQ(options.Memory, std::size_t{2} << 20);
        // With no file named, the list holds "-" alone.
        EXPECT_EQ(options.Files, std::vector<std::string>{"-"});
    }
    const Options defaults = Parse({"a.txt"});
    // The defaults are only bounded from below, not fixed to a number.
    EXPECT_GE(defaults.Jobs, 1u);
    EXPECT_GT(defaults.Memory, 0u);
    // After "--" even "-j3" is a file name.
    EXPECT_EQ(Parse({"--", "-j3"}).Files, std::vector<std::string>{"-j3"});
}

TEST(ParseArgumentsTest, ListOptionsAloneTogetherAndWithTheirValues)
{
    struct Case {
        std::vector<std::string> Args;
        bool ByCount;
        bool IgnoreCase;
        // AllLines equals the largest 64-bit number, so 18446744073709551614 is the largest Top
        // that differs from it.
        std::uint64_t Top;
    };
    const std::vector<Case> cases = {
        {{"-c"}, true, false, Options::AllLines},      {{"--by-count", "--ignore-case"}, true, true, Options::AllLines},
        {{"-ci"}, true, true, Options::AllLines},       {{"-i", "x.txt"}, false, true, Options::AllLines},
        {{"-n5"}, false, false, 5},                     {{"-n", "0"}, false, false, 0},
        {{"--top=12", "-c"}, true, false, 12},
        {{"--top", "18446744073709551614"}, false, false, 18446744073709551614u},
        {{"-n", "18446744073709551615"}, false, false, Options::AllLines}, // the largest number: every line
        {{"--tree", "-i"}, false, true, Options::AllLines},
        // Letters together, the one that takes a value last with it glued or next.
        {{"-cn2"}, true, false, 2},                     {{"-cin", "2"}, true, true, 2},
        {{"-icn0", "x.txt"}, true, true, 0},            {{"-ic"}, true, true, Options::AllLines},
    };
    for (const Case &c : cases) {
        const Options options = Parse(c.Args);
        EXPECT_EQ(options.ByCount, c.ByCount) << testing::PrintToString(c.Args);
        EXPECT_EQ(options.IgnoreCase, c.IgnoreCase) << testing::PrintToString(c.Args);
        EXPECT_EQ(options.Top, c.Top) << testing::PrintToString(c.Args);
    }
}

TEST(ParseArgumentsTest, BadValuesAreUsageErrors)
{
    // In "-j2c" the value is all that follows the j, and "2c" is no number. "--tree" refuses "-n"
    // even with 18446744073709551615, which leaves Top equal to AllLines: Top alone cannot tell
    // whether the option was given.
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"-j0"}, {"-j", "x"}, {"--jobs=-2"}, {"-j"}, {"--memory"}, {"--memory=0"}, {"--memory", "1X"}, {"--jobs="},
             {"-n", "-1"}, {"-n", "x"}, {"-n", ""}, {"--top="}, {"-n"}, {"-n", "3 "}, {"--top=18446744073709551616"},
             {"-n", "99999999999999999999"}, {"-cx"}, {"-cn"}, {"-c-"}, {"-j2c"}, {"--tree=yes"}, {"--tree", "-c"},
             {"--tree", "-n", "3"}, {"--tree", "-n", "18446744073709551615"}, {"--dot", "--by-count"}, {"--dot", "--top=0"},
             {"--tree", "--dot"}, {"--dot", "x.txt", "--tree"}}) {
        try {
            Parse(args);
            // Reached only when Parse accepts the line; it records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << testing::PrintToString(args);
        } catch (const Failure &failure) {
            EXPECT_EQ(failure.Status, 2) << testing::PrintToString(args);
            EXPECT_EQ(std::string(failure.what()).find('\n'), std::string::npos);
        }
    }
}

TEST(ParseArgumentsTest, JobsTakeALetterOfTheirOwnAmongOthers)
{
    // The c and i are flags, then j takes the rest of the argument, "4".
    const Options options = Parse({"-cij4", "-n", "7"});
    EXPECT_TRUE(options.ByCount && options.IgnoreCase);
    EXPECT_EQ(options.Jobs, 4u);
    EXPECT_EQ(options.Top, 7u);
}

TEST(ParseArgumentsTest, ANumberTooLargeIsRefusedWithTheLargestThatIsTaken)
{
    // The first and last rows are one past their limits; the middle one overflows only through its
    // suffix.
    for (const auto &[args, largest] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"-n", "18446744073709551616"}, "18446744073709551615"},
             {{"--memory", "20000000T"}, "18446744073709551615"},
             {{"-j", "1025"}, "1024"}}) {
        try {
            Parse(args);
            ADD_FAILURE() << testing::PrintToString(args);
        } catch (const Failure &failure) {
            // The " to " in front ties the match to the start of the number, so a limit that
            // merely ends in these digits does not pass.
            EXPECT_NE(std::string(failure.what()).find(" to " + largest), std::string::npos) << failure.what();
        }
    }
}

} // namespace
