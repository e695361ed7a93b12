// The window's commands timed as a user meets them: from the command until the event loop is idle
// again, painting included. Each repetition uses a fresh window; the median is reported.
#include "bench/LimitBench.h"
#include "tests/support/ProcessMemory.h"
#include "tests/support/TreeViewOutline.h"
#include "tests/support/WindowDriver.h"
#include "ui/MemoLines.h"
#include "ui/MemoryRoom.h"
#include "ui/OutlineView.h"
#include "ui/TApplication.h"
#include "ui/Unitmain.h"

#include <QClipboard>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSysInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#ifndef BENCH_BUILD_TYPE
#define BENCH_BUILD_TYPE "unknown"
#endif

namespace {

// Counts every event delivered, so that "idle" can mean: a pass of the event loop delivered none.
class BenchApplication : public TApplication {
public:
    using TApplication::TApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        ++Delivered;
        return TApplication::notify(receiver, event);
    }

    std::uint64_t Delivered = 0;
};

BenchApplication *App = nullptr;

void WaitIdle()
{
    for (;;) {
        const std::uint64_t before = App->Delivered;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (App->Delivered == before)
            return;
    }
}

QElapsedTimer Clock; // one time base for the whole program

// Milliseconds on Clock.
double Now()
{
    return static_cast<double>(Clock.nsecsElapsed()) / 1e6;
}

// What went wrong in a repetition; the figures of a broken run mean nothing.
std::vector<std::string> Failures;

void Fail(const std::string &what)
{
    Failures.push_back(what);
}

// Runs Command (which may open modal boxes) and closes any message box it shows, as a failure:
// no step measured here should need one.
void RunWithoutBoxes(const char *step, const std::function<void()> &Command)
{
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            Fail(std::string(step) + ": unexpected box \"" + box->text().toStdString() + '"');
            box->reject();
        }
    });
    watch.start();
    Command();
}

// Triggers "Открыть" and answers its dialog as a user does: the path typed into the name field,
// then accepted. Returns when the dialog was accepted, if it was.
std::optional<double> OpenThroughDialog(TDrivenWindow &window, const QString &path)
{
    std::optional<double> chosenAt;
    int ticks = 0;
    constexpr int GiveUpTicks = 100000;
    QTimer answer;
    answer.setInterval(0); // at the first idle moment of the dialog's loop, no polling delay
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        if (!name || ++ticks > GiveUpTicks) {
            answer.stop();
            dialog->reject();
            return;
        }
        name->setText(path);
        if (dialog->selectedFiles() != QStringList{path})
            return;
        answer.stop();
        chosenAt = Now();
        static_cast<QDialog *>(dialog)->accept();
    });
    answer.start();
    RunWithoutBoxes("Открыть", [&] { window.Choose("NOpen"); });
    return chosenAt;
}

// Counts the paintings of a pane, so that a step is known to end with its result on the screen.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QAbstractScrollArea &pane) : Pane(pane) { Pane.viewport()->installEventFilter(this); }
    ~PaintCounter() override { Pane.viewport()->removeEventFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return QObject::eventFilter(watched, event);
    }

    int Count = 0;

private:
    QAbstractScrollArea &Pane;
};

// Runs one step: the command, then the event loop until idle; returns when it ended on Clock. The
// pane that shows the step's result must have been painted on the way.
double Step(const char *name, QAbstractScrollArea &pane, const std::function<void()> &command)
{
    const PaintCounter painted(pane);
    RunWithoutBoxes(name, command);
    WaitIdle();
    if (painted.Count == 0)
        Fail(std::string(name) + ": its pane was not painted");
    return Now();
}

std::unique_ptr<TDrivenWindow> FreshWindow()
{
    auto window = OpenWindow();
    if (!window->isActiveWindow())
        Fail("the window did not become active");
    WaitIdle();
    return window;
}

void CloseWindow(std::unique_ptr<TDrivenWindow> &window)
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WaitIdle();
}

std::size_t CountItems(const TOutlineView &view)
{
    return view.Store().Size();
}

// Whether every item that has children is shown expanded: every item is a row.
bool FullyExpanded(const TOutlineView &view)
{
    return view.Store().Rows() == view.Store().Size();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::string Name;
    std::vector<double> Ms;
    std::optional<double> GoalMs;
    int Decimals = 0; // for steps of a few milliseconds
};

