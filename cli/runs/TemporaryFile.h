// Temporary files in TMPDIR (or /tmp) that never have a name, so that no way out of the program, a
// signal included, can leave one behind; where the file system cannot make such files, the name
// is removed the moment the file is made. Every failure is a Failure that names the folder.
#pragma once

#include "system/FileDescriptor.h"
#include "system/SharedPrefix.h"
#include "system/Varint.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TemporaryFile {
public:
    // Makes the file; throws Failure if it cannot.
    TemporaryFile();

    int Fd() const { return File.Get(); }
    // Writes at the file's position, or at the offset given.
    void Write(std::string_view Bytes, std::optional<std::uint64_t> At = std::nullopt) const;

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
    std::uint64_t Number();
    // A word as AppendWord stored it after Word, the one before it.
    void NextWord(std::string &Word)
    {
        Word.resize(Number());
        for (std::uint64_t letters = Number(); letters != 0; --letters)
            Word.push_back(static_cast<char>(Byte()));
    }

private:
    void Refill();

    int Fd;
    std::uint64_t Offset; // of the first byte not yet in the buffer
    std::uint64_t End;
    std::string Buffer;
    std::size_t At = 0;
};

// Word stored after Previous, the word before it, as the length they share, the length of the
// rest and its letters; Previous becomes Word.
inline void AppendWord(std::string &Out, std::string &Previous, std::string_view Word)
{
    const std::size_t shared = SharedPrefix(Previous, Word);
    Varint::Append(Out, shared);
    Varint::Append(Out, Word.size() - shared);
    Out.append(Word.substr(shared));
    Previous.assign(Word);
}

// The word that AppendWord stored at At after Word, the one before it, read into Word; returns
// where the next one starts.
inline const char *ReadWord(const char *At, std::string &Word)
{
    const auto next = [&At] { return static_cast<unsigned char>(*At++); };
    const auto shared = static_cast<std::size_t>(Varint::Read(next));
    const auto rest = static_cast<std::size_t>(Varint::Read(next));
    Word.resize(shared);
    Word.append(At, rest);
    return At + rest;
}
