// The runs of the tries, merged a batch at a time as they pile up (see RunLevels).
#pragma once

#include "cli/runs/RunFile.h"
#include "cli/runs/RunLevels.h"

#include <cstddef>
#include <vector>

class RunSet {
public:
    // Runs are merged FanIn at a time, each read through a buffer of ReadBuffer bytes.
    RunSet(std::size_t FanIn, std::size_t ReadBuffer);

    // Takes a run from a trie; may merge a batch on the calling thread.
    void Add(SortedRun Added) { Levels.Add(std::move(Added)); }
    // Every run, merged until at most FanIn are left.
    std::vector<SortedRun> TakeAll() { return Levels.TakeAll(); }

private:
    RunLevels<SortedRun> Levels;
};