void PrintTable(const std::vector<Series> &rows)
{
    std::printf("| step | median ms | min ms | max ms | goal |\n|---|---:|---:|---:|---|\n");
    for (const Series &row : rows) {
        const auto [low, high] = std::minmax_element(row.Ms.begin(), row.Ms.end());
        const double median = Median(row.Ms);
        std::string goal;
        if (row.GoalMs)
            goal = "≤ " + std::to_string(static_cast<int>(*row.GoalMs)) + " ms: " +
                   (median <= *row.GoalMs ? "met" : "**missed**");
        const int d = row.Decimals;
        std::printf("| %s | %.*f | %.*f | %.*f | %s |\n", row.Name.c_str(), d, median, d, *low, d, *high, goal.c_str());
    }
}

// The first Limit bytes of Source, cut after the last line break, so that no word or line is cut.
std::optional<QByteArray> Head(const QString &source, qint64 limit)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(limit);
    if (!file.atEnd()) {
        const qsizetype lastBreak = bytes.lastIndexOf('\n');
        if (lastBreak >= 0)
            bytes.truncate(lastBreak + 1);
    }
    return bytes;
}

// Opening, building and listing a prose file.
void ProseFile(const QString &path, qint64 bytes, int warmups, int runs)
{
    Series open{"Открыть: dialog shown and answered, text in the pane", {}, {}};
    Series afterChoice{"  of which after the choice", {}, {}};
    Series build{"Создать: trie and fully expanded outline", {}, {}};
    Series work{"Обработать: word list in the pane", {}, {}};
    Series total{"total", {}, 2000};
    std::size_t items = 0, words = 0;
    bool expanded = false;
    std::vector<double> warmupMs;

    for (int rep = 0; rep < warmups + runs; ++rep) {
        auto window = FreshWindow();
        std::optional<double> chosenAt;
        const double start = Now();
        const double opened = Step("Открыть", *window->Memo_in(), [&] { chosenAt = OpenThroughDialog(*window, path); });
        if (!chosenAt || window->FileName != path || window->Memo_in()->document()->isEmpty())
            Fail("Открыть did not load the file");
        const double built = Step("Создать", *window->TreeView(), [&] { window->Choose("NNewTree"); });
        if (!window->Trie || window->TreeView()->Store().Size() == 0)
            Fail("Создать built no outline");
        const double listed = Step("Обработать", *window->Memo_out(), [&] { window->Choose("NWork"); });
        if (window->Memo_out()->IsEmpty())
            Fail("Обработать listed no word");
        const double openMs = opened - start, buildMs = built - opened, workMs = listed - built;

        if (rep == warmups) {
            items = CountItems(*window->TreeView());
            words = window->Memo_out()->Lines().size();
            expanded = FullyExpanded(*window->TreeView());
        }
        if (rep < warmups) {
            warmupMs.push_back(openMs + buildMs + workMs);
        } else {
            open.Ms.push_back(openMs);
            afterChoice.Ms.push_back(opened - chosenAt.value_or(start));
            build.Ms.push_back(buildMs);
            work.Ms.push_back(workMs);
            total.Ms.push_back(openMs + buildMs + workMs);
        }
        CloseWindow(window);
    }
    std::printf("\n### A prose file of %lld bytes\n\n", static_cast<long long>(bytes));
    std::printf("%zu outline items (fully expanded: %s), %zu words listed.", items, expanded ? "yes" : "NO", words);
    for (const double ms : warmupMs)
        std::printf(" Warm-up run, not counted: %.0f ms in all.", ms);
    std::printf("\n\n");
    if (!expanded)
        Fail("the prose outline was not fully expanded");
    PrintTable({open, afterChoice, build, work, total});
}

// Lines of random words, a to z, 1 to 12 letters (the law of the random corpus), from a fixed seed,
// until the outline would hold TargetItems items: one per distinct prefix, one "." per distinct word.
std::string RandomText(std::size_t targetItems)
{
    std::mt19937_64 engine(20240601);
    std::unordered_set<std::string> prefixes, words;
    std::string text, line;
    while (prefixes.size() + words.size() < targetItems) {
        std::string word(1 + engine() % 12, 'a');
        for (char &c : word)
            c = static_cast<char>('a' + engine() % 26);
        for (std::size_t n = 1; n <= word.size(); ++n)
            prefixes.insert(word.substr(0, n));
        words.insert(word);
        if (!line.empty() && line.size() + 1 + word.size() > 80) {
            text += line + "\r\n";
            line.clear();
        }
        line += line.empty() ? word : ' ' + word;
    }
    return text + line;
}

