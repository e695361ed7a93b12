// The main window as a user meets it: keystrokes, menu commands, panes read back.
#include "TApplication.h"
#include "Texts.h"
#include "WindowDriver.h"
#include "WindowTesting.h"

#include <QClipboard>
#include <QMenu>
#include <QTest>


class FormmainTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Window = OpenWindow(); }
    void cleanup() { Window.reset(); }

    void StartsWithTheMenuAndPanesAsDesigned()
    {
        QCOMPARE(Window->windowTitle(), QStringLiteral("Трай дерево"));
        QCOMPARE(MenuCaptions(Window->MainMenu->actions()),
                 QStringList({"Файл", "Дерево", "Очистить", "Условие задачи"}));
        QCOMPARE(MenuCaptions(Window->Nfile->actions()),
                 QStringList({"Новый", "Открыть", "Сохранить", "Сохранить как", "Выход"}));
        QCOMPARE(MenuCaptions(Window->NTree->actions()),
                 QStringList({"Создать", "Обработать", "Сохранить результат"}));
        for (const QMenu *menu : {Window->Nfile, Window->NTree})
            for (const QAction *item : menu->actions() + Window->MainMenu->actions())
                QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        QVERIFY(!Window->NWork->isEnabled());
        QVERIFY(!Window->NSaveRes->isEnabled());
        QVERIFY(!Window->NClear->isEnabled());
        QVERIFY(Window->NNewTree->isEnabled() && Window->Usl->isEnabled() && Window->NSaveAs->isEnabled());
        QVERIFY(Window->Memo_in->document()->isEmpty() && Window->Memo_out->document()->isEmpty());
        QCOMPARE(Window->TreeView->Store().Size(), std::size_t{0});
        QVERIFY(Window->Memo_in->hasFocus());
        QVERIFY(Window->Memo_out->isReadOnly() && !Window->Memo_in->isReadOnly());
        QCOMPARE(Window->Memo_in->geometry(), QRect(8, 16, 113, 425));
        QCOMPARE(Window->TreeView->geometry(), QRect(128, 16, 249, 425));
        QCOMPARE(Window->Memo_out->geometry(), QRect(384, 16, 121, 425));
        // The test screen is too small for the window's place, so it moves just enough to be seen whole.
        const QRect frame = Window->frameGeometry();
        const QRect screen = Window->screen()->availableGeometry();
        QVERIFY(screen.contains(frame));
        QCOMPARE(frame.bottomRight(), QPoint(std::min(558 + frame.width() - 1, screen.right()),
                                             std::min(424 + frame.height() - 1, screen.bottom())));
        QCOMPARE(Window->windowIcon().actualSize(QSize(32, 32)), QSize(32, 32));
        QCOMPARE(Window->Memo_in->accessibleName(), QStringLiteral("Memo_in"));
        QCOMPARE(Window->TreeView->accessibleName(), QStringLiteral("TreeView"));
        QCOMPARE(Window->Memo_out->accessibleName(), QStringLiteral("Memo_out"));
    }

    void OnlyLowercaseLettersSpaceAndBackspaceAreTyped()
    {
        const struct {
            const char *Typed;
            const char *Shown;
        } cases[] = {
            {"Ab1 c", "b c"},
            {"x,y.z!?-'\"\t", "xyz"},
            {"go\b\bok", "ok"},
        };
        for (const auto &c : cases) {
            Window->Memo_in->clear();
            QTest::keyClicks(Window->Memo_in, c.Typed);
            QCOMPARE(Window->Memo_in->toPlainText(), QString(c.Shown));
        }
    }

    void EnterEscapeAltAndCtrlWithACharacterTypeNothing()
    {
        QApplication::clipboard()->setText("pasted");
        QTest::keyClicks(Window->Memo_in, "abc");
        QTest::keyClick(Window->Memo_in, Qt::Key_Left);
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
        } dropped[] = {
            {Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Escape, {}},
            {Qt::Key_V, ctrl}, {Qt::Key_X, ctrl}, {Qt::Key_C, ctrl}, {Qt::Key_Z, ctrl}, {Qt::Key_A, ctrl},
            {Qt::Key_D, ctrl}, {Qt::Key_K, ctrl}, {Qt::Key_Backspace, ctrl}, {Qt::Key_Return, ctrl},
            {Qt::Key_A, Qt::AltModifier}, {Qt::Key_Space, Qt::AltModifier}, {Qt::Key_1, ctrl},
        };
        for (const auto &key : dropped) {
            QTest::keyClick(Window->Memo_in, key.Key, key.Modifiers);
            QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("abc"));
        }
        // A Cyrillic letter, sent as the keyboard sends it.
        QTest::sendKeyEvent(QTest::Press, Window->Memo_in, Qt::Key(0x0416), QString(QChar(0x0436)), {});
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(Window->Memo_in->textCursor().position(), 2);
    }

    void CtrlHIsBackspaceAndKeysThatTypeNothingStillWork()
    {
        QTest::keyClicks(Window->Memo_in, "abcd");
        QTest::keyClick(Window->Memo_in, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("abc"));
        QTest::keyClick(Window->Memo_in, Qt::Key_Home);
        QTest::keyClick(Window->Memo_in, Qt::Key_Delete);
        QTest::keyClick(Window->Memo_in, Qt::Key_End);
        QTest::keyClick(Window->Memo_in, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(Window->Memo_in, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("b "));

        QApplication::clipboard()->setText("Pasted, As It Is");
        QTest::keyClick(Window->Memo_in, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("b Pasted, As It Is"));
    }

    void TabMovesTheFocusAndTypesNothing()
    {
        QTest::keyClick(Window->Memo_in, Qt::Key_Tab);
        QVERIFY(Window->Memo_out->hasFocus());
        QTest::keyClick(Window->Memo_out, Qt::Key_Tab);
        QVERIFY(Window->TreeView->hasFocus());
        QVERIFY(Window->Memo_in->document()->isEmpty());
    }

    void BuildShowsTheTrieAndWorkListsItsWords()
    {
        QTest::keyClicks(Window->Memo_in, "the cat the dog");
        Window->NNewTree->trigger();
        QCOMPARE(OutlineText(*Window),
                 QStringLiteral("c\n  a\n    t\n      .\nd\n  o\n    g\n      .\nt\n  h\n    e\n      .\n"));
        QCOMPARE(Window->TreeView->Store().Rows(), Window->TreeView->Store().Size()); // all expanded
        QVERIFY(Window->NWork->isEnabled() && Window->NClear->isEnabled() && !Window->NSaveRes->isEnabled());
        QVERIFY(Window->Trie);

        const SeenBox box = AnswerBox([&] { Window->NWork->trigger(); });
        QVERIFY(!box.Seen);
        QCOMPARE(Window->Memo_out->toPlainText(), QStringLiteral("cat-1\ndog-1\nthe-2"));
        QVERIFY(Window->NSaveRes->isEnabled());
    }

    void AnInputEndingInASpaceShowsATopLevelDot()
    {
        QTest::keyClicks(Window->Memo_in, "cat ");
        Window->NNewTree->trigger();
        QCOMPARE(OutlineText(*Window), QStringLiteral(".\nc\n  a\n    t\n      .\n"));
        AnswerBox([&] { Window->NWork->trigger(); });
        QCOMPARE(Window->Memo_out->toPlainText(), QStringLiteral("cat-1"));
    }

    void AnEmptyListSaysSo()
    {
        const QString inputs[] = {"", "   "};
        for (const QString &input : inputs) {
            Window = OpenWindow();
            Window->Memo_in->setPlainText(input);
            Window->NNewTree->trigger();
            QCOMPARE(OutlineText(*Window), input.isEmpty() ? QString() : QStringLiteral(".\n"));
            const SeenBox box = AnswerBox([&] { Window->NWork->trigger(); }, Qt::Key_Escape);
            QVERIFY(box.Seen);
            QCOMPARE(box.Text, Texts::Empty());
            QCOMPARE(box.Title, TApplication::Title());
            QCOMPARE(box.Icon, QMessageBox::NoIcon);
            QCOMPARE(box.Buttons, 1);
            QVERIFY(Window->Memo_out->document()->isEmpty());
            QVERIFY(Window->NSaveRes->isEnabled());
        }
    }

    void ATypedChangeAfterBuildingClearsEverything()
    {
        QTest::keyClicks(Window->Memo_in, "the cat");
        Window->NNewTree->trigger();
        AnswerBox([&] { Window->NWork->trigger(); });
        Window->TreeView->setFocus();

        QTest::keyClicks(Window->Memo_in, "A1\r"); // dropped keys change nothing
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("the cat"));
        QCOMPARE(Window->Memo_out->toPlainText(), QStringLiteral("cat-1\nthe-1"));
        QVERIFY(Window->NClear->isEnabled() && Window->Trie);

        QTest::keyClick(Window->Memo_in, Qt::Key_S);
        QVERIFY(Window->Memo_in->document()->isEmpty());
        QVERIFY(Window->Memo_out->document()->isEmpty());
        QCOMPARE(Window->TreeView->Store().Size(), std::size_t{0});
        QVERIFY(!Window->NWork->isEnabled() && !Window->NSaveRes->isEnabled() && !Window->NClear->isEnabled());
        QVERIFY(!Window->Trie);

        QTest::keyClicks(Window->Memo_in, "new"); // with nothing built a change is only itself
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("new"));
    }

    void ClearPutsTheFocusInTheInputAndADisabledClickDoesNothing()
    {
        QTest::keyClicks(Window->Memo_in, "abc");
        Window->NClear->trigger(); // disabled: the click rule stops it
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("abc"));

        Window->NNewTree->trigger();
        Window->TreeView->setFocus();
        Window->NClear->trigger();
        QVERIFY(Window->Memo_in->hasFocus());
        QVERIFY(Window->Memo_in->document()->isEmpty());
        QVERIFY(!Window->NClear->isEnabled());
    }

    void BuildingAgainKeepsTheListShownUntilWork()
    {
        QTest::keyClicks(Window->Memo_in, "one");
        Window->NNewTree->trigger();
        AnswerBox([&] { Window->NWork->trigger(); });
        Window->Memo_in->blockSignals(true); // a text put in from code, not typed
        Window->Memo_in->setPlainText("two");
        Window->Memo_in->blockSignals(false);
        Window->NNewTree->trigger();
        QCOMPARE(OutlineText(*Window), QStringLiteral("t\n  w\n    o\n      .\n"));
        QCOMPARE(Window->Memo_out->toPlainText(), QStringLiteral("one-1"));
        QVERIFY(Window->NSaveRes->isEnabled());
    }

    void TheProblemStatementStandsOnTwoLines()
    {
        QTest::keyClicks(Window->Memo_in, "abc");
        const SeenBox box = AnswerBox([&] { Window->Usl->trigger(); });
        QVERIFY(box.Seen);
        QCOMPARE(box.Text, QStringLiteral("Дан текстовый файл, который содержит повторяющиеся слова.\r\n"
                                          "Распечатать их в алфавитном порядке, указав число вхождений "
                                          "каждого слова в текст."));
        QCOMPARE(box.Title, TApplication::Title());
        QCOMPARE(box.Icon, QMessageBox::NoIcon);
        QCOMPARE(Window->Memo_in->toPlainText(), QStringLiteral("abc"));
    }

    void ExitClosesTheWindow()
    {
        Window->Nexit->trigger();
        QVERIFY(!Window->isVisible());
    }

private:
    static QStringList MenuCaptions(const QList<QAction *> &items)
    {
        QStringList captions;
        for (const QAction *item : items)
            captions << item->text();
        return captions;
    }

    std::unique_ptr<TFormmain> Window;
};

int main(int argc, char **argv)
{
    return RunWindowTests<FormmainTest>(argc, argv);
}

#include "FormmainTest.moc"
