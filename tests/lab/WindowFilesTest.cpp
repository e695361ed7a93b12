// The lab's window and its files offscreen: the drawing saved where the dialog asked, a file named
// at the start that cannot be opened, and the text pane's caps on pastes, drops and keys.
#include "DialogDriver.h"
#include "LabTranslations.h"
#include "LabWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

std::unique_ptr<TLabWindow> OpenWindow()
{
    auto window = std::make_unique<TLabWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the window was not shown");
    return window;
}

bool Settled(TLabWindow &Window)
{
    return QTest::qWaitFor([&] { return !Window.Building() && Window.Scene() != nullptr; }, 20000);
}

QByteArray Read(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Put(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

constexpr int Cap = 32 << 10; // the longest line the pane holds

QString Run(char Letter, int Length)
{
    return QString(Length, QLatin1Char(Letter));
}

// A pane holding Text, with the selection from Anchor to Position, built.
std::unique_ptr<TLabWindow> Holding(const QString &Text, int Anchor, int Position)
{
    auto window = OpenWindow();
    window->TextPane->setPlainText(Text);
    if (!Settled(*window))
        qWarning("the text was not built");
    QTextCursor cursor = window->TextPane->textCursor();
    cursor.setPosition(Anchor);
    cursor.setPosition(Position, QTextCursor::KeepAnchor);
    window->TextPane->setTextCursor(cursor);
    window->TextPane->setFocus();
    return window;
}

} // namespace

class WindowFilesTest : public QObject {
    Q_OBJECT

private slots:
    void theSaveAsksOfTheFileItWrites_data();
    void theSaveAsksOfTheFileItWrites();
    void aRefusedArgumentIsSaidAsAnOpenSaysItAndStays_data();
    void aRefusedArgumentIsSaidAsAnOpenSaysItAndStays();
    void pastesAndDropsObeyTheCapsOfAnOpen_data();
    void pastesAndDropsObeyTheCapsOfAnOpen();
    void keysObeyTheCapsToo_data();
    void keysObeyTheCapsToo();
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
    QTest::newRow("a bare name, its SVG there") << "pic2.svg" << svg << "pic2" << "pic2.svg" << true << false;
    QTest::newRow("a bare name as PNG, its PNG there") << "pic2.png" << png << "pic2" << "pic2.png" << true << true;
    QTest::newRow("a bare name as PNG, only an SVG there") << "pic2.svg" << png << "pic2" << "pic2.png" << false << true;
    QTest::newRow("the named extension over the filter") << "" << png << "pic2.svg" << "pic2.svg" << false << false;
    QTest::newRow("a capital extension") << "pic2.PNG" << svg << "pic2.PNG" << "pic2.PNG" << true << true;
    QTest::newRow("another extension kept") << "pic2.old" << svg << "pic2.old" << "pic2.old" << true << false;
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
    const auto save = [&] { window->actionSaveDrawing->trigger(); };

    const SeenDialog declined = AnswerFileDialog(save, folder.filePath(typed), QMessageBox::No, filter);
    QVERIFY(declined.Seen);
    if (asked) {
        QVERIFY2(declined.Question.startsWith(written + " already exists"), qPrintable(declined.Question));
        QCOMPARE(Read(folder.filePath(existing)), "old");
        const SeenDialog replaced = AnswerFileDialog(save, folder.filePath(typed), QMessageBox::Yes, filter);
        QVERIFY2(replaced.Question.startsWith(written + " already exists"), qPrintable(replaced.Question));
    } else {
        QCOMPARE(declined.Question, QString());
    }
    QCOMPARE(window->Status(), "Saved the drawing as " + folder.filePath(written));
    const QByteArray bytes = Read(folder.filePath(written));
    QVERIFY2(png ? bytes.startsWith("\x89PNG") : bytes.startsWith("<?xml"), bytes.left(40).constData());
    if (!existing.isEmpty() && existing != written)
        QCOMPARE(Read(folder.filePath(existing)), "old");
}

void WindowFilesTest::aRefusedArgumentIsSaidAsAnOpenSaysItAndStays_data()
{
    QTest::addColumn<QByteArray>("name"); // in the test's folder
    QTest::addColumn<QString>("said");    // what the status says, or, when empty, what "Open" says
    QTest::newRow("missing") << QByteArray("missing.txt") << QString();
    QTest::newRow("a folder") << QByteArray("folder") << QString();
    QTest::newRow("a named pipe") << QByteArray("pipe.txt") << QString();
    QTest::newRow("larger than the cap") << QByteArray("large.txt") << "large.txt is larger than 32 MiB and was not opened";
    QTest::newRow("a line past the cap") << QByteArray("long.txt") << "long.txt has a line longer than 32 KiB and was not opened";
    QTest::newRow("a name not in UTF-8") << QByteArray("\xE0\xE1\xE2.txt") << QString();
}

void WindowFilesTest::aRefusedArgumentIsSaidAsAnOpenSaysItAndStays()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
    QVERIFY(QDir(folder.path()).mkdir("folder"));
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath("pipe.txt")).constData(), 0600) == 0);
    QVERIFY(Put(folder.filePath("large.txt"), QByteArray((32 << 20) + 1, 'w')));
    QVERIFY(Put(folder.filePath("long.txt"), "short\n" + QByteArray(Cap + 1, 'w')));
    // The name Qt would make of the bytes that are not UTF-8: a file the window must never open.
    QVERIFY(Put(QFile::decodeName(QFile::encodeName(folder.path()) + "/\xE0\xE1\xE2.txt"), "another text"));
    if (said.isEmpty()) {
        if (name.startsWith('\xE0')) {
            said = "Not opened: Cannot open file \"" + QFile::decodeName(path) +
                   "\". The file name is not valid in the system's encoding";
        } else {
            const auto opened = OpenWindow();
            QVERIFY(Settled(*opened));
            opened->OpenFile(QFile::decodeName(path));
            said = opened->Status();
            QVERIFY2(said.startsWith("Not opened: Cannot open file \"" + QFile::decodeName(path) + "\". "), qPrintable(said));
        }
    }
    // As the program starts: the window's first build of its empty text runs while the file is refused.
    const auto window = std::make_unique<TLabWindow>();
    window->show();
    QVERIFY(window->Building());
    window->OpenArgument(path);
    QCOMPARE(window->Status(), said);
    QVERIFY(Settled(*window));
    QCOMPARE(window->Status(), said);
    QCOMPARE(window->TextPane->toPlainText(), QString());
}

