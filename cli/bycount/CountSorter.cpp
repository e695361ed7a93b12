#include "cli/bycount/CountSorter.h"

#include "cli/common/Partitions.h"
#include "coding/SharedPrefix.h"
#include "coding/Varint.h"

#include <algorithm>
#include <iterator>

namespace {

// Stores Word after Previous, the letters held of the word before it in its bucket (see Bucket).
void Store(std::string &Bytes, std::string &Previous, const WordView &Word)
{
    const std::size_t shared = SharedPrefix(Previous, Word.Held);
    Varint::Append(Bytes, shared);
    Varint::Append(Bytes, 2 * (Word.Held.size() - shared) + (Word.Whole() ? 0 : 1));
    Bytes.append(Word.Held.substr(shared));
    Previous.assign(Word.Held);
}

// What a map keeps for a count besides its bucket.
constexpr std::size_t NodeBytes = 48;

} // namespace

WordView CountSorter::Stored(const char *&At, std::string &Held, const WordRest *&Rest)
{
    const auto next = [&At] { return static_cast<unsigned char>(*At++); };
    const auto shared = static_cast<std::size_t>(Varint::Read(next));
    const std::uint64_t stored = Varint::Read(next);
    Held.resize(shared);
    Held.append(At, static_cast<std::size_t>(stored / 2));
    At += stored / 2;
    return {Held, stored % 2 != 0 ? *Rest++ : WordRest{}};
}

std::size_t CountSorter::Bucket::HeldBytes() const
{
    return sizeof(Bucket) + NodeBytes + Bytes.capacity() + Previous.capacity() + Rests.capacity() * sizeof(WordRest) +
           Parts.capacity() * sizeof(PartStart);
}

// What the sorter holds after Finish, read in order. A part's first word is stored after no word,
// whole, so that the words of a count are read on across the parts.
class CountSorter::Held final : public WordSource {
public:
    explicit Held(const CountSorter &Sorter) : Sorter(Sorter), Bucket(Sorter.Counts.begin()) {}
    bool Next() override
    {
        for (; Bucket != Sorter.Counts.end(); ++Bucket, At = 0, RestsRead = 0) {
            const std::string &bytes = Bucket->second.Bytes;
            if (At == bytes.size())
                continue;
            const char *at = bytes.data() + At;
            const WordRest *rest = Bucket->second.Rests.data() + RestsRead;
            Rest = Stored(at, Current, rest).Rest;
            At = static_cast<std::size_t>(at - bytes.data());
            RestsRead = static_cast<std::size_t>(rest - Bucket->second.Rests.data());
            Counted = Bucket->first;
            return true;
        }
        return false;
    }

private:
    const CountSorter &Sorter;
    Buckets::const_iterator Bucket;
    std::size_t At = 0;        // in the bucket's bytes
    std::size_t RestsRead = 0; // of the bucket's rests
};

CountSorter::CountSorter(const CountSorterLimits &Limits, std::atomic<std::size_t> &Held)
    : Limits(Limits), SharedHeld(Held),
      Runs(Limits.FanIn, [this](std::vector<CountRun> batch) { return Merge(std::move(batch)); })
{
}

CountSorter::~CountSorter()
{
    Release(Bytes);
}

void CountSorter::Release(std::size_t Held)
{
    Bytes -= Held;
    SharedHeld.fetch_sub(Held, std::memory_order_relaxed);
}

