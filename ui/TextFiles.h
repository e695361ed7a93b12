// Reading and writing the panes' text files: 8-bit bytes, CR LF breaks, and the errors the user
// sees when a file cannot be read or written.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

// A file that cannot be opened, created or completely written; what() is the UTF-8 message.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be read because there is none at its path.
class EFileNotFound : public EFileError {
public:
    using EFileError::EFileError;
};

struct TTextFile {
    std::string Text;       // the bytes up to the first zero byte, CR LF, lone CR and lone LF made CR LF
    bool CutAtZero = false; // a zero byte ended the text before the file's end
};

// Reads a regular file, or one a link leads to; anything else is refused without waiting on it.
// Reading stops once the text is longer than Limit, so a huge file is never read whole.
TTextFile ReadTextFile(const QString &Path, std::size_t Limit);

// Replaces the file by Bytes only once they are all on disk, so that a failed save leaves the old
// file whole, with its mode. Where no new file can take its place (the folder refuses one beside
// it, the name leaves no room for a temporary one, a sticky folder keeps another user's file), the
// file is written in place, into space reserved first, and gets its old bytes back if a write fails.
void WriteTextFile(const QString &Path, std::string_view Bytes);

std::string NormaliseBreaks(std::string_view Bytes);

// What a named file is wanted for, which names the error when the name cannot be used.
enum class TFileUse { Read, Write };

// A name whose bytes are not valid UTF-8 reaches QString with replacement characters, which go
// back to the file system as other bytes: a save could then create a file the user never named.
// Raises the file error of Use for such a name, given as the dialog gives it.
void CheckName(const QString &Path, TFileUse Use);
// The same for a name given as bytes, such as a program argument; a relative one is taken in the
// current folder, whose bytes must be carried faithfully too. Returns the full path.
QString CheckedName(const QByteArray &Path, TFileUse Use);
