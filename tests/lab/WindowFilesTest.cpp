// The lab's window and its files offscreen: the drawing saved where the dialog asked, a file named
// at the start that cannot be opened, and the text pane's caps on pastes, drops and keys.
#include "lab/window/LabTranslations.h"
#include "tests/lab/LabWindowDriver.h"
#include "tests/support/DialogDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sys/stat.h>

namespace {

// Drives a real lab window through its actions, dialogs, events and keys, and judges it by its
// status line, the text in its pane and the bytes on disk. Most cases come from rows that pair an
// input with the exact message and result expected. Holding sets up a window with a text and a
// selection; the tests then act on it and compare. Work done off the window's thread, such as a
// save or the reading of a large file, must be waited for before its result is read.
QByteArray Read(const QString &Path)
{
    QFile file(Path);
    // A file that cannot be opened reads as empty, so callers compare with the bytes they expect
    // rather than test for success.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Put(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    // Opening for writing empties a file already there. True means that every byte was accepted;
    // the file is closed as the function returns.
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

// 32,768, so a run of Cap letters is a full line and one letter more is past the limit.
constexpr int Cap = 32 << 10; // the longest line the pane holds

QString Run(char Letter, int Length)
{
    return QString(Length, QLatin1Char(Letter));
}

// A pane holding Text, with the selection from Anchor to Position, built.
std::unique_ptr<TLabWindow> Holding(const QString &Text, int Anchor, int Position)
{
    auto window = OpenWindow();
    Parts(*window).TextPane->setPlainText(Text);
    if (!Settled(*window))
        qWarning("the text was not built");
    // textCursor gives a copy, so the selection takes effect only through setTextCursor below.
    // With Anchor equal to Position there is no selection, just a caret.
    QTextCursor cursor = Parts(*window).TextPane->textCursor();
    cursor.setPosition(Anchor);
    cursor.setPosition(Position, QTextCursor::KeepAnchor);
    Parts(*window).TextPane->setTextCursor(cursor);
    Parts(*window).TextPane->setFocus();
    return window;
}

} // namespace

// QTest runs each slot once for every row of the slot of the same name ending in _data, or once
// where there is none.
class WindowFilesTest : public QObject {
    Q_OBJECT

private slots:
    void theSaveAsksOfTheFileItWrites_data();
    void theSaveAsksOfTheFileItWrites();
    void aRefusedArgumentIsSaidAsAnOpenSaysItAndStays_data();
    void aRefusedArgumentIsSaidAsAnOpenSaysItAndStays();
    void editsObeyTheCapsOfAnOpen_data();
    void editsObeyTheCapsOfAnOpen();
    void cutAndDeleteGreyWhereTheyWouldJoinPastTheCap();
};

void WindowFilesTest::theSaveAsksOfTheFileItWrites_data()
{
    QTest::addColumn<QString>("existing"); // a file there before, holding "old"
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the file the drawing goes to
    QTest::addColumn<bool>("asked");      // whether the dialog asks before replacing it
    QTest::addColumn<bool>("png");
    const QString svg = "SVG drawing (*.svg)";
    const QString png = "PNG picture (*.png)";
    QTest::newRow("a bare name, its SVG there") << "pic2.svg" << svg << "pic2"
                                                << "pic2.svg" << true << false;
    QTest::newRow("a bare name as PNG, its PNG there") << "pic2.png" << png << "pic2"
                                                       << "pic2.png" << true << true;
    // The name becomes pic2.png, which is not there, so nothing is asked; the SVG of the same base
    // name must keep its bytes.
    QTest::newRow("a bare name as PNG, only an SVG there") << "pic2.svg" << png << "pic2"
                                                           << "pic2.png" << false << true;
    // The extension typed decides the format against the filter: the file holds an SVG although
    // PNG is chosen.
    QTest::newRow("the named extension over the filter") << "" << png << "pic2.svg"
                                                         << "pic2.svg" << false << false;
    QTest::newRow("a capital extension") << "pic2.PNG" << svg << "pic2.PNG"
                                         << "pic2.PNG" << true << true;
    // An extension that names neither format is kept as typed, and the filter decides the content.
    QTest::newRow("another extension kept") << "pic2.old" << svg << "pic2.old"
                                            << "pic2.old" << true << false;
}

void WindowFilesTest::theSaveAsksOfTheFileItWrites()
{
    QFETCH(QString, existing);
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, asked);
    QFETCH(bool, png);
    QTemporaryDir folder;
    if (!existing.isEmpty())
        QVERIFY(Put(folder.filePath(existing), "old"));
    const auto window = Holding("the cat", 0, 0);
    const auto save = [&] { Parts(*window).actionSaveDrawing->trigger(); };

