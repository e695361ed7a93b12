#include "cli/counting/WordCount.h"

#include "cli/Failure.h"
#include "cli/counting/CommonWords.h"
#include "cli/counting/WordOwners.h"
#include "cli/counting/WordRouting.h"
#include "cli/input/InputPieces.h"
#include "cli/input/PieceQueue.h"
#include "cli/print/DotGraph.h"
#include "cli/print/MergedPrint.h"
#include "ULineFeed.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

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

// The pieces on their way from the reader to the queue, the first ones sampled for the common words.
class SampledPieces final : public PieceSink {
public:
    SampledPieces(PieceQueue &Queue, CommonCounts &Common, bool Sample) : Queue(Queue), Common(Common)
    {
        if (Sample)
            Sampling.emplace();
    }
    std::string Buffer() override { return Queue.Buffer(); }
    void Take(std::string Piece) override
    {
        if (Sampling) {
            std::unique_ptr<const CommonWords> found = Sampling->Count(Piece);
            if (Sampling->Done())
                Sampling.reset(); // before the workers make their counts of them
            if (found)
                Common.Publish(std::move(found));
        }
        Queue.Take(std::move(Piece));
    }
    void Recycle(std::string Unused) noexcept override { Queue.Recycle(std::move(Unused)); }

private:
    PieceQueue &Queue;
    CommonCounts &Common;
    std::optional<CommonWordsSample> Sampling;
};

// The owners of the words, cut among the workers that started from the first piece routed.
class SharedOwners {
public:
    const WordOwners &From(std::string_view Piece, unsigned Workers)
    {
        std::call_once(Once, [&] { Owners.emplace(SplitParts(Piece, Workers)); });
        return *Owners;
    }
    // The owners, if cut; once every piece has been routed.
    const WordOwners *Cut() const { return Owners ? &*Owners : nullptr; }

private:
    std::once_flag Once;
    std::optional<WordOwners> Owners;
};

// One of several workers: routes the pieces it takes to their owners, counting the common words
// where it meets them once they are known, and counts the words routed to it into its trie; at the
// end, the common words it owns, with every worker's counts of them.
void CountRouted(PieceQueue &Queue, unsigned Worker, SharedOwners &Owners, CommonCounts &Common, TrieBuilder &Builder)
{
    std::optional<WordRouting> routing;
    PieceQueue::Work work;
    const auto countWords = [&] {
        for (std::string &words : work.Words) {
            Builder.CountRouted(words);
            work.Spent.push_back(std::move(words));
        }
        work.Words.clear();
    };
    for (;;) {
        Queue.Next(Worker, work);
        if (work.Ends)
            break;
        countWords();
        if (!work.Routes)
            continue;
        if (!routing)
            routing.emplace(Owners.From(work.Piece, Queue.WorkerCount()), Queue.WorkerCount(), Common, Worker);
        routing->Route(work.Piece);
        while (!Queue.Reserve(Worker, routing->RoutedBytes(), work))
            countWords();
        Queue.Deliver(routing->Routed(), std::move(work.Piece));
        countWords(); // those that came with the room
    }
    // Every piece has been routed, so that every count of the common words is in; unless the
    // count failed, and the other workers may still be at theirs.
    if (const WordOwners *owners = Owners.Cut(); owners && !Queue.Error())
        Common.Sum(*owners, Worker, [&](const unsigned char *letters, std::size_t length, std::int64_t count) {
            Builder.CountWord(letters, length, count);
        });
    Builder.Finish(); // the counts held apart reach the trie on the worker's own thread
}

} // namespace

WordCount::WordCount(const Options &Given)
    : Given(Given), Plan(PlanMemory(Given.Memory, Given.Jobs)), Runs(Plan.FanIn, Plan.ReadBuffer)
{
    for (unsigned i = 0; i < Plan.Jobs; ++i)
        Builders.push_back(std::make_unique<TrieBuilder>(Plan.TrieBudget, Plan.Frequent, Runs));
}

void WordCount::Read()
{
    if (Given.Dot) {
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
    PieceQueue queue(Plan.Buffers, Plan.RouteRoom, static_cast<unsigned>(Builders.size()));
    SharedOwners owners; // before the workers, which end before they go
    CommonCounts common(static_cast<unsigned>(Builders.size()));
    {
        std::vector<std::jthread> workers;
        // Closes the queue on every way out, so that the workers end before they are joined.
        struct CloseOnExit {
            PieceQueue &Queue;
            ~CloseOnExit() { Queue.Close(); }
        } close{queue};
        const auto jobs = static_cast<unsigned>(Builders.size());
        for (unsigned worker = 0; worker < jobs; ++worker) {
            try {
                workers.emplace_back([&, &builder = *Builders[worker], worker] {
                    try {
                        CountRouted(queue, worker, owners, common, builder);
                    } catch (...) {
                        queue.Fail(std::current_exception());
                    }
                });
            } catch (const std::system_error &error) {
                // Under a limit on threads or address space: the words are shared out among the
                // workers already running, so fewer of them only make the count slower.
                if (workers.empty())
                    throw CannotStartWorker(error);
                break;
            }
        }
        queue.SetWorkers(static_cast<unsigned>(workers.size()));
        LongWordRuns longWords(Runs);
        SampledPieces pieces(queue, common, Plan.CommonWords);
        ReadPieces(Given.Files, {Plan.PieceSize, Plan.LongWord, Given.IgnoreCase}, pieces, longWords, Given.BytesRead);
    }
    if (const std::exception_ptr error = queue.Error())
        std::rethrow_exception(error);
}

void WordCount::Print(Output &Out)
{
    if (Given.Dot) {
        WriteDotGraph(*DotTrie, Out, stderr);
        return;
    }
    std::vector<const BurstTrie *> tries;
    for (const auto &builder : Builders)
        tries.push_back(&builder->Finish());
    const PrintSettings settings{Given.Tree ? Format::Outline : Format::List, Plan.Jobs, Plan.ReadBuffer,
                                 Plan.OutputBudget, Given.ByCount, Given.Top, Plan.FanIn};
    PrintMerged(tries, Runs.TakeAll(), settings, Out);
}
