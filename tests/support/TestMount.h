// A small file system mounted on a folder for one test, where the machine lets the test mount one,
// and the commands that need a privilege to make one.
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

// Runs a command that needs a privilege: empty when it succeeds, else what it said, for a test to
// skip with (a chroot or a container may refuse even root).
inline QString RefusalOf(const QString &program, const QStringList &arguments)
{
    QProcess command;
    command.start(program, arguments);
    if (!command.waitForFinished())
        return program + ": " + command.errorString();
    if (command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0)
        return QString::fromLocal8Bit(command.readAllStandardError()).simplified();
    return {};
}

// Mounted on a folder (made when missing) while it lives; otherwise Refusal says why not.
class TestMount {
public:
    TestMount(const QString &folder, const QString &options, const QString &type = "tmpfs")
        : Folder(folder), Refusal(Try(folder, {"-t", type, "-o", options, type, folder}, type)),
          Mounted(Refusal.isEmpty())
    {
    }
    // A file bound over another, Onto, which then cannot be replaced by a new file.
    static TestMount Bind(const QString &file, const QString &onto) { return TestMount(onto, {"--bind", file, onto}); }
    ~TestMount()
    {
        if (Mounted)
            QProcess::execute("umount", {Folder});
    }
    TestMount(const TestMount &) = delete;
    TestMount &operator=(const TestMount &) = delete;

    const QString Folder;
    const QString Refusal;
    const bool Mounted;

private:
    TestMount(const QString &onto, const QStringList &arguments)
        : Folder(onto), Refusal(Try({}, arguments, "bind mount")), Mounted(Refusal.isEmpty())
    {
    }

    static QString Try(const QString &folder, const QStringList &arguments, const QString &type)
    {
        if (::geteuid() != 0)
            return "needs root to mount a " + type;
        if (!folder.isEmpty() && !QDir().mkpath(folder))
            return "cannot make the folder " + folder;
        if (const QString refusal = RefusalOf("mount", arguments); !refusal.isEmpty())
            return "this machine refuses to mount a " + type + ": " + refusal;
        return {};
    }
};
