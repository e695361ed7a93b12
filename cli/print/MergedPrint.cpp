#include "cli/print/MergedPrint.h"

#include "cli/bycount/CountSorter.h"
#include "cli/common/Partitions.h"
#include "cli/common/Workers.h"
#include "cli/print/PartWords.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::size_t TextChunk = 1 << 18;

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

// Writes the text of Parts parts in order, each made by MakePart(Part, Hand): on the calling thread
// for one job, else on up to Jobs threads, with at most Budget bytes of text waiting for the parts
// before theirs (see OrderedOutput for GroupHead and Lines).
void WriteParts(Output &out, std::size_t parts, unsigned jobs, std::size_t budget, std::size_t groupHead,
                std::uint64_t lines, const std::function<void(std::size_t, std::function<void(std::string)>)> &makePart)
{
    if (jobs <= 1) {
        PartWriter writer(out, groupHead, lines);
        for (std::size_t part = 0; part < parts && !writer.Full(); ++part)
            makePart(part, [&](std::string text) { writer.Write(part, text); });
        return;
    }
    OrderedOutput ordered(out, parts, budget, groupHead, lines);
    std::atomic<std::size_t> nextPart{0};
    auto make = [&](unsigned) {
        try {
            // Parts are taken in order, so the one being written is always taken.
            for (std::size_t part; (part = nextPart++) < parts;) {
                makePart(part, [&](std::string text) { ordered.Put(part, std::move(text)); });
                ordered.Done(part);
            }
        } catch (...) {
            ordered.Fail(std::current_exception());
        }
    };
    std::vector<std::jthread> makers;
    try {
        StartWorkers(makers, jobs, make);
    } catch (...) {
        ordered.Fail(std::current_exception()); // the makers started so far stop
    }
    ordered.WriteAll();
}

void PrintByWord(const std::vector<const BurstTrie *> &tries, const std::vector<SortedRun> &runs,
                 const PrintSettings &settings, Output &out)
{
    WriteParts(out, Partition::Count, settings.Jobs, settings.OutputBudget, WordFormat::GroupHead(settings.Kind),
               settings.Lines, [&](std::size_t part, std::function<void(std::string)> hand) {
                   FormatPart(part, tries, runs, settings, std::move(hand));
               });
}

// Starts up to Jobs threads running Body(i), or runs it on the calling thread alone for one; and
// rethrows the first error of any, once all have ended.
void RunOnThreads(unsigned jobs, const std::function<void(unsigned)> &body)
{
    std::mutex guard;
    std::exception_ptr failed;
    const auto guarded = [&](unsigned i) {
        try {
            body(i);
        } catch (...) {
            const std::lock_guard lock(guard);
            if (!failed)
                failed = std::current_exception();
        }
    };
    if (jobs == 1) {
        guarded(0);
    } else {
        std::vector<std::jthread> threads;
        StartWorkers(threads, jobs, guarded);
    }
    if (failed)
        std::rethrow_exception(failed);
}

// The words the sorters hold, all in memory, printed by count on several threads: the words of one
// count and part follow each other in the list, so that the list is those runs of words, put in
// order by count and part, and cut into chunks that the threads format apart.
void PrintSegments(const std::vector<std::unique_ptr<CountSorter>> &sorters, const PrintSettings &settings,
                   unsigned jobs, std::size_t textBudget, Output &out)
{
    std::vector<CountSorter::Segment> segments;
    for (const auto &sorter : sorters)
        sorter->AddSegments(segments);
    std::sort(segments.begin(), segments.end(), [](const CountSorter::Segment &a, const CountSorter::Segment &b) {
        return a.Count != b.Count ? a.Count > b.Count : a.Part < b.Part;
    });
    std::vector<std::size_t> chunks; // the first segment of each chunk, then the end
    std::size_t bytes = TextChunk;
    for (std::size_t i = 0; i < segments.size(); bytes += segments[i++].Bytes.size())
        if (bytes >= TextChunk) {
            chunks.push_back(i);
            bytes = 0;
        }
    chunks.push_back(segments.size());
    WriteParts(out, chunks.size() - 1, jobs, textBudget, 0, settings.Lines,
               [&](std::size_t chunk, std::function<void(std::string)> hand) {
                   WordFormat format(settings.Kind, TextChunk, std::move(hand));
                   std::string word;
                   for (std::size_t i = chunks[chunk]; i < chunks[chunk + 1]; ++i) {
                       const CountSorter::Segment &segment = segments[i];
                       const WordRest *rest = segment.Rests;
                       word.clear();
                       for (const char *at = segment.Bytes.data(); at != segment.Bytes.data() + segment.Bytes.size();)
                           format.Add(CountSorter::Stored(at, word, rest), segment.Count);
                   }
                   format.Finish();
               });
}

