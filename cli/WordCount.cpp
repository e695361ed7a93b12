#include "cli/WordCount.h"

#include "cli/common/Workers.h"
#include "cli/counting/CommonWords.h"
#include "cli/counting/RoutingWorker.h"
#include "cli/counting/WordOwners.h"
#include "cli/counting/WordRouting.h"
#include "cli/input/InputPieces.h"
#include "cli/input/PieceQueue.h"
#include "cli/print/DotGraph.h"
#include "cli/print/MergedPrint.h"
#include "trie/ULineFeed.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <thread>

namespace {

// The files are cut into ranges for the workers to read, several a worker, so that one that is
// done early takes another; none smaller than would be worth the cutting.
constexpr unsigned RangesAWorker = 16;
constexpr std::uint64_t LeastRange = 1 << 20;

// One worker: the pieces are counted as they are read, on the reading thread.
class CountAtOnce final : public PieceSink {
public:
    explicit CountAtOnce(std::function<void(std::string_view)> Count) : Count(std::move(Count)) {}
    std::string Buffer() override { return std::move(Spare); }
    void Take(std::string Piece) override
    {
        Count(Piece);
        Spare = std::move(Piece);
    }
    void Recycle(std::string Unused) noexcept override { Spare = std::move(Unused); }

private:
    std::function<void(std::string_view)> Count;
    std::string Spare;
};

// Each long word goes to a run of its own as it is read, past the tries.
class LongWordRuns final : public LongWordSink {
public:
    explicit LongWordRuns(RunSet &Runs) : Runs(Runs) {}
    void Letters(std::string_view Letters) override
    {
        if (!Writer)
            Writer.emplace();
        Writer->Add(Letters);
    }
    void End() override
    {
        Runs.Add(Writer->Finish());
        Writer.reset();
    }

private:
    RunSet &Runs;
    std::optional<LongWordWriter> Writer;
};

// The pieces on their way from a reader to where they are routed, the first ones sampled for the
// common words.
class SampledPieces final : public PieceSink {
public:
    // Sampling: the sample so far, if these pieces are sampled.
    SampledPieces(PieceSink &Sink, CommonCounts &Common, std::optional<CommonWordsSample> Sampling)
        : Sink(Sink), Common(Common), Sampling(std::move(Sampling))
    {
    }
    std::string Buffer() override { return Sink.Buffer(); }
    void Take(std::string Piece) override
    {
        if (Sampling) {
            std::unique_ptr<const CommonWords> found = Sampling->Count(Piece);
            if (Sampling->Done())
                Sampling.reset(); // before the workers make their counts of them
            if (found)
                Common.Publish(std::move(found));
        }
        Sink.Take(std::move(Piece));
    }
    void Recycle(std::string Unused) noexcept override { Sink.Recycle(std::move(Unused)); }

private:
    PieceSink &Sink;
    CommonCounts &Common;
    std::optional<CommonWordsSample> Sampling;
};

// Starts Count workers running Body(Worker), fewer where the system refuses more (StartWorkers):
// the words are then shared out among the workers running. A worker's error fails the queue.
void StartRoutingWorkers(std::vector<std::jthread> &workers, unsigned count, PieceQueue &queue,
                         const std::function<void(unsigned)> &body)
{
    StartWorkers(workers, count, [&queue, body](unsigned worker) {
        try {
            body(worker);
        } catch (...) {
            queue.Fail(std::current_exception());
        }
    });
    queue.SetWorkers(static_cast<unsigned>(workers.size()));
}

// Closes the queue on every way out, so that the workers end before they are joined.
struct CloseOnExit {
    PieceQueue &Queue;
    ~CloseOnExit() { Queue.Close(); }
};

} // namespace

WordCount::WordCount(const Options &Given)
    : Given(Given), Plan(PlanMemory(Given.Memory, Given.Jobs)), Runs(Plan.FanIn, Plan.ReadBuffer)
{
    for (unsigned i = 0; i < Plan.Jobs; ++i)
        Builders.push_back(std::make_unique<TrieBuilder>(Plan.TrieBudget, Plan.Frequent, Runs));
}

