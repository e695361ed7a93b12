// Reading and writing text files with real files in a temporary folder.
#include "FileBytes.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the action and turns a thrown EFileError into its text, so a test can compare the whole
// message in one line. An exception of another type is not caught here and goes on to the caller.
QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EFileError &error) {
        return QString::fromUtf8(error.what());
    }
    // Returned when nothing was thrown, so that a comparison with an expected message fails with a
    // readable text.
    return "(no error)";
}

// Runs a command that needs a privilege: empty when it succeeds, else what it said, for a test to
// skip with (a chroot or a container may refuse even root).
QString RefusalOf(const QString &program, const QStringList &arguments)
{
    QProcess command;
    command.start(program, arguments);
    // False both when the program could not be started and when it outlasts the default wait of 30
    // seconds; errorString then tells which.
    if (!command.waitForFinished())
        return program + ": " + command.errorString();
    // The exit code means something only after a normal exit, so a crash is checked for first. The
    // error output is folded into one line to fit a skip message.
    if (command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0)
        return QString::fromLocal8Bit(command.readAllStandardError()).simplified();
    return {};
}

// A small file system mounted on a folder (made when missing) for one test, when the test may mount one;
// otherwise Refusal says why not.
class Mount {
public:
    Mount(const QString &folder, const QString &options, const QString &type = "tmpfs")
        : Folder(folder), Refusal(Try(folder, options, type)), Mounted(Refusal.isEmpty())
    {
    }
    ~Mount()
    {
        // Only a mount made by this object is undone. The tests hold a Mount as a local, so it is
        // unmounted before Temp, a member of the test class, removes its folder.
        if (Mounted)
            QProcess::execute("umount", {Folder});
    }
    // A copy would unmount the same folder a second time.
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;

    const QString Folder;
    const QString Refusal;
    // Members are initialised in the order they are declared, and Mounted is worked out from
    // Refusal, so it has to stay below it.
    const bool Mounted;

private:
    // Static, and given its values as arguments, because it runs while the members are still being
    // initialised. An empty result means that the file system is mounted.
    static QString Try(const QString &folder, const QString &options, const QString &type)
    {
        if (::geteuid() != 0)
            return "needs root to mount a " + type;
        // This also succeeds when the folder exists already, which lets a test mount on the same
        // folder again and again.
        if (!QDir().mkpath(folder))
            return "cannot make the folder " + folder;
        // The type is passed twice: after -t as the file system, then in the place of the device,
        // which tmpfs and ramfs do not have.
        if (const QString refusal = RefusalOf("mount", {"-t", type, "-o", options, type, folder}); !refusal.isEmpty())
            return "this machine refuses to mount a " + type + ": " + refusal;
        return {};
    }
};

} // namespace