// The first lines of a stream, as Settings say.
void WriteList(WordSource &words, const PrintSettings &settings, Output &out)
{
    WordFormat format(settings.Kind, TextChunk, [&](std::string text) { out.Write(text); });
    for (std::uint64_t line = 0; line < settings.Lines && words.Next(); ++line)
        format.Add(words.Word(), words.Count());
    format.Finish();
}

// The words of the sorters, each sorted, merged by count.
void WriteByCount(const std::vector<std::unique_ptr<CountSorter>> &sorters, const PrintSettings &settings, Output &out)
{
    std::vector<std::unique_ptr<WordSource>> owned;
    std::vector<WordSource *> sources;
    for (const auto &sorter : sorters)
        for (auto &source : sorter->Sources())
            sources.push_back(owned.emplace_back(std::move(source)).get());
    CountMerge merged(sources);
    WriteList(merged, settings, out);
}

// The words of the sorters after Finish, by count: from memory where they hold them all, else
// merged from the sorters and their runs.
void WriteSorted(const std::vector<std::unique_ptr<CountSorter>> &sorters, const PrintSettings &settings,
                 unsigned jobs, std::size_t textBudget, Output &out)
{
    if (std::all_of(sorters.begin(), sorters.end(), [](const auto &sorter) { return sorter->Whole(); }))
        PrintSegments(sorters, settings, jobs, textBudget, out);
    else
        WriteByCount(sorters, settings, out);
}

// Text made from the sorted words waits a few chunks a thread at most: the sorters hold the rest
// of the memory for the list.
std::size_t TextBudget(const PrintSettings &settings, unsigned jobs)
{
    return std::min(settings.OutputBudget / 4, 4 * jobs * TextChunk);
}

// Each thread sorts the words of the parts it takes, in byte order as they come; the sorted words
// are then printed from memory, or merged from the sorters and their runs.
void PrintByCount(const std::vector<const BurstTrie *> &tries, const std::vector<SortedRun> &runs,
                  const PrintSettings &settings, Output &out)
{
    const unsigned jobs = std::max(settings.Jobs, 1u);
    const std::size_t textBudget = TextBudget(settings, jobs);
    const CountSorterLimits limits{settings.OutputBudget - textBudget, settings.Lines, settings.FanIn,
                                   settings.ReadBuffer, jobs};
    std::atomic<std::size_t> held{0};
    std::vector<std::unique_ptr<CountSorter>> sorters;
    for (unsigned i = 0; i < jobs; ++i)
        sorters.push_back(std::make_unique<CountSorter>(limits, held));
    std::atomic<std::size_t> nextPart{0};
    std::atomic<bool> stopped{false};
    RunOnThreads(jobs, [&](unsigned i) {
        try {
            CountSorter &sorter = *sorters[i];
            // Parts are taken in order, so that each sorter's words come in byte order.
            for (std::size_t part; !stopped && (part = nextPart++) < Partition::Count;)
                MergePart(part, tries, runs, settings.ReadBuffer, [&](const WordView &word, std::int64_t count) {
                    if (word.Size() != 0) // shows in the outline only
                        sorter.Add(word, count);
                    return !stopped;
                });
            sorter.Finish();
        } catch (...) {
            stopped = true;
            throw;
        }
    });
    WriteSorted(sorters, settings, jobs, textBudget, out);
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
        WriteList(Words, Settings, Out);
        return;
    }
    if (Settings.Lines == 0)
        return;
    // The merged words come in byte order, as a sorter takes them.
    const std::size_t textBudget = TextBudget(Settings, 1);
    std::atomic<std::size_t> held{0};
    std::vector<std::unique_ptr<CountSorter>> sorter;
    sorter.push_back(std::make_unique<CountSorter>(CountSorterLimits{
        Settings.OutputBudget - textBudget, Settings.Lines, Settings.FanIn, Settings.ReadBuffer, 1}, held));
    while (Words.Next())
        sorter.front()->Add(Words.Word(), Words.Count());
    sorter.front()->Finish();
    WriteSorted(sorter, Settings, 1, textBudget, Out);
}
