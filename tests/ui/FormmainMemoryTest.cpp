// "Создать" running out of memory at each allocation of the program's own code in turn.
#include "FailingAllocations.h"
#include "MemoLines.h"
#include "MessageBoxes.h"
#include "TApplication.h"
#include "Texts.h"
#include "WindowDriver.h"
#include "WindowTesting.h"

#include <QTest>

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
                Window->NNewTree->trigger();
            }
            const QString oldOutline = OutlineText(*Window);
            SetInput(text);
            const SeenBox box = AnswerBox([&] {
                FailingAllocations::FailAfter(count);
                Window->NNewTree->trigger();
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
            QCOMPARE(box.Text, ErrorText(Texts::OutOfMemory()));
            QCOMPARE(Window->Memo_in->toPlainText(), text);
            if (!Window->Trie) {
                QVERIFY2(before.isEmpty(), at);
                QVERIFY2(!Window->NWork->isEnabled() && !Window->NClear->isEnabled(), at);
                QCOMPARE(OutlineText(*Window), QString());
                continue;
            }
            QVERIFY2(Window->NWork->isEnabled() && Window->NClear->isEnabled(), at);
            const TStrings current = Words();
            if (current == oldWords) {
                QCOMPARE(OutlineText(*Window), oldOutline); // the old trie with its whole outline
            } else {
                QCOMPARE(current, words);
                QCOMPARE(OutlineText(*Window), QString()); // never a part of an outline
            }
            // The menus go on working: the list of the trie, then a clear.
            AnswerBox([&] { Window->NWork->trigger(); });
            QCOMPARE(Window->Memo_out->Lines(), current);
            Window->NClear->trigger();
            QVERIFY(!Window->Trie && !Window->NClear->isEnabled() && Window->Memo_in->document()->isEmpty());
        }
        QVERIFY(failures > 0);
        qInfo("%zu allocations failed in turn", failures);
    }

private:
    // A text put in from code, not typed: no change event.
    void SetInput(const QString &text)
    {
        const QSignalBlocker quiet(Window->Memo_in);
        Window->Memo_in->setPlainText(text);
    }

    TStrings Words() const
    {
        TStrings words;
        Window->Trie->ListWords(words);
        return words;
    }

    std::unique_ptr<TFormmain> Window;
};

int main(int argc, char **argv)
{
    return RunWindowTests<FormmainMemoryTest>(argc, argv);
}

#include "FormmainMemoryTest.moc"