void CountSorter::Add(const WordView &Word, std::int64_t Count)
{
    if (Bar && !ComesBefore(Count, Word, BarCount, {BarWord, BarRest}))
        return;
    // Once the lines are held, a word of a count no larger than the smallest held comes after them.
    if (Words >= Limits.Lines && Count <= Counts.rbegin()->first)
        return;
    const bool small = Count < static_cast<std::int64_t>(SmallCounts.size());
    Bucket *found = small ? SmallCounts[static_cast<std::size_t>(Count)] : nullptr;
    const bool made = !found;
    if (!found) {
        found = &Counts.try_emplace(Count).first->second;
        if (small)
            SmallCounts[static_cast<std::size_t>(Count)] = found;
    }
    Bucket &bucket = *found;
    const std::size_t before = made ? 0 : bucket.HeldBytes();
    const std::size_t part = Partition::Of(Word.Held);
    if (bucket.Parts.empty() || bucket.Parts.back().Part != part) {
        bucket.Parts.push_back({part, bucket.Bytes.size(), bucket.Rests.size()});
        bucket.Previous.clear(); // a part's first word is stored after no word
    }
    Store(bucket.Bytes, bucket.Previous, Word);
    if (!Word.Whole())
        bucket.Rests.push_back(Word.Rest);
    ++bucket.Words;
    ++Words;
    // The memory held changes when a buffer grows, seldom: only then is the shared count touched.
    const std::size_t after = bucket.HeldBytes();
    std::size_t shared = 0;
    if (after != before) {
        Bytes += after - before;
        shared = SharedHeld.fetch_add(after - before, std::memory_order_relaxed) + (after - before);
    }
    if (Words > Limits.Lines)
        Trim();
    // The sorter with a fair share of the memory at least makes room, so that the others are not
    // left to make runs of a few words each.
    if (shared > Limits.Budget && Bytes >= Limits.Budget / (2 * Limits.Sorters))
        Spill();
}

void CountSorter::Trim()
{
    // The smallest count goes while the larger ones hold the lines without it.
    while (Counts.size() > 1) {
        const auto smallest = std::prev(Counts.end());
        if (Words - smallest->second.Words < Limits.Lines)
            return;
        Words -= smallest->second.Words;
        Release(smallest->second.HeldBytes());
        if (smallest->first < static_cast<std::int64_t>(SmallCounts.size()))
            SmallCounts[static_cast<std::size_t>(smallest->first)] = nullptr;
        Counts.erase(smallest);
    }
}

void CountSorter::ForEachHeld(const std::function<void(const WordView &, std::int64_t)> &Take) const
{
    Held held(*this);
    while (held.Next())
        Take(held.Word(), held.Count());
}

void CountSorter::Spill()
{
    CountRunWriter writer(Limits.ReadBuffer);
    std::uint64_t lines = 0;
    ForEachHeld([&](const WordView &word, std::int64_t count) {
        if (lines == Limits.Lines)
            return;
        writer.Add(word, count);
        if (++lines == Limits.Lines) {
            Bar = true;
            BarCount = count;
            BarWord.assign(word.Held);
            BarRest = word.Rest;
        }
    });
    Counts.clear();
    SmallCounts = {};
    Words = 0;
    Release(Bytes);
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
    // A word past the first Lines of a batch already has that many before it, so it cannot be in
    // the result.
    for (std::uint64_t lines = 0; lines < Limits.Lines && merged.Next(); ++lines)
        writer.Add(merged.Word(), merged.Count());
    return writer.Finish(); // the batch's files close, and their space is freed, on return
}

void CountSorter::Finish()
{
    Finished = Runs.TakeAll();
}

void CountSorter::AddSegments(std::vector<Segment> &Into) const
{
    for (const auto &[count, bucket] : Counts)
        for (std::size_t i = 0; i < bucket.Parts.size(); ++i) {
            const std::size_t end = i + 1 < bucket.Parts.size() ? bucket.Parts[i + 1].At : bucket.Bytes.size();
            Into.push_back({count, bucket.Parts[i].Part,
                            std::string_view(bucket.Bytes).substr(bucket.Parts[i].At, end - bucket.Parts[i].At),
                            bucket.Rests.data() + bucket.Parts[i].Rest});
        }
}

std::vector<std::unique_ptr<WordSource>> CountSorter::Sources() const
{
    std::vector<std::unique_ptr<WordSource>> sources;
    sources.push_back(std::make_unique<Held>(*this));
    for (const CountRun &run : Finished)
        sources.push_back(std::make_unique<CountRunReader>(run, Limits.ReadBuffer));
    return sources;
}
