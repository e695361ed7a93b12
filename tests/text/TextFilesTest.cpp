// Reading and writing text files with real files in a temporary folder.
#include "system/FileDescriptor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestMount.h"
#include "text/FileSave.h"
#include "text/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only an EFileError is turned into text; another exception passes through to the test. When
// nothing is thrown, "(no error)" stands in the comparison, so a missing error shows as such.
QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EFileError &error) {
        return QString::fromUtf8(error.what());
    }
    return "(no error)";
}

// The reason comes from strerror, so the expected text follows the C library of the machine and
// not a fixed wording.
QString WriteError(const QString &path, int error)
{
    return "Stream write error in file \"" + path + "\". " + std::strerror(error);
}

struct stat StatusOf(const QString &path)
{
    // Zeroed first, as the result of lstat is not checked. Being lstat, it tells of a symbolic
    // link itself and not of the file behind it.
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

} // namespace

// All tests share the one folder Temp, so each works under names of its own there; "missing.txt"
// must never be made by any of them. Tests that need root, a mount or another user skip themselves
// where the machine refuses. Saves that must run as another user, under a limit or at the risk of
// hanging go through the helper program SAVE_TEXT in a process of its own.
class TextFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function, and a failure here keeps that function from
    // running without a folder.
    void init() { QVERIFY(Temp.isValid()); }

    void BreaksBecomeCrLf()
    {
        // Only CR directly followed by LF is one break. So "\n\r" holds two breaks, and "\r\r\n\n"
        // holds three: CR, CR LF and LF.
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
        // The 255 byte values other than zero, CR and LF among them. Those two stand apart, so
        // each becomes CR LF and the text read back is 257 bytes long, which is why the expected
        // texts go through NormaliseBreaks.
        std::string all;
        for (int b = 1; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        // Built by count, since a string made from the literal "\0" would be empty.
        const std::string zero(1, '\0');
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
            // The limit of 8 MiB lies far above the largest case of 3 MiB and two bytes, so only a
            // zero byte can cut a text here.
            const TTextFile read = ReadTextFile(path, 8 << 20);
            QCOMPARE(read.Text, c.Text);
            QCOMPARE(read.CutAtZero, c.Cut);
        }
    }

    void ReadingStopsPastTheLimit()
    {
        const QString path = Temp.filePath("big.txt");
        Put(path, std::string(8 << 20, 'w'));
        // The limit is where reading may stop, not an exact length. The text must be longer than
        // 100 bytes, so that a caller can tell that the file went past the limit, yet shorter than
        // the 8 MiB file, which proves that the rest was not read.
        const std::string text = ReadTextFile(path, 100).Text;
        QVERIFY(text.size() > 100);
        QVERIFY(text.size() < (8u << 20));
    }

    void FilesThatCannotBeOpenedSaySoWithTheirFullPath()
    {
        // Lets the first case use a relative name while the message must give the full path. The
        // current folder stays changed for the tests that follow.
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
        // A missing folder on the way counts as not found as well. A folder in the place of the
        // file does not, nor does a path that runs through a regular file as if it were a folder.
        const struct {
            QString Path;
            bool NotFound;
        } cases[] = {
            {Temp.filePath("missing.txt"), true}, {Temp.filePath("no/folder.txt"), true},
            {Temp.path(), false}, {file + "/under.txt", false},
        };
        for (const auto &c : cases) {
            bool notFound = false;
            // EFileNotFound is a kind of EFileError, so its handler has to come first, or the
            // general one would take it and notFound would stay false.
            try {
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
        // A plain open of a pipe for reading waits until someone opens it for writing. No one does
        // here, so a reader that did not refuse it would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QCOMPARE(Message([&] { ReadTextFile(pipe, 100); }),
                 "Cannot open file \"" + pipe + "\". It is a named pipe, not a regular file");
        const QString file = Temp.filePath("read-target.txt");
        const QString link = Temp.filePath("read-link.txt");
        Put(file, "linked\n");
        QVERIFY(QFile::link(file, link));
        // The link is followed to a regular file, and the text comes back with its lone LF turned
        // into CR LF.
        QCOMPARE(ReadTextFile(link, 100).Text, std::string("linked\r\n"));
    }

    void AFolderThatRefusesNewFilesCannotTakeOne()
    {
        // The mount lasts until this object goes at the end of the test, so it must stay a named
        // variable for as long as the folder is used.
        const TestMount readOnly(Temp.filePath("locked"), "ro,size=64k");
        // As root, folder permissions are not enforced: only a read-only file system refuses.
        if (!readOnly.Mounted)
            QSKIP(qPrintable(readOnly.Refusal));
        const QString path = readOnly.Folder + "/new.txt";
        QCOMPARE(Message([&] { WriteTextFile(path, "text"); }),
                 "Cannot create file \"" + path + "\". " + std::strerror(EROFS));
    }

    void AFullDiskLeavesTheOldFileWhole()
    {
        const TestMount small(Temp.filePath("small"), "size=64k");
        if (!small.Mounted)
            QSKIP(qPrintable(small.Refusal));
        const QString path = small.Folder + "/input.txt";
        WriteTextFile(path, "old content\r\n");
        // A text of 1 MiB cannot fit on a disk of 64 KiB. The save has to fail with the old 13
        // bytes still under the name, which rules out emptying the file before the new text is
        // known to fit.
        QCOMPARE(Message([&] { WriteTextFile(path, std::string(1 << 20, 'n')); }), WriteError(path, ENOSPC));
        QCOMPARE(Bytes(path), std::string("old content\r\n"));
        const QString fresh = small.Folder + "/new.txt";
        // The same failure for a name that did not exist: afterwards the folder must list the old
        // file alone.
        QCOMPARE(Message([&] { WriteTextFile(fresh, std::string(1 << 20, 'n')); }), WriteError(fresh, ENOSPC));
        QCOMPARE(QDir(small.Folder).entryList(QDir::Files), QStringList{"input.txt"}); // no half-written copy left
    }

    void SavingReplacesTheContentAndKeepsPermissionsAndLinks()
    {
        const QString target = Temp.filePath("target.txt");
        const QString link = Temp.filePath("link.txt");
        Put(target, "old");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(target, link));

        // Saved through the link: the link must stay one and its target get the text, where a
        // plain rename over the name would put a regular file in the link's place.
        WriteTextFile(link, "new\r\ntext");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Bytes(target), std::string("new\r\ntext"));
        // Qt reports the user flags besides the owner flags: they tell what the running user may
        // do, and were not among the permissions set above.
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadUser | QFile::WriteUser);
        // An empty text is a valid save that leaves an empty file, not a removal or an error.
        WriteTextFile(target, "");
        QCOMPARE(Bytes(target), std::string());
    }

    // Saving where the folder refuses a new file, and over a read-only file.

    void SavingInPlaceReplacesTheFileOrLeavesItWhole()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to mount a small file system and to save as a user whom folder permissions bind");
        // QTemporaryDir makes a folder for its owner alone. With the execute bits the user nobody
        // can pass through it to the helper and to the mounted folder, but still not list it or
        // create files in it.
        QVERIFY(QFile::setPermissions(Temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ExeGroup | QFile::ExeOther));
        // A trial run of a command that does nothing, so that a machine without these tools, or
        // one that forbids the change of user, skips the test instead of failing each case.
        if (const QString refusal = RefusalOf("prlimit", AsNobody({"true"})); !refusal.isEmpty())
            QSKIP(qPrintable("this machine refuses to run a command as the user nobody: " + refusal));
        // A copy of the helper, as the build folder may lie where nobody cannot reach (root's home).
        const QString saveText = Temp.filePath("save_text");
        QVERIFY(QFile::copy(SAVE_TEXT, saveText));
        // Nobody falls under the others here, and running a binary needs only the execute bit, not
        // the right to read it.
        QVERIFY(QFile::setPermissions(saveText, QFile::ReadOwner | QFile::ExeOwner | QFile::ExeOther));
        if (QProcess::execute("prlimit", AsNobody({"test", "-x", saveText})) != 0)
            QSKIP("the user nobody cannot run a program from the temporary folder");
        const QString folder = Temp.filePath("readonly");
        // The trial mount lives only as long as this if statement and is unmounted before the
        // first case mounts on the same folder. It also makes the folder.
        if (const TestMount tried(folder, "size=64k"); !tried.Mounted)
            QSKIP(qPrintable(tried.Refusal));
        const QString path = folder + "/input.txt";
        const std::string old = "the old text, 27 bytes long";
        // The old text is 27 bytes, so the cases cover a file that grows, one that shrinks and one
        // that becomes empty. The two failures come from a text of 208 KiB on a disk of 64 KiB,
        // and from a limit of 4096 bytes on a text of 8192.
        const struct {
            const char *Case;
            QString FileSystem;
            std::string Text;
            QStringList Limits;
            int Error; // 0 when it is saved
        } cases[] = {
            {"a longer text that fits", "tmpfs", std::string(40 << 10, 'n'), {}, 0},
            {"a shorter text", "tmpfs", "new", {}, 0},
            {"an empty text", "tmpfs", "", {}, 0},
            {"more than the disk holds", "tmpfs", std::string(208 << 10, 'f'), {}, ENOSPC},
            // No space can be reserved there, so the size limit stops a write midway.
            {"a write that fails midway", "ramfs", std::string(8 << 10, 'w'), {"--fsize=4096"}, EFBIG},
        };
        for (const auto &c : cases) {
            // With mode 0755 the folder is root's, and nobody can neither create a file in it nor
            // rename one there, so the save has to write into the existing file. A ramfs has no
            // size to set, so it gets the mode alone. Each pass mounts an empty file system and
            // drops it at its end.
            const TestMount disk(folder, c.FileSystem == "tmpfs" ? "size=64k,mode=0755" : "mode=0755", c.FileSystem);
            QVERIFY2(disk.Mounted, c.Case);
            Put(path, old);
            // The others may read and write the file itself, which is all that nobody has to work
            // with.
            QVERIFY(QFile::setPermissions(path, QFile::ReadUser | QFile::WriteUser | QFile::ReadOther |
                                                    QFile::WriteOther));
            QProcess save;
            // The limits are options of prlimit and must stand before the command. The helper
            // inherits them through setpriv, which only changes the user and then runs it.
            save.start("prlimit", c.Limits + AsNobody({saveText, path}));
            save.write(c.Text.data(), static_cast<qint64>(c.Text.size()));
            save.closeWriteChannel();
            QVERIFY(save.waitForFinished(60000));
            const QString error = QString::fromUtf8(save.readAllStandardError()).trimmed();
            QVERIFY2(error == (c.Error == 0 ? "" : WriteError(path, c.Error)), qPrintable(c.Case + (": " + error)));
            // After a failed save all 27 old bytes must be there again, even when part of the new
            // text had already gone into the file.
            QVERIFY2(Bytes(path) == (c.Error == 0 ? c.Text : old), c.Case);
            QVERIFY2(QDir(folder).entryList(QDir::Files) == QStringList{"input.txt"}, c.Case);
        }
    }

    // A name so long that the temporary file beside it cannot have one.
    void SavingALongNameWritesInPlace()
    {
        const QDir folder(Temp.filePath("long"));
        QVERIFY(folder.mkpath("."));
        const QString names[] = {QString(246, 'n') + ".txt", QString(123, QChar(0x0436)) + ".txt"};
        for (const QString &name : names) {
            // Both names take 250 bytes: 246 letters of one byte, or 123 letters of two bytes in
            // UTF-8, and four for ".txt". Linux file systems commonly allow 255, so a temporary
            // name more than five bytes longer cannot be made. The second name shows that bytes
            // count, not characters.
            QCOMPARE(QFile::encodeName(name).size(), 250);
            const QString path = folder.filePath(name);
            Put(path, "the old text");
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
            WriteTextFile(path, "new");
            QCOMPARE(Bytes(path), std::string("new"));
            // The user flags are masked out, as they depend on who runs the test; the flags of
            // owner, group and others are the mode kept.
            QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
            QCOMPARE(folder.entryList(QDir::Files), QStringList{name});
            // Clears the folder for the next name, whose check expects to find that file alone.
            QVERIFY(QFile::remove(path));
        }
    }

    // In a sticky folder a user may create files, but not put one in the place of another user's
    // file, which may still be open to everyone for writing.
    void SavingAnotherUsersFileInAStickyFolderWritesInPlace()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to save as a user other than the file's owner");
        // Opens the way through the temporary folder for nobody, as this test may run without the
        // other one that does so.
        QVERIFY(QFile::setPermissions(Temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ExeGroup | QFile::ExeOther));
        if (QProcess::execute("prlimit", AsNobody({"test", "-x", SAVE_TEXT})) != 0)
            QSKIP("the user nobody cannot run the save helper from this build folder");
        const QString folder = Temp.filePath("sticky");
        QVERIFY(QDir().mkdir(folder));
        // Everyone may create files here, but the sticky bit lets only the owner of a file or of
        // the folder, or root, rename over it or remove it. A temporary file can thus be made,
        // while putting it in the place of root's file is refused.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        const QString path = folder + "/shared.txt";
        Put(path, "the old text");
        // Set by chmod, as the mode of a new file is cut by the umask, and nobody needs the write
        // bit of the others.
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
        // The modes 0444 and 0400, neither with a write bit. Root is not bound by them, so Put can
        // also write the old text again over the file that the first pass left read-only.
        for (const QFile::Permissions mode : {QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
                                              QFile::Permissions(QFile::ReadOwner)}) {
            Put(path, "old");
            QVERIFY(QFile::setPermissions(path, mode));
            WriteTextFile(path, "new");
            QCOMPARE(Bytes(path), std::string("new"));
            // For root the user flags do not follow from the mode, so they are left out of the
            // comparison.
            QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
        }
    }

    // Only a regular file is written: a save onto anything else is refused at once, saying what it
    // is, and the name keeps what it held.
    void ANameThatIsNoRegularFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"named pipe", "named pipe in a read-only folder", "link to a named pipe",
                                 "character device", "socket", "folder"})
            QTest::newRow(kind) << QString(kind);
    }
    void ANameThatIsNoRegularFileIsRefusedAndKept()
    {
        QFETCH(QString, kind);
        // Filled for the read-only case alone, and declared out here so that the mount lasts to
        // the end of the test.
        std::optional<TestMount> disk;
        QString folder = Temp.filePath(kind);
        QVERIFY(QDir().mkpath(folder));
        if (kind.contains("read-only")) {
            // Mounted writable at first, because the pipe must be made in it; the remount further
            // down makes it read-only.
            disk.emplace(folder, "size=64k");
            if (!disk->Mounted)
                QSKIP(qPrintable(disk->Refusal));
        }
        const QString path = folder + "/node.txt";
        // It differs from path only for the link, where path is the link and node the pipe behind
        // it.
        QString node = path; // what the name leads to
        const QByteArray name = QFile::encodeName(path);
        Sys::FileDescriptor socket;
        mode_t type = S_IFIFO;
        QString what = "It is a named pipe, not a regular file";
        if (kind.startsWith("link")) {
            node = folder + "/pipe";
            QVERIFY(QFile::link(node, path));
        }
        if (kind.contains("named pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(node).constData(), 0666) == 0);
        } else if (kind == "character device") {
            // Making a device node takes a privilege that even root may lack in a container, hence
            // a skip and not a failure.
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP(qPrintable(QString("this machine refuses to make a device node: ") + std::strerror(errno)));
            type = S_IFCHR;
            what = "It is a character device, not a regular file";
        } else if (kind == "socket") {
            socket = Sys::FileDescriptor(::socket(AF_UNIX, SOCK_STREAM, 0));
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            // The name must be shorter than the field, not just fit it: the zeroed address then
            // supplies the ending zero after the bytes copied. A long temporary path fails here
            // instead of running over the field.
            QVERIFY(static_cast<std::size_t>(name.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
            QVERIFY(::bind(socket.Get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
            type = S_IFSOCK;
            what = "It is a socket, not a regular file";
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
            type = S_IFDIR;
            // A folder is refused with the system's own wording, unlike the other kinds, which are
            // described.
            what = std::strerror(EISDIR);
        }
        if (disk) {
            if (const QString refusal = RefusalOf("mount", {"-o", "remount,ro", folder}); !refusal.isEmpty())
                QSKIP(qPrintable("this machine refuses to make a file system read-only: " + refusal));
        }
        // The System filter is needed to list pipes, sockets and devices, which the filter for
        // files leaves out. The list is taken after the node is made and compared after the save,
        // so a leftover temporary file would show.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // In a process of its own, with more than a pipe holds: a save that waited would hold the test.
        QProcess save;
        save.start(SAVE_TEXT, {path});
        save.write(QByteArray(1 << 20, 'w'));
        save.closeWriteChannel();
        const bool ended = save.waitForFinished(10000);
        // The helper is killed and waited for before the check below, since a failed check returns
        // at once and would leave the process running.
        if (!ended) {
            save.kill();
            save.waitForFinished();
        }
        QVERIFY2(ended, "the save waited on the node");
        QCOMPARE(QString::fromUtf8(save.readAllStandardError()).trimmed(), "Cannot create file \"" + path + "\". " + what);
        // Asked of node and not of path, as lstat on the link would tell of a link. A save that
        // had put a regular file there would change the type.
        QCOMPARE(StatusOf(node).st_mode & S_IFMT, type);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    }

    // Root's save of a file keeps it its owner's, in its group, with its mode: the owner reads it still.
    void SavingKeepsTheFilesOwnerGroupAndMode()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to give a file to another user");
        // Owner and group differ from root's both together and each alone, so a save that restores
        // only one of the two fails a case. The modes differ as well, so that none passes by being
        // left over from the case before.
        const struct {
            const char *Case;
            uid_t Owner;
            gid_t Group;
            mode_t Mode;
        } cases[] = {
            {"another user's file", 65534, 65534, 0640},
            {"root's file in another group", 0, 65534, 0660},
            {"another user's file in root's group", 65534, 0, 0604},
        };
        const QDir folder(Temp.filePath("owned"));
        QVERIFY(folder.mkpath("."));
        const QString path = folder.filePath("owned.txt");
        const QByteArray name = QFile::encodeName(path);
        for (const auto &c : cases) {
            Put(path, "the old text");
            // Needed in every pass: Put writes into the file left by the case before, which keeps
            // its former owner and group.
            if (::chown(name.constData(), c.Owner, c.Group) != 0)
                QSKIP(qPrintable(QString("this machine refuses to give a file to another user: ") + std::strerror(errno)));
            QVERIFY(::chmod(name.constData(), c.Mode) == 0);
            WriteTextFile(path, "new");
            const struct stat status = StatusOf(path);
            QVERIFY2(status.st_uid == c.Owner && status.st_gid == c.Group, c.Case);
            // The mask takes the nine permission bits with the set-id and sticky bits, and leaves
            // out the file type that st_mode also holds.
            QVERIFY2((status.st_mode & 07777) == c.Mode, c.Case);
            QVERIFY2(Bytes(path) == "new", c.Case);
            QVERIFY2(folder.entryList(QDir::Files) == QStringList{"owned.txt"}, c.Case);
        }
    }

    void SavingKeepsEveryHardLink()
    {
        const QDir folder(Temp.filePath("linked"));
        QVERIFY(folder.mkpath("."));
        const QString first = folder.filePath("first.txt"), second = folder.filePath("second.txt");
        Put(first, "the old text");
        QVERIFY(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()) == 0);
        // Saved under the second name and read under the first. A new file renamed over the second
        // name would leave the first with the old text, so the bytes must go into the file that
        // both names share.
        WriteTextFile(second, "new");
        QCOMPARE(Bytes(first), std::string("new"));
        QCOMPARE(StatusOf(first).st_ino, StatusOf(second).st_ino);
        QCOMPARE(StatusOf(first).st_nlink, nlink_t{2});
    }

    // A save given up before its end, as when the writer that fills it fails, changes nothing.
    void ASaveGivenUpLeavesTheFileAsItWas()
    {
        const QDir folder(Temp.filePath("given-up"));
        QVERIFY(folder.mkpath("."));
        const QString path = folder.filePath("file.txt"), link = folder.filePath("link.txt");
        const std::string old(100 << 10, 'o');
        // Each state of the name gives the save another thing to undo: nothing was there, a file
        // stands there alone, or a file has a second link.
        const struct {
            const char *Case;
            bool Exists, Linked;
        } cases[] = {
            {"a new file", false, false},
            {"a file that a new one replaces", true, false},
            {"a file written in place", true, true}, // as its other link must see the new bytes
        };
        for (const auto &c : cases) {
            if (c.Exists)
                Put(path, old);
            if (c.Linked)
                QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
            {
                // The block ends with no further call on the save, and the destructor alone has to
                // give it up. The checks must stay outside the block, as the file is settled only
                // then.
                TFileSave save(path);
                save.Write(std::string(300 << 10, 'n')); // more than is held back: on disk
                save.Write("and a tail");
            }
            QVERIFY2(c.Exists ? Bytes(path) == old : !QFileInfo::exists(path), c.Case);
            // Both names are expected when the file was linked, the one file when it existed, and
            // nothing after a new file was given up, so a leftover temporary file fails the check
            // too.
            const QStringList left = c.Linked ? QStringList{"file.txt", "link.txt"} : c.Exists ? QStringList{"file.txt"} : QStringList{};
            QVERIFY2(folder.entryList(QDir::Files) == left, c.Case);
            // Empties the folder, so that the next case starts from the state that its two flags
            // describe.
            for (const QString &name : left)
                QVERIFY(QFile::remove(folder.filePath(name)));
        }
    }

    // A file that is a mount point cannot be replaced by a new file: it is written in place.
    void SavingAFileThatIsAMountPointWritesInPlace()
    {
        const QDir folder(Temp.filePath("bound"));
        QVERIFY(folder.mkpath("."));
        const QString source = folder.filePath("source.txt"), target = folder.filePath("target.txt");
        Put(source, "the old text");
        // A file can only be bound over one that exists, and Bind does not make it.
        Put(target, "");
        const TestMount bound = TestMount::Bind(source, target);
        if (!bound.Mounted)
            QSKIP(qPrintable(bound.Refusal));
        // While bound, the target's name leads to the source file, so a write in place must show
        // in the source. A rename over a mount point is refused by the system.
        WriteTextFile(target, "new");
        QCOMPARE(Bytes(source), std::string("new"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(folder.entryList(QDir::Files), (QStringList{"source.txt", "target.txt"}));
    }

private:
    // A command run as the user nobody, for prlimit to start.
    static QStringList AsNobody(const QStringList &command)
    {
        // User and group change together and the supplementary groups are dropped, so that no
        // right of root's groups is left to the command.
        return QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + command;
    }

    // Made once with the test object and removed with it, so files and permissions set by one test
    // last into the next.
    QTemporaryDir Temp;
};

// Gives the tests an application object without a display: QProcess is used here, but no window.
QTEST_GUILESS_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
