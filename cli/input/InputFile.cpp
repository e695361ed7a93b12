/*
 * Opens the input and turns system errors into Failure messages: the constructor settles the name
 * once, and both reads catch Sys::ReadError and rethrow it through CannotRead under that name.
 */
#include "cli/input/InputFile.h"

#include "system/FileIo.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// A read of the input called Name that failed with Error.
Failure CannotRead(const std::string &Name, int Error)
{
    return Failure("Cannot read " + Name + ". " + Reason(Error) + ".");
}

} // namespace

InputFile::InputFile(const std::string &Path) : Path(Path)
{
    if (Path == "-") {
        // File stays as it was made: Fd() tells standard input by Path, not by File.
        Named = "standard input";
        return;
    }
    File = Sys::FileDescriptor(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0) {
        // Kept before the message is built, since calls made while building it may change errno.
        const int error = errno;
        throw Failure("Cannot open file \"" + Path + "\". " + Reason(error) + ".");
    }
    Named = "file \"" + Path + "\"";
}

std::size_t InputFile::ReadUpTo(std::span<char> Into) const
{
    try {
        return Sys::ReadUpTo(Fd(), Into);
    } catch (const Sys::ReadError &error) {
        throw CannotRead(Named, error.code().value());
    }
}

std::size_t InputFile::ReadUpToAt(std::span<char> Into, std::uint64_t Offset) const
{
    try {
        return Sys::ReadUpToAt(Fd(), Into, Offset);
    } catch (const Sys::ReadError &error) {
        throw CannotRead(Named, error.code().value());
    }
}
