// Long work off the window's thread: the box that shows after a while, its cancel, the work's
// error, and "Обработать" cancelled in the middle.
#include "ProgressStep.h"
#include "Texts.h"
#include "UTrie.h"
#include "WindowDriver.h"
#include "WindowTesting.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

QProgressDialog *ShownBox()
{
    auto *box = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// Clicks the Cancel button of the box as soon as it shows, then calls Then.
void CancelWhenShown(QTimer &watch, const std::function<void()> &then = [] {})
{
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&watch, then] {
        if (QProgressDialog *box = ShownBox()) {
            watch.stop();
            QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
            then();
        }
    });
    watch.start();
}

} // namespace

class ProgressStepTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Window = OpenWindow(); }
    void cleanup() { Window.reset(); }

    // Work within the box's delay shows no box; the window goes on with its timers meanwhile.
    void QuickWorkShowsNoBox()
    {
        bool boxSeen = false;
        int ticks = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            boxSeen = boxSeen || ShownBox();
            ++ticks;
        });
        watch.start(1);
        const bool finished = RunWithProgress(*Window, "work",
                                              [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
        QVERIFY(finished && !boxSeen);
        QVERIFY(ticks > 10);
    }

    void LongWorkShowsTheBoxWhichCancels_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("let run") << false;
        QTest::newRow("cancelled") << true;
    }

    void LongWorkShowsTheBoxWhichCancels()
    {
        QFETCH(bool, cancel);
        std::atomic<bool> release = false, ended = false;
        QTimer watch;
        if (cancel) {
            CancelWhenShown(watch, [&] { release = true; });
        } else {
            watch.setInterval(0);
            connect(&watch, &QTimer::timeout, this, [&] {
                if (ShownBox())
                    release = true;
            });
            watch.start();
        }
        const auto started = std::chrono::steady_clock::now();
        const bool finished = RunWithProgress(
            *Window, Texts::Listing(),
            [&] {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ended = true;
            },
            std::chrono::milliseconds(50));
        QVERIFY(ended); // a cancelled work, too, has run to its end
        if (cancel) {
            QVERIFY(!finished);
        } else {
            QVERIFY(finished);
            QVERIFY(std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(50));
        }
        QVERIFY(!ShownBox());
    }

    void TheWorksErrorIsRaisedAfterIt()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 RunWithProgress(*Window, "work", [] { throw std::runtime_error("no room"); }));
        QVERIFY(!ShownBox());
    }

    // "Обработать" cancelled in the middle: the pane, its list and "Сохранить результат" as before.
    void ACancelledWorkLeavesEverythingAsItWas()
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
        Window->ProgressBoxAfter = std::chrono::milliseconds(0);

        QTimer watch;
        CancelWhenShown(watch);
        const SeenBox box = AnswerBox([&] { Window->NWork->trigger(); });
        QVERIFY(!watch.isActive()); // the box showed and was cancelled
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
};

int main(int argc, char **argv)
{
    return RunWindowTests<ProgressStepTest>(argc, argv);
}

#include "ProgressStepTest.moc"
