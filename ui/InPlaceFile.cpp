#include "InPlaceFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TInPlaceFile::TInPlaceFile(const std::string &Path)
    : Fd(::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
{
    if (Fd < 0)
        LastError = errno;
}

TInPlaceFile::~TInPlaceFile()
{
    if (Fd >= 0)
        ::close(Fd);
}

bool TInPlaceFile::Replace(std::string_view Bytes)
{
    struct stat status {};
    if (::fstat(Fd, &status) != 0)
        return Fail();
    if (!S_ISREG(status.st_mode))
        return WriteAll(Bytes); // a device or a pipe holds no old bytes to keep
    const auto oldSize = static_cast<std::size_t>(status.st_size);
    if (!Reserve(Bytes.size()))
        return false; // nothing touched yet
    // Where space cannot be reserved, a write may still fail: keep what it overwrites.
    std::string kept;
    if (!ReadFromStart(kept, std::min(oldSize, Bytes.size())))
        return false;
    if (WriteFromStart(Bytes) && Finish(Bytes.size()))
        return true;
    const int error = LastError;
    // The old bytes fit where they were, so putting them back needs no new space.
    WriteFromStart(kept);
    Finish(oldSize);
    LastError = error;
    return false;
}

bool TInPlaceFile::Fail()
{
    LastError = errno;
    return false;
}

bool TInPlaceFile::Reserve(std::size_t Size)
{
    if (Size == 0)
        return true;
    if (::fallocate(Fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Size)) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS ? true : Fail();
}

bool TInPlaceFile::ReadFromStart(std::string &Bytes, std::size_t Size)
{
    Bytes.resize(Size);
    for (std::size_t done = 0; done < Size;) {
        const ssize_t got = ::pread(Fd, Bytes.data() + done, Size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Fail();
        if (got == 0) {
            Bytes.resize(done); // the file shrank meanwhile
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool TInPlaceFile::WriteFromStart(std::string_view Bytes)
{
    return ::lseek(Fd, 0, SEEK_SET) == 0 ? WriteAll(Bytes) : Fail();
}

bool TInPlaceFile::WriteAll(std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t written = ::write(Fd, Bytes.data(), Bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Fail();
        Bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool TInPlaceFile::Finish(std::size_t Size)
{
    if (::ftruncate(Fd, static_cast<off_t>(Size)) != 0 || ::fsync(Fd) != 0)
        return Fail();
    return true;
}
