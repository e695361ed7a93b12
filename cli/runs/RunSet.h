// The runs written so far, merged a batch at a time as they pile up, so that however many the
// input needs, only a few files stay open and the final merge reads a few.
#pragma once

#include "cli/runs/RunFile.h"

#include <cstddef>
#include <mutex>
#include <vector>

class RunSet {
public:
    // Runs are merged FanIn at a time, each read through a buffer of ReadBuffer bytes.
    RunSet(std::size_t FanIn, std::size_t ReadBuffer) : FanIn(FanIn), ReadBuffer(ReadBuffer) {}

    // Takes a run from a trie. When FanIn runs of its size class are waiting, the calling thread
    // merges them into one of the next class; other threads may add runs meanwhile.
    void Add(SortedRun Added);
    // Every run, merged until at most FanIn are left.
    std::vector<SortedRun> TakeAll();

private:
    SortedRun Merge(std::vector<SortedRun> Batch) const;

    const std::size_t FanIn;
    const std::size_t ReadBuffer;
    std::mutex Guard;
    std::vector<std::vector<SortedRun>> Levels; // Levels[k]: runs made of FanIn^k runs from tries
};
