// The trie lab's drawing timed on a trie of a million nodes: the walk and tidy layout, a replay's
// step followed where it changed the drawing, one repaint of a 1366 x 768 view after a zoom or a
// pan at every zoom level, and of a 1920 x 1080 one, the presentation's whole screen, and what its
// tree of items costs a screen reader. Run under QT_QPA_PLATFORM=offscreen.
#include "tests/support/ProcessMemory.h"
#include "lab/canvas/CanvasAccessible.h"
#include "lab/canvas/DrawingPainter.h"
#include "lab/canvas/TrieCanvas.h"
#include "lab/drawing/TrieDrawing.h"
#include "trie/UTrie.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t TrieNodes = 1'000'000;
const QSize Window(1366, 768);
// The presentation: the drawing alone on a full HD screen, above its caption of one line.
const QSize Presentation(1920, 1000);

// Words of random letters, 2 to 12 long, until the trie holds TrieNodes nodes: a wide trie whose
// lower rows hold hundreds of thousands of nodes.
const TTrietree &MillionNodeTrie()
{
    static const std::unique_ptr<TTrietree> trie = [] {
        auto made = std::make_unique<TTrietree>();
        std::mt19937_64 random(18);
        std::string word;
        while (made->NodeCount() < TrieNodes) {
            word.clear();
            for (std::size_t n = 2 + random() % 11; n > 0; --n)
                word.push_back(static_cast<char>('a' + random() % 26));
            made->AddWord(word);
        }
        return made;
    }();
    return *trie;
}