// The "." of Word in the outline, found by its letters.
TOutlineView::Item WordEnd(const TOutlineStore &store, const QString &word)
{
    TOutlineView::Item item = TOutlineView::NoItem;
    for (const QChar text : word + '.')
        if ((item = store.ChildWithText(item, text.toLatin1())) == TOutlineView::NoItem)
            break;
    return item;
}

// Whether Item's row, its button and its text, lies wholly in view.
bool RowInView(const TOutlineView &view, TOutlineView::Item item)
{
    return view.viewport()->rect().contains(view.VisualRect(item));
}

// Puts the result pane's cursor on lines spread over the list, one step each, and checks that each
// marked its word and scrolled the outline to the word's ".". The first line is left out: the cursor
// already stands there.
void MarkLines(TDrivenWindow &window, Series &mark, Series &beforePaint)
{
    constexpr std::size_t Lines = 20;
    const TStrings &list = window.Memo_out()->Lines();
    for (std::size_t i = 1; i <= Lines; ++i) {
        const std::size_t line = i * (list.size() - 1) / Lines;
        double marked = 0;
        const double start = Now();
        const double painted = Step("mark", *window.TreeView(), [&] {
            window.Memo_out()->SetCursor({line, 0});
            marked = Now();
        });
        const QString text = QString::fromStdString(list[line]);
        const TOutlineView::Item end = WordEnd(window.TreeView()->Store(), text.section('-', 0, 0));
        if (end == TOutlineView::NoItem || !window.TreeView()->Marked(end) || !RowInView(*window.TreeView(), end))
            Fail("the line " + list[line] + " was not marked in view");
        mark.Ms.push_back(painted - start);
        beforePaint.Ms.push_back(marked - start);
    }
}

// Marks every word of the trie in an outline model of it that no view watches; microseconds a word.
double ModelMarkMicroseconds(const TTrietree &trie)
{
    TOutlineView view; // never shown
    {
        TTreeViewOutline outline(view);
        trie.ShowInTreeView(outline);
    }
    std::vector<std::pair<std::string, std::int64_t>> words;
    std::string buffer;
    trie.ForEachWord(buffer, [&words](const std::string &word, std::int64_t count) {
        if (!word.empty())
            words.emplace_back(word, count);
    });
    const double start = Now();
    for (const auto &[word, count] : words)
        if (view.MarkWord(word, count) == TOutlineView::NoItem)
            Fail("the model did not mark " + word);
    return (Now() - start) * 1000 / static_cast<double>(std::max<std::size_t>(words.size(), 1));
}

// "Создать" on a text whose outline is about TargetItems items, then marking words of its list.
void LargeOutline(std::size_t targetItems, int warmups, int runs)
{
    const std::string text = RandomText(targetItems);
    Series build{"Создать: trie and fully expanded outline", {}, 1000};
    Series mark{"mark: a list line under the cursor, its path marked and in view", {}, {}, 2};
    Series beforePaint{"  of which before painting", {}, {}, 2};
    std::vector<double> modelMarkUs;
    std::size_t items = 0;
    bool expanded = false;
    std::vector<double> warmupMs;

    for (int rep = 0; rep < warmups + runs; ++rep) {
        auto window = FreshWindow();
        SetMemoText(*window->Memo_in(), text);
        WaitIdle();

        const double start = Now();
        const double buildMs = Step("Создать", *window->TreeView(), [&] { window->Choose("NNewTree"); }) - start;
        if (!window->Trie)
            Fail("Создать built no trie");

        if (rep == warmups) {
            items = CountItems(*window->TreeView());
            expanded = FullyExpanded(*window->TreeView());
        }
        if (rep < warmups) {
            warmupMs.push_back(buildMs);
        } else {
            build.Ms.push_back(buildMs);
            RunWithoutBoxes("Обработать", [&] { window->Choose("NWork"); });
            WaitIdle();
            MarkLines(*window, mark, beforePaint);
            modelMarkUs.push_back(ModelMarkMicroseconds(*window->Trie));
        }
        CloseWindow(window);
    }
    std::printf("\n### An outline of %zu items\n\n", items);
    std::printf("Input: %zu bytes of random words; fully expanded: %s.", text.size(), expanded ? "yes" : "NO");
    for (const double ms : warmupMs)
        std::printf(" Warm-up run, not counted: %.0f ms.", ms);
    std::printf(" Marks: 20 lines spread over the list, each run; the model alone marks a word in %.2f µs"
                " (median of the runs' averages over every word, no view attached).\n\n",
                Median(modelMarkUs));
    if (!expanded)
        Fail("the large outline was not fully expanded");
    PrintTable({build, mark, beforePaint});
}

