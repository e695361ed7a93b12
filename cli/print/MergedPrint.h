// The last step of a count: the words left in the tries and those in runs, merged part by part
// (see Partitions.h) on several threads, and printed in order.
#pragma once

#include "UTrie.h"
#include "cli/print/Output.h"
#include "cli/print/WordFormat.h"
#include "cli/runs/RunFile.h"

#include <cstddef>
#include <vector>

struct PrintSettings {
    Format Kind = Format::List;
    unsigned Jobs = 1;            // threads that merge; with one, all happens on the calling thread
    std::size_t ReadBuffer = 0;   // bytes of buffer for each run being read
    std::size_t OutputBudget = 0; // bytes of text that may wait for the parts before theirs
};

void PrintMerged(const std::vector<const TTrietree *> &Tries, const std::vector<SortedRun> &Runs,
                 const PrintSettings &Settings, Output &Out);
