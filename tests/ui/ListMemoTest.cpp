// The result pane against the read-only text edit it stands in for: the same text, the same
// picture, the same cursor and selection after the same keys and clicks; and a list of millions.
#include "tests/support/WindowDriver.h"
#include "text/Cp1251.h"
#include "ui/TListMemo.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <functional>

namespace {

// A read-only text edit set up as the result pane once was.
void SetUpLikeThePane(QPlainTextEdit &edit)
{
    edit.setReadOnly(true);
    edit.setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TStrings ListOf(std::size_t count)
{
    TStrings lines;
    for (std::size_t i = 0; i < count; ++i)
        lines.emplace_back("w").append(std::to_string(i)).append("-").append(std::to_string(i % 7 + 1));
    return lines;
}

// Kilobytes of the resident set, from the process's own status.
long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace

class ListMemoTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Pane = std::make_unique<TListMemo>();
        Reference = std::make_unique<QPlainTextEdit>();
        SetUpLikeThePane(*Reference);
        for (QWidget *w : {static_cast<QWidget *>(Pane.get()), static_cast<QWidget *>(Reference.get())}) {
            w->resize(121, 200);
            w->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(Pane.get()) && QTest::qWaitForWindowExposed(Reference.get()));
        Reference->setCursorWidth(0); // neither shows its cursor: the pictures are compared

    }
    void cleanup()
    {
        Pane.reset();
        Reference.reset();
    }

