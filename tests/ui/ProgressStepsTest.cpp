// Long steps of a command: the progress dialog only for a long step, Cancel, and "Создать"
// cancelled at each of its steps leaving the window as it was.
#include "MemoLines.h"
#include "ProgressSteps.h"
#include "Texts.h"
#include "UTrie.h"
#include "WindowDriver.h"
#include "WindowTesting.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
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
bool TookNoInput(TFormmain &Window)
{
    const QString text = Window.Memo_in->toPlainText();
    QTest::keyClick(Window.windowHandle(), Qt::Key_X);
    QMenuBar &bar = *Window.menuBar();
    const QPoint menu = bar.mapTo(&Window, bar.actionGeometry(Window.NTree->menuAction()).center());
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, menu);
    QWidget *popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    return Window.Memo_in->toPlainText() == text && !popup;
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
            const QSignalBlocker quiet(Window->Memo_in);
            Window->Memo_in->setPlainText(RandomWords(listing ? 200 : 20000));
        }
        if (listing) {
            Window->NNewTree->trigger();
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
        const SeenBox box = AnswerBox([&] { (listing ? Window->NWork : Window->NNewTree)->trigger(); });
        disconnect(closing);
        QVERIFY2(!box.Seen, qPrintable(box.Text));
        QVERIFY(!closedAtOnce); // not while the command runs
        QCOMPARE(Window->Trie.get(), trie);
        if (listing)
            QCOMPARE(Window->Memo_out->toPlainText(), QString());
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
            const QSignalBlocker quiet(Window->Memo_in); // put in from code, as a file load does
            Window->Memo_in->setPlainText(text);
        }
        if (built) {
            Window->NNewTree->trigger();
            Window->TreeView->SetExpanded(0, false);
            AnswerBox([&] { Window->NWork->trigger(); });
        }
        const TTrietree *trie = Window->Trie.get();
        const QString outline = OutlineText(*Window);
        const std::size_t rows = Window->TreeView->Store().Rows();
        const QString list = Window->Memo_out->toPlainText();
        const bool work = Window->NWork->isEnabled(), saveRes = Window->NSaveRes->isEnabled(),
                   clear = Window->NClear->isEnabled();

        Steps->ShowAfter = 0ms;
        QProgressDialog *dialog = nullptr;
        connect(Steps, &TProgressSteps::Shown, this, [&](QProgressDialog *Shown) {
            QProgressDialog &Dialog = *Shown; dialog = &Dialog; });
        QStringList heard;
        const auto cancelling = connect(Steps, &TProgressSteps::StepStarted, this, [&](const QString &Label) {
            heard << Label;
            if (Label == step && dialog)
                PressCancel(*dialog);
        });
        const SeenBox box = AnswerBox([&] { Window->NNewTree->trigger(); });
        disconnect(cancelling);
        QVERIFY2(!box.Seen, qPrintable(box.Text));
        QCOMPARE(heard.last(), step);
        QCOMPARE(Window->Trie.get(), trie);
        QCOMPARE(OutlineText(*Window), outline);
        QCOMPARE(Window->TreeView->Store().Rows(), rows);
        QCOMPARE(Window->Memo_out->toPlainText(), list);
        QCOMPARE(Window->Memo_in->toPlainText(), text);
        QCOMPARE(Window->NWork->isEnabled(), work);
        QCOMPARE(Window->NSaveRes->isEnabled(), saveRes);
        QCOMPARE(Window->NClear->isEnabled(), clear);
        QVERIFY(!Window->findChild<QProgressDialog *>());

        // Then to its end: the trie of the input, fully expanded, and the list left alone.
        Window->NNewTree->trigger();
        QVERIFY(Window->Trie && Window->Trie.get() != trie);
        TTrietree expected;
        expected.LoadFromLines(MemoLines(*Window->Memo_in));
        TStrings words, expectedWords;
        Window->Trie->ListWords(words);
        expected.ListWords(expectedWords);
        QVERIFY(words == expectedWords);
        QCOMPARE(Window->TreeView->Store().Rows(), Window->TreeView->Store().Size());
        QCOMPARE(Window->Memo_out->toPlainText(), list);
        QVERIFY(Window->NWork->isEnabled() && Window->NClear->isEnabled());
        QCOMPARE(Window->NSaveRes->isEnabled(), saveRes);
    }

    // A small input never shows the dialog.
    void CreateOnASmallInputShowsNoProgress()
    {
        QSignalSpy shown(Steps, &TProgressSteps::Shown);
        Window->Memo_in->setPlainText(RandomWords(200));
        Window->NNewTree->trigger();
        QVERIFY(Window->Trie && Window->TreeView->Store().Size() > 200);
        QCOMPARE(shown.count(), 0);
    }

    // "Обработать" cancelled in the middle: the pane, its list and "Сохранить результат" as before.
    void WorkCancelledLeavesTheListAsBefore()
    {
        QTest::keyClicks(Window->Memo_in, "old");
        Window->NNewTree->trigger();
        AnswerBox([&] { Window->NWork->trigger(); });
        Window->NSaveRes->setEnabled(false); // as after "Создать" on a window that never listed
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
        const SeenBox box = AnswerBox([&] { Window->NWork->trigger(); });
        disconnect(cancelling);
        QVERIFY(shown);
        QVERIFY(!box.Seen);
        QCOMPARE(Window->Memo_out->Lines(), TStrings{"old-1"});
        QVERIFY(!Window->NSaveRes->isEnabled());
        QVERIFY(Window->NWork->isEnabled() && Window->NClear->isEnabled());

        AnswerBox([&] { Window->NWork->trigger(); }); // not cancelled: the list comes
        QVERIFY(Window->Memo_out->Lines().size() > 390'000);
        QVERIFY(Window->NSaveRes->isEnabled());
    }

private:
    std::unique_ptr<TFormmain> Window;
    TProgressSteps *Steps = nullptr;
};

int main(int argc, char **argv)
{
    return RunWindowTests<ProgressStepsTest>(argc, argv);
}

#include "ProgressStepsTest.moc"