// Megabytes of a field of /proc/self/status, such as "VmHWM:" (the peak resident set) or "VmRSS:".
double StatusMb(const char *field)
{
    return StatusBytes(field) / (1024.0 * 1024.0);
}

// Starts a new peak of the resident set, so that VmHWM tells the peak of the next step alone.
void StartPeak()
{
    if (!ResetPeak())
        Fail("cannot reset the peak of the resident set");
}

// Dictionary words (the system's word list, or made-up stems without it), each with one of 70
// two-letter endings, 7 words a line: millions of distinct words that share long prefixes.
std::string VocabularyText(std::size_t bytes)
{
    std::mt19937_64 engine(20240612);
    std::vector<std::string> stems;
    QFile list(QStringLiteral("/usr/share/dict/words"));
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray &entry : list.readAll().split('\n')) {
            const std::string word = entry.toLower().toStdString();
            if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                stems.push_back(word);
        }
    while (stems.size() < 70000) {
        std::string stem(4 + engine() % 6, 'a');
        for (char &c : stem)
            c = static_cast<char>('a' + engine() % 26);
        stems.push_back(stem);
    }
    std::vector<std::string> endings;
    for (int n = 0; n < 70; ++n)
        endings.push_back({static_cast<char>('a' + engine() % 26), static_cast<char>('a' + engine() % 26)});
    std::string text;
    text.reserve(bytes + 200);
    for (int inLine = 0; text.size() < bytes; inLine = (inLine + 1) % 7) {
        text += stems[engine() % stems.size()] + endings[engine() % endings.size()];
        text += inLine == 6 ? "\n" : " ";
    }
    return text;
}

// "Создать" at the window's own limit: its time, the event loop's longest stall, the peak resident
// set against the trie's storage, collapsing and opening an item, scrolling to the end, and what
// "Очистить" gives back.
void TextAtTheLimit(const char *name, const std::string &text, int runs)
{
    Series build{"Создать", {}, 2000};
    Series trieAlone{"  the pane's lines and the trie alone, no window", {}, {}};
    Series linesAlone{"    of which the pane's lines", {}, {}};
    Series outlineAlone{"  the outline alone: walk and store, no window", {}, {}};
    Series stall{"  longest stall of the event loop", {}, 600};
    Series toggle{"collapse the first item, then open it", {}, {}, 1};
    Series end{"End: scrolled to the last row", {}, {}, 1};
    Series work{"Обработать", {}, 1000};
    std::vector<double> peakRatio, peakMb, keptMb, trieMb;
    std::size_t items = 0, words = 0;
    bool expanded = false;
    for (int rep = 0; rep < runs; ++rep) {
        auto window = FreshWindow();
        SetMemoText(*window->Memo_in(), text);
        WaitIdle();
        const double before = StatusMb("VmRSS:");
        StartPeak();
        double start = 0, built = 0, longest = 0;
        {
            TStallWatch watch;
            start = Now();
            built = Step("Создать", *window->TreeView(), [&] { window->Choose("NNewTree"); });
            longest = watch.LongestMs();
        }
        const double peak = StatusMb("VmHWM:") - before;
        if (!window->Trie) {
            Fail(std::string(name) + ": Создать built no trie");
            return;
        }
        build.Ms.push_back(built - start);
        stall.Ms.push_back(longest);
        trieMb.push_back(static_cast<double>(window->Trie->StorageBytes()) / (1 << 20));
        peakMb.push_back(peak);
        peakRatio.push_back(peak / trieMb.back());
        {
            // The parts of the step apart, to tell the trie's share from the outline's.
            double at = Now();
            TTrietree trie;
            const TStrings lines = MemoLines(*window->Memo_in());
            linesAlone.Ms.push_back(Now() - at);
            trie.LoadFromLines(lines);
            trieAlone.Ms.push_back(Now() - at);
            at = Now();
            TOutlineStore store;
            store.Reserve(OutlineItemsAtMost(trie));
            trie.ShowInTreeView(store);
            outlineAlone.Ms.push_back(Now() - at);
        }
        TOutlineView &view = *window->TreeView();
        items = view.Store().Size();
        expanded = FullyExpanded(view);

        start = Now();
        const double toggled = Step("toggle", view, [&] {
            view.SetExpanded(0, false);
            view.viewport()->repaint();
            view.SetExpanded(0, true);
        });
        toggle.Ms.push_back(toggled - start);
        if (!FullyExpanded(view))
            Fail(std::string(name) + ": the first item did not open again");
        view.setFocus();
        start = Now();
        const double ended = Step("End", view, [&] {
            QTest::keyClick(&view, Qt::Key_Home);
            QTest::keyClick(&view, Qt::Key_End);
        });
        end.Ms.push_back(ended - start);
        if (view.CurrentItem() + std::size_t{1} != view.Store().Size() || !RowInView(view, view.CurrentItem()))
            Fail(std::string(name) + ": End did not show the last row");

        start = Now();
        const double listed = Step("Обработать", *window->Memo_out(), [&] { window->Choose("NWork"); });
        work.Ms.push_back(listed - start);
        words = window->Memo_out()->Lines().size();

        window->Choose("NClear");
        WaitIdle();
        keptMb.push_back(StatusMb("VmRSS:") - before);
        CloseWindow(window);
    }
    std::printf("\n### %s: %zu bytes at the window's limit\n\n", name, text.size());
    std::printf("%zu outline items (fully expanded: %s), %zu words listed; trie storage %.0f MB. Peak resident "
                "set during Создать, above the set before it: %.0f MB = %.3f × the trie's storage (goal ≤ 1.2). "
                "Resident set after Очистить, above the set before Создать: %.0f MB.\n\n",
                items, expanded ? "yes" : "NO", words, Median(trieMb), Median(peakMb), Median(peakRatio),
                Median(keptMb));
    if (!expanded)
        Fail(std::string(name) + ": the outline was not fully expanded");
    PrintTable({build, trieAlone, linesAlone, outlineAlone, stall, toggle, end, work});
}

