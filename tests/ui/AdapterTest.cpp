// The small Qt adapters under the window: character table, pane lines, titles, placement.
#include "tests/support/WindowDriver.h"
#include "text/Cp1251.h"
#include "ui/MemoLines.h"
#include "ui/MessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/Texts.h"
#include "ui/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <new>
#include <stdexcept>

// Qt Test runs each private slot as a test. The class is declared in a .cpp file, so the moc
// output has to be included at its end.
class AdapterTest : public QObject {
    Q_OBJECT

private slots:
    void EveryByteRoundTripsThroughTheTable()
    {
        std::string all;
        // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
        // would not end.
        for (int b = 1; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        const QString text = Cp1251::Decode(all);
        QCOMPARE(text.size(), 255);
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 255); // one character per byte
        QCOMPARE(Cp1251::Encode(text), all);
        // Windows-1251 leaves 0x98 unassigned; mapping it to the code point of the same number
        // keeps the round trip whole.
        QCOMPARE(Cp1251::ToChar(0x98), QChar(0x0098));
        QCOMPARE(Cp1251::ToChar(0xE0), QChar(0x0430)); // а
        QCOMPARE(Cp1251::ToChar(0xB9), QChar(0x2116)); // №
        // A character outside the table becomes '?', so only the way from bytes to text and back
        // is lossless.
        QCOMPARE(Cp1251::ToByte(QChar(0x65E5)), '?');
    }

    void PaneLinesAreTheTextsLinesWhateverTheWrap()
    {
        QPlainTextEdit memo;
        // At 60 pixels wide the 300 letters wrap over many rows on the screen, yet they must come
        // back as one line. The no-break space must stay byte 0xA0, although the plain text Qt
        // gives for a document turns it into an ordinary space.
        memo.resize(60, 200);
        memo.setPlainText(QString(300, 'w') + "\n\n" + QChar(0x00A0) + QChar(0x0436) + " x");
        const TStrings lines = MemoLines(memo);
        QCOMPARE(lines.size(), std::size_t{3});
        QCOMPARE(lines[0], std::string(300, 'w'));
        QCOMPARE(lines[1], std::string());
        QCOMPARE(lines[2], std::string("\xA0\xE6 x"));

        memo.clear();
        // A cleared document still has one empty block, but it counts as no lines.
        QVERIFY(MemoLines(memo).empty());

        // Lines as the pane's blocks hold them, after edits have cut the text into pieces.
        memo.setPlainText(QStringLiteral("one two\n\nthree"));
        // The edits leave five blocks: "oex", "y two", an empty one, "three" and "four" joined by
        // the line separator, and a last empty one from the final newline. That last block counts
        // as a line here, unlike the single block of an empty pane.
        QTextCursor cursor(memo.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QString(QChar(0x2028)) + "four\n"); // a line separator stays in its line
        cursor.setPosition(3);
        cursor.insertText(QStringLiteral("x\ny"));
        cursor.setPosition(1);
        cursor.deleteChar();
        TStrings blocks;
        for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
            blocks.push_back(Cp1251::Encode(block.text()));
        QCOMPARE(MemoLines(memo), blocks);
        QCOMPARE(blocks.size(), std::size_t{5});

    }

    // Through the program's own boxes: a copy of a program that prints the title it shows.
    void TitleComesFromTheProgramFile()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        // The title is the file name up to its first dot, so "My.Tool.bin" gives "My", and the dot
        // in folder "a.b" plays no part. A name all in capitals keeps only its first:
        // "PROJECT1.EXE" gives "Project1".
        const struct {
            QString Folder, Name, Title;
        } cases[] = {
            {"bin", "trie-tree", "trie-tree"}, {"opt", "PROJECT1.EXE", "Project1"}, {"a.b", "My.Tool.bin", "My"},
        };
        for (const auto &c : cases) {
            const QString program = temp.filePath(c.Folder + '/' + c.Name);
            // QFile::copy does not overwrite, so each case needs a path of its own; it keeps the
            // permissions, which lets the copy run.
            QVERIFY(QDir().mkpath(temp.filePath(c.Folder)) && QFile::copy(PRINT_TITLE, program));
            QProcess run;
            run.start(program);
            QVERIFY(run.waitForFinished(30000));
            QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()).trimmed(), c.Title);
        }
    }

    void AnErrorEndsInAFullStop()
    {
        // The stop is added when the last character's code is above that of '.', not when it is
        // missing: ')' is 41, below 46, so "(closed)" stays as it is.
        const struct {
            QString Error, Shown;
        } cases[] = {
            {"Stream write error", "Stream write error."},
            {"Cannot open file \"/x\". No such file or directory", "Cannot open file \"/x\". No such file or directory."},
            {"done.", "done."},
            {"why?", "why?."}, // '?' (63) is above '.' (46)
            {"(closed)", "(closed)"},
        };
        for (const auto &c : cases)
            QCOMPARE(AnswerBox([&] { ShowError(c.Error); }).Text, c.Shown);
    }

    void AnErrorRaisedByACommandIsShownAndTheProgramGoesOn()
    {
        // One case for each kind of throw: an exception shown by its own message, bad_alloc with a
        // fixed text, and a value that is no std::exception at all.
        const struct {
            std::function<void()> Command;
            QString Shown;
        } cases[] = {
            {[] { throw std::runtime_error("Stream write error"); }, "Stream write error."},
            {[] { throw std::bad_alloc(); }, "Out of memory."},
            {[] { throw 42; }, ::Texts::UnknownError() + '.'},
        };
        for (const auto &c : cases) {
            // Becomes true only if Run returns normally, so it shows that the exception did not
            // get out.
            bool after = false;
            const SeenBox box = AnswerBox([&] {
                TApplication::Run(c.Command);
                after = true;
            });
            QVERIFY(box.Seen && after);
            QCOMPARE(box.Text, c.Shown);
            QCOMPARE(box.Icon, QMessageBox::Critical);
            QCOMPARE(box.Title, ApplicationTitle());
            QCOMPARE(box.Buttons, 1);
        }
    }

    void WindowMovesOnlyAsFarAsTheScreenNeeds()
    {
        // A window 500 high at 424 would end at 924, so on this screen it moves up to 768 - 500 =
        // 268. One 900 high would need -132 and stops at 0, which keeps its top edge on the
        // screen. The x stays, as 558 + 526 = 1084 fits in 1366.
        const QRect screen(0, 0, 1366, 768);
        QCOMPARE(FittedPosition(QRect(558, 424, 526, 500), QRect(0, 0, 1920, 1080)), QPoint(558, 424));
        QCOMPARE(FittedPosition(QRect(558, 424, 526, 500), screen), QPoint(558, 268));
        QCOMPARE(FittedPosition(QRect(558, 424, 526, 900), screen), QPoint(558, 0));
    }

};

int main(int argc, char **argv)
{
    return RunWindowTests<AdapterTest>(argc, argv);
}

#include "AdapterTest.moc"
