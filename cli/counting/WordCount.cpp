#include "cli/counting/WordCount.h"

#include "cli/Failure.h"
#include "cli/input/InputPieces.h"
#include "cli/input/PieceQueue.h"
#include "cli/print/DotGraph.h"
#include "cli/print/MergedPrint.h"

#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

namespace {

// One worker: the pieces are counted as they are read, on the reading thread.
class CountAtOnce final : public PieceSink {
public:
    explicit CountAtOnce(TrieBuilder &Builder) : Builder(Builder) {}
    std::string Buffer() override { return std::move(Spare); }
    void Take(std::string Piece) override
    {
        Builder.Count(Piece);
        Spare = std::move(Piece);
    }
    void Recycle(std::string Unused) noexcept override { Spare = std::move(Unused); }

private:
    TrieBuilder &Builder;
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

} // namespace

WordCount::WordCount(const Options &Given)
    : Given(Given), Plan(PlanMemory(Given.Memory, Given.Jobs)), Runs(Plan.FanIn, Plan.ReadBuffer)
{
    for (unsigned i = 0; i < Plan.Jobs; ++i)
        Builders.push_back(std::make_unique<TrieBuilder>(Plan.TrieBudget, Runs));
}

void WordCount::Read()
{
    if (Builders.size() == 1) {
        CountAtOnce sink(*Builders.front());
        LongWordRuns longWords(Runs);
        ReadPieces(Given.Files, {Plan.PieceSize, Plan.LongWord}, sink, longWords);
        Builders.front()->Finish();
        return;
    }
    ReadInParallel();
}

void WordCount::ReadInParallel()
{
    PieceQueue queue(Plan.Buffers);
    {
        std::vector<std::jthread> workers;
        // Closes the queue on every way out, so that the workers end before they are joined.
        struct CloseOnExit {
            PieceQueue &Queue;
            ~CloseOnExit() { Queue.Close(); }
        } close{queue};
        for (const auto &builder : Builders) {
            try {
                workers.emplace_back([&queue, &builder = *builder] {
                    try {
                        while (std::optional<std::string> piece = queue.Pop()) {
                            builder.Count(*piece);
                            queue.Counted(std::move(*piece));
                        }
                        builder.Finish(); // held-back counts reach the trie on the worker's own thread
                    } catch (...) {
                        queue.Fail(std::current_exception());
                    }
                });
            } catch (const std::system_error &error) {
                // Under a limit on threads or address space: the workers already running take
                // every piece, so fewer of them only make the count slower.
                if (workers.empty())
                    throw CannotStartWorker(error);
                break;
            }
        }
        LongWordRuns longWords(Runs);
        ReadPieces(Given.Files, {Plan.PieceSize, Plan.LongWord}, queue, longWords);
    }
    if (const std::exception_ptr error = queue.Error())
        std::rethrow_exception(error);
}

void WordCount::Print(Output &Out)
{
    if (Given.Dot) {
        WriteDotGraph(Builders.front()->Finish(), Out, stderr);
        return;
    }
    std::vector<const TTrietree *> tries;
    for (const auto &builder : Builders)
        tries.push_back(&builder->Finish());
    const PrintSettings settings{Given.Tree ? Format::Outline : Format::List, Plan.Jobs, Plan.ReadBuffer,
                                 Plan.OutputBudget};
    PrintMerged(tries, Runs.TakeAll(), settings, Out);
}
