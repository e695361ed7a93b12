// The window's file commands with real files, the dialogs answered as a user would.
#include "tests/support/FileBytes.h"
#include "tests/support/WindowDriver.h"
#include "ui/MemoLines.h"
#include "ui/TApplication.h"

#include "ui/Texts.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Each test drives a window of its own through menu items, keys and answered dialogs, then
// compares the bytes on disk with the window's name, text and trie. The temporary folder belongs
// to the test object and so outlives a single test: files left by one test are still there for the
// next. A test therefore writes what it reads first, and a name that must not exist yet, such as a
// pipe's, must not be used by another test.
class FormmainFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(Temp.isValid());
        Window = OpenWindow();
    }
    // Qt Test calls this after a failed test too, so no window is carried over into the next one.
    void cleanup() { Window.reset(); }

    void OpenThenSaveKeepsEveryByteAndWritesCrLf()
    {
        std::string all;
        // The two break characters are left out because they are placed by hand below, and zero
        // because a text is cut there. That leaves 253 byte values for each line.
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                all.push_back(static_cast<char>(b));
        // One break of each kind, CR LF, CR alone and LF alone, parts four equal lines. Saving
        // must turn all three into CR LF.
        const std::string file = all + "\r\n" + all + "\r" + all + "\n" + all;
        const QString path = Temp.filePath("bytes.txt");
        Put(path, file);

        Open(path);
        QCOMPARE(Window->FileName, path);
        QCOMPARE(Window->Memo_in()->document()->blockCount(), 4);
        // Equal sizes mean one character for each byte: 253 bytes become 253 characters, with none
        // joined or dropped as a multi-byte decoding would do.
        QCOMPARE(Window->Memo_in()->document()->firstBlock().text().size(), qsizetype(all.size()));
        // The text has a name already, so no dialog may come up; the path given here is only the
        // answer for one that should not appear.
        const SeenDialog none = AnswerFileDialog([&] { Window->Choose("NSave"); }, Temp.filePath("never.txt"));
        QVERIFY(!none.Seen);
        QCOMPARE(Bytes(path), all + "\r\n" + all + "\r\n" + all + "\r\n" + all);
    }

    // An opened text, whose document is made away from the window's thread, looks and behaves in
    // the pane as a text set there: the same font, margins and wrap, the cursor at the start, no
    // history to undo.
    void AnOpenedTextLooksAsATextSetInThePane()
    {
        // The first line is long enough to show a difference in wrapping, and the empty third one
        // a difference in block spacing.
        const std::string text = "the cat sat on the mat and the dog sat on the log\r\nsecond\r\n\r\nfourth line";
        const QString path = Temp.filePath("words.txt");
        Put(path, text);
        const auto look = [](TDrivenWindow &window) {
            window.Memo_in()->setFont(QFont(QStringLiteral("Serif"), 13)); // the document follows the pane's font
            window.Memo_in()->setCursorWidth(0); // not caught blinking
            window.Memo_in()->clearFocus();
        };
        // Applied before the file is opened, so the font has to reach a document that the pane is
        // given only afterwards.
        look(*Window);
        Open(path);
        QCOMPARE(Window->Memo_in()->textCursor().position(), 0);
        QVERIFY(!Window->Memo_in()->document()->isUndoAvailable());
        // A typed letter and its undo show that history starts working with the first edit, and
        // bring the text back to what was opened. Focus is then cleared again, as it is in the
        // other window, since a focused pane may be painted differently.
        Window->Type("x");
        QVERIFY(Window->Memo_in()->document()->isUndoAvailable());
        Window->Memo_in()->undo();
        Window->Memo_in()->clearFocus();
        const QImage opened = Window->Memo_in()->grab().toImage();

        // The reference window gets the same text from code instead of from a file; the two
        // pictures must then agree in every pixel.
        const auto set = OpenWindow();
        look(*set);
        SetMemoText(*set->Memo_in(), text);
        QCOMPARE(Window->Input(), set->Input());
        QCOMPARE(opened, set->Memo_in()->grab().toImage());
    }

    void SaveWithoutANameAsksOnceThenWritesThere()
    {
        Window->Type("first");
        const QString path = Temp.filePath("typed.txt");
        const SeenDialog asked = AnswerFileDialog([&] { Window->Choose("NSave"); }, path);
        QVERIFY(asked.Seen);
        // The text has no file yet, so the dialog has no name to offer.
        QCOMPARE(asked.NameField, QString());
        QCOMPARE(Window->FileName, path);
        QCOMPARE(Bytes(path), std::string("first"));

        // The cursor still stands after "first", so the new text is added at the end and the whole
        // text is written again, not just the addition.
        Window->Type(" second");
        const SeenDialog again = AnswerFileDialog([&] { Window->Choose("NSave"); }, Temp.filePath("other.txt"));
        QVERIFY(!again.Seen);
        QCOMPARE(Bytes(path), std::string("first second"));
    }

    void SaveAsOffersTheOpenedFile()
    {
        const QString path = Temp.filePath("opened.txt");
        Put(path, "words here");
        Open(path);
        const QString target = Temp.filePath("copy.txt");
        // The name and the folder offered come from the file opened before, while the answer leads
        // to another file, which then becomes the input's own.
        const SeenDialog offered = AnswerFileDialog([&] { Window->Choose("NSaveAs"); }, target);
        QCOMPARE(offered.NameField, QStringLiteral("opened.txt"));
        QCOMPARE(offered.Folder, Temp.path());
        QCOMPARE(offered.Question, QString()); // a new file: nothing to ask
        QCOMPARE(Window->FileName, target);
        QCOMPARE(Bytes(target), std::string("words here"));

        AnswerFileDialog([&] { Window->Choose("NSaveAs"); }, QString()); // cancelled: nothing changes
        QCOMPARE(Window->FileName, target);
    }

    // Neither save dialog replaces a file without the user's yes; "Сохранить" onto the input's
    // own file never asks.
    void BothSaveDialogsAskBeforeReplacingAFile()
    {
        // Written is what the chosen file must hold after a yes: the input's text for one command,
        // the sorted word list with a count for each word for the other.
        const struct {
            const char *Command;
            const char *Item;
            std::string Written;
            bool Named; // the input takes the chosen name
        } cases[] = {
            {"Сохранить как", "NSaveAs", "the essay", true},
            {"Сохранить результат", "NSaveRes", "essay-1\r\nthe-1\r\n", false},
        };
        // Each round starts from a new window and rewrites both files, because the round before
        // has replaced one and changed the other.
        for (const auto &c : cases) {
            Window = OpenWindow();
            const QString essay = Temp.filePath("essay.txt");
            const QString other = Temp.filePath("other.txt");
            Put(essay, "the essay");
            Put(other, "another file");
            Open(essay);
            // Saving the result needs a trie and its list. Both commands get the same preparation,
            // so they differ only in the item chosen.
            Window->Choose("NNewTree");
            AnswerBox([&] { Window->Choose("NWork"); });
            QAction &item = *Window->Item(c.Item);

            // After a no, three things must hold: the question named the file, its bytes are
            // untouched, and the input has not taken its name.
            const SeenDialog declined = AnswerFileDialog([&] { item.trigger(); }, other, QMessageBox::No);
            QVERIFY2(declined.Question.startsWith("other.txt"), qPrintable(declined.Question));
            QVERIFY2(Bytes(other) == "another file", c.Command);
            QVERIFY2(Window->FileName == essay, c.Command);

            const SeenDialog replaced = AnswerFileDialog([&] { item.trigger(); }, other, QMessageBox::Yes);
            QVERIFY2(!replaced.Question.isEmpty(), c.Command);
            QVERIFY2(Bytes(other) == c.Written, c.Command);
            QVERIFY2(Window->FileName == (c.Named ? other : essay), c.Command);

            // Opening left the cursor at the start, so the letter lands before the text: "xthe
            // essay". It must reach the file that FileName now gives, which is the chosen one
            // after "NSaveAs" and still the essay after "NSaveRes".
            Window->Type("x");
            const SeenDialog none = AnswerFileDialog([&] { Window->Choose("NSave"); }, Temp.filePath("never.txt"));
            QVERIFY2(!none.Seen, c.Command);
            QVERIFY2(Bytes(Window->FileName) == "xthe essay", c.Command);
        }
    }

    // A named pipe is no file to save into: after "replace?" the save is refused and the pipe stays.
    void BothSaveDialogsRefuseANamedPipe()
    {
        const struct {
            const char *Command;
            const char *Item;
            bool Named; // the input takes the chosen name
        } cases[] = {
            {"Сохранить как", "NSaveAs", true},
            {"Сохранить результат", "NSaveRes", false},
        };
        const QString essay = Temp.filePath("essay.txt"), pipe = Temp.filePath("save-pipe.txt");
        Put(essay, "the essay");
        // Made once before the loop, as mkfifo fails on a name that exists. The second round thus
        // also relies on the first having left the pipe in place.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        for (const auto &c : cases) {
            Window = OpenWindow();
            Open(essay);
            Window->Choose("NNewTree");
            AnswerBox([&] { Window->Choose("NWork"); });
            SeenDialog dialog;
            // The refusal comes up only after the file dialog is answered, while the command is
            // still running, so the box has to be awaited around the dialog. The dialog's own
            // record is carried out through the captured variable.
            const SeenBox box = AnswerBox([&] { dialog = AnswerFileDialog([&] { Window->Choose(c.Item); }, pipe); });
            QVERIFY2(!dialog.Question.isEmpty(), c.Command);
            QVERIFY2(box.Text == "Cannot create file \"" + pipe + "\". It is a named pipe, not a regular file.",
                     qPrintable(box.Text));
            // Still there and still no regular file: the save has neither removed the pipe nor put
            // a file in its place.
            QVERIFY2(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe), c.Command);
            // "NSaveAs" gives the input the chosen name even though the write was refused, and the
            // text stays in the window.
            QVERIFY2(Window->FileName == (c.Named ? pipe : essay), c.Command);
            QVERIFY2(Window->Input() == "the essay", c.Command);
        }
    }

    // Each dialog starts where the input's file is, or in the user's home without one; the window
    // builds no dialog, and so reads no folder, before a dialog is opened.
    void TheDialogsStartInTheInputsFolderOrTheHome()
    {
        QVERIFY(Window->findChildren<QFileDialog *>().isEmpty());
        QVERIFY(Window->findChildren<QFileSystemModel *>().isEmpty());
        const QString home = Temp.filePath("home");
        const QString folder = Temp.filePath("input");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(folder));
        const QByteArray oldHome = qgetenv("HOME");
        // The home folder is looked up through this variable, so the test can point it at a folder
        // of its own. The guard puts the old value back even when a failed check leaves the test
        // early.
        qputenv("HOME", QFile::encodeName(home));
        const auto restored = qScopeGuard([&] { qputenv("HOME", oldHome); });
        const QString input = folder + "/input.txt";
        Put(input, "words");
        const struct {
            const char *Case;
            const char *Item;
            bool Opened;
            QString Folder;
        } cases[] = {
            {"Открыть without a file", "NOpen", false, home},
            {"Сохранить как without a file", "NSaveAs", false, home},
            {"Сохранить результат without a file", "NSaveRes", false, home},
            {"Сохранить как with one", "NSaveAs", true, folder},
            {"Сохранить результат with one", "NSaveRes", true, folder},
        };
        for (const auto &c : cases) {
            Window = OpenWindow();
            // Opened without a dialog, so the folder seen later comes from the input's file and
            // not from a dialog answered earlier in this window.
            if (c.Opened)
                Window->OpenFile(input);
            // In the rounds without a file the trie is built from an empty input, and the result's
            // dialog is expected to open all the same.
            Window->Choose("NNewTree");
            AnswerBox([&] { Window->Choose("NWork"); });
            // The empty answer cancels the dialog; only where it started matters, and nothing is
            // written.
            const SeenDialog seen = AnswerFileDialog([&] { Window->Choose(c.Item); }, QString());
            QVERIFY2(seen.Seen, c.Case);
            QVERIFY2(seen.Folder == c.Folder, qPrintable(c.Case + (": " + seen.Folder)));
        }
    }

    void SaveResultWritesTheListAndLeavesTheInputsName()
    {
        const QString input = Temp.filePath("input.txt");
        Put(input, "the cat the dog");
        Open(input);
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        const QString result = Temp.filePath("result.txt");
        // Saving under the input's own name changes neither name nor text, but shows that this
        // dialog offers "input.txt". The result's dialog right after it must offer no name, so the
        // list is not put over the input by a plain confirmation.
        const SeenDialog named = AnswerFileDialog([&] { Window->Choose("NSaveAs"); }, input);
        QCOMPARE(named.NameField, QStringLiteral("input.txt"));
        const SeenDialog offered = AnswerFileDialog([&] { Window->Choose("NSaveRes"); }, result);
        QCOMPARE(offered.NameField, QString());
        // The list is sorted by word, with the count after the dash: "the" occurs twice in the
        // input, so it is one line ending in 2.
        QCOMPARE(Bytes(result), std::string("cat-1\r\ndog-1\r\nthe-2\r\n"));
        QCOMPARE(Window->FileName, input);

        // If saving the result had changed the input's name, this would write the text over the
        // list and the name check above would fail too.
        Window->Choose("NSave");
        QCOMPARE(Bytes(input), std::string("the cat the dog"));
    }

    void NewForgetsTheNameAndClearsOnlyABuiltTrie()
    {
        const QString path = Temp.filePath("new.txt");
        Put(path, "kept text");
        Open(path);
        // With no trie built, the first "NNew" takes away the name only and the text stays.
        Window->Choose("NNew");
        QCOMPARE(Window->FileName, QString());
        QCOMPARE(Window->Input(), QStringLiteral("kept text"));

        Window->Choose("NNewTree");
        // The same command once a trie exists: now the text, the outline and the trie all go.
        Window->Choose("NNew");
        QVERIFY(Window->Memo_in()->document()->isEmpty());
        QCOMPARE(OutlineText(*Window), QString());
        QVERIFY(!Window->Enabled("NClear") && !Window->Trie);
    }

    void OpeningTheSameTextKeepsTheTrieAndADifferentOneTakesItAway()
    {
        const QString same = Temp.filePath("same.txt");
        // This file and the copy below differ in bytes, LF against CR LF, but give the same lines
        // in the window. The comparison that decides about the trie is thus one of text, not of
        // files.
        Put(same, "ab\ncd");
        Open(same);
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        const QString copy = Temp.filePath("copy.txt");
        Put(copy, "ab\r\ncd");
        Open(copy);
        QCOMPARE(Window->FileName, copy);
        QVERIFY(Window->Enabled("NClear") && Window->Trie);
        // Each level is indented by two more spaces and a dot closes a word, so "ab" is a, then b,
        // then the dot.
        QCOMPARE(OutlineText(*Window), QStringLiteral("a\n  b\n    .\nc\n  d\n    .\n"));

        const QString other = Temp.filePath("other.txt");
        Put(other, "different\nlines");
        Open(other);
        QCOMPARE(Window->FileName, other);
        QCOMPARE(Window->Input(), QStringLiteral("different\nlines"));
        QCOMPARE(OutlineText(*Window), QString());
        QVERIFY(Window->Memo_out()->IsEmpty());
        // With the trie gone, the commands that depend on it are disabled as well, so none of them
        // can work on a text that is no longer shown.
        QVERIFY(!Window->Enabled("NWork") && !Window->Enabled("NSaveRes") && !Window->Enabled("NClear"));
        QVERIFY(!Window->Trie);
        Window->Choose("NSave");
        QCOMPARE(Bytes(other), std::string("different\r\nlines"));

        Window->Type("x"); // with nothing built a typed change is only itself
        QCOMPARE(Window->Input(), QStringLiteral("xdifferent\nlines"));
    }

    void AKeystrokeAfterBuildingKeepsTheOpenedTextForSave()
    {
        const QString path = Temp.filePath("essay.txt");
        Put(path, "the essay\nof words");
        Open(path);
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        // An opened text has its cursor at the start, so it is first moved to the end; the letter
        // then turns "words" into "wordss".
        Window->Key(Qt::Key_End, Qt::ControlModifier);
        Window->Key(Qt::Key_S);
        QCOMPARE(Window->Input(), QStringLiteral("the essay\nof wordss"));
        // The edit drops the trie and the list, which no longer match the text, but must leave the
        // text and its file name alone.
        QVERIFY(!Window->Trie && Window->Memo_out()->IsEmpty());
        QCOMPARE(Window->FileName, path);
        Window->Choose("NSave");
        QCOMPARE(Bytes(path), std::string("the essay\r\nof wordss"));
    }

    void AFileThatIsNotReadWholeLeavesTheNameAndTheInput()
    {
        const QString mine = Temp.filePath("mine.txt");
        Put(mine, "my text");
        // The whole text may take 16 bytes here and a line keeps its default limit. "my text" fits
        // with 7, while the large file is one byte over with 17.
        Window = OpenWindow({16, TMemoCapacity().Line});
        Open(mine);
        const QString pipe = Temp.filePath("pipe.txt");
        // Nothing opens the pipe for writing, so an ordinary blocking open for reading would wait
        // for ever; the test ends only if the pipe is refused without such a wait.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        const QString large = Temp.filePath("large.txt");
        Put(large, "seventeen bytes!!");
        const struct {
            QString Path, Error;
        } cases[] = {
            {large, "Text exceeds memo capacity."},
            {Temp.path(), "Cannot open file \"" + Temp.path() + "\". Is a directory."},
            {pipe, "Cannot open file \"" + pipe + "\". It is a named pipe, not a regular file."},
        };
        for (const auto &c : cases) {
            // Opened as "Открыть" does once its dialog is answered: a folder cannot be chosen there.
            const SeenBox box = AnswerBox([&] { Window->OpenFile(c.Path); });
            QCOMPARE(box.Text, c.Error);
            QCOMPARE(Window->FileName, mine);
            QCOMPARE(Window->Input(), QStringLiteral("my text"));
        }
        // Saving after the failures shows that the name still belongs to the shown text: the old
        // file gets it, and the refused one keeps its bytes.
        Window->Choose("NSave");
        QCOMPARE(Bytes(mine), std::string("my text"));
        QCOMPARE(Bytes(large), std::string("seventeen bytes!!"));
    }

    void AFileCutAtAZeroIsShownUpToItAndNeverSavedOver()
    {
        std::string all;
        // Unlike the test of every byte above, this text begins with the zero, so nothing comes
        // before the cut and the window shows an empty text.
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
            const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->Choose("NOpen"); }, path); });
            QCOMPARE(box.Text, Texts::TextCutAtZero());
            // No icon: the cut is a notice, unlike a failed write, whose box is critical.
            QCOMPARE(box.Icon, QMessageBox::NoIcon);
            QCOMPARE(Window->Input(), c.Shown);
            // The window holds only part of the file, so it must not keep its name; a save without
            // asking would lose the rest.
            QCOMPARE(Window->FileName, QString());
            const SeenDialog asked = AnswerFileDialog([&] { Window->Choose("NSave"); }, QString());
            QVERIFY(asked.Seen); // "Сохранить" asks for a name rather than cutting the file
            QCOMPARE(Bytes(path), c.File);
        }
    }

    void AFileNamedOnTheCommandLineIsTakenByItsFullPath()
    {
        // The relative name below is looked up from the current folder. FileName must hold the
        // full path, so that a later change of folder cannot send a save elsewhere.
        QDir::setCurrent(Temp.path());
        Put(Temp.filePath("named.txt"), "named");
        Window->OpenArgument("named.txt");
        QCOMPARE(Window->Input(), QStringLiteral("named"));
        QCOMPARE(Window->FileName, Temp.filePath("named.txt"));
    }

    // Bytes that are not valid UTF-8 cannot be carried through the window's names: such a name is
    // refused wherever it comes in, and nothing is read or written under another.
    void ANameNotValidInTheSystemsEncodingIsRefused()
    {
        const QString mine = Temp.filePath("mine.txt");
        Put(mine, "my text");
        Open(mine);
        // None of the three bytes before the dot can stand alone in UTF-8, so each is shown as a
        // replacement character, three in all.
        const QByteArray bad = "\xE0\xE1\xE2.txt";
        const QByteArray folder = QFile::encodeName(Temp.path()) + "/\xE0";
        // The folder and files are made with system calls on raw bytes, since a QString could not
        // carry these names to Qt's own functions.
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        // One file is itself badly named, the other has a good name inside a badly named folder;
        // both paths are invalid as a whole.
        const QByteArray files[] = {QFile::encodeName(Temp.path()) + '/' + bad, folder + "/inside.txt"};
        for (const QByteArray &name : files)
            QVERIFY(::close(::creat(name.constData(), 0600)) == 0);
        // Qt lists no such name, so the temporary folder could not remove them.
        const auto removed = qScopeGuard([&] {
            // The files go first, because rmdir removes only an empty folder.
            for (const QByteArray &name : files)
                ::unlink(name.constData());
            ::rmdir(folder.constData());
        });
        const QString shown = Temp.path() + "/\uFFFD\uFFFD\uFFFD.txt";
        const QString error = ". The file name is not valid in the system's encoding.";
        const struct {
            const char *Case;
            std::function<void()> Command;
            QString Error;
        } cases[] = {
            {"an argument", [&] { Window->OpenArgument(QFile::encodeName(Temp.path()) + '/' + bad); },
             "Cannot open file \"" + shown + "\"" + error},
            {"an argument in a folder of such a name",
             [&] {
                 // "inside.txt" is valid by itself and becomes invalid only when completed with
                 // the current folder. The test goes back to the temporary folder at once, so the
                 // cases after it do not run inside the bad one.
                 QVERIFY(::chdir(folder.constData()) == 0);
                 Window->OpenArgument("inside.txt");
                 QDir::setCurrent(Temp.path());
             },
             "Cannot open file \"" + Temp.path() + "/\uFFFD/inside.txt\"" + error},
            {"the open dialog", [&] { AnswerFileDialog([&] { Window->Choose("NOpen"); }, shown); },
             "Cannot open file \"" + shown + "\"" + error},
            {"the save dialog", [&] { AnswerFileDialog([&] { Window->Choose("NSaveAs"); }, shown); },
             "Cannot create file \"" + shown + "\"" + error},
            {"the result's dialog", [&] { AnswerFileDialog([&] { Window->Choose("NSaveRes"); }, shown); },
             "Cannot create file \"" + shown + "\"" + error},
        };
        // Without a list there would be no result to save, and the last case could not open its
        // dialog.
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        for (const auto &c : cases) {
            const SeenBox box = AnswerBox(c.Command);
            QVERIFY2(box.Text == c.Error, qPrintable(c.Case + (": " + box.Text)));
            // A name refused for its encoding is not taken over, unlike one that is valid but
            // cannot be written.
            QVERIFY2(Window->FileName == mine, c.Case);
            QVERIFY2(Window->Input() == "my text", c.Case);
        }
        Window->Type("x");
        Window->Choose("NSave");
        QCOMPARE(Bytes(mine), std::string("xmy text"));
        QVERIFY(!QFile::exists(shown)); // no file under the name as shown
    }

    void FailuresAreShownAndLeaveTheInputAsItWas()
    {
        Window->Type("typed");
        const QString missing = Temp.filePath("missing.txt");
        QCOMPARE(OpenFailure(missing), "Cannot open file \"" + missing + "\". No such file or directory.");
        QCOMPARE(Window->FileName, missing); // a name to be created: "Сохранить" loses nothing there
        QCOMPARE(Window->Input(), QStringLiteral("typed"));

        // The folder "no" does not exist yet, so the file cannot be created; the name is still
        // kept, as the check below shows.
        const QString unwritable = Temp.filePath("no/folder.txt");
        const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->Choose("NSaveAs"); }, unwritable); });
        QCOMPARE(box.Text, "Cannot create file \"" + unwritable + "\". No such file or directory.");
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(Window->FileName, unwritable);

        // Once the folder exists, the same name works: "NSave" writes there with no dialog, so the
        // user need not choose it a second time.
        QVERIFY(QDir().mkdir(Temp.filePath("no")));
        const SeenDialog none = AnswerFileDialog([&] { Window->Choose("NSave"); }, Temp.filePath("never.txt"));
        QVERIFY(!none.Seen);
        QCOMPARE(Bytes(unwritable), std::string("typed"));
    }

    void TooLargeATextIsRefusedWithNoChange()
    {
        // At most 16 bytes for the whole text and 8 for a line.
        Window = OpenWindow({16, 8});
        Window->Type("built");
        // The trie is built so that the cases can tell a refused file, which leaves it, from an
        // accepted one, which clears it.
        Window->Choose("NNewTree");
        const struct {
            const char *Text;
            // The refused files must come first: they expect "built", no file name and the trie
            // still there, and the first accepted file changes all three.
            QString Shown; // empty when the file is refused
        } cases[] = {
            {"seventeen bytes!!", ""},
            {"nine byte\r\nx", ""},
            {"eight by\n12345678", ""},
            {"eight by\r\n123456", "eight by\n123456"},
            {"eight by\n1234567", "eight by\n1234567"}, // 16 bytes, held as 16 whatever the break
            {"eight\rby\n1234\r\n", "eight\nby\n1234\n"},
        };
        for (const auto &c : cases) {
            const QString path = Temp.filePath("capacity.txt");
            Put(path, c.Text);
            if (!c.Shown.isEmpty()) {
                Open(path);
                QCOMPARE(Window->FileName, path);
                QCOMPARE(Window->Input(), c.Shown);
                QVERIFY(!Window->Enabled("NClear")); // the change cleared the built trie
            } else {
                QCOMPARE(OpenFailure(path), QStringLiteral("Text exceeds memo capacity."));
                QCOMPARE(Window->Input(), QStringLiteral("built"));
                QCOMPARE(Window->FileName, QString());
                QVERIFY(Window->Enabled("NClear"));
            }
        }
    }

private:
    // An error box also fails the test that called this. The check returns from this helper only,
    // so the caller runs on after the failure is recorded.
    void Open(const QString &path)
    {
        const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->Choose("NOpen"); }, path); });
        QVERIFY2(!box.Seen, qPrintable(box.Text));
    }

    // Returns the text instead of checking it, so the caller's comparison reports both; the
    // stand-by text keeps a file that opened without a box from looking like an empty message.
    QString OpenFailure(const QString &path)
    {
        const SeenBox box = AnswerBox([&] { AnswerFileDialog([&] { Window->Choose("NOpen"); }, path); });
        return box.Seen ? box.Text : QStringLiteral("(no error)");
    }

    QTemporaryDir Temp;
    std::unique_ptr<TDrivenWindow> Window;
};

int main(int argc, char **argv)
{
    return RunWindowTests<FormmainFilesTest>(argc, argv);
}

#include "FormmainFilesTest.moc"
