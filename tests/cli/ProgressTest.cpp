/*
 * Pins down how progress is worded, what total it is measured against and which option turns it on
 * or off. The text cases are tables of input and expected string and touch no files. The size
 * cases write real files and put a file and then a pipe in the place of standard input, which
 * belongs to the whole process, so the old one is saved first and put back at the end.
 */
#include "cli/common/Options.h"
#include "cli/progress/InputSize.h"
#include "cli/progress/ProgressText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(ProgressTextTest, SizesAndDurationsStayShort)
{
    // A size that would need four digits moves on to the next unit: 1023 * 1024 bytes are 1023
    // KiB, and 1023 / 1024 = 0.999 is shown as 1.0 MiB. Plain bytes keep their four digits.
    const std::vector<std::pair<std::uint64_t, std::string>> sizes = {
        {0, "0 B"},           {1023, "1023 B"},           {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},    {102400, "100 KiB"},        {1023 * 1024, "1.0 MiB"},
        {5ull << 30, "5.0 GiB"}, {~0ull, "16.0 EiB"},
    };
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(ByteSize(bytes), text) << bytes;
    // Seconds are rounded before they are split: 59.6 becomes 60 and so 1 min 0 s, not 60 s. With
    // hours the seconds are dropped: 7500 = 2 * 3600 + 5 * 60.
    const std::vector<std::pair<double, std::string>> durations = {
        {0.4, "0 s"}, {59.4, "59 s"}, {59.6, "1 min 0 s"}, {185, "3 min 5 s"}, {7500, "2 h 5 min"}, {-3, "0 s"},
    };
    for (const auto &[seconds, text] : durations)
        EXPECT_EQ(Duration(seconds), text) << seconds;
}

// Every form fits the width it is made for, and the longest that fits is the one given.
TEST(ProgressTextTest, LongestFormThatFits)
{
    struct Case {
        ProgressState State;
        std::size_t Columns;
        std::string Text;
    };
    // 300 MiB in 2 s make 150 MiB/s, so the other 900 MiB take 6 s.
    const ProgressState known{ProgressState::Reading, 300u << 20, 1200u << 20, 2};
    const ProgressState unknown{ProgressState::Reading, 300u << 20, std::nullopt, 2};
    const ProgressState started{ProgressState::Reading, 0, 1200u << 20, 0};
    // More read than the total: the share stops at 100% and the time left at 0.
    const ProgressState grown{ProgressState::Reading, 2000, 1000, 1};
    const ProgressState writing{ProgressState::Writing, 5ull << 30, 5ull << 30, 9};
    // A form needs one column more than its length: the full line has 57 characters and is given
    // at 58 columns but not at 57.
    const std::vector<Case> cases = {
        {known, 80, "trie-words: 300 MiB of 1.2 GiB (25%), 150 MiB/s, 6 s left"},
        {known, 58, "trie-words: 300 MiB of 1.2 GiB (25%), 150 MiB/s, 6 s left"},
        {known, 57, "25%, 150 MiB/s, 6 s left"},
        {known, 24, "25%, 6 s left"},
        {known, 13, "25%"},
        {known, 3, ""},
        {unknown, 80, "trie-words: 300 MiB read, 150 MiB/s"},
        {unknown, 30, "300 MiB, 150 MiB/s"},
        {unknown, 10, "300 MiB"},
        {started, 80, "trie-words: 0 B of 1.2 GiB (0%)"},
        {grown, 80, "trie-words: 2.0 KiB of 1000 B (100%), 2.0 KiB/s, 0 s left"},
        {writing, 80, "trie-words: 5.0 GiB read, merging and writing the words"},
        {writing, 40, "merging and writing the words"},
        {writing, 20, "writing"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProgressText(c.State, c.Columns), c.Text) << c.Columns;
}

class InputSizeTest : public testing::Test {
protected:
    std::string File(const std::string &Name, std::size_t Bytes)
    {
        const std::string path = testing::TempDir() + "/" + Name;
        // The stream is a temporary, so the file is flushed and closed before its path is handed
        // out.
        std::ofstream(path, std::ios::binary) << std::string(Bytes, 'a');
        Made.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const std::string &path : Made)
            std::remove(path.c_str());
    }
    std::vector<std::string> Made;
};

TEST_F(InputSizeTest, RegularFilesAddUpAndAPipeIsUnknown)
{
    const std::string one = File("progress-one.txt", 1000);
    const std::string two = File("progress-two.txt", 234);
    EXPECT_EQ(InputSize({one, two, one}), 2234u);
    // A missing file adds nothing, while a directory makes the whole sum unknown.
    EXPECT_EQ(InputSize({one, testing::TempDir() + "/no such file"}), 1000u);
    EXPECT_EQ(InputSize({one, testing::TempDir()}), std::nullopt);

    // Standard input counts from where it stands, once however often it is named.
    const int saved = ::dup(STDIN_FILENO);
    const int fd = ::open(two.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Of the 234 bytes 34 are left, hence 1000 + 34 below.
    ASSERT_EQ(::lseek(fd, 200, SEEK_SET), 200);
    ::dup2(fd, STDIN_FILENO);
    EXPECT_EQ(InputSize({"-", one, "-"}), 1034u);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::dup2(pipeEnds[0], STDIN_FILENO);
    EXPECT_EQ(InputSize({one, "-"}), std::nullopt);
    ::dup2(saved, STDIN_FILENO);
    for (const int end : {fd, saved, pipeEnds[0], pipeEnds[1]})
        ::close(end);
}

Options Parse(std::vector<std::string> Args)
{
    Args.insert(Args.begin(), "trie-words");
    // Pointers are taken only after the insertion, which may move the strings.
    std::vector<char *> argv;
    for (std::string &arg : Args)
        argv.push_back(arg.data());
    return ParseArguments(static_cast<int>(argv.size()), argv.data());
}

TEST(ProgressOptionsTest, TheLastOneGivenWins)
{
    EXPECT_EQ(Parse({}).Progress, Options::ProgressWhenLong);
    EXPECT_EQ(Parse({"--progress"}).Progress, Options::ProgressAlways);
    EXPECT_EQ(Parse({"--progress", "--no-progress"}).Progress, Options::ProgressNever);
    EXPECT_EQ(Parse({"--no-progress", "a.txt", "--progress"}).Progress, Options::ProgressAlways);
    EXPECT_EQ(Parse({"--", "--progress"}).Files, std::vector<std::string>{"--progress"});
}

} // namespace
