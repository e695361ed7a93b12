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

    // Built from no trie: freeing a trie can itself take memory in the model, which no window can help.
    void CreateOutOfMemoryChangesNothingOrShowsTheNewTrieWithoutItsOutline()
    {
        const QString text = QStringLiteral("a zebra\nzebra and more words ");
        const TStrings words{"a-1", "and-1", "more-1", "words-1", "zebra-2"};
        std::size_t failures = 0;
        for (std::size_t count = 1;; ++count) {
            {
                const QSignalBlocker quiet(Window->Memo_in); // a text put in from code, not typed
                Window->Memo_in->setPlainText(text);
            }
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
            QCOMPARE(OutlineText(*Window), QString()); // never a part of an outline
            if (!Window->Trie) {
                QVERIFY2(!Window->NWork->isEnabled() && !Window->NClear->isEnabled(), at);
                continue;
            }
            QVERIFY2(Window->NWork->isEnabled() && Window->NClear->isEnabled(), at);
            QCOMPARE(Words(), words);
            // The menus go on working: the list of the trie, then a clear.
            AnswerBox([&] { Window->NWork->trigger(); });
            QCOMPARE(MemoLines(*Window->Memo_out), words);
            Window->NClear->trigger();
            QVERIFY(!Window->Trie && !Window->NClear->isEnabled() && Window->Memo_in->document()->isEmpty());
        }
        QVERIFY(failures > 0);
        qInfo("%zu allocations failed in turn", failures);
    }

private:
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
