/*
 * Hands a Qt writer's blocks to the save and keeps its first exception for Commit to rethrow.
 */
#include "text/FileSaveDevice.h"

#include <string_view>

TFileSaveDevice::TFileSaveDevice(const QString &Path) : Save(Path)
{
    open(QIODevice::WriteOnly);
}

void TFileSaveDevice::Commit()
{
    if (Failure)
        std::rethrow_exception(Failure);
    Save.Commit();
}

qint64 TFileSaveDevice::readData(char *, qint64)
{
    return -1;
}

qint64 TFileSaveDevice::writeData(const char *Data, qint64 Size)
{
    // After a failure the bytes are dropped but still reported as taken.
    if (Failure)
        return Size;
    try {
        Save.Write(std::string_view(Data, static_cast<std::size_t>(Size)));
    } catch (...) {
        Failure = std::current_exception();
    }
    return Size;
}