    // The first answer is No. Where a question comes, nothing may be written and a second save
    // answers Yes; where none comes, this first save already writes the file.
    const SeenDialog declined = AnswerFileDialog(save, folder.filePath(typed), QMessageBox::No, filter);
    QVERIFY(declined.Seen);
    if (asked) {
        QVERIFY2(declined.Question.startsWith(written + " already exists"), qPrintable(declined.Question));
        // In the rows that ask, the existing file is the one to be written, so its old bytes show
        // that No was obeyed.
        QCOMPARE(Read(folder.filePath(existing)), "old");
        const SeenDialog replaced = AnswerFileDialog(save, folder.filePath(typed), QMessageBox::Yes, filter);
        QVERIFY2(replaced.Question.startsWith(written + " already exists"), qPrintable(replaced.Question));
    } else {
        QCOMPARE(declined.Question, QString());
    }
    // written off the window's thread
    QTRY_COMPARE(window->Status(), "Saved the drawing as " + folder.filePath(written));
    // Read only once the status has named the file, since before that the save may still be under
    // way.
    const QByteArray bytes = Read(folder.filePath(written));
    // A PNG is known by its signature and an SVG by its XML declaration, so a right name with the
    // wrong format fails.
    QVERIFY2(png ? bytes.startsWith("\x89PNG") : bytes.startsWith("<?xml"), bytes.left(40).constData());
    // A neighbour with another extension must be left alone.
    if (!existing.isEmpty() && existing != written)
        QCOMPARE(Read(folder.filePath(existing)), "old");
}

void WindowFilesTest::aRefusedArgumentIsSaidAsAnOpenSaysItAndStays_data()
{
    // Bytes rather than a QString, because a name that is not valid UTF-8 would not survive the
    // conversion.
    QTest::addColumn<QByteArray>("name"); // in the test's folder
    QTest::addColumn<QString>("said");    // what the status says, or, when empty, what "Open" says
    QTest::newRow("missing") << QByteArray("missing.txt") << QString();
    QTest::newRow("a folder") << QByteArray("folder") << QString();
    QTest::newRow("a named pipe") << QByteArray("pipe.txt") << QString();
    QTest::newRow("larger than the cap") << QByteArray("large.txt")
                                         << "large.txt is larger than 32 MiB and was not opened";
    QTest::newRow("a line past the cap") << QByteArray("long.txt")
                                         << "long.txt has a line longer than 32 KiB and was not opened";
    // E0 begins a sequence of three bytes in UTF-8, but E1 cannot continue it, so these bytes are
    // no valid name there.
    QTest::newRow("a name not in UTF-8") << QByteArray("\xE0\xE1\xE2.txt") << QString();
}

void WindowFilesTest::aRefusedArgumentIsSaidAsAnOpenSaysItAndStays()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
    QVERIFY(QDir(folder.path()).mkdir("folder"));
    // The pipe has no writer, and an ordinary open for reading would wait for one; the refusal has
    // to come without that wait.
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("pipe.txt")).constData(), 0600) == 0);
    // One byte over 32 MiB, and all one line. It breaks both caps, and the row expects the message
    // about the size.
    QVERIFY(Put(folder.filePath("large.txt"), QByteArray((32 << 20) + 1, 'w')));
    // The long line is the second, so a check of the first line alone would not find it. It is one
    // byte past the cap.
    QVERIFY(Put(folder.filePath("long.txt"), "short\n" + QByteArray(Cap + 1, 'w')));
    // The name Qt would make of the bytes that are not UTF-8: a file the window must never open.
    QVERIFY(Put(QFile::decodeName(QFile::encodeName(folder.path()) + "/\xE0\xE1\xE2.txt"), "another text"));
    if (said.isEmpty()) {
        // OpenFile takes a decoded name and so cannot be asked about these bytes; the message is
        // spelled out instead.
        if (name.startsWith('\xE0')) {
            said = "Not opened: Cannot open file \"" + QFile::decodeName(path) +
                   "\". The file name is not valid in the system's encoding";
        } else {
            // A second window opens the same path through OpenFile, and its status becomes the
            // wording expected of the argument.
            const auto opened = OpenWindow();
            QVERIFY(Settled(*opened));
            opened->OpenFile(QFile::decodeName(path));
            said = opened->Status();
            // Makes sure the borrowed status is itself a refusal, or two windows that were wrong
            // alike would agree.
            QVERIFY2(said.startsWith("Not opened: Cannot open file \"" + QFile::decodeName(path) + "\". "),
                     qPrintable(said));
        }
    }
    // As the program starts: the window's first build of its empty text runs while the file is refused.
    const auto window = std::make_unique<TLabWindow>();
    window->show();
    // Confirms that the first build is still running, the state in which the refusal is to be
    // tested.
    QVERIFY(window->Building());
    window->OpenArgument(path);
    QVERIFY(QTest::qWaitFor([&] { return !window->Opening(); })); // a large file is read off the window's thread
    QCOMPARE(window->Status(), said);
    QVERIFY(Settled(*window));
    // Compared again once the build has ended, because its end must not replace the refusal.
    QCOMPARE(window->Status(), said);
    // The pane stays empty, which also shows that the file with the similar decoded name was not
    // read.
    QCOMPARE(Parts(*window).TextPane->toPlainText(), QString());
}