// The lines of the result pane, and the bytes "Сохранить результат" writes of them.
std::size_t PaneLineCount(const TListMemo &pane)
{
    return pane.Lines().size();
}

std::string ResultBytes(const TListMemo &pane)
{
    return LinesText(pane.Lines());
}

// "Обработать" at the window's own limit, on a trie put in place without its outline so that the
// step is timed alone: its time and the event loop's longest stall, a second list over the one
// shown, the bytes "Сохранить результат" writes, and what "Очистить" gives back.
void ListAtTheLimit(const char *name, const std::string &text, int runs)
{
    Series work{"Обработать", {}, 1000};
    Series stall{"  longest stall of the event loop", {}, 600};
    Series again{"Обработать again, over the list shown", {}, 1000};
    Series againStall{"  longest stall of the event loop", {}, {}};
    Series alone{"  the word list alone, no window", {}, {}};
    Series save{"the bytes of Сохранить результат, made from the pane", {}, {}};
    std::vector<double> peakMb, shownMb, keptMb;
    std::size_t words = 0;
    for (int rep = 0; rep < runs; ++rep) {
        auto window = FreshWindow();
        const double fresh = StatusMb("VmRSS:");
        SetMemoText(*window->Memo_in(), text);
        window->Trie = std::make_unique<TTrietree>();
        window->Trie->LoadFromLines(MemoLines(*window->Memo_in()));
        window->Item("NWork")->setEnabled(true);
        window->Item("NClear")->setEnabled(true);
        WaitIdle();
        const double before = StatusMb("VmRSS:");
        StartPeak();
        const auto list = [&](Series &steps, Series &stalls) {
            TStallWatch watch;
            const double start = Now();
            steps.Ms.push_back(Step("Обработать", *window->Memo_out(), [&] { window->Choose("NWork"); }) - start);
            stalls.Ms.push_back(watch.LongestMs());
        };
        list(work, stall);
        peakMb.push_back(StatusMb("VmHWM:") - before);
        list(again, againStall);
        {
            const double at = Now();
            TStrings lines;
            window->Trie->ListWords(lines);
            alone.Ms.push_back(Now() - at);
        }
        shownMb.push_back(StatusMb("VmRSS:") - before);
        words = PaneLineCount(*window->Memo_out());
        const double start = Now();
        const std::string bytes = ResultBytes(*window->Memo_out());
        save.Ms.push_back(Now() - start);
        if (bytes.size() < text.size() / 20)
            Fail(std::string(name) + ": Обработать listed too few words");

        window->Choose("NClear");
        WaitIdle();
        keptMb.push_back(StatusMb("VmRSS:") - fresh);
        CloseWindow(window);
    }
    std::printf("\n### Обработать on %s: %zu bytes at the window's limit\n\n", name, text.size());
    std::printf("%zu words listed. Above the resident set with the trie alone: peak during the first Обработать "
                "%.0f MB, with the second list shown %.0f MB. Resident set after Очистить, above the fresh "
                "window's: %.0f MB.\n\n",
                words, Median(peakMb), Median(shownMb), Median(keptMb));
    PrintTable({work, stall, again, againStall, alone, save});
}

