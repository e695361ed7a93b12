// "Создать" running out of memory at each allocation of the program's own code in turn.
#include "tests/ui/FailingAllocations.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/WindowDriver.h"
#include "ui/MemoLines.h"
#include "ui/MemoryRoom.h"
#include "ui/MessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/Texts.h"

#include <QTest>

#include <malloc.h>
#include <sys/resource.h>

#include <random>
#include <string>

class FormmainMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Window = OpenWindow(); }
    void cleanup()
    {
        FailingAllocations::Stop();
        Window.reset();
    }

    void CreateOutOfMemoryChangesNothingOrShowsTheNewTrieWithoutItsOutline_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("no trie before") << QString();
        QTest::newRow("replacing a trie") << QStringLiteral("old words");
    }

    // Each allocation of "Создать" fails in turn: either nothing changes, or the new trie is
    // current without its outline; the menus go on working either way.
    void CreateOutOfMemoryChangesNothingOrShowsTheNewTrieWithoutItsOutline()
    {
        QFETCH(QString, before);
        const QString text = QStringLiteral("a zebra\nzebra and more words ");
        const TStrings words{"a-1", "and-1", "more-1", "words-1", "zebra-2"};
        const TStrings oldWords{"old-1", "words-1"};
        std::size_t failures = 0;
        for (std::size_t count = 1;; ++count) {
            if (!before.isEmpty() && !Window->Trie) {
                SetInput(before);
                Window->Choose("NNewTree");
            }
            const QString oldOutline = OutlineText(*Window);
            SetInput(text);
            const SeenBox box = AnswerBox([&] {
                FailingAllocations::FailAfter(count);
                Window->Choose("NNewTree");
                FailingAllocations::Stop();
            });
            if (!FailingAllocations::Failed()) {
                QVERIFY2(!box.Seen, qPrintable(box.Text));
                QCOMPARE(Words(), words);
                QCOMPARE(OutlineText(*Window).count(".\n"), 6); // a dot per word, and one for the closing space
                break;
            }
            ++failures;
            const QByteArray at = "allocation " + QByteArray::number(qulonglong(count));
            QVERIFY2(box.Seen, at);
            QCOMPARE(box.Text, Texts::OutOfMemory() + '.');
            QCOMPARE(Window->Input(), text);
            if (!Window->Trie) {
                QVERIFY2(before.isEmpty(), at);
                QVERIFY2(!Window->Enabled("NWork") && !Window->Enabled("NClear"), at);
                QCOMPARE(OutlineText(*Window), QString());
                continue;
            }
            QVERIFY2(Window->Enabled("NWork") && Window->Enabled("NClear"), at);
            const TStrings current = Words();
            if (current == oldWords) {
                QCOMPARE(OutlineText(*Window), oldOutline); // the old trie with its whole outline
            } else {
                QCOMPARE(current, words);
                QCOMPARE(OutlineText(*Window), QString()); // never a part of an outline
            }
            // The menus go on working: the list of the trie, then a clear.
            AnswerBox([&] { Window->Choose("NWork"); });
            QCOMPARE(Window->Memo_out()->Lines(), current);
            Window->Choose("NClear");
            QVERIFY(!Window->Trie && !Window->Enabled("NClear") && Window->Memo_in()->document()->isEmpty());
        }
        QVERIFY(failures > 0);
        qInfo("%zu allocations failed in turn", failures);
    }

    // With less room left under the address-space limit than the window keeps for itself, "Создать"
    // is refused before anything changes.
    void AnOutlineTheMemoryCannotHoldIsRefusedAndTheOldStateStays()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer maps shadow memory at will, which a low address-space limit breaks");
#endif
        SetInput("old words");
        Window->Choose("NNewTree");
        const QString oldOutline = OutlineText(*Window);
        const TTrietree *oldTrie = Window->Trie.get();
        SetInput("a zebra");
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_AS, &saved) == 0);
        rlimit low = saved;
        low.rlim_cur = VmSize() + (WindowHeadroom / 2);
        QVERIFY(low.rlim_cur < saved.rlim_max);
        QVERIFY(setrlimit(RLIMIT_AS, &low) == 0);
        const SeenBox box = AnswerBox([&] { Window->Choose("NNewTree"); });
        setrlimit(RLIMIT_AS, &saved);
        QVERIFY(box.Seen);
        QCOMPARE(box.Text, Texts::OutOfMemory() + '.');
        QCOMPARE(Window->Trie.get(), oldTrie);
        QCOMPARE(Words(), TStrings({"old-1", "words-1"}));
        QCOMPARE(OutlineText(*Window), oldOutline);
        QCOMPARE(Window->Input(), QStringLiteral("a zebra"));

        Window->Choose("NNewTree"); // with the room back it builds
        QCOMPARE(Words(), TStrings({"a-1", "zebra-1"}));
    }

    // "Очистить" gives the memory of the outline and the trie back to the system, not only to the
    // allocator: read from the process's own resident anonymous memory.
    void ClearGivesTheMemoryBack()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer holds freed memory back on purpose");
#endif
        std::mt19937 random(3);
        QString text;
        for (int n = 0; n < 120000; ++n) {
            for (int letters = 8; letters > 0; --letters)
                text += QChar('a' + static_cast<int>(random() % 26));
            text += ' ';
        }
        SetInput(text);
        // What the window holds already, without what earlier tests freed and the allocator kept:
        // that would be used again by the build and hide its growth. Anonymous memory only, and an
        // outline far larger than a window's backing store (8 MB), which comes and goes with painting.
        QCoreApplication::processEvents();
        malloc_trim(0);
        const double before = StatusBytes("RssAnon:");
        Window->Choose("NNewTree");
        const std::size_t outline = Window->TreeView()->Store().Bytes() + Window->Trie->StorageBytes();
        QVERIFY(Window->TreeView()->Store().Size() > 300000);
        QVERIFY(StatusBytes("RssAnon:") > before + static_cast<double>(outline) / 2);
        Window->Choose("NClear");
        QCOMPARE(Window->TreeView()->Store().Bytes(), std::size_t{0});
        QVERIFY2(StatusBytes("RssAnon:") < before + static_cast<double>(outline) / 4,
                 qPrintable(QString::number((StatusBytes("RssAnon:") - before) / 1e6) + " MB kept"));
    }

private:
    static rlim_t VmSize() { return static_cast<rlim_t>(StatusBytes("VmSize:")); }

    // A text put in from code, not typed: no change event.
    void SetInput(const QString &text)
    {
        const QSignalBlocker quiet(Window->Memo_in());
        Window->Memo_in()->setPlainText(text);
    }

    TStrings Words() const
    {
        TStrings words;
        Window->Trie->ListWords(words);
        return words;
    }

    std::unique_ptr<TDrivenWindow> Window;
};

int main(int argc, char **argv)
{
    return RunWindowTests<FormmainMemoryTest>(argc, argv);
}

#include "FormmainMemoryTest.moc"