// The tests share one temporary folder that is not emptied between them, so each keeps to file
// names of its own. Those that need root, a mount or another user skip with the reason when they
// cannot have it.
class TextFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Temp.isValid()); }

    void BreaksBecomeCrLf()
    {
        // Only CR followed by LF is one break; in the other order they are two. So "\r\r\n\n"
        // holds three breaks: a lone CR, a pair and a lone LF.
        const struct {
            std::string In, Out;
        } cases[] = {
            {"a\r\nb", "a\r\nb"}, {"a\rb\nc", "a\r\nb\r\nc"}, {"\n\r", "\r\n\r\n"},
            {"\r\r\n\n", "\r\n\r\n\r\n"}, {"end\r", "end\r\n"}, {"", ""},
        };
        for (const auto &c : cases)
            QCOMPARE(NormaliseBreaks(c.In), c.Out);
    }

    void ReadingTakesEveryByteUpToAZeroAndSaysWhenOneCutsIt()
    {
        // The values 1 to 255 include a lone LF (10) and a lone CR (13), which reading turns into
        // pairs. That is why the expected texts below go through NormaliseBreaks too.
        std::string all;
        for (int b = 1; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        // Built by count, because a string made from the literal "\0" would be empty.
        const std::string zero(1, '\0');
        // The bytes EF BB BF at the start stay in the text. A zero counts as a cut even as the
        // last byte, with nothing lost after it.
        const struct {
            std::string File, Text;
            bool Cut;
        } cases[] = {
            {"\xEF\xBB\xBF" + all + "\r\nx\ry\n", NormaliseBreaks("\xEF\xBB\xBF" + all + "\r\nx\ry\n"), false},
            {all + zero + "after", NormaliseBreaks(all), true},
            {zero + all, "", true},
            {"end" + zero, "end", true},
            {std::string(3 << 20, 'w') + zero + "x", std::string(3 << 20, 'w'), true}, // past the first block
            {"", "", false},
        };
        const QString path = Temp.filePath("bytes.txt");
        for (const auto &c : cases) {
            Put(path, c.File);
            // The limit of 8 MiB lies well above the largest case, a little over 3 MiB, so only a
            // zero can shorten the text.
            const TTextFile read = ReadTextFile(path, 8 << 20);
            QCOMPARE(read.Text, c.Text);
            QCOMPARE(read.CutAtZero, c.Cut);
        }
    }

    void ReadingStopsPastTheLimit()
    {
        const QString path = Temp.filePath("big.txt");
        Put(path, std::string(8 << 20, 'w'));
        const std::string text = ReadTextFile(path, 100).Text;
        // The text may run past the limit by an amount left open here. It has to be longer than
        // 100, which tells a file over the limit from one that just fits, yet shorter than the
        // whole 8 MiB.
        QVERIFY(text.size() > 100);
        QVERIFY(text.size() < (8u << 20));
    }

    void FilesThatCannotBeOpenedSaySoWithTheirFullPath()
    {
        // Makes the bare name below resolve inside the temporary folder, while the message must
        // still give the full path. The change lasts for the whole process.
        QDir::setCurrent(Temp.path());
        QCOMPARE(Message([] { ReadTextFile("missing.txt", 100); }),
                 "Cannot open file \"" + Temp.filePath("missing.txt") + "\". No such file or directory");
        QCOMPARE(Message([&] { ReadTextFile(Temp.path(), 100); }),
                 "Cannot open file \"" + Temp.path() + "\". Is a directory");
        const QString noFolder = Temp.filePath("no/such/folder.txt");
        QCOMPARE(Message([&] { WriteTextFile(noFolder, "x"); }),
                 "Cannot create file \"" + noFolder + "\". No such file or directory");
    }

    void OnlyAMissingFileIsNotFound()
    {
        const QString file = Temp.filePath("file.txt");
        Put(file, "x");
        // A missing folder on the way counts as not found, like a missing file. A path that is
        // itself a folder, or one that goes through a regular file, fails in another way and must
        // not be reported as missing.
        const struct {
            QString Path;
            bool NotFound;
        } cases[] = {
            {Temp.filePath("missing.txt"), true}, {Temp.filePath("no/folder.txt"), true},
            {Temp.path(), false}, {file + "/under.txt", false},
        };
        for (const auto &c : cases) {
            bool notFound = false;
            try {
                // A missing file can be caught as EFileError as well, as Message does, so the
                // narrower handler has to come first.
                ReadTextFile(c.Path, 100);
            } catch (const EFileNotFound &) {
                notFound = true;
            } catch (const EFileError &) {
            }
            QVERIFY2(notFound == c.NotFound, qPrintable(c.Path));
        }
    }

    void APipeIsRefusedAtOnceAndALinkToAFileIsRead()
    {
        const QString pipe = Temp.filePath("pipe.txt");
        // Opening a pipe for reading normally waits for a writer, and there is none here, so a
        // reader that did not refuse the pipe could hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QCOMPARE(Message([&] { ReadTextFile(pipe, 100); }),
                 "Cannot open file \"" + pipe + "\". Not a regular file");
        const QString file = Temp.filePath("read-target.txt");
        const QString link = Temp.filePath("read-link.txt");
        Put(file, "linked\n");
        QVERIFY(QFile::link(file, link));
        QCOMPARE(ReadTextFile(link, 100).Text, std::string("linked\r\n"));
    }

    void AFolderThatRefusesNewFilesCannotTakeOne()
    {
        const Mount readOnly(Temp.filePath("locked"), "ro,size=64k");
        // As root, folder permissions are not enforced: only a read-only file system refuses.
        if (!readOnly.Mounted)
            QSKIP(qPrintable(readOnly.Refusal));
        const QString path = readOnly.Folder + "/new.txt";
        QCOMPARE(Message([&] { WriteTextFile(path, "text"); }),
                 "Cannot create file \"" + path + "\". " + std::strerror(EROFS));
    }

    void AFullDiskLeavesTheOldFileWhole()
    {
        const Mount small(Temp.filePath("small"), "size=64k");
        if (!small.Mounted)
            QSKIP(qPrintable(small.Refusal));
        const QString path = small.Folder + "/input.txt";
        WriteTextFile(path, "old content\r\n");
        // 1 MiB cannot fit on a disk of 64 KiB, so the write is bound to fail after the first,
        // small save has succeeded.
        QCOMPARE(Message([&] { WriteTextFile(path, std::string(1 << 20, 'n')); }), QStringLiteral("Stream write error"));
        QCOMPARE(Bytes(path), std::string("old content\r\n"));
        QCOMPARE(QDir(small.Folder).entryList(QDir::Files), QStringList{"input.txt"}); // no half-written copy left
    }

    void SavingReplacesTheContentAndKeepsPermissionsAndLinks()
    {
        const QString target = Temp.filePath("target.txt");
        const QString link = Temp.filePath("link.txt");
        Put(target, "old");
        // Mode 0640 differs from the 0644 that a new file commonly gets, so a replacement that did
        // not take over the old mode would show.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(target, link));

        WriteTextFile(link, "new\r\ntext");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Bytes(target), std::string("new\r\ntext"));
        // QFile::permissions also reports what the current user may do, hence the two User flags
        // on top of the three that were set.
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadUser | QFile::WriteUser);
        WriteTextFile(target, "");
        QCOMPARE(Bytes(target), std::string());
    }

    // Saving where the folder refuses a new file, and over a read-only file.

    void SavingInPlaceReplacesTheFileOrLeavesItWhole()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to mount a small file system and to save as a user whom folder permissions bind");
        // A QTemporaryDir is open to its owner only. Execute permission for the others lets nobody
        // pass through to the paths inside without listing the folder.
        QVERIFY(QFile::setPermissions(Temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ExeGroup | QFile::ExeOther));
        // A trial with a harmless command: a missing prlimit or setpriv, or a refused change of
        // user, skips the test here instead of failing it later.
        if (const QString refusal = RefusalOf("prlimit", AsNobody({"true"})); !refusal.isEmpty())
            QSKIP(qPrintable("this machine refuses to run a command as the user nobody: " + refusal));
        // A copy of the helper, as the build folder may lie where nobody cannot reach (root's home).
        const QString saveText = Temp.filePath("save_text");
        QVERIFY(QFile::copy(SAVE_TEXT, saveText));
        QVERIFY(QFile::setPermissions(saveText, QFile::ReadOwner | QFile::ExeOwner | QFile::ExeOther));
        if (QProcess::execute("prlimit", AsNobody({"test", "-x", saveText})) != 0)
            QSKIP("the user nobody cannot run a program from the temporary folder");
        const QString folder = Temp.filePath("readonly");
        // The trial mount lives only as long as this if statement, so the folder is free again
        // when the loop mounts its own disks.
        if (const Mount tried(folder, "size=64k"); !tried.Mounted)
            QSKIP(qPrintable(tried.Refusal));
        const QString path = folder + "/input.txt";
        const std::string old = "the old text, 27 bytes long";
        // 40 KiB fits on the 64 KiB disk and 208 KiB does not. The 3 bytes of "new" over the 27
        // old ones show whether the old tail is cut off. In the last case 8 KiB meets a limit of
        // 4096 bytes, so the old text has to survive a write that stops halfway.
        const struct {
            const char *Case;
            QString FileSystem;
            std::string Text;
            QStringList Limits;
            bool Saved;
        } cases[] = {
            {"a longer text that fits", "tmpfs", std::string(40 << 10, 'n'), {}, true},
            {"a shorter text", "tmpfs", "new", {}, true},
            {"an empty text", "tmpfs", "", {}, true},
            {"more than the disk holds", "tmpfs", std::string(208 << 10, 'f'), {}, false},
            // No space can be reserved there, so the size limit stops a write midway.
            {"a write that fails midway", "ramfs", std::string(8 << 10, 'w'), {"--fsize=4096"}, false},
        };
        for (const auto &c : cases) {
            // A fresh disk for each case. Mode 0755 leaves the folder writable by root alone, so
            // nobody cannot create a file beside the old one. The size option is given to tmpfs
            // only.
            const Mount disk(folder, c.FileSystem == "tmpfs" ? "size=64k,mode=0755" : "mode=0755", c.FileSystem);
            QVERIFY2(disk.Mounted, c.Case);
            Put(path, old);
            // Others may write the file itself, which leaves writing in place as the way to save
            // it.
            QVERIFY(QFile::setPermissions(path, QFile::ReadUser | QFile::WriteUser | QFile::ReadOther |
                                                    QFile::WriteOther));
            QProcess save;
            // The limits are options of prlimit and must precede the command it starts. The
            // command inherits them through the change of user.
            save.start("prlimit", c.Limits + AsNobody({saveText, path}));
            save.write(c.Text.data(), static_cast<qint64>(c.Text.size()));
            // The helper reads its input to the end, so without this it would go on waiting and
            // the save would never start.
            save.closeWriteChannel();
            QVERIFY(save.waitForFinished(60000));
            const QString error = QString::fromUtf8(save.readAllStandardError()).trimmed();
            QVERIFY2(error == (c.Saved ? "" : "Stream write error"), c.Case);
            QVERIFY2(Bytes(path) == (c.Saved ? c.Text : old), c.Case);
            QVERIFY2(QDir(folder).entryList(QDir::Files) == QStringList{"input.txt"}, c.Case);
        }
    }

    // A name so long that the temporary file beside it cannot have one.
    void SavingALongNameWritesInPlace()
    {
        const QDir folder(Temp.filePath("long"));
        QVERIFY(folder.mkpath("."));
        // Both names take 250 bytes: 246 + 4, and 123 letters of two bytes in UTF-8 + 4. Names are
        // commonly limited to 255 bytes, not characters, which leaves 5 for anything added to
        // them.
        const QString names[] = {QString(246, 'n') + ".txt", QString(123, QChar(0x0436)) + ".txt"};
        for (const QString &name : names) {
            QCOMPARE(QFile::encodeName(name).size(), 250);
            const QString path = folder.filePath(name);
            Put(path, "the old text");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
            WriteTextFile(path, "new");
            QCOMPARE(Bytes(path), std::string("new"));
            QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
            QCOMPARE(folder.entryList(QDir::Files), QStringList{name});
            // Removed so that the listing in the next pass holds only that pass's own name.
            QVERIFY(QFile::remove(path));
        }
    }

    // In a sticky folder a user may create files, but not put one in the place of another user's
    // file, which may still be open to everyone for writing.
    void SavingAnotherUsersFileInAStickyFolderWritesInPlace()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to save as a user other than the file's owner");
        QVERIFY(QFile::setPermissions(Temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ExeGroup | QFile::ExeOther));
        if (QProcess::execute("prlimit", AsNobody({"test", "-x", SAVE_TEXT})) != 0)
            QSKIP("the user nobody cannot run the save helper from this build folder");
        const QString folder = Temp.filePath("sticky");
        QVERIFY(QDir().mkdir(folder));
        // Set with chmod because QFile's permissions have no flag for the sticky bit.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        const QString path = folder + "/shared.txt";
        Put(path, "the old text");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        QProcess save;
        save.start("prlimit", AsNobody({SAVE_TEXT, path}));
        save.write("new text");
        save.closeWriteChannel();
        QVERIFY(save.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(save.readAllStandardError()).trimmed(), QString());
        QCOMPARE(Bytes(path), std::string("new text"));
        QCOMPARE(QFileInfo(path).ownerId(), 0u); // still root's file, not one of nobody's in its place
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"shared.txt"});
    }

    void SavingOverAReadOnlyFileKeepsItsMode()
    {
        if (::geteuid() != 0)
            QSKIP("only root can save over a read-only file");
        const QString path = Temp.filePath("readonly.txt");
        for (const QFile::Permissions mode : {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
                                              QFile::Permissions(QFile::ReadOwner)}) {
            // In the second pass the file is still read-only from the first; root may write to it
            // all the same.
            Put(path, "old");
            QVERIFY(QFile::setPermissions(path, mode));
            WriteTextFile(path, "new");
            QCOMPARE(Bytes(path), std::string("new"));
            // The User flags describe what root may do, which goes beyond the mode bits, so they
            // are masked out before comparing.
            QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
        }
    }

private:
    // A command run as the user nobody, for prlimit to start.
    static QStringList AsNobody(const QStringList &command)
    {
        // 65534 is the usual id of nobody and its group. Clearing the extra groups matters as
        // well: with root's groups kept, group permissions could still let the command in.
        return QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    }

    QTemporaryDir Temp;
};

// Starts the tests with a core application, so they need no display.
QTEST_GUILESS_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
