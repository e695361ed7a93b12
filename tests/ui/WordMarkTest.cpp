// The mark of a word's path in the outline, set from the result pane's lines, and the outline's tooltips.
#include "OutlineModel.h"
#include "TreeViewOutline.h"
#include "UTrie.h"
#include "WindowDriver.h"
#include "WindowTesting.h"
#include "WordMark.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <functional>

class WordMarkTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Window = OpenWindow();
        Tester = std::make_unique<QAbstractItemModelTester>(Window->TreeView->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        Tester.reset();
        Window.reset();
    }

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
        QCOMPARE(Window->Memo_out->toPlainText(), QStringLiteral("cat-1\ndog-1\nthe-2\nthen-1"));
        QCOMPARE(MarkedPaths(), QStringList());

        ClickLine(2);
        QCOMPARE(MarkedPaths(), QStringList({"t", "th", "the", "the."}));
        QVERIFY(Window->Memo_out->hasFocus()); // the mark shows with the focus away from the outline
        const QModelIndex dot = ItemAt("the.");
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(dot.data(Qt::BackgroundRole).value<QBrush>().color(), palette.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(dot.data(Qt::ForegroundRole).value<QBrush>().color(),
                 palette.color(QPalette::Active, QPalette::HighlightedText));
        QVERIFY(!ItemAt("then.").data(Qt::FontRole).isValid());

        ClickLine(3);
        QCOMPARE(MarkedPaths(), QStringList({"t", "th", "the", "then", "then."}));
        QTest::keyClick(Window->Memo_out, Qt::Key_Up);
        QTest::keyClick(Window->Memo_out, Qt::Key_Up);
        QCOMPARE(MarkedPaths(), QStringList({"d", "do", "dog", "dog."}));
        QTest::keyClick(Window->Memo_out, Qt::Key_Down);
        QCOMPARE(MarkedPaths(), QStringList({"t", "th", "the", "the."}));
    }

    void TheOutlineScrollsToTheMarkedWord()
    {
        QString text;
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = 'a'; second <= 'e'; ++second)
                text += QString(first) + second + ' ';
        BuildAndList(text.trimmed());
        const QTreeView &view = *Window->TreeView;
        QVERIFY(!view.viewport()->rect().intersects(view.visualRect(ItemAt("ze."))));

        Window->Memo_out->setFocus();
        QTest::keyClick(Window->Memo_out, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(MarkedPaths(), QStringList({"z", "ze", "ze."}));
        QVERIFY(view.viewport()->rect().contains(view.visualRect(ItemAt("ze."))));

        // A collapsed branch is opened to show it.
        Window->TreeView->collapse(ItemAt("a"));
        QTest::keyClick(Window->Memo_out, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(MarkedPaths(), QStringList({"a", "aa", "aa."}));
        QVERIFY(view.viewport()->rect().contains(view.visualRect(ItemAt("aa."))));
    }

    void TheMarkGoesWithClearBuildAChangedInputAndANewList()
    {
        const std::pair<const char *, std::function<void(TFormmain &)>> events[] = {
            {"Очистить", [](TFormmain &w) { w.NClear->trigger(); }},
            {"Создать", [](TFormmain &w) { w.NNewTree->trigger(); }},
            {"typed", [](TFormmain &w) { QTest::keyClick(w.Memo_in, Qt::Key_S); }},
            // The line that set the mark is gone, and the cursor sits on the first line by no act of the user.
            {"Обработать", [](TFormmain &w) { AnswerBox([&] { w.NWork->trigger(); }); }},
        };
        for (const auto &[name, event] : events) {
            Window->NClear->trigger();
            BuildAndList("the cat the dog then");
            ClickLine(2);
            QVERIFY2(!MarkedPaths().isEmpty(), name);
            event(*Window);
            QVERIFY2(MarkedPaths().isEmpty(), name);
        }
        // Where the list stays, a click on the line where the cursor already is marks it again.
        Window->NNewTree->trigger();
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
            const QSignalBlocker quiet(Window->Memo_in);
            Window->Memo_in->setPlainText("two three");
        }
        Window->NNewTree->trigger();
        ClickLine(1);
        QCOMPARE(MarkedPaths(), QStringList());
        ClickLine(0);
        QCOMPARE(MarkedPaths(), QStringList());
        QVERIFY(!Window->TreeView->model()->index(0, 0).data(Qt::FontRole).isValid());

        // A prefix that is not itself a word marks nothing either.
        auto &model = static_cast<TOutlineModel &>(*Window->TreeView->model());
        QVERIFY(!model.MarkWord("thr", 1).isValid());
        QVERIFY(model.MarkWord("three", 1).isValid());
        QVERIFY(!model.MarkWord("threes", 1).isValid());
        QCOMPARE(MarkedPaths(), QStringList());
    }

    void TooltipsSpellThePrefixAndCountTheWords()
    {
        const std::string longWord(100, 'q');
        TOutlineModel model;
        QTreeView view;
        view.setModel(&model);
        TTrietree trie;
        trie.AddLine("the cat the dog then ");
        trie.AddLine(longWord);
        {
            TTreeViewOutline outline(view, model);
            trie.ShowInTreeView(outline);
        }
        model.TakeCounts(trie);
        const struct {
            const char *Path;
            const char *Tip;
        } cases[] = {
            {".", "пустое слово — 1"},
            {"t", "t — слов: 2"},
            {"th", "th — слов: 2"},
            {"the", "the — слов: 2"},
            {"the.", "the — 2"},
            {"then", "then — слов: 1"},
            {"then.", "then — 1"},
            {"c", "c — слов: 1"},
            {"cat.", "cat — 1"},
        };
        for (const auto &c : cases)
            QCOMPARE(ItemAt(model, c.Path).data(Qt::ToolTipRole).toString(), QString(c.Tip));

        // An item's text edited in place changes no tooltip.
        QVERIFY(model.setData(ItemAt(model, "th"), "x"));
        QCOMPARE(ItemAt(model, "txe.").data(Qt::ToolTipRole).toString(), QStringLiteral("the — 2"));
        // A long word is shown by its two ends.
        const QString tip = ItemAt(model, QString::fromStdString(longWord) + '.').data(Qt::ToolTipRole).toString();
        QCOMPARE(tip, QString(32, 'q') + QChar(0x2026) + QString(32, 'q') + QStringLiteral(" — 1"));
    }