namespace {

// How the text comes into the pane: a paste, a drop, an input method's commit, or the key in the row.
enum class TEdit { Paste, Drop, Commit, Key };

} // namespace

void WindowFilesTest::editsObeyTheCapsOfAnOpen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<TEdit>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::addColumn<QString>("after");

    const QString tooLarge = "Not pasted: the text would be larger than 32 MiB";
    const QString tooLong = "Not pasted: a line would be longer than 32 KiB";
    const QString keyTooLong = "Not changed: a line would be longer than 32 KiB";
    QString large;
    // Lines of 1,000 characters with their break, far below the cap on a line, so only the size
    // can refuse them. The loop ends at 33,555,000, just past 33,554,432.
    while (large.size() <= (32 << 20))
        large += Run('w', 999) + '\n';
    // Each half fits, but joined they make 40,000. Position 20,000 is before the break and 20,001
    // after it.
    const QString halves = Run('a', 20000) + '\n' + Run('b', 20000);
    // The second line begins at 20,003. Whether Ctrl+Backspace takes the break alone or the x and
    // the space too, at least 40,000 letters would be joined.
    const QString words = Run('a', 20000) + " x\n" + Run('b', 20000);
    const QString shortHalves = Run('a', 16000) + '\n' + Run('b', 16000);
    const auto paste = [&](const char *name, const QString &text, int anchor, int position, const QString &pasted,
                           const QString &refusal, const QString &after, TEdit edit = TEdit::Paste) {
        QTest::newRow(name) << text << anchor << position << edit << pasted << 0 << 0 << refusal << after;
    };
    // The refusal follows from the text expected: unchanged means refused. A row for a key that is
    // taken must therefore change the text.
    const auto key = [&](const char *name, const QString &text, int anchor, int position, Qt::Key key,
                         Qt::KeyboardModifiers modifiers, const QString &after) {
        QTest::newRow(name) << text << anchor << position << TEdit::Key << QString() << int(key) << int(modifiers)
                            << (after == text ? keyTooLong : QString()) << after;
    };

    paste("33 MB", "", 0, 0, large, tooLarge, "");
    paste("a line of 60,000", "the cat", 7, 7, Run('w', 60000), tooLong, "the cat");
    paste("a line of 60,000, dropped", "the cat", 7, 7, Run('w', 60000), tooLong, "the cat", TEdit::Drop);
    // The pane is full before the commit. The refusal is worded as for a key, not as for a paste.
    paste("a word an input method commits onto a full line", Run('w', Cap), Cap, Cap, "кот", keyTooLong, Run('w', Cap),
          TEdit::Commit);
    paste("onto the end of a long line", Run('w', 20000), 20000, 20000, Run('x', 20000), tooLong, Run('w', 20000));
    // 32,767 and 1 make exactly the cap, which is allowed; the next row's 32,769 is not.
    paste("to the cap", Run('w', Cap - 1), 0, 0, "w", "", Run('w', Cap));
    paste("one past the cap", Run('w', Cap - 1), 0, 0, "ww", tooLong, Run('w', Cap - 1));
    // A CR LF or CR not taken as a break would join two runs into 60,000. The text afterwards
    // shows that U+2029 became a break too.
    paste("lines within the cap, broken by CR LF, CR and U+2029", "", 0, 0,
          Run('w', 30000) + "\r\n" + Run('w', 30000) + '\r' + Run('w', 30000) + QChar::ParagraphSeparator + "w", "",
          Run('w', 30000) + '\n' + Run('w', 30000) + '\n' + Run('w', 30000) + "\nw");
    // The caps go by the resulting lines, not by the length pasted: 20,000 + 12,000 makes 32,000,
    // and the 12,000 after the pasted break stay a line of their own.
    paste("at a break, each half within the cap", halves, 20000, 20000, Run('x', 12000) + '\n' + Run('y', 12000), "",
          Run('a', 20000) + Run('x', 12000) + '\n' + Run('y', 12000) + '\n' + Run('b', 20000));
    // The selection takes 1,000 letters from each side and the break, leaving 19,000 + 1 + 19,000
    // = 38,001 on one line. The refusal must keep the selected text as well.
    paste("over a selection that joins two lines", halves, 19000, 21001, "x", tooLong, halves);
    // The text replaced no longer counts, so a full line may be exchanged for another.
    paste("over a whole full line", Run('w', Cap), 0, Cap, Run('x', Cap), "", Run('x', Cap));

    key("a letter onto a full line", Run('w', Cap), Cap, Cap, Qt::Key_X, {}, Run('w', Cap));
    key("a letter up to the cap", Run('w', Cap - 1), 0, 0, Qt::Key_X, {}, 'x' + Run('w', Cap - 1));
    key("Delete joining two long lines", halves, 20000, 20000, Qt::Key_Delete, {}, halves);
    key("Backspace joining them", halves, 20001, 20001, Qt::Key_Backspace, {}, halves);
    key("Ctrl+Backspace joining them", words, 20003, 20003, Qt::Key_Backspace, Qt::ControlModifier, words);
    key("Delete joining lines that fit", shortHalves, 16000, 16000, Qt::Key_Delete, {},
        Run('a', 16000) + Run('b', 16000));
    // Return only splits the line, into 100 and 32,668, so it is taken even where no letter would
    // be.
    key("Return in a full line", Run('w', Cap), 100, 100, Qt::Key_Return, {},
        Run('w', 100) + '\n' + Run('w', Cap - 100));
    key("a letter over a selection that joins long halves", halves, 19000, 21001, Qt::Key_X, {}, halves);
    // Ten letters remain at either end, and with the x they make a line of 21.
    key("a letter over a selection that leaves short ones", halves, 10, 39991, Qt::Key_X, {},
        Run('a', 10) + 'x' + Run('b', 10));
}

