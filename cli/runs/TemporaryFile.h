// Temporary files in TMPDIR (or /tmp) that never have a name, so that no way out of the program, a
// signal included, can leave one behind; where the file system cannot make such files, the name
// is removed the moment the file is made. Every failure is a Failure that names the folder.
#pragma once

#include "cli/runs/WordView.h"
#include "coding/SharedPrefix.h"
#include "coding/Varint.h"
#include "system/FileDescriptor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class TemporaryFile {
public:
    // Makes the file; throws Failure if it cannot.
    TemporaryFile();

    int Fd() const { return File.Get(); }
    // Writes at the file's position, or at the offset given.
    void Write(std::string_view Bytes, std::optional<std::uint64_t> At = std::nullopt) const;
    // Writes the letters of Rest, read from its file a buffer at a time, at the file's position.
    void Write(const WordRest &Rest) const;

private:
    std::string Folder;
    Sys::FileDescriptor File;
};

// Bytes [From, End) of a file read in order through a buffer of BufferSize bytes.
class TemporaryBytes {
public:
    TemporaryBytes(int Fd, std::uint64_t From, std::uint64_t End, std::size_t BufferSize);

    bool AtEnd() const { return At == Buffer.size() && Offset == End; }
    unsigned char Byte()
    {
        if (At == Buffer.size())
            Refill();
        return static_cast<unsigned char>(Buffer[At++]);
    }
    // The bytes of the buffer not yet read, refilled first if there are none: not at the end.
    std::string_view Piece()
    {
        if (At == Buffer.size())
            Refill();
        return std::string_view(Buffer).substr(std::exchange(At, Buffer.size()));
    }
    std::uint64_t Number();
    // A word as AppendWord stored it after the one before it, whose letters Held holds: Held
    // becomes the word, or its first HeldLetters letters when Rest tells where the others are.
    void NextWord(std::string &Held, WordRest &Rest);

private:
    void Refill();
    std::uint64_t Position() const { return Offset - (Buffer.size() - At); }
    void Skip(std::uint64_t Bytes);

    int Fd;
    std::uint64_t Offset; // of the first byte not yet in the buffer
    std::uint64_t End;
    std::string Buffer;
    std::size_t At = 0;
};

// Word stored after Previous, the first letters of the word before it, as the length they share,
// the length of the rest and its letters: those it holds, to which the letters of Word.Rest must be
// written next. A reader holds no more than the first HeldLetters letters of a word, so no more are
// shared, and Previous keeps no more.
inline void AppendWord(std::string &Out, std::string &Previous, const WordView &Word)
{
    const std::size_t shared = std::min(SharedPrefix(Previous, Word.Held), HeldLetters);
    Varint::Append(Out, shared);
    Varint::Append(Out, Word.Size() - shared);
    Out.append(Word.Held.substr(shared));
    Previous.assign(Word.Held.substr(0, std::min(Word.Held.size(), HeldLetters)));
}
