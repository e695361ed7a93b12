// A file named on the command line, or standard input for "-", open for reading, with the name
// that messages give it.
#pragma once

#include "cli/common/Failure.h"
#include "system/FileDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unistd.h>

class InputFile {
public:
    // Throws Failure, naming the file and the system's reason, if it cannot be opened.
    explicit InputFile(const std::string &Path);

    int Fd() const { return Path == "-" ? STDIN_FILENO : File.Get(); }
    // "file \"PATH\"" or "standard input".
    const std::string &Name() const { return Named; }
    // Sys::ReadUpTo and Sys::ReadUpToAt on it; a Failure naming it and the system's reason if it
    // cannot be read.
    std::size_t ReadUpTo(std::span<char> Into) const;
    std::size_t ReadUpToAt(std::span<char> Into, std::uint64_t Offset) const;

private:
    std::string Path;
    Sys::FileDescriptor File;
    std::string Named;
};
