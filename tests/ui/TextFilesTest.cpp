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

QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EFileError &error) {
        return QString::fromUtf8(error.what());
    }
    return "(no error)";
}

// A small file system mounted on a new folder for one test, when the test may mount one.
class Mount {
public:
    Mount(const QString &folder, const QString &options)
        : Folder(folder), Mounted(::geteuid() == 0 && QDir().mkdir(folder) &&
                                  QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder}) == 0)
    {
    }
    ~Mount()
    {
        if (Mounted)
            QProcess::execute("umount", {Folder});
    }
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;

    const QString Folder;
    const bool Mounted;
};

} // namespace

class TextFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(Temp.isValid()); }

    void BreaksBecomeCrLf()
    {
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
        std::string all;
        for (int b = 1; b < 256; ++b)
            all.push_back(static_cast<char>(b));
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
        QVERIFY(text.size() > 100);
        QVERIFY(text.size() < (8u << 20));
    }

    void FilesThatCannotBeOpenedSaySoWithTheirFullPath()
    {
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
        if (!readOnly.Mounted)
            QSKIP("needs root to mount a read-only file system (as root, folder permissions are not enforced)");
        const QString path = readOnly.Folder + "/new.txt";
        QCOMPARE(Message([&] { WriteTextFile(path, "text"); }),
                 "Cannot create file \"" + path + "\". " + std::strerror(EROFS));
    }

    void AFullDiskLeavesTheOldFileWhole()
    {
        const Mount small(Temp.filePath("small"), "size=64k");
        if (!small.Mounted)
            QSKIP("needs root to mount a small file system");
        const QString path = small.Folder + "/input.txt";
        WriteTextFile(path, "old content\r\n");
        QCOMPARE(Message([&] { WriteTextFile(path, std::string(1 << 20, 'n')); }), QStringLiteral("Stream write error"));
        QCOMPARE(Bytes(path), std::string("old content\r\n"));
        QCOMPARE(QDir(small.Folder).entryList(QDir::Files), QStringList{"input.txt"}); // no half-written copy left
    }

    void SavingReplacesTheContentAndKeepsPermissionsAndLinks()
    {
        const QString target = Temp.filePath("target.txt");
        const QString link = Temp.filePath("link.txt");
        Put(target, "old");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(target, link));

        WriteTextFile(link, "new\r\ntext");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Bytes(target), std::string("new\r\ntext"));
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadUser | QFile::WriteUser);
        WriteTextFile(target, "");
        QCOMPARE(Bytes(target), std::string());
    }

private:
    QTemporaryDir Temp;
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
