// A file for Qt's writers (an image writer, an SVG generator) to save into, written whole or not
// at all: the bytes go through a TFileSave, and the first failure is kept for the save to raise.
#pragma once

#include "FileSave.h"

#include <QIODevice>

#include <exception>

class TSaveDevice : public QIODevice {
public:
    // Open for writing; raises EFileError as TFileSave does.
    explicit TSaveDevice(const QString &Path);

    bool isSequential() const override { return true; }

    // Raises the failure of a write into the device, if one failed, else the write error with
    // Reason: for a writer that gave up on its own.
    [[noreturn]] void Fail(const QString &Reason) const;
    // Raises as Fail does when a write failed; otherwise makes the file whole (TFileSave::Commit).
    void Commit();

protected:
    qint64 readData(char *Data, qint64 Size) override;
    qint64 writeData(const char *Data, qint64 Size) override;

private:
    QString Path;
    TFileSave File;
    std::exception_ptr Failure;
};
