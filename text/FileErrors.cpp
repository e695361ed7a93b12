/*
 * Words each file failure and throws it. The raising functions differ only in the format they fill
 * and, for a missing file, in the type thrown. SystemReason and NotRegular throw no file error;
 * they return the reason that a caller passes on to one of the others.
 */
#include "text/FileErrors.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char *CannotOpenFormat = "Cannot open file \"%1\". %2";
constexpr const char *CannotCreateFormat = "Cannot create file \"%1\". %2";
// "Stream write error" stands word for word; the file and the cause follow it.
constexpr const char *WriteErrorFormat = "Stream write error in file \"%1\". %2";

QString Message(const char *Format, const QString &Path, const QString &Reason)
{
    // Both places are filled in one call, so a "%2" within a file's name stays as it is and does
    // not take the reason.
    return QString::fromLatin1(Format).arg(QFileInfo(Path).absoluteFilePath(), Reason);
}

} // namespace

EFileError::EFileError(const QString &Message, QString Reason)
    : std::runtime_error(Message.toStdString()), Why(std::move(Reason))
{
}

namespace FileErrors {

void CannotOpen(const QString &Path, const QString &Reason)
{
    throw EFileError(Message(CannotOpenFormat, Path, Reason), Reason);
}

void CannotCreate(const QString &Path, const QString &Reason)
{
    throw EFileError(Message(CannotCreateFormat, Path, Reason), Reason);
}

void CannotWrite(const QString &Path, const QString &Reason)
{
    throw EFileError(Message(WriteErrorFormat, Path, Reason), Reason);
}

void NotFound(const QString &Path, const QString &Reason)
{
    // A handler for EFileError catches this too, so one for EFileNotFound must stand before it.
    throw EFileNotFound(Message(CannotOpenFormat, Path, Reason), Reason);
}

QString SystemReason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

QString NotRegular(mode_t Mode)
{
    // Only a directory has an errno that says what it is; the other types are worded here.
    if (S_ISDIR(Mode))
        return SystemReason(EISDIR);
    if (S_ISFIFO(Mode))
        return QStringLiteral("It is a named pipe, not a regular file");
    if (S_ISCHR(Mode))
        return QStringLiteral("It is a character device, not a regular file");
    if (S_ISBLK(Mode))
        return QStringLiteral("It is a block device, not a regular file");
    if (S_ISSOCK(Mode))
        return QStringLiteral("It is a socket, not a regular file");
    return QStringLiteral("Not a regular file");
}

} // namespace FileErrors
