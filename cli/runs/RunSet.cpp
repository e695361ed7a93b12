/*
 * Merges a batch of runs into one new run: a reader over all parts of each run feeds a
 * MergedWords, which WriteRun drains.
 */
#include "cli/runs/RunSet.h"

#include "cli/runs/MergedWords.h"

#include <memory>

namespace {

SortedRun Merge(std::vector<SortedRun> batch, std::size_t readBuffer)
{
    std::vector<std::unique_ptr<RunReader>> readers;
    std::vector<WordSource *> sources;
    for (const SortedRun &run : batch) {
        // The reader keeps only the file's descriptor number, so batch must live until WriteRun is
        // done.
        readers.push_back(std::make_unique<RunReader>(run, 0, Partition::Count, readBuffer));
        sources.push_back(readers.back().get());
    }
    MergedWords merged(sources);
    return WriteRun(merged); // the batch's files close, and their space is freed, on return
}

} // namespace

RunSet::RunSet(std::size_t FanIn, std::size_t ReadBuffer)
    : Levels(FanIn, [ReadBuffer](std::vector<SortedRun> batch) { return Merge(std::move(batch), ReadBuffer); })
{
}
