#include "system/FileIo.h"

#include <cerrno>
#include <unistd.h>

namespace Sys {

namespace {

// Calls Transfer(done) until Size bytes are done, again after a signal; Transfer returns what one
// read or write call returns. Returns the bytes done, fewer only where a call did none.
template <typename Error, typename Call> std::size_t TransferAll(std::size_t Size, Call &&Transfer)
{
    std::size_t done = 0;
    while (done < Size) {
        const ssize_t n = Transfer(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error(errno, std::generic_category());
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void WriteAllWith(std::string_view Bytes, auto &&Write)
{
    if (TransferAll<WriteError>(Bytes.size(), Write) != Bytes.size())
        throw WriteError(ENOSPC, std::generic_category());
}

} // namespace

void WriteAll(int Fd, std::string_view Bytes)
{
    WriteAllWith(Bytes, [&](std::size_t done) { return ::write(Fd, Bytes.data() + done, Bytes.size() - done); });
}

void WriteAllAt(int Fd, std::string_view Bytes, std::uint64_t Offset)
{
    WriteAllWith(Bytes, [&](std::size_t done) {
        return ::pwrite(Fd, Bytes.data() + done, Bytes.size() - done, static_cast<off_t>(Offset + done));
    });
}

std::size_t ReadUpTo(int Fd, std::span<char> Into)
{
    return TransferAll<ReadError>(Into.size(),
                                  [&](std::size_t done) { return ::read(Fd, Into.data() + done, Into.size() - done); });
}

std::size_t ReadUpToAt(int Fd, std::span<char> Into, std::uint64_t Offset)
{
    return TransferAll<ReadError>(Into.size(), [&](std::size_t done) {
        return ::pread(Fd, Into.data() + done, Into.size() - done, static_cast<off_t>(Offset + done));
    });
}

} // namespace Sys
