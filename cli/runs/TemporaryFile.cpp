#include "cli/runs/TemporaryFile.h"

#include "cli/common/Failure.h"
#include "coding/Varint.h"
#include "system/EndingSignals.h"
#include "system/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Letters copied from one temporary file to another go through a buffer as large as a run's.
constexpr std::size_t CopyBuffer = HeldLetters;

std::string TemporaryFolder()
{
    const char *folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

[[noreturn]] void CannotCreate(const std::string &folder, int error)
{
    throw Failure("Cannot create a temporary file in \"" + folder + "\". " + Reason(error) + ".");
}

// Where the file system cannot make a file without a name: one that has a name for a moment.
Sys::FileDescriptor MakeFileAndRemoveItsName(const std::string &folder)
{
    std::string path = folder + "/trie-words-XXXXXX";
    // Between making the file and removing its name, no signal this thread takes may end the
    // program. Another thread may still take one, and SIGKILL cannot be held: the gap stays as
    // short as it is.
    const Sys::EndingSignalsHeld held;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        CannotCreate(folder, errno);
    ::unlink(path.c_str());
    return Sys::FileDescriptor(fd);
}

Sys::FileDescriptor MakeNamelessFile(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return Sys::FileDescriptor(fd);
    const int error = errno;
    // What a file system or a kernel without such files says.
    if (error == EOPNOTSUPP || error == EISDIR || error == EINVAL)
        return MakeFileAndRemoveItsName(folder);
    CannotCreate(folder, error);
}

} // namespace

TemporaryFile::TemporaryFile() : Folder(TemporaryFolder()), File(MakeNamelessFile(Folder))
{
}

void TemporaryFile::Write(std::string_view Bytes, std::optional<std::uint64_t> At) const
{
    try {
        if (At)
            Sys::WriteAllAt(File.Get(), Bytes, *At);
        else
            Sys::WriteAll(File.Get(), Bytes);
    } catch (const Sys::WriteError &error) {
        throw Failure("Cannot write a temporary file in \"" + Folder + "\". " + Reason(error.code().value()) + ".");
    }
}

void TemporaryFile::Write(const WordRest &Rest) const
{
    TemporaryBytes letters(Rest.Fd, Rest.Offset, Rest.Offset + Rest.Size,
                           static_cast<std::size_t>(std::min<std::uint64_t>(Rest.Size, CopyBuffer)));
    while (!letters.AtEnd())
        Write(letters.Piece());
}

TemporaryBytes::TemporaryBytes(int Fd, std::uint64_t From, std::uint64_t End, std::size_t BufferSize)
    : Fd(Fd), Offset(From), End(End)
{
    Buffer.reserve(BufferSize);
}

std::uint64_t TemporaryBytes::Number()
{
    return Varint::Read([this] { return Byte(); });
}

void TemporaryBytes::NextWord(std::string &Held, WordRest &Rest)
{
    const std::uint64_t shared = Number(); // at most what Held holds: see AppendWord
    const std::uint64_t letters = shared + Number();
    Held.resize(static_cast<std::size_t>(shared));
    for (std::uint64_t left = std::min<std::uint64_t>(letters, HeldLetters) - shared; left != 0;) {
        if (At == Buffer.size())
            Refill();
        const auto now = static_cast<std::size_t>(std::min<std::uint64_t>(left, Buffer.size() - At));
        Held.append(Buffer, At, now);
        At += now;
        left -= now;
    }
    Rest = {};
    if (letters > Held.size()) {
        Rest = {Fd, Position(), letters - Held.size()};
        Skip(Rest.Size);
    }
}

void TemporaryBytes::Skip(std::uint64_t Bytes)
{
    if (Bytes <= Buffer.size() - At) {
        At += static_cast<std::size_t>(Bytes);
        return;
    }
    Offset = Position() + Bytes;
    Buffer.clear();
    At = 0;
}

void TemporaryBytes::Refill()
{
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(Buffer.capacity(), End - Offset));
    if (wanted == 0)
        throw Failure("A temporary file ends too early.");
    Buffer.resize(wanted);
    try {
        if (Sys::ReadUpToAt(Fd, Buffer, Offset) != wanted)
            throw Sys::ReadError(EIO, std::generic_category()); // the file was written whole
    } catch (const Sys::ReadError &error) {
        throw Failure("Cannot read a temporary file. " + Reason(error.code().value()) + ".");
    }
    Offset += wanted;
    At = 0;
}
