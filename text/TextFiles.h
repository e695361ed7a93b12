// Reading and writing the panes' text files: 8-bit bytes, CR LF breaks, and the errors the user
// sees when a file cannot be read or written.
#pragma once

#include "text/FileErrors.h"
#include "trie/TProgress.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

struct TTextFile {
    std::string Text;       // the bytes up to the first zero byte, CR LF, lone CR and lone LF made CR LF
    bool CutAtZero = false; // a zero byte ended the text before the file's end
};

// Reads a regular file, or one a link leads to; anything else is refused without waiting on it.
// Reading stops once the text holds more than Limit (see HeldSize), so a huge file is never read whole.
TTextFile ReadTextFile(const QString &Path, std::size_t Limit);
// The same, Progress hearing of the bytes read; none once it asked to stop.
std::optional<TTextFile> ReadTextFile(const QString &Path, std::size_t Limit, const TProgress &Progress);

// What a text holds in a pane, as the size limits count it: a byte a character, and one for each
// line break, CR LF, CR or LF. A file holds at least as many bytes, whatever its breaks.
std::size_t HeldSize(std::string_view Text);

// Makes Bytes the file's content, or leaves the file as it was (TFileSave).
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