private:
    void BuildAndList(const QString &input)
    {
        QTest::keyClicks(Window->Memo_in, input);
        Window->NNewTree->trigger();
        AnswerBox([&] { Window->NWork->trigger(); });
    }

    // Clicks into the start of the result pane's line Line.
    void ClickLine(int line)
    {
        const TTextPlace at{static_cast<std::size_t>(line), 0};
        QTest::mouseClick(Window->Memo_out->viewport(), Qt::LeftButton, {}, Window->Memo_out->CursorRect(at).center());
        QCOMPARE(Window->Memo_out->Cursor().Line, static_cast<std::size_t>(line));
    }

    // The item reached by following the texts of Path, one character a level.
    static QModelIndex ItemAt(const QAbstractItemModel &model, const QString &path)
    {
        QModelIndex item;
        for (const QChar text : path) {
            const QModelIndexList found =
                model.match(model.index(0, 0, item), Qt::DisplayRole, QString(text), 1, Qt::MatchExactly);
            if (found.isEmpty())
                return {};
            item = found.front();
        }
        return item;
    }

    QModelIndex ItemAt(const QString &path) const { return ItemAt(*Window->TreeView->model(), path); }

    // The paths of the bold items, top down.
    QStringList MarkedPaths() const
    {
        QStringList marked;
        const QAbstractItemModel &model = *Window->TreeView->model();
        const std::function<void(const QModelIndex &, const QString &)> visit = [&](const QModelIndex &parent,
                                                                                      const QString &prefix) {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex item = model.index(row, 0, parent);
                const QString path = prefix + item.data().toString();
                if (item.data(Qt::FontRole).value<QFont>().bold())
                    marked << path;
                visit(item, path);
            }
        };
        visit({}, {});
        return marked;
    }

    std::unique_ptr<TFormmain> Window;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

int main(int argc, char **argv)
{
    return RunWindowTests<WordMarkTest>(argc, argv);
}

#include "WordMarkTest.moc"
