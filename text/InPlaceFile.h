// A file rewritten where it lies, for a save where a new file cannot take its place: what the new
// bytes overwrite is kept first, and goes back unless they are all written and on disk.
#pragma once

#include "system/FileDescriptor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>

class TInPlaceFile {
public:
    // Opens the file for writing without waiting on it (a pipe or a device would hold the caller),
    // creating it if missing; Error() tells why it could not be opened.
    explicit TInPlaceFile(std::string Path);
    // Unless finished: the old bytes back, or the file removed if this made it.
    ~TInPlaceFile();
    TInPlaceFile(const TInPlaceFile &) = delete;
    TInPlaceFile &operator=(const TInPlaceFile &) = delete;

    bool IsOpen() const { return File.Get() >= 0; }
    // The file's type as opened (S_IFREG for a regular file); only such a file is written.
    mode_t Type() const { return Status.st_mode & S_IFMT; }
    // The errno of the last failure, 0 if none.
    int Error() const { return LastError; }

    // Writes Bytes after those written before, from the file's start; false on a failure.
    bool Write(std::string_view Bytes);
    // Makes the bytes written the file's whole content, on disk; false on a failure.
    bool Finish();

private:
    bool Fail(int Error);
    bool Reserve(std::size_t Size);
    bool Keep(std::size_t Size);
    void Restore();

    std::string Path;
    Sys::FileDescriptor File;
    struct stat Status {};
    bool Created = false;
    bool Finished = false;
    std::uint64_t Written = 0;
    std::string Kept; // the old bytes that the new ones overwrote, from the start
    int LastError = 0;
};