// 7-byte lines of two short words, about Bytes in all: the shape of text with the most lines.
std::string ShortLinesText(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + 9);
    while (text.size() < bytes)
        text += "abc def\n";
    return text;
}

// A text at the window's limit brought into the input pane: by "Открыть" from a file, and pasted
// (Shift+Insert) into the empty pane; each until the event loop is idle with the text shown, and
// the event loop's longest stall on the way.
void LoadAtTheLimit(const char *name, const std::string &text, const QString &folder, int runs)
{
    Series open{"Открыть: from the choice in the dialog, text in the pane", {}, {}};
    Series openStall{"  longest stall of the event loop", {}, 600};
    Series clear{"Очистить after Создать: the pane emptied", {}, {}};
    Series clearStall{"  longest stall of the event loop", {}, 600};
    Series paste{"paste (Shift+Insert) into the empty pane", {}, {}};
    Series pasteStall{"  longest stall of the event loop", {}, 600};
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("limit.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) !=
                                                  static_cast<qint64>(text.size())) {
        Fail(std::string(name) + ": cannot write the text's file");
        return;
    }
    file.close();
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    // On an X server a clipboard text this large, set by the benchmark itself, never reached the
    // pane (a copy and paste of 30,000 lines inside the window does): measured offscreen only.
    const bool pasted = QGuiApplication::platformName() == QLatin1String("offscreen");
    for (int rep = 0; rep < runs; ++rep) {
        auto window = FreshWindow();
        std::optional<double> chosenAt;
        double longest = 0, opened = 0;
        {
            TStallWatch watch;
            opened = Step("Открыть", *window->Memo_in(), [&] { chosenAt = OpenThroughDialog(*window, path); });
            longest = watch.LongestMs();
        }
        if (!chosenAt || window->FileName != path ||
            static_cast<std::size_t>(window->Memo_in()->document()->blockCount()) != lines)
            Fail(std::string(name) + ": Открыть did not load the file");
        open.Ms.push_back(opened - chosenAt.value_or(opened));
        openStall.Ms.push_back(longest);
        RunWithoutBoxes("Создать", [&] { window->Choose("NNewTree"); });
        WaitIdle();
        {
            TStallWatch watch;
            const double start = Now();
            clear.Ms.push_back(Step("Очистить", *window->Memo_in(), [&] { window->Choose("NClear"); }) - start);
            clearStall.Ms.push_back(watch.LongestMs());
        }
        if (!window->Memo_in()->document()->isEmpty())
            Fail(std::string(name) + ": Очистить left text in the pane");
        CloseWindow(window);
        if (!pasted)
            continue;

        window = FreshWindow();
        QApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        {
            TStallWatch watch;
            const double start = Now();
            paste.Ms.push_back(Step("paste", *window->Memo_in(), [&] {
                                   window->Key(Qt::Key_Insert, Qt::ShiftModifier);
                               }) - start);
            pasteStall.Ms.push_back(watch.LongestMs());
        }
        if (static_cast<std::size_t>(window->Memo_in()->document()->blockCount()) != lines)
            Fail(std::string(name) + ": the paste did not reach the pane");
        QApplication::clipboard()->clear();
        CloseWindow(window);
    }
    std::printf("\n### %s into the input pane: %zu bytes, %zu lines\n\n", name, text.size(), lines);
    if (pasted)
        PrintTable({open, openStall, clear, clearStall, paste, pasteStall});
    else
        PrintTable({open, openStall, clear, clearStall});
}

QString CpuName()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray &line : info.readAll().split('\n')) // procfs files report no size
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QSysInfo::currentCpuArchitecture();
}

QtMessageHandler QtDefaultHandler = nullptr;

