// What the trie lab's drawing costs a screen reader, and costs without one, on a trie of a million
// nodes: a new drawing shown while a reader holds items of the last one, the root's description
// (the words below a million nodes), and a reader's walk from the root down to a leaf. Run under
// QT_QPA_PLATFORM=offscreen.
#include "CanvasAccessible.h"
#include "TrieCanvas.h"
#include "UTrie.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr std::size_t TrieNodes = 1'000'000;

// Words of random letters, 2 to 12 long, until the trie holds TrieNodes nodes.
std::shared_ptr<const TTrieDrawing> MillionNodeDrawing()
{
    static const std::shared_ptr<const TTrieDrawing> drawing = [] {
        TTrietree trie;
        std::mt19937_64 random(18);
        std::string word;
        while (trie.NodeCount() < TrieNodes) {
            word.clear();
            for (std::size_t n = 2 + random() % 11; n > 0; --n)
                word.push_back(static_cast<char>('a' + random() % 26));
            trie.AddWord(word);
        }
        return std::make_shared<const TTrieDrawing>(TTrieDrawing::Build(trie, {}));
    }();
    return drawing;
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
    const std::shared_ptr<const TTrieDrawing> drawing = MillionNodeDrawing();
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
    canvas.SetDrawing(MillionNodeDrawing());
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
        canvas.SetDrawing(MillionNodeDrawing());
        State.ResumeTiming();
        benchmark::DoNotOptimize(ReadDown(access));
    }
    State.counters["items_made"] = static_cast<double>(access.Held());
}
BENCHMARK(ReaderWalksDown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
