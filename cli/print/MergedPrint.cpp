#include "cli/print/MergedPrint.h"

#include "cli/Failure.h"
#include "cli/bycount/CountSorter.h"
#include "cli/print/Partitions.h"
#include "cli/print/PartWords.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

constexpr std::size_t TextChunk = 1 << 18;

// Starts up to Count threads running Body(i); fewer where the system refuses more (under a limit
// on threads or address space, the ones running take all the work), and throws if it refuses the
// first.
void StartThreads(std::vector<std::jthread> &threads, unsigned count, const std::function<void(unsigned)> &body)
{
    for (unsigned i = 0; i < count; ++i) {
        try {
            threads.emplace_back(body, i);
        } catch (const std::system_error &error) {
            if (threads.empty())
                throw CannotStartWorker(error);
            return;
        }
    }
}

// Merges one part of every trie and run, handing its text on in chunks (see WordFormat); no part
// needs more lines than the list.
void FormatPart(std::size_t part, const std::vector<const BurstTrie *> &tries, const std::vector<SortedRun> &runs,
                const PrintSettings &settings, std::function<void(std::string)> hand)
{
    WordFormat format(settings.Kind, TextChunk, std::move(hand));
    std::uint64_t lines = 0;
    MergePart(part, tries, runs, settings.ReadBuffer, [&](const WordView &word, std::int64_t count) {
        format.Add(word, count);
        return word.Size() == 0 || ++lines < settings.Lines;
    });
    format.Finish();
}

void PrintByWord(const std::vector<const BurstTrie *> &tries, const std::vector<SortedRun> &runs,
                 const PrintSettings &settings, Output &out)
{
    const std::size_t head = WordFormat::GroupHead(settings.Kind);
    if (settings.Jobs <= 1) {
        PartWriter writer(out, head, settings.Lines);
        for (std::size_t part = 0; part < Partition::Count && !writer.Full(); ++part)
            FormatPart(part, tries, runs, settings, [&](std::string text) { writer.Write(part, text); });
        return;
    }
    OrderedOutput ordered(out, Partition::Count, settings.OutputBudget, head, settings.Lines);
    std::atomic<std::size_t> nextPart{0};
    auto make = [&](unsigned) {
        try {
            // Parts are taken in order, so the one being written is always taken.
            for (std::size_t part; (part = nextPart++) < Partition::Count;) {
                FormatPart(part, tries, runs, settings, [&](std::string text) { ordered.Put(part, std::move(text)); });
                ordered.Done(part);
            }
        } catch (...) {
            ordered.Fail(std::current_exception());
        }
    };
    std::vector<std::jthread> makers;
    try {
        StartThreads(makers, settings.Jobs, make);
    } catch (...) {
        ordered.Fail(std::current_exception()); // the makers started so far stop
    }
    ordered.WriteAll();
}

// The first Lines words of a stream as the lines of the list.
void WriteList(WordSource &words, std::uint64_t lines, Output &out)
{
    WordFormat format(Format::List, TextChunk, [&](std::string text) { out.Write(text); });
    for (std::uint64_t line = 0; line < lines && words.Next(); ++line)
        format.Add(words.Word(), words.Count());
    format.Finish();
}

// The words of the sorters, each sorted, merged by count.
void WriteByCount(const std::vector<std::unique_ptr<CountSorter>> &sorters, std::uint64_t lines, Output &out)
{
    std::vector<std::unique_ptr<WordSource>> owned;
    std::vector<WordSource *> sources;
    for (const auto &sorter : sorters)
        for (auto &source : sorter->Sources())
            sources.push_back(owned.emplace_back(std::move(source)).get());
    CountMerge merged(sources);
    WriteList(merged, lines, out);
}

// Each thread sorts the words of the parts it takes; their sorted words are merged at the end.
void PrintByCount(const std::vector<const BurstTrie *> &tries, const std::vector<SortedRun> &runs,
                  const PrintSettings &settings, Output &out)
{
    const unsigned jobs = std::max(settings.Jobs, 1u);
    const CountSorterLimits limits{settings.OutputBudget / jobs, settings.Lines, settings.FanIn, settings.ReadBuffer};
    std::vector<std::unique_ptr<CountSorter>> sorters;
    for (unsigned i = 0; i < jobs; ++i)
        sorters.push_back(std::make_unique<CountSorter>(limits));
    std::atomic<std::size_t> nextPart{0};
    std::atomic<bool> stopped{false};
    std::mutex guard;
    std::exception_ptr failed;
    auto sort = [&](unsigned i) {
        try {
            CountSorter &sorter = *sorters[i];
            for (std::size_t part; !stopped && (part = nextPart++) < Partition::Count;)
                MergePart(part, tries, runs, settings.ReadBuffer, [&](const WordView &word, std::int64_t count) {
                    if (word.Size() != 0) // shows in the outline only
                        sorter.Add(word, count);
                    return !stopped;
                });
            sorter.Finish();
        } catch (...) {
            const std::lock_guard lock(guard);
            if (!failed)
                failed = std::current_exception();
            stopped = true;
        }
    };
    if (jobs == 1) {
        sort(0);
    } else {
        std::vector<std::jthread> threads;
        StartThreads(threads, jobs, sort);
    }
    if (failed)
        std::rethrow_exception(failed);
    WriteByCount(sorters, settings.Lines, out);
}

} // namespace

void PrintMerged(const std::vector<const BurstTrie *> &Tries, const std::vector<SortedRun> &Runs,
                 const PrintSettings &Settings, Output &Out)
{
    if (Settings.Lines == 0)
        return;
    if (Settings.ByCount)
        PrintByCount(Tries, Runs, Settings, Out);
    else
        PrintByWord(Tries, Runs, Settings, Out);
}

void PrintStream(WordSource &Words, const PrintSettings &Settings, Output &Out)
{
    if (!Settings.ByCount) {
        WriteList(Words, Settings.Lines, Out);
        return;
    }
    if (Settings.Lines == 0)
        return;
    std::vector<std::unique_ptr<CountSorter>> sorter;
    sorter.push_back(std::make_unique<CountSorter>(
        CountSorterLimits{Settings.OutputBudget, Settings.Lines, Settings.FanIn, Settings.ReadBuffer}));
    while (Words.Next())
        sorter.front()->Add(Words.Word(), Words.Count());
    sorter.front()->Finish();
    WriteByCount(sorter, Settings.Lines, Out);
}