// The offscreen platform warns on every window shown that it cannot propagate size hints; that
// says nothing about the program and would bury the table.
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        QtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // Measured without a display server unless the caller chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtDefaultHandler = qInstallMessageHandler(QuietHandler);
    BenchApplication app(argc, argv);
    App = &app;
    Clock.start();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the window's commands until the event loop is idle."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("prose"),
                                 QStringLiteral("prose file (default build/corpora/prose.txt)"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("measured runs (default 5)"),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption warmupOption(QStringLiteral("warmup"), QStringLiteral("runs not counted (default 1)"),
                                          QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption mbOption(QStringLiteral("mb"), QStringLiteral("prose bytes, in 10^6 (default 10)"),
                                      QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption itemsOption(QStringLiteral("items"),
                                         QStringLiteral("items of the large outline (default 250000)"),
                                         QStringLiteral("n"), QStringLiteral("250000"));
    const QCommandLineOption limitOption(QStringLiteral("limit-runs"),
                                         QStringLiteral("runs on the two 30 MB texts at the window's limit "
                                                        "(default 1; 0 leaves them out)"),
                                         QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({runsOption, warmupOption, mbOption, itemsOption, limitOption});
    parser.process(app);

    const int runs = parser.value(runsOption).toInt();
    const int warmups = parser.value(warmupOption).toInt();
    const qint64 mb = parser.value(mbOption).toLongLong();
    const qulonglong targetItems = parser.value(itemsOption).toULongLong();
    if (runs < 1 || warmups < 0 || mb < 1 || targetItems < 1) {
        std::fprintf(stderr, "bench-window: --runs, --mb and --items must be positive, --warmup not negative\n");
        return 2;
    }
    const QString source = parser.positionalArguments().value(0, QStringLiteral("build/corpora/prose.txt"));

    QTemporaryDir temp;
    const std::optional<QByteArray> head = temp.isValid() ? Head(source, mb * 1000000) : std::nullopt;
    if (!head || head->isEmpty()) {
        std::fprintf(stderr, "bench-window: cannot read %s (python3 bench/corpora/make_corpora.py makes it)\n",
                     qPrintable(source));
        return 2;
    }
    const QString path = QDir(temp.path()).absoluteFilePath(QStringLiteral("prose.txt"));
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(*head) != head->size() || !copy.flush()) {
        std::fprintf(stderr, "bench-window: cannot write %s\n", qPrintable(path));
        return 2;
    }
    copy.close();

    std::printf("## bench-window\n\n");
    std::printf("%s; %s; Qt %s, platform %s; build %s; %d runs after %d warm-up, median.\n",
                qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)), qPrintable(CpuName()), qVersion(),
                qPrintable(QGuiApplication::platformName()), BENCH_BUILD_TYPE, runs, warmups);
    std::printf("Each step: from the command until a pass of the event loop delivers no event. Prose: the first "
                "%lld bytes of %s, cut after a line break.\n",
                static_cast<long long>(head->size()), qPrintable(QFileInfo(source).absoluteFilePath()));
    std::fflush(stdout);

    ProseFile(path, head->size(), warmups, runs);
    std::fflush(stdout);
    LargeOutline(static_cast<std::size_t>(targetItems), warmups, runs);
    std::fflush(stdout);
    if (const int limitRuns = parser.value(limitOption).toInt(); limitRuns > 0) {
        constexpr std::size_t LimitBytes = 30'000'000;
        const std::string random = RandomWordsText(LimitBytes);
        TextAtTheLimit("Random words of 3 to 12 letters", random, limitRuns);
        std::fflush(stdout);
        ListAtTheLimit("random words of 3 to 12 letters", random, limitRuns);
        std::fflush(stdout);
        const std::string vocabulary = VocabularyText(LimitBytes);
        TextAtTheLimit("A large vocabulary", vocabulary, limitRuns);
        std::fflush(stdout);
        ListAtTheLimit("a large vocabulary", vocabulary, limitRuns);
        std::fflush(stdout);
        LoadAtTheLimit("Random words of 3 to 12 letters", random, temp.path(), limitRuns);
        std::fflush(stdout);
        LoadAtTheLimit("Short lines of two words", ShortLinesText(28'000'000), temp.path(), limitRuns);
    }

    if (!Failures.empty()) {
        std::printf("\n**The runs went wrong; the figures mean nothing:**\n\n");
        for (const std::string &failure : Failures)
            std::printf("- %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
