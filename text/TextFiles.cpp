/*
 * Reads text files into memory with their breaks made CR LF, and writes bytes back through
 * TFileSave. A read opens and checks the file, then gathers blocks until the end, a zero byte, the
 * limit or a stop from Progress, and normalises the breaks last. The name checks compare a name
 * with what it becomes after a trip through the file system's encoding; failures leave as the
 * exceptions of FileErrors.
 */
#include "text/TextFiles.h"

#include "text/FileSave.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileErrors::SystemReason;

// The system's description of a failure, without the trailing blanks, breaks and full stops.
QString Reason(const QFileDevice &file)
{
    QString reason = file.errorString();
    while (!reason.isEmpty() && (reason.back().isSpace() || reason.back() == '.'))
        reason.chop(1);
    return reason;
}

constexpr qint64 ReadBlock = 1 << 20;
constexpr const char *NotCarried = "The file name is not valid in the system's encoding";

// Opening for reading, creating for writing.
[[noreturn]] void RaiseFor(TFileUse use, const QString &path, const QString &reason)
{
    if (use == TFileUse::Read)
        FileErrors::CannotOpen(path, reason);
    FileErrors::CannotCreate(path, reason);
}

[[noreturn]] void RaiseNotCarried(const QString &path, TFileUse use)
{
    RaiseFor(use, path, QString::fromLatin1(NotCarried));
}

} // namespace

std::string NormaliseBreaks(std::string_view Bytes)
{
    std::string text;
    // Room for one added byte in every 32, so 3200 bytes reserve 3300; a text with more lone
    // breaks only makes the string grow again.
    text.reserve(Bytes.size() + Bytes.size() / 32);
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const char c = Bytes[i];
        if (c == '\r' || c == '\n') {
            text += "\r\n";
            // Only an LF right after the CR belongs to it: CR CR LF gives two breaks, the lone CR
            // and the pair.
            if (c == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n')
                ++i;
        } else {
            text.push_back(c);
        }
    }
    return text;
}

void CheckName(const QString &Path, TFileUse Use)
{
    if (Path.contains(QChar::ReplacementCharacter) || QFile::decodeName(QFile::encodeName(Path)) != Path)
        RaiseNotCarried(Path, Use);
}

QString CheckedName(const QByteArray &Path, TFileUse Use)
{
    QByteArray path = Path;
    if (!path.startsWith('/')) {
        std::vector<char> folder(PATH_MAX + 1);
        if (::getcwd(folder.data(), folder.size()) == nullptr)
            RaiseFor(Use, QFile::decodeName(Path), SystemReason(errno));
        // Joined as bytes, before any decoding, so that the comparison below tests the folder's
        // name as well.
        path = QByteArray(folder.data()) + '/' + path;
    }
    const QString name = QFile::decodeName(path);
    if (QFile::encodeName(name) != path)
        RaiseNotCarried(name, Use);
    return name;
}

TTextFile ReadTextFile(const QString &Path, std::size_t Limit)
{
    // Only a stop asked through Progress gives no text, so with an empty Progress the result is
    // taken to be there.
    return *ReadTextFile(Path, Limit, {});
}

std::optional<TTextFile> ReadTextFile(const QString &Path, std::size_t Limit, const TProgress &Progress)
{
    // Not blocking: opening a named pipe would otherwise wait for a writer, and the window with it.
    const int handle = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        if (error == ENOENT)
            FileErrors::NotFound(Path, SystemReason(error));
        FileErrors::CannotOpen(Path, SystemReason(error));
    }
    struct stat status {};
    // The errno is kept at once, as later calls may change it, but raised only when the QFile owns
    // the handle and closes it as the exception leaves.
    const int statusError = ::fstat(handle, &status) == 0 ? 0 : errno;
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) // owns the handle now
        FileErrors::CannotOpen(Path, Reason(file));
    if (statusError != 0)
        FileErrors::CannotOpen(Path, SystemReason(statusError));
    if (!S_ISREG(status.st_mode))
        FileErrors::CannotOpen(Path, FileErrors::NotRegular(status.st_mode));
    // The breaks' normalising leaves what a text holds as it is, so the file's bytes tell when
    // the text has passed the limit.
    std::string bytes;
    std::size_t held = 0;
    bool cut = false;
    // The loop ends once more than Limit is held, so a longer file is measured against Limit + 1
    // and not its full size.
    TProgressMeter meter(Progress, static_cast<std::uint64_t>(std::min<off_t>(status.st_size, Limit + 1)));
    while (held <= Limit && !cut) {
        if (!meter.Reached(bytes.size()))
            return std::nullopt;
        const QByteArray block = file.read(ReadBlock);
        if (block.isEmpty())
            break;
        const qsizetype zero = block.indexOf('\0');
        cut = zero >= 0;
        // Counted from the byte before, once more, as it may be the CR of a CR LF.
        const std::size_t from = bytes.empty() ? 0 : bytes.size() - 1;
        bytes.append(block.constData(), static_cast<std::size_t>(cut ? zero : block.size()));
        // After "ab" CR, held is 3. If the next block is LF "cd", the tail from the CR holds 3,
        // less the CR already counted is 2, and held becomes 5, as for the whole text.
        held += HeldSize(std::string_view(bytes).substr(from)) - (from > 0 ? 1 : 0);
    }
    // An empty block means the end or a failed read alike; only the error tells them apart.
    if (file.error() != QFileDevice::NoError)
        FileErrors::CannotOpen(Path, Reason(file));
    if (!meter.Finished())
        return std::nullopt;
    // A text over Limit is returned without an error; the caller has to compare its HeldSize with
    // the limit.
    return TTextFile{NormaliseBreaks(bytes), cut};
}

std::size_t HeldSize(std::string_view Text)
{
    std::size_t breaks = 0;
    // Only pairs need taking off, as a lone CR or LF is one byte already: "a" CR LF "b" LF is 5
    // bytes and holds 4.
    for (std::size_t at = Text.find("\r\n"); at != std::string_view::npos; at = Text.find("\r\n", at + 2))
        ++breaks;
    return Text.size() - breaks;
}

void WriteTextFile(const QString &Path, std::string_view Bytes)
{
    TFileSave file(Path);
    file.Write(Bytes);
    file.Commit();
}
