#include "TextFiles.h"

#include "InPlaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The system's description of a failure, without the trailing blanks, breaks and full stops.
QString Reason(const QFileDevice &file)
{
    QString reason = file.errorString();
    while (!reason.isEmpty() && (reason.back().isSpace() || reason.back() == '.'))
        reason.chop(1);
    return reason;
}

QString Message(const char *format, const QString &path, const QString &reason)
{
    return QString::fromLatin1(format).arg(QFileInfo(path).absoluteFilePath(), reason);
}

[[noreturn]] void Raise(const char *format, const QString &path, const QString &reason)
{
    throw EFileError(Message(format, path, reason).toStdString());
}

constexpr const char *CannotOpen = "Cannot open file \"%1\". %2";
constexpr const char *CannotCreate = "Cannot create file \"%1\". %2";
constexpr const char *WriteError = "Stream write error";
constexpr qint64 ReadBlock = 1 << 20;
constexpr const char *NotCarried = "The file name is not valid in the system's encoding";

// Opening for reading, creating for writing.
[[noreturn]] void RaiseFor(TFileUse use, const QString &path, const QString &reason)
{
    Raise(use == TFileUse::Read ? CannotOpen : CannotCreate, path, reason);
}

[[noreturn]] void RaiseNotCarried(const QString &path, TFileUse use)
{
    RaiseFor(use, path, QString::fromLatin1(NotCarried));
}

// The folder refuses a new file beside the target, or the target cannot be replaced by one.
void WriteInPlace(const QString &path, std::string_view bytes)
{
    TInPlaceFile file(QFile::encodeName(path).toStdString());
    if (!file.IsOpen())
        Raise(CannotCreate, path, QString::fromLocal8Bit(std::strerror(file.Error())));
    if (!file.Replace(bytes))
        throw EFileError(WriteError);
}

// The new file takes the old one's mode: Qt makes a read-only file writable when root replaces it.
void KeepMode(const QString &path, QSaveFile &file)
{
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) == 0)
        ::fchmod(file.handle(), old.st_mode & 07777);
}

} // namespace

std::string NormaliseBreaks(std::string_view Bytes)
{
    std::string text;
    text.reserve(Bytes.size() + Bytes.size() / 32);
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        const char c = Bytes[i];
        if (c == '\r' || c == '\n') {
            text += "\r\n";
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
            RaiseFor(Use, QFile::decodeName(Path), QString::fromLocal8Bit(std::strerror(errno)));
        path = QByteArray(folder.data()) + '/' + path;
    }
    const QString name = QFile::decodeName(path);
    if (QFile::encodeName(name) != path)
        RaiseNotCarried(name, Use);
    return name;
}

TTextFile ReadTextFile(const QString &Path, std::size_t Limit)
{
    // Not blocking: opening a named pipe would otherwise wait for a writer, and the window with it.
    const int handle = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        const int error = errno;
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        if (error == ENOENT)
            throw EFileNotFound(Message(CannotOpen, Path, reason).toStdString());
        Raise(CannotOpen, Path, reason);
    }
    struct stat status {};
    const int statusError = ::fstat(handle, &status) == 0 ? 0 : errno;
    QFile file;
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) // owns the handle now
        Raise(CannotOpen, Path, Reason(file));
    if (statusError != 0)
        Raise(CannotOpen, Path, QString::fromLocal8Bit(std::strerror(statusError)));
    if (S_ISDIR(status.st_mode))
        Raise(CannotOpen, Path, QString::fromLocal8Bit(std::strerror(EISDIR)));
    if (!S_ISREG(status.st_mode))
        Raise(CannotOpen, Path, QStringLiteral("Not a regular file"));
    // Breaks only grow in the normalising, so no more than Limit + 1 bytes are needed.
    std::string bytes;
    bool cut = false;
    while (bytes.size() <= Limit && !cut) {
        const QByteArray block = file.read(ReadBlock);
        if (block.isEmpty())
            break;
        const qsizetype zero = block.indexOf('\0');
        cut = zero >= 0;
        bytes.append(block.constData(), static_cast<std::size_t>(cut ? zero : block.size()));
    }
    if (file.error() != QFileDevice::NoError)
        Raise(CannotOpen, Path, Reason(file));
    return {NormaliseBreaks(bytes), cut};
}

void WriteTextFile(const QString &Path, std::string_view Bytes)
{
    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly)) {
        WriteInPlace(Path, Bytes);
        return;
    }
    KeepMode(Path, file);
    // A full disk can take fewer bytes than asked with no error set: check every write.
    constexpr std::size_t Chunk = 1 << 20;
    for (std::size_t done = 0; done < Bytes.size();) {
        const std::size_t size = std::min(Chunk, Bytes.size() - done);
        if (file.write(Bytes.data() + done, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            file.cancelWriting();
            throw EFileError(WriteError);
        }
        done += size;
    }
    // Every byte was taken, so what failed is putting the new file in the old one's place: a name
    // too long for the temporary one beside it, or a sticky folder that keeps another's file.
    if (!file.commit())
        WriteInPlace(Path, Bytes);
}
