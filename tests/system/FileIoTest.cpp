/*
 * Exercises descriptor reads and writes against real kernel objects: a pipe, an unlinked temporary
 * file and two devices. Together the tests cover input that arrives in pieces, offset access
 * beside the sequential position, and errors that carry the errno value.
 */
#include "system/FileDescriptor.h"
#include "system/FileIo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

TEST(FileIoTest, AReadTakesWhatComesInPiecesUntilTheEnd)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const Sys::FileDescriptor reading(ends[0]);
    // The thread owns the write end: a pipe reports its end once no write end is open, and that
    // lets the read stop at 11 of 64 bytes.
    std::thread writer([fd = ends[1]] {
        const Sys::FileDescriptor writing(fd);
        for (const char *piece : {"the ", "cat ", "sat"}) {
            Sys::WriteAll(writing.Get(), piece);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    std::string bytes(64, '\0');
    const std::size_t got = Sys::ReadUpTo(reading.Get(), bytes);
    writer.join();
    EXPECT_EQ(bytes.substr(0, got), "the cat sat");
}

TEST(FileIoTest, ReadsAndWritesAtAnOffsetLeaveThePositionAlone)
{
    char path[] = "/tmp/file-io-test-XXXXXX";
    const Sys::FileDescriptor file(::mkstemp(path));
    ASSERT_GE(file.Get(), 0);
    ::unlink(path);
    Sys::WriteAll(file.Get(), "abcdef");
    // Turns abcdef into abXYef; reading from offset 1 then yields 5 bytes, while the position
    // stays at 6, where WriteAll left it.
    Sys::WriteAllAt(file.Get(), "XY", 2);
    std::string bytes(10, '\0');
    EXPECT_EQ(Sys::ReadUpToAt(file.Get(), bytes, 1), 5u); // to the end
    EXPECT_EQ(bytes.substr(0, 5), "bXYef");
    EXPECT_EQ(::lseek(file.Get(), 0, SEEK_CUR), 6);
}

TEST(FileIoTest, FailuresCarryTheSystemsReason)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full";
    const Sys::FileDescriptor full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    try {
        Sys::WriteAll(full.Get(), "word");
        ADD_FAILURE() << "a write to a full device passed";
    } catch (const Sys::WriteError &error) {
        EXPECT_EQ(error.code().value(), ENOSPC);
    }
    // Reading /dev/null would normally give end of file, so the write-only mode is what makes this
    // read fail.
    const Sys::FileDescriptor writeOnly(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    std::string bytes(4, '\0');
    try {
        Sys::ReadUpTo(writeOnly.Get(), bytes);
        ADD_FAILURE() << "a read of a write-only descriptor passed";
    } catch (const Sys::ReadError &error) {
        EXPECT_EQ(error.code().value(), EBADF);
    }
}

} // namespace