void WindowFilesTest::pastesAndDropsObeyTheCapsOfAnOpen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::addColumn<QString>("after");

    const QString tooLarge = "Not pasted: the text would be larger than 32 MiB";
    const QString tooLong = "Not pasted: a line would be longer than 32 KiB";
    QString large;
    while (large.size() <= (32 << 20))
        large += Run('w', 999) + '\n';
    const QString halves = Run('a', 20000) + '\n' + Run('b', 20000);
    QTest::newRow("33 MB") << "" << 0 << 0 << large << false << tooLarge << "";
    QTest::newRow("a line of 60,000") << "the cat" << 7 << 7 << Run('w', 60000) << false << tooLong << "the cat";
    QTest::newRow("a line of 60,000, dropped") << "the cat" << 7 << 7 << Run('w', 60000) << true << tooLong << "the cat";
    QTest::newRow("onto the end of a long line") << Run('w', 20000) << 20000 << 20000 << Run('x', 20000) << false
                                                 << tooLong << Run('w', 20000);
    QTest::newRow("to the cap") << Run('w', Cap - 1) << 0 << 0 << "w" << false << "" << Run('w', Cap);
    QTest::newRow("one past the cap") << Run('w', Cap - 1) << 0 << 0 << "ww" << false << tooLong << Run('w', Cap - 1);
    QTest::newRow("lines within the cap, broken by CR LF, CR and U+2029")
        << "" << 0 << 0 << Run('w', 30000) + "\r\n" + Run('w', 30000) + '\r' + Run('w', 30000) + QChar::ParagraphSeparator + "w"
        << false << "" << Run('w', 30000) + '\n' + Run('w', 30000) + '\n' + Run('w', 30000) + "\nw";
    QTest::newRow("at a break, each half within the cap")
        << halves << 20000 << 20000 << Run('x', 12000) + '\n' + Run('y', 12000) << false << ""
        << Run('a', 20000) + Run('x', 12000) + '\n' + Run('y', 12000) + '\n' + Run('b', 20000);
    QTest::newRow("over a selection that joins two lines")
        << halves << 19000 << 21001 << "x" << false << tooLong << halves;
    QTest::newRow("over a whole full line") << Run('w', Cap) << 0 << Cap << Run('x', Cap) << false << "" << Run('x', Cap);
}

