#include "cli/print/MergedPrint.h"

#include "cli/Failure.h"
#include "cli/print/OrderedOutput.h"
#include "cli/print/Partitions.h"
#include "cli/print/TrieWalk.h"
#include "cli/runs/MergedWords.h"

#include <atomic>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

namespace {

constexpr std::size_t TextChunk = 1 << 18;

// Merges one part of every trie and run, handing its text on in chunks of whole lines.
void MergePart(std::size_t part, const std::vector<const TTrietree *> &tries, const std::vector<SortedRun> &runs,
               const PrintSettings &settings, std::function<void(std::string)> hand)
{
    std::vector<TrieWalk> walks;
    std::vector<RunReader> readers;
    walks.reserve(tries.size());
    readers.reserve(runs.size());
    std::vector<WordSource *> sources;
    for (const TTrietree *trie : tries)
        sources.push_back(&walks.emplace_back(*trie, part));
    for (const SortedRun &run : runs)
        if (run.Starts[part] != run.Starts[part + 1])
            sources.push_back(&readers.emplace_back(run, part, part + 1, settings.ReadBuffer));
    MergedWords merged(sources);
    WordFormat format(settings.Kind, TextChunk, std::move(hand));
    while (merged.Next())
        format.Add(merged.Word(), merged.Count());
    format.Finish();
}

} // namespace

void PrintMerged(const std::vector<const TTrietree *> &Tries, const std::vector<SortedRun> &Runs,
                 const PrintSettings &Settings, Output &Out)
{
    const std::size_t head = WordFormat::GroupHead(Settings.Kind);
    if (Settings.Jobs <= 1) {
        PartWriter writer(Out, head);
        for (std::size_t part = 0; part < Partition::Count; ++part)
            MergePart(part, Tries, Runs, Settings, [&](std::string text) { writer.Write(part, text); });
        return;
    }
    OrderedOutput ordered(Out, Partition::Count, Settings.OutputBudget, head);
    std::atomic<std::size_t> nextPart{0};
    auto make = [&] {
        try {
            // Parts are taken in order, so the one being written is always taken.
            for (std::size_t part; (part = nextPart++) < Partition::Count;) {
                MergePart(part, Tries, Runs, Settings, [&](std::string text) { ordered.Put(part, std::move(text)); });
                ordered.Done(part);
            }
        } catch (...) {
            ordered.Fail(std::current_exception());
        }
    };
    std::vector<std::jthread> makers;
    try {
        for (unsigned i = 0; i < Settings.Jobs; ++i)
            makers.emplace_back(make);
    } catch (const std::system_error &error) {
        // Under a limit on threads or address space the makers running take every part.
        if (makers.empty())
            ordered.Fail(std::make_exception_ptr(CannotStartWorker(error)));
    } catch (...) {
        ordered.Fail(std::current_exception()); // the makers started so far stop
    }
    ordered.WriteAll();
}