void WindowFilesTest::editsObeyTheCapsOfAnOpen()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(TEdit, edit);
    QFETCH(QString, pasted);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, refusal);
    QFETCH(QString, after);
    const auto window = Holding(text, anchor, position);
    // An edit that is taken must leave the status as it was, so it is kept here for the comparison
    // at the end.
    const QString before = window->Status();
    // Both drag events hold a pointer to this data, so it is declared before them and outlives
    // them.
    QMimeData mime;
    mime.setText(pasted);
    QWidget &viewport = *Parts(*window).TextPane->viewport();
    // The drop is aimed at the caret, so the text would go in where a paste would put it.
    const QPoint at = Parts(*window).TextPane->cursorRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    switch (edit) {
    case TEdit::Paste:
        QApplication::clipboard()->setText(pasted);
        Parts(*window).TextPane->paste();
        break;
    case TEdit::Drop:
        // The enter comes before the drop, as in a real drag.
        QApplication::sendEvent(&viewport, &enter);
        QApplication::sendEvent(&viewport, &drop);
        break;
    case TEdit::Commit: {
        QInputMethodEvent commit;
        commit.setCommitString(pasted);
        QApplication::sendEvent(Parts(*window).TextPane, &commit);
        break;
    }
    case TEdit::Key:
        QTest::keyClick(Parts(*window).TextPane, static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        break;
    }
    // For a refused edit this is the text from before, so a refusal that had already removed the
    // selection would fail.
    QVERIFY2(Parts(*window).TextPane->toPlainText() == after, "the text after the edit");
    QCOMPARE(window->Status(), refusal.isEmpty() ? before : refusal);
}

void WindowFilesTest::cutAndDeleteGreyWhereTheyWouldJoinPastTheCap()
{
    const QString halves = Run('a', 20000) + '\n' + Run('b', 20000);
    // From 19,000 the cut would leave 38,000 letters on one line, past the cap; from 10 it would
    // leave 20.
    const std::pair<int, bool> selections[] = {{19000, false}, {10, true}}; // from there to as far from the end
    for (const auto &[from, allowed] : selections) {
        const auto window = Holding(halves, from, halves.size() - from);
        QStringList greyed;
        // Set before the event is sent, since the menu has to be read and closed before greyed is
        // compared below.
        QTimer::singleShot(0, [&] {
            QWidget *menu = QApplication::activePopupWidget();
            // Without a menu the list stays empty, and the first selection, which expects greyed
            // actions, fails.
            for (QAction *action : menu ? menu->actions() : QList<QAction *>())
                if (!action->isEnabled())
                    greyed << action->objectName();
            if (menu)
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {10, 10},
                                Parts(*window).TextPane->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(Parts(*window).TextPane->viewport(), &event);
        QCOMPARE(greyed.contains("edit-cut"), !allowed);
        QCOMPARE(greyed.contains("edit-delete"), !allowed);
        // Opening and closing the menu must not touch the text.
        QCOMPARE(Parts(*window).TextPane->toPlainText(), halves);
    }
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The tests compare messages word for word, so the language is fixed here, before a window
    // exists, whatever the system's locale.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowFilesTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowFilesTest.moc"