void WindowFilesTest::pastesAndDropsObeyTheCapsOfAnOpen()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, pasted);
    QFETCH(bool, dropped);
    QFETCH(QString, refusal);
    QFETCH(QString, after);
    const auto window = Holding(text, anchor, position);
    const QString before = window->Status();
    if (dropped) {
        QMimeData mime;
        mime.setText(pasted);
        QWidget &viewport = *window->TextPane->viewport();
        const QPoint end = window->TextPane->cursorRect().center();
        QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &enter);
        QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &drop);
    } else {
        QApplication::clipboard()->setText(pasted);
        window->TextPane->paste();
    }
    QCOMPARE(window->Status(), refusal.isEmpty() ? before : refusal);
    QVERIFY2(window->TextPane->toPlainText() == after, "the text after the edit");
}

void WindowFilesTest::keysObeyTheCapsToo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after"); // the text as it was: refused

    const QString halves = Run('a', 20000) + '\n' + Run('b', 20000);
    const QString words = Run('a', 20000) + " x\n" + Run('b', 20000);
    const QString shortHalves = Run('a', 16000) + '\n' + Run('b', 16000);
    QTest::newRow("a letter onto a full line") << Run('w', Cap) << Cap << Cap << int(Qt::Key_X) << 0 << Run('w', Cap);
    QTest::newRow("a letter up to the cap") << Run('w', Cap - 1) << 0 << 0 << int(Qt::Key_X) << 0 << 'x' + Run('w', Cap - 1);
    QTest::newRow("Delete joining two long lines") << halves << 20000 << 20000 << int(Qt::Key_Delete) << 0 << halves;
    QTest::newRow("Backspace joining them") << halves << 20001 << 20001 << int(Qt::Key_Backspace) << 0 << halves;
    QTest::newRow("Ctrl+Backspace joining them")
        << words << 20003 << 20003 << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << words;
    QTest::newRow("Delete joining lines that fit")
        << shortHalves << 16000 << 16000 << int(Qt::Key_Delete) << 0 << Run('a', 16000) + Run('b', 16000);
    QTest::newRow("Return in a full line") << Run('w', Cap) << 100 << 100 << int(Qt::Key_Return) << 0
                                           << Run('w', 100) + '\n' + Run('w', Cap - 100);
    QTest::newRow("a letter over a selection that joins long halves")
        << halves << 19000 << 21001 << int(Qt::Key_X) << 0 << halves;
    QTest::newRow("a letter over a selection that leaves short ones")
        << halves << 10 << 39991 << int(Qt::Key_X) << 0 << Run('a', 10) + 'x' + Run('b', 10);
}

void WindowFilesTest::keysObeyTheCapsToo()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    const auto window = Holding(text, anchor, position);
    const QString before = window->Status();
    QTest::keyClick(window->TextPane, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QVERIFY2(window->TextPane->toPlainText() == after, "the text after the key");
    QCOMPARE(window->Status(), after == text ? QString("Not changed: a line would be longer than 32 KiB") : before);
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    WindowFilesTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowFilesTest.moc"