// Beside the time: the bytes per drawn node the drawing keeps, and the most the build took on top
// of the trie while it ran (the first run of the process only, as the peak never falls).
void Layout(benchmark::State &State)
{
    const TTrietree &trie = MillionNodeTrie();
    const bool compressed = State.range(0) != 0;
    const double before = StatusBytes("VmHWM:");
    std::size_t nodes = 0, bytes = 0;
    for (auto _ : State) {
        const TTrieDrawing drawing = TTrieDrawing::Build(trie, {.Start = {}, .StartPrefix = {}, .Compressed = compressed});
        nodes = drawing.Size();
        bytes = drawing.Bytes();
        benchmark::DoNotOptimize(drawing.Width());
    }
    State.counters["trie_nodes"] = static_cast<double>(trie.NodeCount());
    State.counters["drawn_nodes"] = static_cast<double>(nodes);
    State.counters["bytes_per_node"] = static_cast<double>(bytes) / static_cast<double>(nodes);
    State.counters["peak_bytes_per_node"] = (StatusBytes("VmHWM:") - before) / static_cast<double>(nodes);
}
BENCHMARK(Layout)->ArgName("compressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A replay's step on the million-node trie: a new word's nodes made one at a time with its count set,
// then taken away again, the drawing following each change where it happened; the slowest step is
// reported beside the mean.
void Step(benchmark::State &State)
{
    TTrietree trie;
    std::mt19937_64 random(18);
    std::string word;
    while (trie.NodeCount() < TrieNodes) { // the same words as MillionNodeTrie, in a trie this one may change
        word.clear();
        for (std::size_t n = 2 + random() % 11; n > 0; --n)
            word.push_back(static_cast<char>('a' + random() % 26));
        trie.AddWord(word);
    }
    TTrieDrawing drawing = TTrieDrawing::Build(trie, {});
    std::vector<std::string> changes; // each a word's path after one step
    std::vector<std::pair<std::string, std::size_t>> steps;
    for (int made = 0; made < 200; ++made) {
        word.clear();
        for (std::size_t n = 4 + random() % 9; n > 0; --n)
            word.push_back(static_cast<char>('a' + random() % 26));
        for (std::size_t letters = 1; letters <= word.size(); ++letters)
            steps.emplace_back(word, letters); // made
        steps.emplace_back(word, SIZE_MAX);    // counted
        steps.emplace_back(word, 0);           // taken away
    }
    double slowest = 0;
    std::size_t next = 0;
    for (auto _ : State) {
        const auto &[spelled, letters] = steps[next++ % steps.size()];
        if (letters == SIZE_MAX)
            trie.SetCount(trie.ExtendPath(spelled), 1);
        else if (letters == 0)
            trie.RemoveWord(spelled);
        else
            trie.ExtendPath(std::string_view(spelled).substr(0, letters));
        const auto start = std::chrono::steady_clock::now();
        drawing.FollowPath(trie, spelled);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    State.counters["drawn_nodes"] = static_cast<double>(drawing.Size());
    State.counters["slowest_ms"] = slowest;
}
BENCHMARK(Step)->Unit(benchmark::kMillisecond)->Iterations(2000);

// Zoom levels from the whole drawing in view (level 0) up to 16 times 100 % (the last level), each
// the same factor larger than the one before.
constexpr int ZoomLevels = 14;
double ScaleAtLevel(const TTrieDrawing &Drawing, int Level, QSize View)
{
    const QSizeF units = TDrawingPainter::ContentSize(Drawing, 1);
    const double fit = std::min(View.width() / units.width(), View.height() / units.height());
    const double most = 16 * 26;
    return fit * std::pow(most / fit, static_cast<double>(Level) / (ZoomLevels - 1));
}

const TTrieDrawing &MillionNodeDrawing()
{
    static const TTrieDrawing drawing = TTrieDrawing::Build(MillionNodeTrie(), {});
    return drawing;
}

// The other extreme: twenty words of fifty thousand letters, a million nodes in as many rows.
const TTrieDrawing &DeepDrawing()
{
    static const TTrieDrawing drawing = [] {
        TTrietree trie;
        for (char letter = 'a'; letter < 'a' + 20; ++letter)
            trie.AddWord(std::string(1, letter) + std::string(49'999, 'q'));
        return TTrieDrawing::Build(trie, {});
    }();
    return drawing;
}

// Each repaint shows the view around another node, as after a pan, at the zoom level of the
// argument; the slowest one is reported beside the mean.
void Repaint(benchmark::State &State, const TTrieDrawing &(*DrawingOf)(), QSize View)
{
    const TTrieDrawing &drawing = DrawingOf();
    const double scale = ScaleAtLevel(drawing, static_cast<int>(State.range(0)), View);
    const TDrawingPainter geometry(drawing, {}, scale);
    std::mt19937_64 random(3);
    std::vector<QRectF> views;
    for (int n = 0; n < 64; ++n) {
        // nodes of every row, so that sparse and crowded rows are both in view
        const TTrieDrawing::TRange row = drawing.Row(static_cast<std::size_t>(random() % drawing.Rows()));
        const auto node = static_cast<TTrieDrawing::Index>(row.First + random() % (row.End - row.First));
        views.emplace_back(geometry.CentreOf(node) - QPointF(View.width() / 2.0, View.height() / 2.0), QSizeF(View));
    }
    const TMarks marks{{0, TMark::Path}, {drawing.Row(1).First, TMark::Path}, {drawing.Row(2).First, TMark::Selected}};
    QImage image(View, QImage::Format_ARGB32_Premultiplied);
    double slowest = 0;
    std::size_t next = 0;
    for (auto _ : State) {
        const auto start = std::chrono::steady_clock::now();
        const QRectF &area = views[next++ % views.size()];
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.translate(-area.topLeft());
        TDrawingPainter(drawing, marks, scale).Paint(painter, area);
        painter.end();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    State.counters["px_per_unit"] = scale;
    State.counters["slowest_ms"] = slowest;
}

void EveryZoomLevel(benchmark::internal::Benchmark *Bench)
{
    Bench->ArgName("zoom_level")->DenseRange(0, ZoomLevels - 1);
}
BENCHMARK_CAPTURE(Repaint, wide, MillionNodeDrawing, Window)->Apply(EveryZoomLevel)->Unit(benchmark::kMillisecond)->Iterations(64);
BENCHMARK_CAPTURE(Repaint, deep, DeepDrawing, Window)->Apply(EveryZoomLevel)->Unit(benchmark::kMillisecond)->Iterations(64);
BENCHMARK_CAPTURE(Repaint, presentation_wide, MillionNodeDrawing, Presentation)
    ->Apply(EveryZoomLevel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(64);

// The screen reader's tree of the drawing: a new drawing shown while a reader holds items of the
// last one, the root's description (the words below a million nodes), and a reader's walk from the
// root down to a leaf.

// The drawing that lives as long as the program, for a canvas to show.
std::shared_ptr<const TTrieDrawing> Shared(const TTrieDrawing &Drawing)
{
    return {std::shared_ptr<const TTrieDrawing>(), &Drawing};
}

TCanvasAccessible &AccessOf(TTrieCanvas &Canvas)
{
    return *dynamic_cast<TCanvasAccessible *>(QAccessible::queryAccessibleInterface(&Canvas));
}

// From the root down the first children to a leaf, reading each item's name and description.
std::size_t ReadDown(TCanvasAccessible &Access)
{
    std::size_t read = 0;
    for (QAccessibleInterface *item = Access.child(0); item; item = item->child(0)) {
        read += static_cast<std::size_t>(item->text(QAccessible::Name).size() + item->text(QAccessible::Description).size());
        benchmark::DoNotOptimize(item->rect());
    }
    return read;
}

// Argument: whether a reader has read down the last drawing, whose items then go.
void NewDrawing(benchmark::State &State)
{
    TTrieCanvas canvas;
    canvas.resize(1366, 768);
    const std::shared_ptr<const TTrieDrawing> drawing = Shared(MillionNodeDrawing());
    TCanvasAccessible &access = AccessOf(canvas);
    for (auto _ : State) {
        State.PauseTiming();
        canvas.SetDrawing(drawing);
        if (State.range(0) != 0)
            ReadDown(access);
        State.ResumeTiming();
        canvas.SetDrawing(drawing);
        benchmark::DoNotOptimize(access.child(0));
    }
    State.counters["items_held"] = static_cast<double>(access.Held());
}
BENCHMARK(NewDrawing)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RootDescription(benchmark::State &State)
{
    TTrieCanvas canvas;
    canvas.SetDrawing(Shared(MillionNodeDrawing()));
    TCanvasAccessible &access = AccessOf(canvas);
    for (auto _ : State)
        benchmark::DoNotOptimize(access.child(0)->text(QAccessible::Description));
    State.counters["nodes"] = static_cast<double>(canvas.Drawing()->Size());
}
BENCHMARK(RootDescription)->Unit(benchmark::kMillisecond);

// Each walk on a drawing shown anew, so that every item is made as a reader first meets it.
void ReaderWalksDown(benchmark::State &State)
{
    TTrieCanvas canvas;
    canvas.resize(1366, 768);
    TCanvasAccessible &access = AccessOf(canvas);
    for (auto _ : State) {
        State.PauseTiming();
        canvas.SetDrawing(Shared(MillionNodeDrawing()));
        State.ResumeTiming();
        benchmark::DoNotOptimize(ReadDown(access));
    }
    State.counters["items_made"] = static_cast<double>(access.Held());
}
BENCHMARK(ReaderWalksDown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv); // fonts for the letters, and the canvas
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
