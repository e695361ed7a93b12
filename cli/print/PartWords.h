// The words of one part (see Partitions.h) of every trie and run, merged into one stream in byte
// order, each word once with the sum of its counts.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/counting/BurstWalk.h"
#include "cli/runs/MergedWords.h"
#include "cli/runs/RunFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Gives each word of Part (a WordView, good until the next one) and its count to Take, until there
// is none or Take returns false.
template <class Taker>
void MergePart(std::size_t Part, const std::vector<const BurstTrie *> &Tries, const std::vector<SortedRun> &Runs,
               std::size_t ReadBuffer, Taker &&Take)
{
    std::vector<BurstWalk> walks;
    std::vector<RunReader> readers;
    walks.reserve(Tries.size());
    readers.reserve(Runs.size());
    std::vector<WordSource *> sources;
    for (const BurstTrie *trie : Tries)
        sources.push_back(&walks.emplace_back(*trie, Part));
    for (const SortedRun &run : Runs)
        if (run.Starts[Part] != run.Starts[Part + 1])
            sources.push_back(&readers.emplace_back(run, Part, Part + 1, ReadBuffer));
    MergedWords merged(sources);
    while (merged.Next())
        if (!Take(merged.Word(), merged.Count()))
            return;
}
