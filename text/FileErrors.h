// The errors of saving and opening files, worded as the user reads them: which file, and what the
// system said.
#pragma once

#include <QString>

#include <stdexcept>
#include <sys/types.h>

// A file that cannot be opened, created or completely written; what() is the UTF-8 message, and
// Reason() the system's reason alone, for a window that words the failure itself.
class EFileError : public std::runtime_error {
public:
    EFileError(const QString &Message, QString Reason);
    const QString &Reason() const { return Why; }

private:
    QString Why;
};

// A file that cannot be read because there is none at its path.
class EFileNotFound : public EFileError {
public:
    using EFileError::EFileError;
};

namespace FileErrors {

// "Cannot open file "%1". %2" and "Cannot create file "%1". %2": the file's full path, then Reason.
[[noreturn]] void CannotOpen(const QString &Path, const QString &Reason);
[[noreturn]] void CannotCreate(const QString &Path, const QString &Reason);
// The write error, after which the file and the reason are named too.
[[noreturn]] void CannotWrite(const QString &Path, const QString &Reason);
// The same for a missing file, raised as EFileNotFound.
[[noreturn]] void NotFound(const QString &Path, const QString &Reason);

// The system's description of errno Error, as the messages quote it.
QString SystemReason(int Error);
// Why a file of this type (a stat mode) is neither read nor written: it names what the file is.
QString NotRegular(mode_t Mode);

} // namespace FileErrors
