/*
 * Keeps runs of words in levels, so that few are left to read at once: FanIn runs of one level are
 * merged into one run of the next. Add does this as runs arrive, and TakeAll brings the rest down
 * to FanIn or fewer. Guard is held while runs are moved, not during the slow merges.
 */
#include "RunSet.h"

#include "MergedWords.h"

#include <algorithm>
#include <memory>

Run RunSet::Merge(std::vector<Run> Batch) const
{
    std::vector<std::unique_ptr<RunReader>> readers;
    std::vector<WordSource *> sources;
    for (const Run &run : Batch) {
        readers.push_back(std::make_unique<RunReader>(run, 0, Partition::Count, ReadBuffer));
        sources.push_back(readers.back().get());
    }
    MergedWords merged(sources);
    RunWriter writer;
    while (merged.Next())
        writer.Add(merged.Word(), merged.Count());
    return writer.Finish(); // the batch's files close, and their space is freed, on return
}

void RunSet::Add(Run Added)
{
    std::size_t level = 0;
    for (;;) {
        std::vector<Run> batch;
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

// Runs inside another thread's Merge are missing from Levels, so each Add must have returned
// before this is called.
std::vector<Run> RunSet::TakeAll()
{
    std::vector<Run> all;
    {
        const std::lock_guard lock(Guard);
        for (auto &level : Levels) // smallest first, so that the merges below read the least
            for (Run &run : level)
                all.push_back(std::move(run));
        Levels.clear();
    }
    while (all.size() > FanIn) {
        // Just enough of the smallest runs that FanIn are left.
        const auto taken = static_cast<std::ptrdiff_t>(std::min(FanIn, all.size() - FanIn + 1));
        // With FanIn 16 and 20 runs, taken is min(16, 5) = 5: 15 stay and the merged one makes 16.
        std::vector<Run> batch(std::make_move_iterator(all.begin()), std::make_move_iterator(all.begin() + taken));
        all.erase(all.begin(), all.begin() + taken);
        all.push_back(Merge(std::move(batch)));
    }
    return all;
}
