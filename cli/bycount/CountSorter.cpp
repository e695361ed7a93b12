#include "cli/bycount/CountSorter.h"

#include <algorithm>

namespace {

// Vectors grow by doubling: held below half the budget, the memory they take stays within it.
std::size_t HeldLimit(std::size_t budget)
{
    return budget / 2;
}

bool Later(const WordSource *a, const WordSource *b)
{
    return ComesBefore(b->Count(), b->Word(), a->Count(), a->Word());
}

} // namespace

// What the sorter holds after Finish, read in order.
class CountSorter::Held final : public WordSource {
public:
    explicit Held(const CountSorter &Sorter) : Sorter(Sorter) {}
    bool Next() override
    {
        if (At == Sorter.Entries.size())
            return false;
        const Entry &entry = Sorter.Entries[At++];
        Take(Sorter.WordOf(entry));
        Counted = entry.Count;
        return true;
    }

private:
    const CountSorter &Sorter;
    std::size_t At = 0;
};

std::size_t CountSorter::TrimPoint(const CountSorterLimits &Limits)
{
    // Twice the lines, so that a trim comes once for every so many words held at least; and room
    // to spare for their letters.
    const std::uint64_t roomy = HeldLimit(Limits.Budget) / 4 / sizeof(Entry);
    return Limits.Lines <= roomy ? static_cast<std::size_t>(2 * Limits.Lines + 16) : 0;
}

CountSorter::CountSorter(const CountSorterLimits &Limits)
    : Limits(Limits), TrimAt(TrimPoint(Limits)),
      Runs(Limits.FanIn, [this](std::vector<CountRun> batch) { return Merge(std::move(batch)); })
{
}

void CountSorter::Hold(const WordView &Word, std::int64_t Count)
{
    Entries.push_back({Count, Letters.size(), static_cast<std::uint32_t>(Word.Held.size()), 0});
    Letters.append(Word.Held);
    if (!Word.Whole()) {
        Rests.push_back(Word.Rest);
        Entries.back().Rest = static_cast<std::uint32_t>(Rests.size());
    }
    if (Entries.size() == TrimAt)
        Trim();
    if (HeldBytes() > HeldLimit(Limits.Budget))
        Spill();
}

void CountSorter::Trim()
{
    const auto lines = static_cast<std::size_t>(std::min<std::uint64_t>(Limits.Lines, Entries.size()));
    if (lines == Entries.size() || lines == 0)
        return;
    std::nth_element(Entries.begin(), Entries.begin() + static_cast<std::ptrdiff_t>(lines) - 1, Entries.end(),
                     [this](const Entry &a, const Entry &b) { return Before(a, b); });
    Entries.resize(lines);
    std::string kept;
    kept.reserve(Letters.capacity());
    std::vector<WordRest> keptRests;
    for (Entry &entry : Entries) {
        const WordView word = WordOf(entry);
        entry.Offset = kept.size();
        kept.append(word.Held);
        if (entry.Rest != 0) {
            keptRests.push_back(word.Rest);
            entry.Rest = static_cast<std::uint32_t>(keptRests.size());
        }
    }
    Letters.swap(kept);
    Rests.swap(keptRests);
    RaiseBar(Entries.back());
}

void CountSorter::RaiseBar(const Entry &Last)
{
    Bar = true;
    BarCount = Last.Count;
    const WordView word = WordOf(Last);
    BarWord.assign(word.Held);
    BarRest = word.Rest;
}

void CountSorter::Spill()
{
    std::sort(Entries.begin(), Entries.end(), [this](const Entry &a, const Entry &b) { return Before(a, b); });
    const auto lines = static_cast<std::size_t>(std::min<std::uint64_t>(Limits.Lines, Entries.size()));
    if (lines != 0 && lines == Limits.Lines)
        RaiseBar(Entries[lines - 1]);
    CountRunWriter writer(Limits.ReadBuffer);
    for (std::size_t i = 0; i < lines; ++i)
        writer.Add(WordOf(Entries[i]), Entries[i].Count);
    Entries.clear();
    Letters.clear();
    Rests.clear();
    Runs.Add(writer.Finish());
}

CountRun CountSorter::Merge(std::vector<CountRun> Batch) const
{
    std::vector<std::unique_ptr<CountRunReader>> readers;
    std::vector<WordSource *> sources;
    for (const CountRun &run : Batch) {
        readers.push_back(std::make_unique<CountRunReader>(run, Limits.ReadBuffer));
        sources.push_back(readers.back().get());
    }
    CountMerge merged(sources);
    CountRunWriter writer(Limits.ReadBuffer);
    for (std::uint64_t lines = 0; lines < Limits.Lines && merged.Next(); ++lines)
        writer.Add(merged.Word(), merged.Count());
    return writer.Finish(); // the batch's files close, and their space is freed, on return
}

void CountSorter::Finish()
{
    std::sort(Entries.begin(), Entries.end(), [this](const Entry &a, const Entry &b) { return Before(a, b); });
    if (Entries.size() > Limits.Lines)
        Entries.resize(static_cast<std::size_t>(Limits.Lines));
    Finished = Runs.TakeAll();
}

std::vector<std::unique_ptr<WordSource>> CountSorter::Sources() const
{
    std::vector<std::unique_ptr<WordSource>> sources;
    sources.push_back(std::make_unique<Held>(*this));
    for (const CountRun &run : Finished)
        sources.push_back(std::make_unique<CountRunReader>(run, Limits.ReadBuffer));
    return sources;
}

CountMerge::CountMerge(const std::vector<WordSource *> &Sources)
{
    for (WordSource *source : Sources)
        if (source->Next())
            Heap.push_back(source);
    std::make_heap(Heap.begin(), Heap.end(), Later);
}

bool CountMerge::Next()
{
    if (Heap.empty())
        return false;
    std::pop_heap(Heap.begin(), Heap.end(), Later);
    WordSource *source = Heap.back();
    Take(source->Word());
    Counted = source->Count();
    if (source->Next())
        std::push_heap(Heap.begin(), Heap.end(), Later);
    else
        Heap.pop_back();
    return true;
}
