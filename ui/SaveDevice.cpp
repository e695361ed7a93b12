/*
 * Hands the bytes of Qt's writers to a TFileSave and keeps the exception of a failed write, so
 * that Commit or Fail can throw it again outside Qt's code.
 */
#include "SaveDevice.h"

#include "FileErrors.h"

TSaveDevice::TSaveDevice(const QString &Path) : Path(Path), File(Path)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void TSaveDevice::Fail(const QString &Reason) const
{
    if (Failure)
        std::rethrow_exception(Failure);
    FileErrors::CannotWrite(Path, Reason);
}

void TSaveDevice::Commit()
{
    // Leaving here skips File.Commit, so a file that lacks bytes is not made whole.
    if (Failure)
        std::rethrow_exception(Failure);
    close();
    File.Commit();
}

qint64 TSaveDevice::readData(char *, qint64)
{
    return -1;
}

// The writers call this through Qt, which lets no exception pass: it is kept for Commit.
qint64 TSaveDevice::writeData(const char *Data, qint64 Size)
{
    // Later writes are refused, so Failure stays the first one.
    if (Failure)
        return -1;
    try {
        File.Write(std::string_view(Data, static_cast<std::size_t>(Size)));
        return Size;
    } catch (const EFileError &error) {
        setErrorString(error.Reason());
        Failure = std::current_exception();
    } catch (const std::bad_alloc &) {
        Failure = std::current_exception();
    }
    return -1;
}
