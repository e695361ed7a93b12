// The window's file commands with real files, the dialogs answered as a user would.
#include "FileBytes.h"
#include "TApplication.h"
#include "WindowDriver.h"
#include "WindowTesting.h"

#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <sys/stat.h>

class FormmainFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Temp.isValid());
        Window = OpenWindow();
    }
    void cleanup() { Window.reset(); }

    void OpenThenSaveKeepsEveryByteAndWritesCrLf()
    {
        std::string all;
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                all.push_back(static_cast<char>(b));
        const std::string file = all + "\r\n" + all + "\r" + all + "\n" + all;
        const QString path = Temp.filePath("bytes.txt");
        Put(path, file);

        Open(path);
        QCOMPARE(Window->FileName, path);
        QCOMPARE(Window->Memo_in->document()->blockCount(), 4);
        QCOMPARE(Window->Memo_in->document()->firstBlock().text().size(), qsizetype(all.size()));
        const SeenDialog none = AnswerFileDialog([&] { Window->NSave->trigger(); }, Temp.filePath("never.txt"));
        QVERIFY(!none.Seen);
        QCOMPARE(Bytes(path), all + "\r\n" + all + "\r\n" + all + "\r\n" + all);
    }

    void SaveWithoutANameAsksOnceThenWritesThere()
    {
        QTest::keyClicks(Window->Memo_in, "first");
        const QString path = Temp.filePath("typed.txt");
        const SeenDialog asked = AnswerFileDialog([&] { Window->NSave->trigger(); }, path);
        QVERIFY(asked.Seen);
        QCOMPARE(asked.NameField, QString());
        QCOMPARE(Window->FileName, path);
        QCOMPARE(Bytes(path), std::string("first"));

        QTest::keyClicks(Window->Memo_in, " second");
        const SeenDialog again = AnswerFileDialog([&] { Window->NSave->trigger(); }, Temp.filePath("other.txt"));
        QVERIFY(!again.Seen);
        QCOMPARE(Bytes(path), std::string("first second"));
    }

    void SaveAsOffersTheOpenedFileAndReplacesWithoutAsking()
    {
        const QString path = Temp.filePath("opened.txt");
        Put(path, "words here");
        Open(path);
        const QString target = Temp.filePath("copy.txt");
        Put(target, "to be replaced");
        const SeenDialog offered = AnswerFileDialog([&] { Window->NSaveAs->trigger(); }, target);
        QCOMPARE(offered.NameField, QStringLiteral("opened.txt"));
        QCOMPARE(offered.Folder, Temp.path());
        QCOMPARE(Window->FileName, target);
        QCOMPARE(Bytes(target), std::string("words here"));

        AnswerFileDialog([&] { Window->NSaveAs->trigger(); }, QString()); // cancelled: nothing changes
        QCOMPARE(Window->FileName, target);
    }

    void SaveResultWritesTheListAndLeavesTheInputsName()
    {
        const QString input = Temp.filePath("input.txt");
        Put(input, "the cat the dog");
        Open(input);
        Window->NNewTree->trigger();
        AnswerBox([&] { Window->NWork->trigger(); });
        const QString result = Temp.filePath("result.txt");
        const SeenDialog named = AnswerFileDialog([&] { Window->NSaveAs->trigger(); }, input);
        QCOMPARE(named.NameField, QStringLiteral("input.txt"));
        const SeenDialog offered = AnswerFileDialog([&] { Window->NSaveRes->trigger(); }, result);
        QCOMPARE(offered.NameField, QString());
        QCOMPARE(Bytes(result), std::string("cat-1\r\ndog-1\r\nthe-2\r\n"));
        QCOMPARE(Window->FileName, input);

        Window->NSave->trigger();
        QCOMPARE(Bytes(input), std::string("the cat the dog"));
    }

    void NewForgetsTheNameAndClearsOnlyABuiltTrie()
    {
        const QString path = Temp.filePath("new.txt");
        Put(path, "kept text");
        Open(path);
        Window->NNew->trigger();
        QCOMPARE(Window->FileName, QString());
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("kept text"));

        Window->NNewTree->trigger();
        Window->NNew->trigger();
        QVERIFY(Window->Memo_in->document()->isEmpty());
        QCOMPARE(OutlineText(*Window), QString());
        QVERIFY(!Window->NClear->isEnabled() && !Window->Trie);
    }

    void OpeningTheSameTextKeepsTheTrieAndADifferentOneClearsItThenShowsIt()
    {
        const QString same = Temp.filePath("same.txt");
        Put(same, "ab\ncd");
        Open(same);
        Window->NNewTree->trigger();
        AnswerBox([&] { Window->NWork->trigger(); });
        const QString copy = Temp.filePath("copy.txt");
        Put(copy, "ab\r\ncd");
        Open(copy);
        QCOMPARE(Window->FileName, copy);
        QVERIFY(Window->NClear->isEnabled() && Window->Trie);
        QCOMPARE(OutlineText(*Window), QStringLiteral("a\n  b\n    .\nc\n  d\n    .\n"));

        const QString other = Temp.filePath("other.txt");
        Put(other, "different\nlines");
        Open(other);
        QCOMPARE(Window->FileName, other);
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("different\nlines"));
        QCOMPARE(OutlineText(*Window), QString());
        QVERIFY(Window->Memo_out->document()->isEmpty());
        QVERIFY(!Window->NWork->isEnabled() && !Window->NSaveRes->isEnabled() && !Window->NClear->isEnabled());
        QVERIFY(!Window->Trie);
        Window->NSave->trigger();
        QCOMPARE(Bytes(other), std::string("different\r\nlines"));

        QTest::keyClicks(Window->Memo_in, "x"); // with nothing built a typed change is only itself
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("xdifferent\nlines"));
    }

    void AFileThatIsNotReadWholeLeavesTheNameAndTheInput()
    {
        const QString mine = Temp.filePath("mine.txt");
        Put(mine, "my text");
        Open(mine);
        Window->Memo_in->Capacity = 16;
        const QString pipe = Temp.filePath("pipe.txt");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString large = Temp.filePath("large.txt");
        Put(large, "seventeen bytes!!");
        const struct {
            QString Path, Error;
        } cases[] = {
            {large, "Text exceeds memo capacity."},
            {Temp.path(), "Cannot open file \"" + Temp.path() + "\". Is a directory."},
            {pipe, "Cannot open file \"" + pipe + "\". Not a regular file."},
        };
        for (const auto &c : cases) {
            // Opened as "Открыть" does once its dialog is answered: a folder cannot be chosen there.
            const SeenBox box = AnswerBox([&] { Window->OpenFile(c.Path); });
            QCOMPARE(box.Text, c.Error);
            QCOMPARE(Window->FileName, mine);
            QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("my text"));
        }
        Window->NSave->trigger();
        QCOMPARE(Bytes(mine), std::string("my text"));
        QCOMPARE(Bytes(large), std::string("seventeen bytes!!"));
    }

    void AFileCutAtAZeroIsShownUpToItAndNeverSavedOver()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        const struct {
            std::string File;
            QString Shown;
        } cases[] = {
            {std::string("kept part\n\0lost part", 21), "kept part\n"},
            {all, ""},
        };
        for (const auto &c : cases) {
            const QString path = Temp.filePath("zero.txt");
            Put(path, c.File);
            const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->NOpen->trigger(); }, path); });
            QCOMPARE(box.Text, Texts::TextCutAtZero());
            QCOMPARE(box.Icon, QMessageBox::NoIcon);
            QCOMPARE(Window->Memo_in->toPlainText(), c.Shown);
            QCOMPARE(Window->FileName, QString());
            const SeenDialog asked = AnswerFileDialog([&] { Window->NSave->trigger(); }, QString());
            QVERIFY(asked.Seen); // "Сохранить" asks for a name rather than cutting the file
            QCOMPARE(Bytes(path), c.File);
        }
    }

    void AFileNamedOnTheCommandLineIsTakenByItsFullPath()
    {
        QDir::setCurrent(Temp.path());
        Put(Temp.filePath("named.txt"), "named");
        Window->OpenFile("named.txt");
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("named"));
        QCOMPARE(Window->FileName, Temp.filePath("named.txt"));
    }

    void FailuresAreShownAndLeaveTheInputAsItWas()
    {
        QTest::keyClicks(Window->Memo_in, "typed");
        const QString missing = Temp.filePath("missing.txt");
        QCOMPARE(OpenFailure(missing), "Cannot open file \"" + missing + "\". No such file or directory.");
        QCOMPARE(Window->FileName, missing); // a name to be created: "Сохранить" loses nothing there
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("typed"));

        const QString unwritable = Temp.filePath("no/folder.txt");
        const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->NSaveAs->trigger(); }, unwritable); });
        QCOMPARE(box.Text, "Cannot create file \"" + unwritable + "\". No such file or directory.");
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(Window->FileName, unwritable);

        QVERIFY(QDir().mkdir(Temp.filePath("no")));
        const SeenDialog none = AnswerFileDialog([&] { Window->NSave->trigger(); }, Temp.filePath("never.txt"));
        QVERIFY(!none.Seen);
        QCOMPARE(Bytes(unwritable), std::string("typed"));
    }

    void TooLargeATextIsRefusedWithNoChange()
    {
        QTest::keyClicks(Window->Memo_in, "built");
        Window->NNewTree->trigger();
        Window->Memo_in->Capacity = 16;
        Window->Memo_in->LineCapacity = 8;
        const struct {
            const char *Text;
            bool Taken;
        } cases[] = {
            {"seventeen bytes!!", false},
            {"nine byte\r\nx", false},
            {"eight by\r\n123456", true},
        };
        for (const auto &c : cases) {
            const QString path = Temp.filePath("capacity.txt");
            Put(path, c.Text);
            if (c.Taken) {
                Open(path);
                QCOMPARE(Window->FileName, path);
                QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("eight by\n123456"));
                QVERIFY(!Window->NClear->isEnabled()); // the change cleared the built trie
            } else {
                QCOMPARE(OpenFailure(path), QStringLiteral("Text exceeds memo capacity."));
                QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("built"));
                QCOMPARE(Window->FileName, QString());
                QVERIFY(Window->NClear->isEnabled());
            }
        }
    }

private:
    void Open(const QString &path)
    {
        const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->NOpen->trigger(); }, path); });
        QVERIFY2(!box.Seen, qPrintable(box.Text));
    }

    QString OpenFailure(const QString &path)
    {
        const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->NOpen->trigger(); }, path); });
        return box.Seen ? box.Text : QStringLiteral("(no error)");
    }

    QTemporaryDir Temp;
    std::unique_ptr<TFormmain> Window;
};

int main(int argc, char **argv)
{
    return RunWindowTests<FormmainFilesTest>(argc, argv);
}

#include "FormmainFilesTest.moc"
