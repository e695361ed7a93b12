/*
 * Reads files through descriptors into buffers borrowed from a PieceSink and hands them back as
 * pieces that end where LastCut allows. ReadStream does the filling and cutting; the bytes after a
 * cut are copied to the front of a second buffer, where reading goes on. The sink must be able to
 * lend two buffers at a time, as both are held during that copy.
 */
#include "InputPieces.h"

#include "Failure.h"
#include "Letters.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsBreak(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// A buffer of the sink that goes back to it on every way out, unless it went on as a piece.
class Borrowed {
public:
    explicit Borrowed(PieceSink &Sink) : Sink(Sink), Bytes(Sink.Buffer()) {}
    ~Borrowed()
    {
        if (Held)
            Sink.Recycle(std::move(Bytes));
    }
    Borrowed(const Borrowed &) = delete;
    Borrowed &operator=(const Borrowed &) = delete;

    std::string &operator*() { return Bytes; }
    // Hands the first Size bytes on as a piece; a buffer must be renewed before it is used again.
    void HandOn(std::size_t Size)
    {
        Bytes.resize(Size);
        // Cleared before Take runs: if Take throws, the destructor must not recycle a string that
        // has been moved from.
        Held = false;
        Sink.Take(std::move(Bytes));
    }
    void Renew()
    {
        Bytes = Sink.Buffer();
        Held = true;
    }
    void Swap(Borrowed &Other) noexcept
    {
        std::swap(Bytes, Other.Bytes);
        std::swap(Held, Other.Held);
    }

private:
    PieceSink &Sink;
    std::string Bytes;
    bool Held = true;
};

void ReadStream(int fd, const std::string &name, std::size_t pieceSize, PieceSink &sink)
{
    Borrowed buffer(sink);
    std::size_t filled = 0;
    for (bool end = false; !end;) {
        // A whole buffer without a place to cut is one long word: room for more of it.
        (*buffer).resize(std::max(filled == (*buffer).size() ? 2 * filled : (*buffer).size(), pieceSize));
        while (filled < (*buffer).size()) {
            const ssize_t got = ::read(fd, (*buffer).data() + filled, (*buffer).size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                const int error = errno;
                throw Failure{"Cannot read " + name + ". " + Reason(error) + "."};
            }
            if (got == 0) {
                end = true; // the end of a file ends its last line
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        const std::size_t cut = end ? filled : LastCut(std::string_view((*buffer).data(), filled));
        // Either the input ended with nothing left over, and the loop stops, or the full buffer
        // holds no cut and the next pass doubles it: a 300-letter word at the start of a 256-byte
        // buffer makes it grow to 512.
        if (cut == 0)
            continue;
        if (cut == filled) {
            buffer.HandOn(cut);
            filled = 0;
            if (!end)
                buffer.Renew();
            continue;
        }
        Borrowed next(sink);
        (*next).resize(std::max(filled - cut, pieceSize));
        std::memcpy((*next).data(), (*buffer).data() + cut, filled - cut);
        // After the swap, buffer holds the uncut tail and next the piece, so next goes to the sink
        // and its destructor has nothing to give back.
        buffer.Swap(next);
        next.HandOn(cut);
        filled -= cut;
    }
}

void ReadFile(const std::string &path, std::size_t pieceSize, PieceSink &sink)
{
    if (path == "-") {
        ReadStream(STDIN_FILENO, "standard input", pieceSize, sink);
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw Failure{"Cannot open file \"" + path + "\". " + Reason(error) + "."};
    }
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    ReadStream(fd, "file \"" + path + "\"", pieceSize, sink);
}

} // namespace

std::size_t LastCut(std::string_view Bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(Bytes.data());
    const std::size_t n = Bytes.size();
    if (n == 0)
        return 0;
    if (b[n - 1] == '\n')
        return n;
    // A CR in the last byte is no cut, since its LF may still be to come. In "ab cd" the scan
    // stops at i = 2, giving "ab" and " cd". A cut before a break would make the next piece open
    // with an empty line that the text does not have.
    for (std::size_t i = n - 1; i > 0; --i) {
        const unsigned char c = b[i - 1];
        const unsigned char next = b[i];
        if (c == '\n' || (c == '\r' && next != '\n'))
            return i;
        if (IsLetter(c) && !IsLetter(next) && !IsBreak(next))
            return i;
    }
    return 0;
}

void ReadPieces(const std::vector<std::string> &Files, std::size_t PieceSize, PieceSink &Sink)
{
    for (const std::string &path : Files)
        ReadFile(path, PieceSize, Sink);
}
