// The mark of a word's path in the outline, set from the result pane's lines.
#include "tests/support/WindowDriver.h"
#include "ui/WordMark.h"

#include <QScrollBar>
#include <QTest>

#include <functional>

class WordMarkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { Window = OpenWindow(); }
    void cleanup() { Window.reset(); }

    void ListLinesAreReadAsTheListWritesThem()
    {
        const struct {
            const char *Line;
            const char *Word; // none: not a line of the list
            std::int64_t Count;
        } cases[] = {
            {"the-2", "the", 2},
            {"a-9223372036854775807", "a", INT64_MAX},
            {"the", nullptr, 0},
            {"-2", nullptr, 0},
            {"the-", nullptr, 0},
            {"The-2", nullptr, 0},
            {"th e-2", nullptr, 0},
            {"the-2 ", nullptr, 0},
            {"the-+2", nullptr, 0},
            {"a-b-2", nullptr, 0},
            {"a-9223372036854775808", nullptr, 0},
        };
        for (const auto &c : cases) {
            const std::optional<TListLine> line = ParseListLine(c.Line);
            QVERIFY2(line.has_value() == (c.Word != nullptr), c.Line);
            if (line) {
                QCOMPARE(std::string(line->Word), std::string(c.Word));
                QCOMPARE(line->Count, c.Count);
            }
        }
    }

    void ClickingALineMarksItsPathAndTheArrowsMoveTheMark()
    {
        BuildAndList("the cat the dog then");
        QCOMPARE(Window->Result(), QStringLiteral("cat-1\ndog-1\nthe-2\nthen-1"));
        QCOMPARE(MarkedPaths(), QStringList());

        ClickLine(2);
        QCOMPARE(MarkedPaths(), QStringList({"t", "th", "the", "the."}));
        QVERIFY(Window->Memo_out()->hasFocus()); // the mark shows with the focus away from the outline
        // Painted in the active highlight, though the outline has no focus; an unmarked row is not.
        const QImage shown = Window->TreeView()->viewport()->grab().toImage();
        auto colourRightOf = [&](const QString &path) {
            const QRect row = Window->TreeView()->VisualRect(ItemAt(path));
            return shown.pixelColor(Window->TreeView()->viewport()->width() - 3, row.center().y());
        };
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(colourRightOf("the."), palette.color(QPalette::Active, QPalette::Highlight));
        QVERIFY(colourRightOf("then.") != palette.color(QPalette::Active, QPalette::Highlight));

        ClickLine(3);
        QCOMPARE(MarkedPaths(), QStringList({"t", "th", "the", "then", "then."}));
        QTest::keyClick(Window->Memo_out(), Qt::Key_Up);
        QTest::keyClick(Window->Memo_out(), Qt::Key_Up);
        QCOMPARE(MarkedPaths(), QStringList({"d", "do", "dog", "dog."}));
        QTest::keyClick(Window->Memo_out(), Qt::Key_Down);
        QCOMPARE(MarkedPaths(), QStringList({"t", "th", "the", "the."}));
    }

    void TheOutlineScrollsToTheMarkedWord()
    {
        QString text;
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = 'a'; second <= 'e'; ++second)
                text += QString(first) + second + ' ';
        BuildAndList(text.trimmed());
        const TOutlineView &view = *Window->TreeView();
        QVERIFY(!view.viewport()->rect().intersects(view.VisualRect(ItemAt("ze."))));

        Window->Memo_out()->setFocus();
        QTest::keyClick(Window->Memo_out(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(MarkedPaths(), QStringList({"z", "ze", "ze."}));
        QVERIFY(view.viewport()->rect().contains(view.VisualRect(ItemAt("ze."))));

        // A collapsed branch is opened to show it.
        Window->TreeView()->SetExpanded(ItemAt("a"), false);
        QTest::keyClick(Window->Memo_out(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(MarkedPaths(), QStringList({"a", "aa", "aa."}));
        QVERIFY(view.viewport()->rect().contains(view.VisualRect(ItemAt("aa."))));
    }

    // A long word's "." lies far right: the outline scrolls sideways to it, its path on the left.
    void TheOutlineScrollsSidewaysToTheMarkedWord()
    {
        BuildAndList("abcdefghijklmnopqrstuvwxyzabcdefghij cat");
        const TOutlineView &view = *Window->TreeView();
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
        ClickLine(0);
        const QRect end = view.VisualRect(ItemAt("abcdefghijklmnopqrstuvwxyzabcdefghij."));
        QVERIFY(view.viewport()->rect().contains(end));
        QVERIFY(end.right() >= view.viewport()->width() - view.indentation());
        ClickLine(1);
        QVERIFY(view.viewport()->rect().contains(view.VisualRect(ItemAt("cat."))));
    }

    void TheMarkGoesWithClearBuildAChangedInputAndANewList()
    {
        const std::pair<const char *, std::function<void(TDrivenWindow &)>> events[] = {
            {"Очистить", [](TDrivenWindow &w) { w.Choose("NClear"); }},
            {"Создать", [](TDrivenWindow &w) { w.Choose("NNewTree"); }},
            {"typed", [](TDrivenWindow &w) { w.Key(Qt::Key_S); }},
            // The line that set the mark is gone, and the cursor sits on the first line by no act of the user.
            {"Обработать", [](TDrivenWindow &w) { AnswerBox([&] { w.Choose("NWork"); }); }},
        };
        for (const auto &[name, event] : events) {
            Window->Choose("NClear");
            BuildAndList("the cat the dog then");
            ClickLine(2);
            QVERIFY2(!MarkedPaths().isEmpty(), name);
            event(*Window);
            QVERIFY2(MarkedPaths().isEmpty(), name);
        }
        // Where the list stays, a click on the line where the cursor already is marks it again.
        Window->Choose("NNewTree");
        ClickLine(0);
        QCOMPARE(MarkedPaths(), QStringList({"c", "ca", "cat", "cat."}));
    }

    void ALineThatIsNoWordOfTheCurrentTrieMarksNothing()
    {
        BuildAndList("one two two");
        ClickLine(0);
        QCOMPARE(MarkedPaths(), QStringList({"o", "on", "one", "one."}));

        // A list left from before: 'one-1' is no word now, 'two-2' has another count.
        {
            const QSignalBlocker quiet(Window->Memo_in());
            Window->Memo_in()->setPlainText("two three");
        }
        Window->Choose("NNewTree");
        ClickLine(1);
        QCOMPARE(MarkedPaths(), QStringList());
        ClickLine(0);
        QCOMPARE(MarkedPaths(), QStringList());
        QVERIFY(!Window->TreeView()->Marked(0));

        // A prefix that is not itself a word marks nothing either.
        TOutlineView &view = *Window->TreeView();
        QCOMPARE(view.MarkWord("thr", 1), TOutlineView::NoItem);
        QVERIFY(view.MarkWord("three", 1) != TOutlineView::NoItem);
        QCOMPARE(view.MarkWord("threes", 1), TOutlineView::NoItem);
        QCOMPARE(MarkedPaths(), QStringList());
    }

private:
    void BuildAndList(const QString &input)
    {
        Window->Type(input);
        Window->Choose("NNewTree");
        AnswerBox([&] { Window->Choose("NWork"); });
    }

    // Clicks into the start of the result pane's line Line.
    void ClickLine(int line)
    {
        const TTextPlace at{static_cast<std::size_t>(line), 0};
        QTest::mouseClick(Window->Memo_out()->viewport(), Qt::LeftButton, {}, Window->Memo_out()->CursorRect(at).center());
        QCOMPARE(Window->Memo_out()->Cursor().Line, static_cast<std::size_t>(line));
    }

    // The item reached by following the texts of Path, one character a level.
    TOutlineView::Item ItemAt(const QString &path) const
    {
        const TOutlineStore &store = Window->TreeView()->Store();
        TOutlineView::Item item = TOutlineView::NoItem;
        for (const QChar text : path)
            if ((item = store.ChildWithText(item, text.toLatin1())) == TOutlineView::NoItem)
                break;
        return item;
    }

    // The paths of the marked items, top down.
    QStringList MarkedPaths() const
    {
        QStringList marked;
        const TOutlineView &view = *Window->TreeView();
        QStringList path;
        for (TOutlineView::Item item = 0; item < view.Store().Size(); ++item) {
            path.resize(view.Store().Depth(item));
            path << view.ItemText(item);
            if (view.Marked(item))
                marked << path.join(QString());
        }
        return marked;
    }

    std::unique_ptr<TDrivenWindow> Window;
};

int main(int argc, char **argv)
{
    return RunWindowTests<WordMarkTest>(argc, argv);
}

#include "WordMarkTest.moc"
