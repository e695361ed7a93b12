// Runs merged a batch at a time as they pile up, so that however many there are, only a few files
// stay open and the final merge reads a few. Whatever a run holds, Merge makes one of a batch.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

template <class Run> class RunLevels {
public:
    using Merger = std::function<Run(std::vector<Run>)>;
    RunLevels(std::size_t FanIn, Merger Merge) : FanIn(FanIn), Merge(std::move(Merge)) {}

    // Takes a run. When FanIn runs of its size class are waiting, the calling thread merges them
    // into one of the next class; other threads may add runs meanwhile.
    void Add(Run Added)
    {
        for (std::size_t level = 0;; ++level) {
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
        }
    }

    // Every run, merged until at most FanIn are left.
    std::vector<Run> TakeAll()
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
            std::vector<Run> batch(std::make_move_iterator(all.begin()), std::make_move_iterator(all.begin() + taken));
            all.erase(all.begin(), all.begin() + taken);
            all.push_back(Merge(std::move(batch)));
        }
        return all;
    }

private:
    const std::size_t FanIn;
    const Merger Merge;
    std::mutex Guard;
    std::vector<std::vector<Run>> Levels; // Levels[k]: runs made of FanIn^k runs as added
};
