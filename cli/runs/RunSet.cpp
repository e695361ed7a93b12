#include "cli/runs/RunSet.h"

#include "cli/runs/MergedWords.h"

#include <algorithm>
#include <memory>

SortedRun RunSet::Merge(std::vector<SortedRun> Batch) const
{
    std::vector<std::unique_ptr<RunReader>> readers;
    std::vector<WordSource *> sources;
    for (const SortedRun &run : Batch) {
        readers.push_back(std::make_unique<RunReader>(run, 0, Partition::Count, ReadBuffer));
        sources.push_back(readers.back().get());
    }
    MergedWords merged(sources);
    RunWriter writer;
    while (merged.Next())
        writer.Add(merged.Word(), merged.Count());
    return writer.Finish(); // the batch's files close, and their space is freed, on return
}

void RunSet::Add(SortedRun Added)
{
    std::size_t level = 0;
    for (;;) {
        std::vector<SortedRun> batch;
        {
            const std::lock_guard lock(Guard);
            if (Levels.size() <= level)
                Levels.resize(level + 1);
            Levels[level].push_back(std::move(Added));
            if (Levels[level].size() < FanIn)
                return;
            batch.swap(Levels[level]);
        }
        Added = Merge(std::move(batch));
        ++level;
    }
}

std::vector<SortedRun> RunSet::TakeAll()
{
    std::vector<SortedRun> all;
    {
        const std::lock_guard lock(Guard);
        for (auto &level : Levels) // smallest first, so that the merges below read the least
            for (SortedRun &run : level)
                all.push_back(std::move(run));
        Levels.clear();
    }
    while (all.size() > FanIn) {
        // Just enough of the smallest runs that FanIn are left.
        const auto taken = static_cast<std::ptrdiff_t>(std::min(FanIn, all.size() - FanIn + 1));
        std::vector<SortedRun> batch(std::make_move_iterator(all.begin()), std::make_move_iterator(all.begin() + taken));
        all.erase(all.begin(), all.begin() + taken);
        all.push_back(Merge(std::move(batch)));
    }
    return all;
}
