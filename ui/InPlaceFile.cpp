#include "InPlaceFile.h"

#include "system/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TInPlaceFile::TInPlaceFile(const std::string &Path) : File(::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
{
    if (!IsOpen())
        LastError = errno;
}

bool TInPlaceFile::Replace(std::string_view Bytes)
{
    struct stat status {};
    if (::fstat(File.Get(), &status) != 0)
        return Fail(errno);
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

bool TInPlaceFile::Fail(int Error)
{
    LastError = Error;
    return false;
}

bool TInPlaceFile::Reserve(std::size_t Size)
{
    if (Size == 0)
        return true;
    if (::fallocate(File.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(Size)) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS ? true : Fail(errno);
}

bool TInPlaceFile::ReadFromStart(std::string &Bytes, std::size_t Size)
{
    Bytes.resize(Size);
    try {
        Bytes.resize(Sys::ReadUpToAt(File.Get(), Bytes, 0)); // fewer if the file shrank meanwhile
    } catch (const Sys::ReadError &error) {
        return Fail(error.code().value());
    }
    return true;
}

bool TInPlaceFile::WriteFromStart(std::string_view Bytes)
{
    return ::lseek(File.Get(), 0, SEEK_SET) == 0 ? WriteAll(Bytes) : Fail(errno);
}

bool TInPlaceFile::WriteAll(std::string_view Bytes)
{
    try {
        Sys::WriteAll(File.Get(), Bytes);
    } catch (const Sys::WriteError &error) {
        return Fail(error.code().value());
    }
    return true;
}

bool TInPlaceFile::Finish(std::size_t Size)
{
    if (::ftruncate(File.Get(), static_cast<off_t>(Size)) != 0 || ::fsync(File.Get()) != 0)
        return Fail(errno);
    return true;
}