void WordCount::Read()
{
    if (Given.Kind == Format::Dot) {
        ReadDotTrie();
        return;
    }
    if (Builders.size() == 1) {
        CountAtOnce sink([&builder = *Builders.front()](std::string_view piece) { builder.Count(piece); });
        LongWordRuns longWords(Runs);
        ReadPieces(Given.Files, {Plan.PieceSize, Plan.LongWord, Given.IgnoreCase}, sink, longWords, Given.BytesRead);
        Builders.front()->Finish();
        return;
    }
    ReadInParallel();
}

void WordCount::ReadDotTrie()
{
    DotTrie = std::make_unique<TTrietree>();
    {
        TLineFeed feed(*DotTrie); // its held-back counts reach the trie when it goes
        CountAtOnce sink([&feed](std::string_view piece) {
            feed.FeedText(piece);
            feed.EndLine();
        });
        LongWordRuns longWords(Runs);
        ReadPieces(Given.Files, {Plan.PieceSize, std::numeric_limits<std::size_t>::max(), Given.IgnoreCase}, sink,
                   longWords, Given.BytesRead);
    }
}

void WordCount::ReadInParallel()
{
    // Each worker reads ranges of the files itself where they are all regular ones; else one
    // reader reads them for all.
    const auto jobs = static_cast<unsigned>(Builders.size());
    const std::optional<FileRanges> ranges =
        FileRanges::Cut(Given.Files, static_cast<std::uint64_t>(jobs) * RangesAWorker, LeastRange, Given.IgnoreCase);
    const PieceSizes sizes{Plan.PieceSize, Plan.LongWord, Given.IgnoreCase};
    PieceQueue queue(Plan.Buffers, Plan.RouteRoom, jobs, ranges.has_value());
    SharedOwners owners; // before the workers, which end before they go
    CommonCounts common(jobs);
    std::optional<CommonWordsSample> sample;
    if (Plan.CommonWords)
        sample.emplace();
    // Where the workers read, the first common words are found before they start, so that none
    // routes every word of its first pieces meanwhile: its texts for the others would be as large
    // as the pieces, and their memory would stay. The first worker goes on with the sample.
    if (ranges && sample)
        ranges->ReadStart(CommonWordsSample::FirstBytes, Given.IgnoreCase, [&](std::string_view block) {
            if (std::unique_ptr<const CommonWords> found = sample->Count(block))
                common.Publish(std::move(found));
        });
    std::atomic<std::size_t> nextRange{0};
    {
        std::vector<std::jthread> workers;
        const CloseOnExit close{queue};
        const auto work = [&](unsigned worker) {
            RoutingWorker routing(queue, worker, owners, common, *Builders[worker]);
            if (ranges) {
                // The first worker samples the start of the pieces it reads for the common words.
                SampledPieces sampled(routing, common, worker == 0 ? std::move(sample) : std::nullopt);
                LongWordRuns longWords(Runs);
                for (std::size_t range; (range = nextRange++) < ranges->All().size();)
                    ranges->Read(ranges->All()[range], sizes, sampled, longWords, Given.BytesRead);
                queue.DoneReading();
            }
            routing.Finish();
        };
        StartRoutingWorkers(workers, jobs, queue, work);
        if (ranges) {
            workers.clear(); // the queue ends when they are all done, not when this thread is
        } else {
            LongWordRuns longWords(Runs);
            SampledPieces pieces(queue, common, std::move(sample));
            ReadPieces(Given.Files, sizes, pieces, longWords, Given.BytesRead);
        }
    }
    if (const std::exception_ptr error = queue.Error())
        std::rethrow_exception(error);
}

void WordCount::Print(Output &Out)
{
    if (Given.Kind == Format::Dot) {
        WriteDotGraph(*DotTrie, Out, stderr);
        return;
    }
    std::vector<const BurstTrie *> tries;
    for (const auto &builder : Builders)
        tries.push_back(&builder->Finish());
    const PrintSettings settings{Given.Kind, Plan.Jobs, Plan.ReadBuffer, Plan.OutputBudget, Given.ByCount, Given.Top,
                                 Plan.FanIn};
    PrintMerged(tries, Runs.TakeAll(), settings, Out);
}
