#include "cli/common/Partitions.h"
#include "cli/print/OrderedOutput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What Out wrote, read back from a temporary file.
class Captured {
public:
    // O_TMPFILE gives the file no name, so it vanishes when the descriptor closes and tests
    // running together cannot meet.
    Captured() : Fd(::open("/tmp", O_TMPFILE | O_RDWR, 0600)) {}
    ~Captured() { ::close(Fd); }
    int Get() const { return Fd; }
    std::string Text() const
    {
        // The offset of the end is the size; pread then reads from 0 whatever the file position
        // is.
        std::string text(static_cast<std::size_t>(::lseek(Fd, 0, SEEK_END)), '\0');
        EXPECT_EQ(::pread(Fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
        return text;
    }

private:
    int Fd;
};

std::string FirstLines(const std::string &All, std::uint64_t Lines)
{
    std::size_t end = 0;
    for (std::uint64_t line = 0; line < Lines; ++line)
        end = All.find('\n', end) + 1;
    return All.substr(0, end);
}

TEST(OrderedOutputTest, PartsComeOutInOrderWithEachGroupHeadOnce)
{
    // Each part of group 'a' (the letter alone, then "aa".."az") has the text "a\n" + its number.
    Captured file;
    ASSERT_GE(file.Get(), 0);
    Output out(file.Get());
    const std::size_t parts = 1 + Partition::PerLetter;
    OrderedOutput ordered(out, parts, 8, 2); // a budget of 8 bytes: the makers wait often
    std::atomic<std::size_t> next{0};
    // Declared after what the threads use, so they are joined before any of it is destroyed.
    std::vector<std::jthread> makers;
    for (int i = 0; i < 4; ++i)
        makers.emplace_back([&] {
            for (std::size_t part; (part = next++) < parts;) { // taken in order, done in any
                // Part 0 has no text but must still be marked done, or the writer could not pass
                // it.
                if (part != 0) {
                    ordered.Put(part, "a\n" + std::to_string(part) + "\n");
                    ordered.Put(part, "+\n");
                }
                ordered.Done(part);
            }
        });
    ordered.WriteAll();
    out.Flush();
    std::string expected = "a\n";
    for (std::size_t part = 1; part < parts; ++part)
        expected += std::to_string(part) + "\n+\n";
    EXPECT_EQ(file.Text(), expected);
}

TEST(OrderedOutputTest, StopsAfterTheLinesAskedForAndStopsTheMakers)
{
    // Every part has three lines; the makers would go on forever if the writer did not stop them.
    for (const std::uint64_t lines : {1u, 4u, 6u}) {
        Captured file;
        Output out(file.Get());
        const std::size_t parts = 50;
        OrderedOutput ordered(out, parts, 16, 0, lines);
        std::atomic<std::size_t> next{0};
        std::vector<std::jthread> makers;
        for (int i = 0; i < 3; ++i)
            makers.emplace_back([&] {
                try {
                    for (std::size_t part; (part = next++) < parts;) {
                        for (int line = 0; line < 3; ++line)
                            ordered.Put(part, std::to_string(part) + "." + std::to_string(line) + "\n");
                        ordered.Done(part);
                    }
                } catch (...) {
                    ordered.Fail(std::current_exception());
                }
            });
        ordered.WriteAll();
        out.Flush();
        EXPECT_EQ(file.Text(), FirstLines("0.0\n0.1\n0.2\n1.0\n1.1\n1.2\n", lines)) << lines;
    }
}

TEST(OrderedOutputTest, AMakersErrorReachesTheWriter)
{
    Captured file;
    Output out(file.Get());
    OrderedOutput ordered(out, 3, 1 << 20, 0);
    std::jthread maker([&] {
        ordered.Put(0, "x\n");
        ordered.Done(0);
        // Parts 1 and 2 are never done, so only this error can end WriteAll.
        ordered.Fail(std::make_exception_ptr(std::runtime_error("disk gone")));
    });
    EXPECT_THROW(ordered.WriteAll(), std::runtime_error);
}

TEST(OrderedOutputTest, ALineCutAcrossTextsCountsOnceAndIsWrittenWhole)
{
    // A long word's line comes in several texts; the lines asked for end where the line does.
    for (const std::uint64_t lines : {1u, 2u, 3u}) {
        Captured file;
        Output out(file.Get());
        PartWriter writer(out, 0, lines);
        for (const char *text : {"ab", "cd", "e-1\nf", "-2\ng-", "3\nh-4\n"})
            writer.Write(1, text);
        out.Flush();
        EXPECT_EQ(file.Text(), FirstLines("abcde-1\nf-2\ng-3\nh-4\n", lines)) << lines;
        EXPECT_TRUE(writer.Full());
    }
}

} // namespace
