// How both windows save a file: the bytes come a chunk at a time, every write is checked, and the
// file is either whole with the new bytes or as it was. They go to a new file beside the old one,
// which takes its place once whole; where that new file could not keep what the old one is (its
// owner, its group, its other hard links) or cannot be made or moved there, into the old file
// itself, whose overwritten bytes go back if a write fails. Only a regular file, or a new one, is
// written: a pipe or a device node is neither opened nor replaced.
#pragma once

#include "system/FileDescriptor.h"
#include "text/InPlaceFile.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

class TFileSave {
public:
    // Opens the file for its new bytes; a link is followed to its file. Raises EFileError ("Cannot
    // create file") when the file is no regular file or cannot be written.
    explicit TFileSave(const QString &Path);
    TFileSave(const TFileSave &) = delete;
    TFileSave &operator=(const TFileSave &) = delete;

    // Raises EFileError (the write error) when the bytes cannot be written; the save is then over.
    void Write(std::string_view Bytes);
    // Makes the bytes written the file's content, on disk. Raises EFileError as Write does. A save
    // destroyed before it is committed leaves the file as it was.
    void Commit();

private:
    // The new file beside the old one, removed unless it takes the old one's place.
    struct TBeside {
        TBeside(std::string Name, Sys::FileDescriptor File) : Name(std::move(Name)), File(std::move(File)) {}
        std::string Name;
        Sys::FileDescriptor File;
        ~TBeside();
    };

    void MakeBeside(const struct stat *Old);
    void OpenInPlace();
    void Flush();
    void WriteOut(std::string_view Bytes);
    void CopyInPlace();

    QString Path;       // as given: what a message names
    std::string Target; // the file itself, links followed
    std::optional<TBeside> Beside;
    std::optional<TInPlaceFile> InPlace;
    std::string Pending; // small writes go out together
};
