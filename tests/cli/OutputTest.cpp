/*
 * Writes through Output to a full device, where the flush must throw, and to a pipe, from which
 * all the text must come back unchanged.
 */
#include "cli/print/Output.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

TEST(OutputTest, AFullDeviceIsAnErrorNotASilentLoss)
{
    const int fd = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    Output out(fd);
    out.Write("word-1\n");
    EXPECT_THROW(out.Flush(), std::system_error);
    ::close(fd);
}

TEST(OutputTest, WritesEveryByteInOrderAcrossTheBuffer)
{
    // Nothing reads while the 108890 bytes are written, so the pipe is enlarged to 1 MiB;
    // otherwise the writing would block for good.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    std::string expected;
    {
        Output out(fds[1]);
        for (int i = 0; i < 20000; ++i) {
            const std::string line = std::to_string(i) + '\n';
            expected += line;
            out.Write(line);
        }
        out.Flush();
    }
    ::close(fds[1]);
    std::string got;
    char buffer[4096];
    // The read returns 0 only because the writing end is closed by now.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    EXPECT_EQ(got, expected);
}

} // namespace
