// The last step of a count: the words left in the tries and those in runs, merged part by part
// (see Partitions.h) on several threads, and printed in order: by word, or by count.
#pragma once

#include "cli/counting/BurstTrie.h"
#include "cli/print/OrderedOutput.h"
#include "cli/print/Output.h"
#include "cli/print/WordFormat.h"
#include "cli/runs/RunFile.h"
#include "cli/runs/WordSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct PrintSettings {
    Format Kind = Format::List;   // the list or the outline
    unsigned Jobs = 1;            // threads that merge; with one, all happens on the calling thread
    std::size_t ReadBuffer = 0;   // bytes of buffer for each run being read
    std::size_t OutputBudget = 0; // bytes of text that may wait for the parts before theirs, or
                                  // of the words of the list by count held in memory
    bool ByCount = false;         // the list by count, largest first
    std::uint64_t Lines = Options::AllLines; // the first lines of the list printed
    std::size_t FanIn = 16;       // runs of the list by count merged at once
};

void PrintMerged(const std::vector<const BurstTrie *> &Tries, const std::vector<SortedRun> &Runs,
                 const PrintSettings &Settings, Output &Out);

// The words of one stream in byte order, each once, printed on the calling thread as the list by
// word or by count (Jobs aside, as Settings say). By word, the stream is read only as far
// as the lines printed need.
void PrintStream(WordSource &Words, const PrintSettings &Settings, Output &Out);
