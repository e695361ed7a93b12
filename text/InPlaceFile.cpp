#include "text/InPlaceFile.h"

#include "system/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Not blocking: a pipe opened for writing would otherwise wait for a reader, and a write into it
// for that reader to take the bytes. No terminal becomes the program's.
constexpr int OpenFlags = O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

} // namespace

TInPlaceFile::TInPlaceFile(std::string Path) : Path(std::move(Path)), File(::open(this->Path.c_str(), OpenFlags))
{
    if (!IsOpen() && errno == ENOENT) {
        File = Sys::FileDescriptor(::open(this->Path.c_str(), OpenFlags | O_CREAT | O_EXCL, 0666));
        Created = IsOpen();
    }
    if (!IsOpen()) {
        LastError = errno;
    } else if (::fstat(File.Get(), &Status) != 0) {
        LastError = errno;
        if (Created)
            ::unlink(this->Path.c_str());
        File = Sys::FileDescriptor();
    }
}

TInPlaceFile::~TInPlaceFile()
{
    if (IsOpen() && !Finished && S_ISREG(Status.st_mode))
        Restore();
}

bool TInPlaceFile::Write(std::string_view Bytes)
{
    // Nothing of the old file is touched before its space is reserved and its bytes are kept.
    if (!Reserve(Bytes.size()) || !Keep(Bytes.size()))
        return false;
    try {
        Sys::WriteAllAt(File.Get(), Bytes, Written);
    } catch (const Sys::WriteError &error) {
        return Fail(error.code().value());
    }
    Written += Bytes.size();
    return true;
}

bool TInPlaceFile::Finish()
{
    if (::ftruncate(File.Get(), static_cast<off_t>(Written)) != 0 || ::fsync(File.Get()) != 0)
        return Fail(errno);
    Finished = true;
    return true;
}

bool TInPlaceFile::Fail(int Error)
{
    LastError = Error;
    return false;
}

// Where space can be reserved, a full disk stops the save before a byte is overwritten.
bool TInPlaceFile::Reserve(std::size_t Size)
{
    if (Size == 0 || ::fallocate(File.Get(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(Written), static_cast<off_t>(Size)) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS ? true : Fail(errno);
}

bool TInPlaceFile::Keep(std::size_t Size)
{
    const auto oldSize = static_cast<std::uint64_t>(Status.st_size);
    if (Written >= oldSize)
        return true;
    const std::size_t start = Kept.size();
    Kept.resize(start + static_cast<std::size_t>(std::min<std::uint64_t>(Size, oldSize - Written)));
    try {
        // fewer if the file shrank meanwhile
        Kept.resize(start + Sys::ReadUpToAt(File.Get(), std::span(Kept).subspan(start), Written));
    } catch (const Sys::ReadError &error) {
        Kept.resize(start);
        return Fail(error.code().value());
    }
    return true;
}

void TInPlaceFile::Restore()
{
    if (Created) {
        ::unlink(Path.c_str());
        return;
    }
    // The old bytes fit where they were, so putting them back needs no new space.
    try {
        Sys::WriteAllAt(File.Get(), Kept, 0);
    } catch (const Sys::WriteError &) {
        // nothing more can be done: the file is as far back as the disk allows
    }
    if (::ftruncate(File.Get(), Status.st_size) == 0)
        ::fsync(File.Get());
}
