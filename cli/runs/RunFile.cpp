#include "cli/runs/RunFile.h"

#include "cli/Failure.h"
#include "system/FileIo.h"
#include "system/SharedPrefix.h"
#include "system/Varint.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr std::size_t WriteBufferSize = 1 << 20;

std::string TemporaryFolder()
{
    const char *folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// Between making the file and removing its name, no signal this thread takes may end the program.
// Another thread may still take one, and SIGKILL cannot be held: the gap stays as short as it is.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &Saved);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &Saved, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t Saved;
};

[[noreturn]] void CannotCreate(const std::string &folder, int error)
{
    throw Failure("Cannot create a temporary file in \"" + folder + "\". " + Reason(error) + ".");
}

// Where the file system cannot make a file without a name: one that has a name for a moment.
Sys::FileDescriptor MakeFileAndRemoveItsName(const std::string &folder)
{
    std::string path = folder + "/trie-words-XXXXXX";
    const SignalsHeld held;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        CannotCreate(folder, errno);
    ::unlink(path.c_str());
    return Sys::FileDescriptor(fd);
}

// A file that never has a name, so that no way out of the program can leave it behind.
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

// Writes at the file's position, or at the offset given.
void WriteTemporary(int fd, const std::string &folder, std::string_view bytes,
                    std::optional<std::uint64_t> at = std::nullopt)
{
    try {
        if (at)
            Sys::WriteAllAt(fd, bytes, *at);
        else
            Sys::WriteAll(fd, bytes);
    } catch (const Sys::WriteError &error) {
        throw Failure("Cannot write a temporary file in \"" + folder + "\". " + Reason(error.code().value()) + ".");
    }
}

} // namespace

RunWriter::RunWriter() : Folder(TemporaryFolder())
{
    Written.File = MakeNamelessFile(Folder);
    Buffer.reserve(WriteBufferSize + 64);
}

void RunWriter::Add(std::string_view Word, std::int64_t Count)
{
    const std::size_t part = Partition::Of(Word);
    if (part != Part) {
        std::fill(Written.Starts.begin() + static_cast<std::ptrdiff_t>(Part) + 1,
                  Written.Starts.begin() + static_cast<std::ptrdiff_t>(part) + 1, Position + Buffer.size());
        Part = part;
        Previous.clear(); // a part reads on its own
    }
    const std::size_t shared = SharedPrefix(Previous, Word);
    Varint::Append(Buffer, shared);
    Varint::Append(Buffer, Word.size() - shared);
    Buffer.append(Word.substr(shared));
    Varint::Append(Buffer, static_cast<std::uint64_t>(Count));
    Previous.assign(Word);
    if (Buffer.size() >= WriteBufferSize)
        Flush();
}

void RunWriter::Flush()
{
    WriteTemporary(Written.File.Get(), Folder, Buffer);
    Position += Buffer.size();
    Buffer.clear();
}

SortedRun RunWriter::Finish()
{
    Flush();
    std::fill(Written.Starts.begin() + static_cast<std::ptrdiff_t>(Part) + 1, Written.Starts.end(), Position);
    return std::move(Written);
}

LongWordWriter::LongWordWriter() : Folder(TemporaryFolder())
{
    Written.File = MakeNamelessFile(Folder);
    // Shares nothing with a word before it; its length is written when it is known.
    std::string head(1, '\0');
    Varint::AppendWide(head, 0);
    WriteTemporary(Written.File.Get(), Folder, head);
}

void LongWordWriter::Add(std::string_view More)
{
    if (Head.size() < 2)
        Head.append(More.substr(0, 2 - Head.size()));
    WriteTemporary(Written.File.Get(), Folder, More);
    Length += More.size();
}

SortedRun LongWordWriter::Finish()
{
    WriteTemporary(Written.File.Get(), Folder, std::string(1, '\1')); // counted once
    std::string length;
    Varint::AppendWide(length, Length);
    WriteTemporary(Written.File.Get(), Folder, length, 1);
    const std::size_t part = Partition::Of(Head);
    const std::uint64_t bytes = 1 + Varint::MaxBytes + Length + 1;
    std::fill(Written.Starts.begin() + static_cast<std::ptrdiff_t>(part) + 1, Written.Starts.end(), bytes);
    return std::move(Written);
}

RunReader::RunReader(const SortedRun &From, std::size_t FirstPart, std::size_t EndPart, std::size_t BufferSize)
    : Fd(From.File.Get()), Offset(From.Starts[FirstPart]), End(From.Starts[EndPart])
{
    Buffer.reserve(BufferSize);
}

bool RunReader::Next()
{
    if (At == Buffer.size() && Offset == End)
        return false;
    Current.resize(ReadNumber());
    for (std::uint64_t letters = ReadNumber(); letters != 0; --letters)
        Current.push_back(static_cast<char>(ReadByte()));
    Counted = static_cast<std::int64_t>(ReadNumber());
    return true;
}

std::uint64_t RunReader::ReadNumber()
{
    return Varint::Read([this] { return ReadByte(); });
}

void RunReader::Refill()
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
