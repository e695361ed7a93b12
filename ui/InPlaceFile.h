// A file rewritten where it lies, for a folder that refuses a new file beside it: the new text
// goes into space reserved first, and the old bytes go back if a write still fails.
#pragma once

#include "system/FileDescriptor.h"

#include <cstddef>
#include <string>
#include <string_view>

class TInPlaceFile {
public:
    // Opens the file for writing, creating it if missing; Error() tells why it could not be.
    explicit TInPlaceFile(const std::string &Path);

    bool IsOpen() const { return File.Get() >= 0; }
    // The errno of the last failure, 0 if none.
    int Error() const { return LastError; }

    // Makes Bytes the file's whole content and puts it on disk. On failure the file holds its old
    // bytes again and false is returned.
    bool Replace(std::string_view Bytes);

private:
    bool Fail(int Error);
    bool Reserve(std::size_t Size);
    bool ReadFromStart(std::string &Bytes, std::size_t Size);
    bool WriteFromStart(std::string_view Bytes);
    bool WriteAll(std::string_view Bytes);
    bool Finish(std::size_t Size);

    Sys::FileDescriptor File;
    int LastError = 0;
};