    void TheTextIsTheLinesJoinedByLF()
    {
        const struct {
            TStrings Lines;
            const char *Text;
            bool Empty;
        } cases[] = {
            {{"cat-1", "dog-1", "the-2"}, "cat-1\ndog-1\nthe-2", false},
            {{}, "", true},
            {{""}, "", true}, // an empty line alone is an empty pane, as in a text edit
            {{"", "a-1"}, "\na-1", false},
            {{"a-1", ""}, "a-1\n", false},
            {{"\xE6\xA0-1"}, "\xD0\xB6\xC2\xA0-1", false}, // Windows-1251 bytes, shown as their letters
        };
        for (const auto &c : cases) {
            Pane->SetLines(c.Lines);
            const QString text = QString::fromUtf8(c.Text);
            QCOMPARE(Pane->toPlainText(), text);
            QCOMPARE(Pane->IsEmpty(), c.Empty);
            QCOMPARE(Pane->Lines(), c.Empty ? TStrings{} : c.Lines);
            QCOMPARE(Pane->Offsets().CharacterCount(), text.size());
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(Pane.get());
            QCOMPARE(reader->role(), QAccessible::EditableText);
            QCOMPARE(reader->textInterface()->text(0, reader->textInterface()->characterCount()), text);
            for (qsizetype offset = 0; offset <= text.size(); ++offset)
                QCOMPARE(Pane->Offsets().OffsetOf(Pane->Offsets().PlaceOf(offset)), offset);
        }
        Pane->SetLines({"ab-1", "cd-2", "ef-3"});
        QCOMPARE(Pane->Offsets().Text(3, 10), QStringLiteral("1\ncd-2\n"));
        int start = 0, end = 0;
        QCOMPARE(QAccessible::queryAccessibleInterface(Pane.get())->textInterface()->textAtOffset(
                     6, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("cd-2\n"));
        QCOMPARE(std::pair(start, end), std::pair(5, 10));
    }

    // The pane paints what the text edit painted: the margins, the wrap of a long line, the rows
    // after a turn of the wheel.
    void ThePictureIsTheTextEditsPicture()
    {
        TStrings lines = ListOf(40);
        lines[3] = "averyveryverylongwordthatwraps-12";
        lines[5] = std::string(60, 'q') + "-1";
        Pane->SetLines(lines);
        Reference->setPlainText(Cp1251::Decode(Join(lines)));
        QApplication::processEvents();
        QCOMPARE(Pane->grab().toImage(), Reference->grab().toImage());

        const auto turn = [](QWidget *w, int notches) {
            QWheelEvent wheel(QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120 * notches),
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
        };
        for (int notches : {1, 2, -1}) {
            turn(Pane->viewport(), notches);
            turn(Reference->viewport(), notches);
            QApplication::processEvents();
            // The text edit draws the rows of a scrolled view a fraction of a pixel apart from where
            // they lie, so the rows are compared, not the pixels.
            for (const QPoint at : {QPoint(5, 5), QPoint(60, 100), QPoint(30, 190)}) {
                const QTextCursor expected = Reference->cursorForPosition(at);
                QVERIFY2(Pane->PlaceAt(at) == Place(expected), qPrintable(QString::number(notches)));
            }
        }
        // Turned on past the end, the view stops with the last line at its bottom.
        turn(Pane->viewport(), 30);
        const int bottom = Pane->viewport()->height() - 1;
        QVERIFY(Pane->viewport()->rect().contains(Pane->CursorRect({lines.size() - 1, 0})));
        QCOMPARE(Pane->PlaceAt({5, bottom}).Line, lines.size() - 1);
        QVERIFY(Pane->PlaceAt({5, 5}).Line > 0);
        turn(Pane->viewport(), -30);
        QCOMPARE(Pane->PlaceAt({5, 5}), TTextPlace{});
    }

    // Keys move the cursor and select as in the text edit, over wrapped lines too; the copy is the
    // same text.
    void KeysMoveAndSelectAsInTheTextEdit()
    {
        TStrings lines = ListOf(60);
        lines[2] = "averyveryverylongwordthatwraps-12";
        lines[7] = "";
        Pane->SetLines(lines);
        Reference->setPlainText(Cp1251::Decode(Join(lines)));
        using KeyList = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
        const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // Where the keys scroll, the text edit's view may stop a row or a pixel apart, which is
        // no behaviour of the pane's: there the cursor must only be in view.
        const struct {
            const char *Name;
            KeyList Keys;
            bool Scrolls = false;
        } cases[] = {
            {"down into a wrapped line and through it", {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}},
            {"right to the end and over the break", {{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}}},
            {"end of a wrapped row", {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_End, none}}},
            {"home of a wrapped row", {{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_End, none}, {Qt::Key_Home, none}}},
            {"words", {{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Left, ctrl}}},
            {"a page down and up", {{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}}, true},
            {"up at the start", {{Qt::Key_Up, none}}},
            {"down at the end", {{Qt::Key_End, ctrl}, {Qt::Key_Up, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}, true},
            {"a selection down over the empty line", {{Qt::Key_Down, none}, {Qt::Key_Right, none}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}}},
            {"a selection back up", {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Up, shift}, {Qt::Key_Left, shift}, {Qt::Key_Home, shift}}, true},
            {"all", {{Qt::Key_A, ctrl}}, true},
        };
        for (const auto &c : cases) {
            Pane->SetCursor({});
            Reference->moveCursor(QTextCursor::Start);
            for (const auto &[key, modifiers] : c.Keys) {
                QTest::keyClick(Pane.get(), key, modifiers);
                QTest::keyClick(Reference.get(), key, modifiers);
            }
            const QTextCursor expected = Reference->textCursor();
            QVERIFY2(Pane->Cursor() == Place(expected), c.Name);
            QVERIFY2(Pane->SelectedText() == expected.selectedText().replace(QChar::ParagraphSeparator, '\n'), c.Name);
            const QRect caret = Pane->CursorRect(Pane->Cursor());
            if (c.Scrolls) {
                QVERIFY2(Pane->viewport()->rect().contains(caret), c.Name);
                continue;
            }
            QVERIFY2(caret.topLeft() == Reference->cursorRect().topLeft() && caret.height() == Reference->cursorRect().height(), c.Name);
            // A selection's picture is left out: the text edit marks some line breaks and not others.
            if (Pane->SelectedText().isEmpty())
                QVERIFY2(Pane->grab().toImage() == Reference->grab().toImage(), c.Name);
        }
        QTest::keyClick(Pane.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), Pane->toPlainText());
    }

    void ClicksAndDragsPlaceTheCursorAsInTheTextEdit()
    {
        TStrings lines = ListOf(30);
        lines[1] = "averyveryverylongwordthatwraps-12";
        Pane->SetLines(lines);
        Reference->setPlainText(Cp1251::Decode(Join(lines)));
        const QPoint points[] = {{10, 10}, {60, 25}, {30, 40}, {118, 5}, {5, 190}, {100, 120}};
        for (const QPoint at : points) {
            QTest::mouseClick(Pane->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(Reference->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(Pane->Cursor(), Place(Reference->textCursor()));
        }
        for (QWidget *w : {Pane->viewport(), Reference->viewport()}) {
            QTest::mousePress(w, Qt::LeftButton, {}, {10, 10});
            QMouseEvent move(QEvent::MouseMove, QPointF(50, 80), w->mapToGlobal(QPointF(50, 80)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
            QTest::mouseRelease(w, Qt::LeftButton, {}, {50, 80});
        }
        QCOMPARE(Pane->SelectedText(), Reference->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
        QVERIFY(!Pane->SelectedText().isEmpty());
    }

    // Each placing of the cursor is told, a click on the place it stands at too; a new list is told
    // as such and puts the cursor at the start without telling it.
    void ThePaneTellsWhereTheCursorIsPut()
    {
        Pane->SetLines({"cat-1", "dog-1"});
        std::vector<std::string> told;
        int replaced = 0;
        connect(Pane.get(), &TListMemo::CursorPlaced, this, [&] { told.emplace_back(Pane->CursorLine()); });
        connect(Pane.get(), &TListMemo::LinesReplaced, this, [&] { ++replaced; });
        const QPoint second = Pane->CursorRect({1, 0}).center();
        QTest::mouseClick(Pane->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseClick(Pane->viewport(), Qt::LeftButton, {}, second);
        QTest::keyClick(Pane.get(), Qt::Key_Up);
        QCOMPARE(told, (std::vector<std::string>{"dog-1", "dog-1", "cat-1"}));
        told.clear();
        Pane->SetCursor({1, 2});
        Pane->SetLines({"one-1"});
        QCOMPARE(told, std::vector<std::string>{"dog-1"});
        QCOMPARE(replaced, 1);
        QCOMPARE(Pane->Cursor(), TTextPlace{});
        QCOMPARE(std::string(Pane->CursorLine()), std::string("one-1"));
    }

    // A list of millions: its end is reached by the keys, and shown.
    void AListOfMillionsIsWalkedToItsEnd()
    {
        Pane->SetLines(ListOf(3'000'000));
        Pane->setFocus();
        QTest::keyClick(Pane.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Pane->Cursor().Line, std::size_t{2'999'999});
        QVERIFY(Pane->viewport()->rect().contains(Pane->CursorRect(Pane->Cursor())));
        QTest::keyClick(Pane.get(), Qt::Key_PageUp);
        QVERIFY(Pane->Cursor().Line < 2'999'999);
        QVERIFY(Pane->viewport()->rect().contains(Pane->CursorRect(Pane->Cursor())));
        QCOMPARE(Pane->Offsets().OffsetOf(Pane->Offsets().PlaceOf(Pane->Offsets().CharacterCount())), Pane->Offsets().CharacterCount());
    }

    // The memory of a shown list goes back to the system when the list is replaced, and when
    // "Очистить" empties the pane.
    void AListsMemoryIsGivenBack()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the address sanitizer's allocator holds freed memory back in its quarantine");
#endif
        const auto bigList = [] {
            TStrings lines(2'000'000);
            for (std::size_t i = 0; i < lines.size(); ++i)
                lines[i].append("longerthanashortstring").append(std::to_string(i)).append("-1"); // each on the heap
            return lines;
        };
        const long before = ResidentKb();
        Pane->SetLines(bigList());
        const long shown = ResidentKb();
        QVERIFY2(shown - before > 100'000, qPrintable(QString::number(shown - before)));
        Pane->SetLines({"one-1"});
        QVERIFY2(ResidentKb() - before < 20'000, qPrintable(QString::number(ResidentKb() - before)));

        Pane.reset();
        const auto window = OpenWindow();
        window->Type("one");
        window->Choose("NNewTree");
        const long built = ResidentKb();
        window->Memo_out()->SetLines(bigList()); // as "Обработать" shows a list of millions
        QVERIFY(ResidentKb() - built > 100'000);
        window->Choose("NClear");
        QVERIFY(window->Memo_out()->IsEmpty());
        QVERIFY2(ResidentKb() - built < 20'000, qPrintable(QString::number(ResidentKb() - built)));
    }

private:
    static TTextPlace Place(const QTextCursor &cursor)
    {
        return {static_cast<std::size_t>(cursor.blockNumber()), cursor.positionInBlock()};
    }

    static std::string Join(const TStrings &lines)
    {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text.append(i ? "\n" : "").append(lines[i]);
        return text;
    }

    std::unique_ptr<TListMemo> Pane;
    std::unique_ptr<QPlainTextEdit> Reference;
};

int main(int argc, char **argv)
{
    return RunWindowTests<ListMemoTest>(argc, argv);
}

#include "ListMemoTest.moc"
