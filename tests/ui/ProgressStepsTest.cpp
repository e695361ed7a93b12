// Long steps of a command: the progress dialog only for a long step, Cancel, and "Создать"
// cancelled at each of its steps leaving the window as it was.
#include "tests/support/FileBytes.h"
#include "tests/support/WindowDriver.h"
#include "trie/UTrie.h"
#include "ui/MemoLines.h"
#include "ui/ProgressSteps.h"
#include "ui/TMemo.h"
#include "ui/Texts.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Reports through Step until asked to stop or For has passed; returns whether it ran out its time.
bool Busy(TProgressSteps::TReport &Report, const QString &Label, std::chrono::milliseconds For)
{
    const TProgress progress = Report.Step(Label);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto ran = std::chrono::steady_clock::now() - start;
        if (ran >= For)
            return progress(1.0);
        if (!progress(static_cast<double>(ran.count()) / static_cast<double>(std::chrono::nanoseconds(For).count())))
            return false;
        std::this_thread::sleep_for(1ms);
    }
}

void PressCancel(QProgressDialog &Dialog)
{
    auto *button = Dialog.findChild<QPushButton *>();
    QVERIFY(button);
    QCOMPARE(button->text(), Texts::Cancel());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Presses each key where a person's key goes: the focused widget of the active window.
void PressKeys(const QList<Qt::Key> &Keys, QWidget &Fallback)
{
    for (const Qt::Key key : Keys) {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow() ? QApplication::activeWindow() : &Fallback;
        QTest::keyClick(target, key);
    }
}

// Whether the window behind the box took neither a key nor a click on its menu bar, each coming
// from the window system as a person's would.
bool TookNoInput(TDrivenWindow &Window)
{
    const QString text = Window.Input();
    QTest::keyClick(Window.windowHandle(), Qt::Key_X);
    QMenuBar &bar = *Window.menuBar();
    const QPoint menu = bar.mapTo(&Window, bar.actionGeometry(Window.Menu("NTree")->menuAction()).center());
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, menu);
    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    return Window.Input() == text && !popup;
}

// Lines of random words, enough for each step of "Создать" to report many times.
QString RandomWords(int Words)
{
    std::mt19937 engine(7);
    QString text;
    for (int i = 0; i < Words; ++i) {
        for (int n = 3 + static_cast<int>(engine() % 8); n > 0; --n)
            text += QChar('a' + static_cast<int>(engine() % 26));
        text += i % 12 == 11 ? '\n' : ' ';
    }
    return text;
}

// What a cancelled command leaves as it was: the trie, the panes, the input's file and the menu.
struct TWindowState {
    const TTrietree *Trie;
    QString Input, Outline, List, FileName;
    std::size_t Rows;
    bool Work, SaveRes, Clear;

    static TWindowState Of(const TDrivenWindow &Window)
    {
        return {Window.Trie.get(),
                Window.Input(),
                OutlineText(Window),
                Window.Result(),
                Window.FileName,
                Window.TreeView()->Store().Rows(),
                Window.Enabled("NWork"),
                Window.Enabled("NSaveRes"),
                Window.Enabled("NClear")};
    }
    bool operator==(const TWindowState &) const = default;
};

} // namespace

class ProgressStepsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Window = OpenWindow();
        Steps = Window->Progress.get();
    }
    void cleanup() { Window.reset(); }

    void AShortCommandShowsNoProgress()
    {
        QSignalSpy shown(Steps, &TProgressSteps::Shown);
        QVERIFY(Steps->Run([](TProgressSteps::TReport &Report) { return Busy(Report, "short", 20ms); }));
        QCOMPARE(shown.count(), 0);
        QVERIFY(!Window->findChild<QProgressDialog *>());
    }

    // A long step shows the dialog once it has run for ShowAfter, the window behind it taking no
    // input; Cancel stops the work.
    void ALongStepShowsItsProgressOverTheBlockedWindowAndCancelStopsIt()
    {
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        bool blocked = false;
        std::atomic<bool> stopped{false};
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Shown) {
            QProgressDialog &Dialog = *Shown;
            shownAfter = clock.elapsed();
            blocked = TookNoInput(*Window) && Dialog.parentWidget() == Window.get() && Dialog.labelText() == "long";
            QTimer::singleShot(100ms, &Dialog, [&Dialog] { PressCancel(Dialog); });
        });
        clock.start();
        const bool done = Steps->Run([&](TProgressSteps::TReport &Report) {
            const bool ran = Busy(Report, "long", 20s);
            stopped = !ran;
            return true; // the work's own word does not count once cancelled
        });
        QVERIFY(!done);
        QVERIFY(stopped);
        QVERIFY2(shownAfter >= 500, qPrintable(QString::number(shownAfter)));
        QVERIFY(blocked);
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!Window->findChild<QProgressDialog *>());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Steps each shorter than ShowAfter but longer together show the dialog once the command has
    // run for ShowAfter: the window never waits longer unanswered.
    void ShortStepsThatLastTogetherShowTheDialog()
    {
        QElapsedTimer clock;
        qint64 shownAfter = -1;
        connect(Steps, &TProgressSteps::Shown, this, [&] { shownAfter = clock.elapsed(); });
        clock.start();
        QVERIFY(Steps->Run([](TProgressSteps::TReport &Report) {
            return Busy(Report, "one", 300ms) && Busy(Report, "two", 300ms) && Busy(Report, "three", 300ms);
        }));
        QVERIFY2(shownAfter >= 500 && shownAfter < 800, qPrintable(QString::number(shownAfter))); // not at a later step
    }

    // Escape or closing the dialog asks to cancel too, but the dialog, and the window's block, stay
    // until the work has stopped.
    void EscapeAndCloseCancelAndTheDialogStaysUntilTheWorkStopped_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close") << false;
    }
    void EscapeAndCloseCancelAndTheDialogStaysUntilTheWorkStopped()
    {
        QFETCH(bool, escape);
        Steps->ShowAfter = 0ms;
        std::atomic<bool> stopping{false};
        bool stayed = false;
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Shown) {
            QProgressDialog &Dialog = *Shown;
            if (escape)
                QTest::keyClick(&Dialog, Qt::Key_Escape);
            else
                Dialog.close();
            stayed = Dialog.isVisible() && TookNoInput(*Window);
        });
        const bool done = Steps->Run([&](TProgressSteps::TReport &Report) {
            if (Busy(Report, "long", 20s))
                return true;
            stopping = true;
            std::this_thread::sleep_for(100ms); // a work that takes a while to stop
            return false;
        });
        QVERIFY(!done);
        QVERIFY(stopping);
        QVERIFY(stayed);
    }

    // Only Cancel, Escape and closing the box stop the step: a space or Return typed while it shows
    // goes to no button.
    void OtherKeysOnTheBoxLeaveTheStepRunning_data()
    {
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::newRow("Space") << QList<Qt::Key>{Qt::Key_Space};
        QTest::newRow("Return") << QList<Qt::Key>{Qt::Key_Return};
        QTest::newRow("Enter") << QList<Qt::Key>{Qt::Key_Enter};
        QTest::newRow("a letter") << QList<Qt::Key>{Qt::Key_A};
        QTest::newRow("Tab, then Space") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Space};
        QTest::newRow("Tab, then Return") << QList<Qt::Key>{Qt::Key_Tab, Qt::Key_Return};
    }
    void OtherKeysOnTheBoxLeaveTheStepRunning()
    {
        QFETCH(QList<Qt::Key>, keys);
        Steps->ShowAfter = 0ms;
        std::atomic<bool> pressed{false};
        bool stillShown = false;
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Dialog) {
            QTimer::singleShot(50ms, Dialog, [&, Dialog] {
                PressKeys(keys, *Dialog);
                stillShown = Dialog->isVisible();
                pressed = true;
            });
        });
        const bool done = Steps->Run([&](TProgressSteps::TReport &Report) {
            const TProgress progress = Report.Step("long");
            while (!pressed)
                if (!progress(0.5))
                    return false;
            return Busy(Report, "after the keys", 300ms);
        });
        QVERIFY(pressed);
        QVERIFY(stillShown);
        QVERIFY(done);
    }

    // The window closed while a long step runs (by its frame, as "Выход" does, or by the session):
    // the step stops, the command changes nothing, and the window closes once the command is over.
    void ClosingTheWindowStopsTheStepAndThenCloses_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("building") << Texts::BuildingTrie();
        QTest::newRow("outline") << Texts::FillingOutline();
        QTest::newRow("list") << Texts::Listing();
    }
    void ClosingTheWindowStopsTheStepAndThenCloses()
    {
        QFETCH(QString, step);
        const bool listing = step == Texts::Listing();
        {
            const QSignalBlocker quiet(Window->Memo_in());
            Window->Memo_in()->setPlainText(RandomWords(listing ? 200 : 20000));
        }
        if (listing) {
            Window->Choose("NNewTree");
            Window->Trie->LoadFromLines({RandomWords(400'000).toStdString()}); // long enough to list
        }
        const TTrietree *trie = Window->Trie.get();
        Steps->ShowAfter = 0ms;
        QPointer<QProgressDialog> dialog;
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Shown) { dialog = Shown; });
        bool closedAtOnce = true;
        const auto closing = connect(Steps, &TProgressSteps::StepStarted, this, [&](const QString &Label) {
            if (Label != step || !dialog)
                return;
            closedAtOnce = Window->close();
        });
        QElapsedTimer clock;
        clock.start();
        const SeenBox box = AnswerBox([&] { (listing ? Window->Item("NWork") : Window->Item("NNewTree"))->trigger(); });
        disconnect(closing);
        QVERIFY2(!box.Seen, qPrintable(box.Text));
        QVERIFY(!closedAtOnce); // not while the command runs
        QCOMPARE(Window->Trie.get(), trie);
        if (listing)
            QCOMPARE(Window->Result(), QString());
        QVERIFY(clock.elapsed() < 10000);
        QTRY_VERIFY(!Window->isVisible());
    }

    void StepsAreHeardInOrderAndTheWorkRunsToItsEnd()
    {
        Steps->ShowAfter = 0ms;
        QSignalSpy started(Steps, &TProgressSteps::StepStarted);
        QSignalSpy shown(Steps, &TProgressSteps::Shown);
        QVERIFY(Steps->Run([](TProgressSteps::TReport &Report) {
            return Busy(Report, "one", 30ms) && Busy(Report, "two", 1ms) && Busy(Report, "three", 30ms);
        }));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(started.count(), 3);
        QCOMPARE(started[0][0].toString(), "one");
        QCOMPARE(started[1][0].toString(), "two");
        QCOMPARE(started[2][0].toString(), "three");
        QVERIFY(!Window->findChild<QProgressDialog *>());
    }

    void AnErrorOfTheWorkIsThrownOnTheWindowsThread()
    {
        Steps->ShowAfter = 0ms;
        const std::thread::id window = std::this_thread::get_id();
        std::thread::id worker;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Steps->Run([&](TProgressSteps::TReport &Report) -> bool {
            worker = std::this_thread::get_id();
            Busy(Report, "failing", 20ms);
            throw std::runtime_error("failed");
        }));
        QVERIFY(worker != window);
        QVERIFY(!Window->findChild<QProgressDialog *>());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(Steps->Run([](TProgressSteps::TReport &) { return true; })); // fit for the next command
    }

    // "Создать" cancelled at either step: trie, outline with the user's collapsed item, list, input
    // and menu states all as before; then "Создать" runs to its end.
    void CreateCancelledAtAStepLeavesEverythingAsBefore_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("built");
        for (const QString &step : {Texts::BuildingTrie(), Texts::FillingOutline()}) {
            QTest::newRow(qPrintable(step + " at the start")) << step << false;
            QTest::newRow(qPrintable(step + " with a trie and its list")) << step << true;
        }
    }
    void CreateCancelledAtAStepLeavesEverythingAsBefore()
    {
        QFETCH(QString, step);
        QFETCH(bool, built);
        const QString text = RandomWords(20000);
        {
            const QSignalBlocker quiet(Window->Memo_in()); // put in from code, as a file load does
            Window->Memo_in()->setPlainText(text);
        }
        if (built) {
            Window->Choose("NNewTree");
            Window->TreeView()->SetExpanded(0, false);
            AnswerBox([&] { Window->Choose("NWork"); });
        }
        const TWindowState before = TWindowState::Of(*Window);
        const TTrietree *trie = before.Trie;
        const QString list = before.List;
        const bool saveRes = before.SaveRes;
        CancelAt(step, [&] { Window->Choose("NNewTree"); });
        QVERIFY(TWindowState::Of(*Window) == before);

        // Then to its end: the trie of the input, fully expanded, and the list left alone.
        Window->Choose("NNewTree");
        QVERIFY(Window->Trie && Window->Trie.get() != trie);
        TTrietree expected;
        expected.LoadFromLines(MemoLines(*Window->Memo_in()));
        TStrings words, expectedWords;
        Window->Trie->ListWords(words);
        expected.ListWords(expectedWords);
        QVERIFY(words == expectedWords);
        QCOMPARE(Window->TreeView()->Store().Rows(), Window->TreeView()->Store().Size());
        QCOMPARE(Window->Result(), list);
        QVERIFY(Window->Enabled("NWork") && Window->Enabled("NClear"));
        QCOMPARE(Window->Enabled("NSaveRes"), saveRes);
    }

    // A small input never shows the dialog.
    void CreateOnASmallInputShowsNoProgress()
    {
        QSignalSpy shown(Steps, &TProgressSteps::Shown);
        Window->Memo_in()->setPlainText(RandomWords(200));
        Window->Choose("NNewTree");
        QVERIFY(Window->Trie && Window->TreeView()->Store().Size() > 200);
        QCOMPARE(shown.count(), 0);
    }

    // "Обработать" cancelled in the middle: the pane, its list and "Сохранить результат" as before.
    void WorkCancelledLeavesTheListAsBefore()
    {
        Window->Type("old");
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        Window->Item("NSaveRes")->setEnabled(false); // as after "Создать" on a window that never listed
        // A trie of many words put in place, as "Создать" makes it, without its outline.
        std::mt19937 engine(7);
        std::string line;
        for (int i = 0; i < 400'000; ++i) {
            for (int c = 0; c < 9; ++c)
                line.push_back(static_cast<char>('a' + engine() % 26));
            line.push_back(' ');
        }
        Window->Trie->LoadFromLines({line});
        Steps->ShowAfter = 0ms;
        bool shown = false;
        const auto cancelling = connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Dialog) {
            shown = true;
            PressCancel(*Dialog);
        });
        const SeenBox box = AnswerBox([&] { Window->Choose("NWork"); });
        disconnect(cancelling);
        QVERIFY(shown);
        QVERIFY(!box.Seen);
        QCOMPARE(Window->Memo_out()->Lines(), TStrings{"old-1"});
        QVERIFY(!Window->Enabled("NSaveRes"));
        QVERIFY(Window->Enabled("NWork") && Window->Enabled("NClear"));

        AnswerBox([&] { Window->Choose("NWork"); }); // not cancelled: the list comes
        QVERIFY(Window->Memo_out()->Lines().size() > 390'000);
        QVERIFY(Window->Enabled("NSaveRes"));
    }

    // "Открыть" cancelled at either step: the input, its file name, what the dialog offers next,
    // the trie, its outline and list, and the menu states all as if it had not been chosen; then
    // the file opens.
    void OpenCancelledAtAStepLeavesEverythingAsBefore_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("built");
        for (const QString &step : {Texts::ReadingFile(), Texts::ShowingText()}) {
            QTest::newRow(qPrintable(step + " after an open")) << step << false;
            QTest::newRow(qPrintable(step + " with a trie and its list")) << step << true;
        }
    }
    void OpenCancelledAtAStepLeavesEverythingAsBefore()
    {
        QFETCH(QString, step);
        QFETCH(bool, built);
        QTemporaryDir folder;
        const QString first = folder.filePath("first.txt");
        Put(first, "the first words");
        AnswerFileDialog([&] { Window->Choose("NOpen"); }, first);
        QCOMPARE(Window->FileName, first);
        if (built) {
            Window->Choose("NNewTree");
            AnswerBox([&] { Window->Choose("NWork"); });
        }
        const QString large = folder.filePath("large.txt");
        const std::string line = RandomWords(90).toStdString(); // long lines, for a long read
        std::string text;
        while (text.size() < (24u << 20))
            text += line.substr(0, line.find('\n')) + "\r\n";
        Put(large, text);

        const TWindowState before = TWindowState::Of(*Window);
        CancelAt(step, [&] { AnswerFileDialog([&] { Window->Choose("NOpen"); }, large); });
        QVERIFY(TWindowState::Of(*Window) == before);
        QCOMPARE(Window->FileName, first);

        const SeenDialog offered = AnswerFileDialog([&] { Window->Choose("NOpen"); }, large);
        QCOMPARE(offered.NameField, QStringLiteral("first.txt"));
        QCOMPARE(Window->FileName, large);
        QCOMPARE(MemoText(*Window->Memo_in()), text);
        QVERIFY(!Window->Trie && !Window->Enabled("NWork")); // the new text took the trie away
    }

    // A paste of many lines runs as a long step: cancelled, the pane and the trie stay as they
    // were; run to its end, the pane holds what Qt's own paste gives, the cursor after the paste.
    void APasteOfManyLinesIsALongStep()
    {
        Window->Type("head tail");
        Window->Choose("NNewTree");
        SelectText(*Window->Memo_in(), 5, 7); // "ta"
        QString pasted;
        for (int n = 0; n < 30000; ++n)
            pasted += n % 3 == 0 ? QStringLiteral("ab cd\r\n") : n % 3 == 1 ? QStringLiteral("ef\n") : QStringLiteral("g\r");
        QApplication::clipboard()->setText(pasted);
        TMemo alone; // pastes at once, without the window's long steps
        alone.setPlainText("head tail");
        SelectText(alone, 5, 7);
        QTest::keyClick(&alone, Qt::Key_Insert, Qt::ShiftModifier);

        Steps->ShowAfter = 0ms;
        bool cancel = true;
        int shown = 0;
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Dialog) {
            ++shown;
            if (cancel)
                PressCancel(*Dialog);
        });
        Window->Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(shown, 1);
        QCOMPARE(Window->Input(), QStringLiteral("head tail"));
        QCOMPARE(Window->Memo_in()->textCursor().selectedText(), QStringLiteral("ta"));
        QVERIFY(Window->Trie && Window->Enabled("NWork"));

        cancel = false;
        Window->Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(shown, 2);
        QVERIFY(Window->Input() == alone.toPlainText());
        QCOMPARE(Window->Memo_in()->document()->blockCount(), alone.document()->blockCount());
        QCOMPARE(Window->Memo_in()->textCursor().position(), alone.textCursor().position());
        QVERIFY(!Window->Trie && !Window->Enabled("NWork")); // a change of the input
        Window->Type("x"); // the pane takes keys where the paste ended
        QTest::keyClicks(&alone, "x");
        QVERIFY(Window->Input() == alone.toPlainText());
    }

    // The list's box shows how far the walk has come, not 0 % to its end.
    void TheListsBoxShowsHowFarTheWalkHasCome()
    {
        Window->Type("old");
        Window->Choose("NNewTree");
        std::mt19937 engine(28);
        std::string line;
        for (int i = 0; i < 1'500'000; ++i) {
            for (int c = 0; c < 10; ++c)
                line.push_back(static_cast<char>('a' + engine() % 26));
            line.push_back(' ');
        }
        Window->Trie->LoadFromLines({line});
        Steps->ShowAfter = 0ms;
        int most = 0;
        QTimer look;
        look.setInterval(1);
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Dialog) {
            connect(&look, &QTimer::timeout, Dialog, [&, Dialog] { most = std::max(most, Dialog->value()); });
            look.start();
        });
        AnswerBox([&] { Window->Choose("NWork"); });
        QVERIFY(Window->Memo_out()->Lines().size() > 1'400'000);
        QVERIFY2(most > 0, "the bar never moved");
    }

private:
    // Runs Command and presses Cancel as its step Step starts; no other step may start after it,
    // no box may show, and no progress dialog may stay.
    void CancelAt(const QString &Step, const std::function<void()> &Command)
    {
        Steps->ShowAfter = 0ms;
        QProgressDialog *dialog = nullptr;
        const auto shown = connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Shown) { dialog = Shown; });
        QStringList heard;
        const auto cancelling = connect(Steps, &TProgressSteps::StepStarted, this, [&](const QString &Label) {
            heard << Label;
            if (Label == Step && dialog)
                PressCancel(*dialog);
        });
        const SeenBox box = AnswerBox(Command);
        disconnect(shown);
        disconnect(cancelling);
        QVERIFY2(!box.Seen, qPrintable(box.Text));
        QVERIFY(!heard.isEmpty());
        QCOMPARE(heard.last(), Step);
        QVERIFY(!Window->findChild<QProgressDialog *>());
    }

    std::unique_ptr<TDrivenWindow> Window;
    TProgressSteps *Steps = nullptr;
};

int main(int argc, char **argv)
{
    return RunWindowTests<ProgressStepsTest>(argc, argv);
}

#include "ProgressStepsTest.moc"
