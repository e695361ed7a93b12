// A checked save (TFileSave) as a QIODevice, for Qt's writers that stream into a device: the bytes
// go to the file as they come, in a new file beside the old one until Commit.
#pragma once

#include "text/FileSave.h"

#include <QIODevice>
#include <QString>

#include <exception>

class TFileSaveDevice : public QIODevice {
public:
    // Open for writing; raises what TFileSave raises when the file cannot be made.
    explicit TFileSaveDevice(const QString &Path);

    // Whether a write has failed: a writer may stop, as nothing more reaches the file.
    bool Failed() const { return static_cast<bool>(Failure); }
    // Raises the first write's failure, else makes the bytes written the file's content (TFileSave).
    void Commit();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *Data, qint64 Size) override;
    // Every write is taken, whatever befalls it. Qt's writers ignore a failed write or, as its PNG
    // writer does, jump out of their own code past what they must free; the failure is kept instead
    // and raised by Commit.
    qint64 writeData(const char *Data, qint64 Size) override;

private:
    TFileSave Save;
    std::exception_ptr Failure;
};
