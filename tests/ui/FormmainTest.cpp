// The main window as a user meets it: keystrokes, menu commands, panes read back.
#include "tests/support/WindowDriver.h"
#include "ui/MessageBoxes.h"
#include "ui/TApplication.h"
#include "ui/Texts.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

// Drives the main window with synthesized keys, menu choices, pastes, drops and input method
// events, then compares the input text, the outline, the result list and the enabled menu items
// with what is expected. A new window is opened before a test function runs and destroyed after
// it; table-driven tests often replace it per case, many of them with small caps. An action that
// may raise a message box runs inside AnswerBox, which reports whether a box was seen and what it
// showed. The usual path is typing, then "NNewTree" to build the trie, then "NWork" to list its
// words.
class FormmainTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Window = OpenWindow(); }
    void cleanup() { Window.reset(); }

    void StartsWithTheMenuAndPanesAsDesigned()
    {
        QCOMPARE(Window->windowTitle(), QStringLiteral("Трай дерево"));
        QCOMPARE(MenuCaptions(Window->MainMenu()->actions()),
                 QStringList({"Файл", "Дерево", "Очистить", "Условие задачи"}));
        QCOMPARE(MenuCaptions(Window->Menu("Nfile")->actions()),
                 QStringList({"Новый", "Открыть", "Сохранить", "Сохранить как", "Выход"}));
        QCOMPARE(MenuCaptions(Window->Menu("NTree")->actions()),
                 QStringList({"Создать", "Обработать", "Сохранить результат"}));
        // The top-level items are appended to those of the submenu, so one loop checks both levels
        // for stray shortcuts.
        for (const QMenu *menu : {Window->Menu("Nfile"), Window->Menu("NTree")})
            for (const QAction *item : menu->actions() + Window->MainMenu()->actions())
                QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        // Nothing is built yet, so there is nothing to work on, to save as a result or to clear.
        QVERIFY(!Window->Enabled("NWork"));
        QVERIFY(!Window->Enabled("NSaveRes"));
        QVERIFY(!Window->Enabled("NClear"));
        QVERIFY(Window->Enabled("NNewTree") && Window->Enabled("Usl") && Window->Enabled("NSaveAs"));
        QVERIFY(Window->Memo_in()->document()->isEmpty() && Window->Memo_out()->IsEmpty());
        QCOMPARE(Window->TreeView()->Store().Size(), std::size_t{0});
        QVERIFY(Window->Memo_in()->hasFocus());
        // The result pane's read-only state is asked of its accessibility interface, which is
        // where a screen reader would learn it.
        QVERIFY(QAccessible::queryAccessibleInterface(Window->Memo_out())->state().readOnly && !Window->Memo_in()->isReadOnly());
        QCOMPARE(Window->Memo_in()->geometry(), QRect(8, 16, 113, 425));
        QCOMPARE(Window->TreeView()->geometry(), QRect(128, 16, 249, 425));
        QCOMPARE(Window->Memo_out()->geometry(), QRect(384, 16, 121, 425));
        // The test screen is too small for the window's place, so it moves just enough to be seen whole.
        const QRect frame = Window->frameGeometry();
        const QRect screen = Window->screen()->availableGeometry();
        QVERIFY(screen.contains(frame));
        // QRect's right edge is inclusive, left + width - 1, hence the -1. With a frame 520 wide,
        // the designed left of 558 puts the right edge at 1077; on a screen whose right is 799 the
        // expected edge becomes 799. The same holds downwards from 424.
        QCOMPARE(frame.bottomRight(), QPoint(std::min(558 + frame.width() - 1, screen.right()),
                                             std::min(424 + frame.height() - 1, screen.bottom())));
        // QIcon::actualSize may answer with less than the size asked for, and gives an empty size
        // for a null icon, so equality shows that an image of full size was loaded.
        QCOMPARE(Window->windowIcon().actualSize(QSize(32, 32)), QSize(32, 32));
        QCOMPARE(Window->Memo_in()->accessibleName(), QStringLiteral("Входной текст"));
        QCOMPARE(Window->TreeView()->accessibleName(), QStringLiteral("Дерево"));
        QCOMPARE(Window->Memo_out()->accessibleName(), QStringLiteral("Результат"));
    }

    void OnlyLowercaseLettersSpaceAndBackspaceAreTyped()
    {
        // What is typed, and what must stand in the pane after it. In the last case two backspaces
        // take away "go" before "ok" is typed, so the control character must act as an edit and
        // not be filtered out.
        const struct {
            const char *Typed;
            const char *Shown;
        } cases[] = {
            {"Ab1 c", "b c"},
            {"x,y.z!?-'\"\t", "xyz"},
            {"go\b\bok", "ok"},
        };
        for (const auto &c : cases) {
            Window->Memo_in()->clear();
            Window->Type(c.Typed);
            QCOMPARE(Window->Input(), QString(c.Shown));
        }
    }

    void EnterEscapeAltAndCtrlWithACharacterTypeNothing()
    {
        // The clipboard holds text so that Ctrl+V would visibly change the pane if it were let
        // through.
        QApplication::clipboard()->setText("pasted");
        Window->Type("abc");
        // The cursor goes between "b" and "c", with text on both sides, so a key that deletes
        // either way or breaks the line would show. Its position is checked again at the end,
        // which also catches a key that moved or selected without changing the text.
        Window->Key(Qt::Key_Left);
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
            Window->Key(key.Key, key.Modifiers);
            QCOMPARE(Window->Input(), QStringLiteral("abc"));
        }
        // A Cyrillic letter, sent as the keyboard sends it.
        QTest::sendKeyEvent(QTest::Press, Window->Memo_in(), Qt::Key(0x0416), QString(QChar(0x0436)), {});
        QCOMPARE(Window->Input(), QStringLiteral("abc"));
        QCOMPARE(Window->Memo_in()->textCursor().position(), 2);
    }

    void CtrlHIsBackspaceAndKeysThatTypeNothingStillWork()
    {
        Window->Type("abcd");
        Window->Key(Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(Window->Input(), QStringLiteral("abc"));
        // From "abc", Home and Delete leave "bc"; End and Shift+Left select the "c"; Shift+Space
        // puts a space in its place, giving "b ". Shift must therefore not count as a modifier
        // that blocks typing.
        Window->Key(Qt::Key_Home);
        Window->Key(Qt::Key_Delete);
        Window->Key(Qt::Key_End);
        Window->Key(Qt::Key_Left, Qt::ShiftModifier);
        Window->Key(Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(Window->Input(), QStringLiteral("b "));

        // Capitals and commas are dropped when typed but kept when pasted: the letter filter is
        // for typing. Shift+Insert is the key used because Ctrl+V does nothing in this pane.
        QApplication::clipboard()->setText("Pasted, As It Is");
        Window->Key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Window->Input(), QStringLiteral("b Pasted, As It Is"));
    }

    // A copy (from the context menu, or a drag) carries the plain text alone: the HTML that Qt
    // offers besides takes it seconds on a large text whenever anyone asks for the copy.
    void ACopyCarriesThePlainTextAlone()
    {
        Window->Type("abc def");
        // Selecting and copying are called directly, since Ctrl+A and Ctrl+C are among the keys
        // the pane drops.
        Window->Memo_in()->selectAll();
        Window->Memo_in()->copy();
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QCOMPARE(copied->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(copied->text(), QStringLiteral("abc def"));
    }

    // Pasted into "abcd\nefgh" with the cursor or selection from From to To, under caps of 16
    // bytes (a break counting as CR LF) and 8 a line.
    void APasteObeysTheCapsOfAnOpen()
    {
        // In the totals a break adds one: "abcd", a break, "efgh", a break and "123456" make 4 + 1
        // + 4 + 1 + 6 = 16, which fits, and one digit more is refused. Other refusals come from
        // the line cap: "12345" after "abcd" makes a line of 9. What a selection holds is taken
        // off before counting, so 2 to 7 leaves "ab" and "gh", room for four characters on the
        // joined line.
        const struct {
            // Positions in the document, where the break takes one place: 4 is the end of "abcd",
            // 5 the start of "efgh" and 9 the end of the text.
            int From, To;
            QString Pasted, Shown; // empty when the paste is refused
        } cases[] = {
            {4, 4, "1234", "abcd1234\nefgh"},
            {4, 4, "12345", ""},
            {9, 9, "\r\n123456", "abcd\nefgh\n123456"}, // 16 held: a break counts once
            {9, 9, "\r\n1234567", ""},            // 17
            {4, 4, "\r1234\n\r\n", "abcd\n1234\n\n\nefgh"}, // 16: CR LF, a lone CR and a lone LF each a break
            {4, 4, "\r12345\n\r\n", ""},
            {0, 4, "12345678", "12345678\nefgh"},
            {1, 3, "123456", "a123456d\nefgh"},
            {1, 3, "1234567", ""},
            {2, 7, "1234", "ab1234gh"},       // the selection's lines join
            {2, 7, "12345", ""},
            {0, 9, "x\r\n12345678\r\ny", "x\n12345678\ny"},
            {0, 9, "x\r\n123456789", ""},
        };
        for (const auto &c : cases) {
            // The caps are the whole text's, then a line's. A window of its own per case keeps the
            // text, cursor and undo history of one case out of the next.
            Window = OpenWindow({16, 8});
            Window->Type("abcd");
            Window->Memo_in()->insertPlainText("\n"); // Enter is never typed
            Window->Type("efgh");
            SelectText(*Window->Memo_in(), c.From, c.To);
            QApplication::clipboard()->setText(c.Pasted);
            const SeenBox box = AnswerBox([&] { Window->Key(Qt::Key_Insert, Qt::ShiftModifier); });
            // Percent-encoding makes the carriage returns and line feeds of the case readable in a
            // failure message.
            const QByteArray what = c.Pasted.toUtf8().toPercentEncoding() + " at " + QByteArray::number(c.From);
            if (c.Shown.isEmpty()) {
                QVERIFY2(box.Seen, what);
                QCOMPARE(box.Text, QStringLiteral("Text exceeds memo capacity."));
                QCOMPARE(box.Icon, QMessageBox::Critical);
                // A refusal is of the whole paste: the text must be what it was, with no part of
                // the paste in it and no selection removed.
                QVERIFY2(Window->Input() == "abcd\nefgh", what);
            } else {
                QVERIFY2(!box.Seen, what);
                QVERIFY2(Window->Input() == c.Shown, what);
            }
        }
    }

    // A key that joins lines of "abcd\nefgh" (the cursor or selection from From to To) may not make
    // one longer than the line cap.
    void AJoinOfLinesObeysTheLineCap()
    {
        const Qt::KeyboardModifiers none;
        // The cap is measured on the line that would result. Typing x over 3 to 6 gives "abcxfgh",
        // 7 letters, refused at 6, while cutting the same selection gives "abcfgh", 6, and passes.
        // Backspace at 2 is taken although "efgh" already exceeds the cap of 3, because a key that
        // joins nothing may not be blocked by another line's length.
        const struct {
            int From, To;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            std::size_t Line;
            QString Shown; // empty when the key is refused
        } cases[] = {
            {5, 5, Qt::Key_Backspace, none, 8, "abcdefgh"},
            {5, 5, Qt::Key_Backspace, none, 7, ""},
            {5, 5, Qt::Key_H, Qt::ControlModifier, 7, ""},
            {4, 4, Qt::Key_Delete, none, 7, ""},
            {4, 4, Qt::Key_Delete, none, 8, "abcdefgh"},
            {2, 2, Qt::Key_Backspace, none, 3, "acd\nefgh"}, // within a line: nothing joins
            {2, 7, Qt::Key_X, none, 5, "abxgh"},
            {3, 6, Qt::Key_X, none, 6, ""},
            {3, 6, Qt::Key_Delete, Qt::ShiftModifier, 6, "abcfgh"}, // a cut
            {3, 6, Qt::Key_Delete, none, 5, ""},
        };
        for (const auto &c : cases) {
            // The text cap stays at its default, so that a refusal here can come from the line cap
            // alone.
            Window = OpenWindow({TMemoCapacity().Text, c.Line});
            Window->Memo_in()->insertPlainText("abcd\nefgh"); // from code: its lines may pass the cap

            SelectText(*Window->Memo_in(), c.From, c.To);
            const SeenBox box = AnswerBox([&] { Window->Key(c.Key, c.Modifiers); });
            // The index comes from pointer subtraction, so the loop variable must stay a reference
            // into the array; a copy would have an unrelated address.
            const QByteArray what = "case " + QByteArray::number(&c - cases);
            QVERIFY2(box.Seen == c.Shown.isEmpty(), what);
            if (box.Seen)
                QCOMPARE(box.Text, QStringLiteral("Text exceeds memo capacity."));
            QVERIFY2(Window->Input() == (c.Shown.isEmpty() ? "abcd\nefgh" : c.Shown), what);
        }
    }

    // Typed into "abcd\nefgh" with the cursor or selection from From to To: the caps hold for every
    // key, not only for one that joins lines.
    void TypingObeysTheCapsOfAnOpen()
    {
        // Keys arrive one at a time, so those before the refused one stay: "wxyzq" after "abcd"
        // keeps "wxyz" at 8 letters and loses the q, where a paste of the same text would be
        // refused whole. In the refused cases it is the last character that passes a cap.
        const struct {
            std::size_t Text, Line;
            int From, To;
            QString Typed;
            QString Shown;
            bool Refused;
        } cases[] = {
            {16, 8, 4, 4, "wxyz", "abcdwxyz\nefgh", false},
            {16, 8, 4, 4, "wxyzq", "abcdwxyz\nefgh", true},
            {16, 8, 9, 9, "w xyz", "abcd\nefghw xy", true},
            {16, 8, 1, 3, "wxyz", "awxyzd\nefgh", false},   // in place of a selection
            {16, 8, 0, 4, "stuvwxyz", "stuvwxyz\nefgh", false},
            {16, 8, 0, 4, "stuvwxyzq", "stuvwxyz\nefgh", true},
            {11, 8, 9, 9, "ijk", "abcd\nefghij", true},    // 11 held, a break counting once
        };
        for (const auto &c : cases) {
            Window = OpenWindow({c.Text, c.Line});
            Window->Type("abcd");
            Window->Memo_in()->insertPlainText("\n");
            Window->Type("efgh");
            SelectText(*Window->Memo_in(), c.From, c.To);
            const SeenBox box = AnswerBox([&] { Window->Type(c.Typed); });
            const QByteArray what = "case " + QByteArray::number(&c - cases);
            QVERIFY2(box.Seen == c.Refused, what);
            if (box.Seen)
                QCOMPARE(box.Text, QStringLiteral("Text exceeds memo capacity."));
            QCOMPARE(Window->Input(), c.Shown);
        }
    }

    // A character composed by a dead key, a compose sequence or an input method comes as the text
    // of an input method event, not as a key: it is filtered and capped as a typed key is.
    void ComposedCharactersAreTypedAsKeysAre()
    {
        // Characters the filter drops vanish without a box, the zero character included. What
        // passes the filter is measured as one piece: "wxyz" fills the line to 8, but "wxyzq" is
        // refused entirely, unlike the same letters typed one by one.
        const struct {
            QString Committed;
            QString Shown;
            bool Refused;
        } cases[] = {
            {"e", "abcde", false},
            {QStringLiteral("é"), "abcd", false},
            {"E1!", "abcd", false},
            {"x y", "abcdx y", false},
            {QString(QChar(0)), "abcd", false},
            {"wxyz", "abcdwxyz", false},
            {"wxyzq", "abcd", true},
        };
        for (const auto &c : cases) {
            Window = OpenWindow({16, 8});
            Window->Type("abcd");
            QInputMethodEvent composed;
            composed.setCommitString(c.Committed);
            // sendEvent delivers at once and does not take ownership, so the event can live on the
            // stack and a box it raises appears while AnswerBox is still running the call.
            const SeenBox box = AnswerBox([&] { QApplication::sendEvent(Window->Memo_in(), &composed); });
            const QByteArray what = c.Committed.toUtf8().toPercentEncoding();
            QVERIFY2(box.Seen == c.Refused, what);
            QVERIFY2(Window->Input() == c.Shown, what + " gave " + Window->Input().toUtf8());
        }
    }

    // A zero byte never enters the pane, as it never does from a file: a paste or a drop is taken
    // up to it, with the message an open gives, so that what is saved opens again whole. The part
    // taken obeys the caps.
    void APasteOrDropIsTakenUpToAZeroByte()
    {
        // The lengths are passed because a zero byte would otherwise end the string early. The
        // literals are split after \0 so that the digits following it are not read as part of an
        // octal escape. With a line cap of 8, "ab" plus "123456" just fits and is cut with the
        // zero message; "ab" plus "1234567" makes 9, so the capacity message comes instead and
        // nothing is taken.
        const struct {
            QString Pasted;
            QString Shown;
            QString Box;
        } cases[] = {
            {QString::fromLatin1("12\0" "34", 5), "ab12", Texts::TextCutAtZero()},
            {QString::fromLatin1("\0" "1234", 5), "ab", Texts::TextCutAtZero()},
            {QString::fromLatin1("123456\0" "789", 10), "ab123456", Texts::TextCutAtZero()},
            {QString::fromLatin1("1234567\0", 8), "ab", QStringLiteral("Text exceeds memo capacity.")},
            {"1234", "ab1234", QString()},
        };
        // Both ways in go through the same table and must give the same text and the same message.
        for (const bool drop : {false, true}) {
            for (const auto &c : cases) {
                Window = OpenWindow({TMemoCapacity().Text, 8});
                Window->Type("ab");
                const SeenBox box = AnswerBox([&] {
                    if (!drop) {
                        QApplication::clipboard()->setText(c.Pasted);
                        Window->Key(Qt::Key_Insert, Qt::ShiftModifier);
                        return;
                    }
                    // The drag events hold just a pointer to this data, so it has to outlive both
                    // sends.
                    QMimeData dropped;
                    dropped.setText(c.Pasted);
                    // A scroll area receives its drags through the viewport, so the events go
                    // there, at the centre of the cursor's rectangle; the drop thus lands after
                    // "ab", where the paste would. The enter event goes first, as in a real drag.
                    QWidget &pane = *Window->Memo_in()->viewport();
                    const QPointF end = Window->Memo_in()->cursorRect().center();
                    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, {});
                    QApplication::sendEvent(&pane, &enter);
                    QDropEvent put(end, Qt::CopyAction, &dropped, Qt::LeftButton, {});
                    QApplication::sendEvent(&pane, &put);
                });
                const QByteArray what = (drop ? "dropped " : "pasted ") + c.Pasted.toUtf8().toPercentEncoding();
                QVERIFY2(box.Seen == !c.Box.isEmpty(), what);
                QVERIFY2(box.Text == c.Box, what + ": " + box.Text.toUtf8());
                QVERIFY2(Window->Input() == c.Shown, what + " gave " + Window->Input().toUtf8());
            }
        }
    }

    void ThePasteOfTheContextMenuIsCappedToo()
    {
        Window = OpenWindow({TMemoCapacity().Text, 8});
        Window->Type("abcd");
        // The caller owns the menu Qt creates here, so the pointer deletes it at the end of the
        // test.
        const std::unique_ptr<QMenu> menu(Window->Memo_in()->createStandardContextMenu());
        // Found by object name, which does not change with the language of the menu's captions.
        QAction *paste = menu->findChild<QAction *>("edit-paste");
        QVERIFY(paste);
        QApplication::clipboard()->setText("12345");
        // "abcd" with "12345" would be a line of 9 against a cap of 8. The same action is then
        // triggered again with four digits, which fill the line exactly, showing that a refusal
        // does not stop a later paste.
        const SeenBox refused = AnswerBox([&] { paste->trigger(); });
        QCOMPARE(refused.Text, QStringLiteral("Text exceeds memo capacity."));
        QCOMPARE(Window->Input(), QStringLiteral("abcd"));
        QApplication::clipboard()->setText("1234");
        const SeenBox taken = AnswerBox([&] { paste->trigger(); });
        QVERIFY(!taken.Seen);
        QCOMPARE(Window->Input(), QStringLiteral("abcd1234"));
    }

    // The context menu's Cut and Delete take the selection away, joining the lines it begins and
    // ends in: they are greyed where that line would pass the cap, as a key's join is refused.
    void CutAndDeleteOfTheContextMenuObeyTheLineCap()
    {
        const struct {
            // "abcdef" takes positions 0 to 5, the break 6 and "ghijkl" 7 to 12. Taking away 5 to
            // 8 leaves "abcde" and "hijkl", 10 letters against the cap of 8; taking away 3 to 11
            // leaves a joined line well under it.
            int From, To;
            bool Greyed;
        } cases[] = {
            {5, 8, true},   // "abcde" + "hijkl": 10 letters
            {6, 7, true},   // the break alone: 12
            {3, 11, false}, // "abc" + "jkl"
            {1, 3, false},  // within a line
        };
        for (const auto &c : cases) {
            Window = OpenWindow({TMemoCapacity().Text, 8});
            Window->Type("abcdef");
            Window->Memo_in()->insertPlainText("\n");
            Window->Type("ghijkl");
            SelectText(*Window->Memo_in(), c.From, c.To);
            std::map<QString, bool> enabled;
            bool looked = false;
            // Scheduled before the menu is asked for: a context menu can run its own event loop
            // and hold sendEvent until it closes, and the timer then fires inside that loop. Were
            // the menu shown without blocking, the QTRY_VERIFY below would wait for the look.
            QTimer::singleShot(0, [&] {
                looked = true;
                QWidget *popup = QApplication::activePopupWidget();
                // On failure this returns from the lambda alone; the map then stays empty and the
                // check for the action names stops the test itself.
                QVERIFY(popup);
                for (QAction *action : popup->actions())
                    enabled[action->objectName()] = action->isEnabled();
                popup->close();
            });
            QWidget &pane = *Window->Memo_in()->viewport();
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), pane.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&pane, &menu);
            QTRY_VERIFY(looked);
            const QByteArray what = QByteArray::number(c.From) + " to " + QByteArray::number(c.To);
            // Presence is checked first because operator[] on a map inserts false for a missing
            // key, and a missing action would pass for a greyed one.
            QVERIFY2(enabled.contains("edit-cut") && enabled.contains("edit-delete"), what);
            QVERIFY2(enabled["edit-cut"] == !c.Greyed, what);
            QVERIFY2(enabled["edit-delete"] == !c.Greyed, what);
            // Copy leaves the text as it is, so the line cap has no say in it.
            QVERIFY2(enabled["edit-copy"], what);
        }
    }

    void TabMovesTheFocusAndTypesNothing()
    {
        Window->Key(Qt::Key_Tab);
        QVERIFY(Window->Memo_out()->hasFocus());
        // Sent to the result pane itself, which now has the focus. The order tested is input,
        // result, tree.
        QTest::keyClick(Window->Memo_out(), Qt::Key_Tab);
        QVERIFY(Window->TreeView()->hasFocus());
        QVERIFY(Window->Memo_in()->document()->isEmpty());
    }

    void BuildShowsTheTrieAndWorkListsItsWords()
    {
        Window->Type("the cat the dog");
        Window->Choose("NNewTree");
        // A level of the trie is indented by two spaces, siblings stand in alphabetical order and
        // a dot marks the end of a word. The repeated "the" has one path here; its count appears
        // in the list below.
        QCOMPARE(OutlineText(*Window),
                 QStringLiteral("c\n  a\n    t\n      .\nd\n  o\n    g\n      .\nt\n  h\n    e\n      .\n"));
        QCOMPARE(Window->TreeView()->Store().Rows(), Window->TreeView()->Store().Size()); // all expanded
        QVERIFY(Window->Enabled("NWork") && Window->Enabled("NClear") && !Window->Enabled("NSaveRes"));
        QVERIFY(Window->Trie);

        const SeenBox box = AnswerBox([&] { Window->Choose("NWork"); });
        QVERIFY(!box.Seen);
        QCOMPARE(Window->Result(), QStringLiteral("cat-1\ndog-1\nthe-2"));
        QVERIFY(Window->Enabled("NSaveRes"));
    }

    void AnInputEndingInASpaceShowsATopLevelDot()
    {
        // The space at the end leaves an empty word after it, whose end mark sits at the top
        // level, ahead of the letters. The list leaves that word out.
        Window->Type("cat ");
        Window->Choose("NNewTree");
        QCOMPARE(OutlineText(*Window), QStringLiteral(".\nc\n  a\n    t\n      .\n"));
        AnswerBox([&] { Window->Choose("NWork"); });
        QCOMPARE(Window->Result(), QStringLiteral("cat-1"));
    }

    void AnEmptyListSaysSo()
    {
        // No text at all gives an empty outline, spaces alone give the lone dot of the empty word;
        // neither has a word to list, so both must bring up the message.
        const QString inputs[] = {"", "   "};
        for (const QString &input : inputs) {
            Window = OpenWindow();
            Window->Memo_in()->setPlainText(input);
            Window->Choose("NNewTree");
            QCOMPARE(OutlineText(*Window), input.isEmpty() ? QString() : QStringLiteral(".\n"));
            const SeenBox box = AnswerBox([&] { Window->Choose("NWork"); }, Qt::Key_Escape);
            QVERIFY(box.Seen);
            QCOMPARE(box.Text, Texts::Empty());
            QCOMPARE(box.Title, ApplicationTitle());
            QCOMPARE(box.Icon, QMessageBox::NoIcon);
            QCOMPARE(box.Buttons, 1);
            QVERIFY(Window->Memo_out()->IsEmpty());
            // Saving the result is allowed once the work has been done, even when the list came
            // out empty.
            QVERIFY(Window->Enabled("NSaveRes"));
        }
    }

    void ADroppedKeyAfterBuildingChangesNothing()
    {
        Window->Type("the cat");
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        // A capital, a digit and Enter are dropped before they reach the text, so nothing has
        // changed and the trie, outline and list must survive.
        Window->Type("A1\r");
        QCOMPARE(Window->Input(), QStringLiteral("the cat"));
        QCOMPARE(Window->Result(), QStringLiteral("cat-1\nthe-1"));
        QVERIFY(Window->Enabled("NClear") && Window->Enabled("NSaveRes") && Window->Trie);
    }

    // Whatever way the user changes the text after "Создать", the text keeps the change and only
    // the trie, its outline and its list go.
    void AChangeAfterBuildingTakesTheTrieAndKeepsTheText()
    {
        const struct {
            const char *Case;
            // Acts on the memo with the cursor where typing left it, after "the cat"; hence
            // backspace takes the "t", and the delete case has to go Home first.
            std::function<void(TMemo &)> Change;
            QString Text;
        } cases[] = {
            {"a letter", [](TMemo &memo) { QTest::keyClick(&memo, Qt::Key_S); }, "the cats"},
            {"backspace", [](TMemo &memo) { QTest::keyClick(&memo, Qt::Key_Backspace); }, "the ca"},
            {"delete at the start",
             [](TMemo &memo) {
                 QTest::keyClick(&memo, Qt::Key_Home);
                 QTest::keyClick(&memo, Qt::Key_Delete);
             },
             "he cat"},
            {"a paste",
             [](TMemo &memo) {
                 QApplication::clipboard()->setText(" Dog");
                 QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
             },
             "the cat Dog"},
        };
        for (const auto &c : cases) {
            Window = OpenWindow();
            Window->Type("the cat");
            Window->Choose("NNewTree");
            AnswerBox([&] { Window->Choose("NWork"); });
            c.Change(*Window->Memo_in());
            QVERIFY2(Window->Input() == c.Text, c.Case);
            QVERIFY2(Window->Memo_out()->IsEmpty(), c.Case);
            QVERIFY2(Window->TreeView()->Store().Size() == 0, c.Case);
            QVERIFY2(!Window->Enabled("NWork") && !Window->Enabled("NSaveRes") && !Window->Enabled("NClear"),
                     c.Case);
            QVERIFY2(!Window->Trie, c.Case);
            QVERIFY2(Window->Memo_in()->hasFocus(), c.Case);
        }
        // This goes on in the window of the last case, whose text is "the cat Dog" and whose trie
        // is gone.
        Window->Type("x"); // with nothing built a change is only itself
        QCOMPARE(Window->Input(), QStringLiteral("the cat Dogx"));
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        // The pasted capital is kept in the text but belongs to no word, so "Dogx" is listed as
        // "ogx".
        QCOMPARE(Window->Result(), QStringLiteral("cat-1\nogx-1\nthe-1"));
    }

    void ClearPutsTheFocusInTheInputAndADisabledClickDoesNothing()
    {
        Window->Type("abc");
        Window->Choose("NClear"); // disabled: the click rule stops it
        QCOMPARE(Window->Input(), QStringLiteral("abc"));

        Window->Choose("NNewTree");
        // The focus is taken away from the input first; otherwise the check below would hold even
        // if clearing did not move it.
        Window->TreeView()->setFocus();
        Window->Choose("NClear");
        QVERIFY(Window->Memo_in()->hasFocus());
        QVERIFY(Window->Memo_in()->document()->isEmpty());
        QVERIFY(!Window->Enabled("NClear"));
    }

    void BuildingAgainKeepsTheListShownUntilWork()
    {
        Window->Type("one");
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
        // With signals on, the new text would count as a change and take the trie and the list
        // away, as in the test of changes above, leaving no old list to be kept. They are let
        // through again before the next build.
        Window->Memo_in()->blockSignals(true); // a text put in from code, not typed
        Window->Memo_in()->setPlainText("two");
        Window->Memo_in()->blockSignals(false);
        Window->Choose("NNewTree");
        QCOMPARE(OutlineText(*Window), QStringLiteral("t\n  w\n    o\n      .\n"));
        // The outline already shows "two" while the list is still that of "one": building replaces
        // the trie, and the list waits for "NWork".
        QCOMPARE(Window->Result(), QStringLiteral("one-1"));
        QVERIFY(Window->Enabled("NSaveRes"));
    }

    void TheProblemStatementStandsOnTwoLines()
    {
        // Some text is typed first, to show that reading the statement leaves the input alone.
        Window->Type("abc");
        const SeenBox box = AnswerBox([&] { Window->Choose("Usl"); });
        QVERIFY(box.Seen);
        QCOMPARE(box.Text, QStringLiteral("Дан текстовый файл, который содержит повторяющиеся слова.\r\n"
                                          "Распечатать их в алфавитном порядке, указав число вхождений "
                                          "каждого слова в текст."));
        QCOMPARE(box.Title, ApplicationTitle());
        QCOMPARE(box.Icon, QMessageBox::NoIcon);
        QCOMPARE(Window->Input(), QStringLiteral("abc"));
    }

    void ExitClosesTheWindow()
    {
        Window->Choose("Nexit");
        // Closing hides the window but must not delete it: the test still reads it here, and
        // cleanup destroys it afterwards.
        QVERIFY(!Window->isVisible());
    }

private:
    // Captions in menu order. A separator is an action too, normally with empty text, so one added
    // to a menu would show up as an extra empty entry and fail the comparison.
    static QStringList MenuCaptions(const QList<QAction *> &items)
    {
        QStringList captions;
        for (const QAction *item : items)
            captions << item->text();
        return captions;
    }

    // Sole owner of the window under test. Assigning a new one opens it before the old one is
    // destroyed, so pointers to panes must be fetched again after a replacement.
    std::unique_ptr<TDrivenWindow> Window;
};

// The test class uses Q_OBJECT inside a .cpp, so the code moc generates for it is included below,
// after the class is complete.
int main(int argc, char **argv)
{
    return RunWindowTests<FormmainTest>(argc, argv);
}

#include "FormmainTest.moc"
