#include "cli/counting/MemoryPlan.h"

#include "ULineFeed.h"
#include "UNode.h"

#include <algorithm>

namespace {

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
// What a worker holds besides its trie: the line feed's table of remembered words and the buffer of
// the run it writes.
constexpr std::size_t WorkerOverhead = TFeedLimits{}.TableBytes() + MiB;
// The program itself: its code, its threads' stacks, what the allocator keeps.
constexpr std::size_t ProgramOverhead = 8 * MiB;
constexpr std::size_t FanIn = 16;
constexpr std::size_t ReadBuffer = 64 * KiB;

} // namespace

MemoryPlan PlanMemory(std::size_t Memory, unsigned Jobs)
{
    MemoryPlan plan{};
    plan.FanIn = FanIn;
    plan.ReadBuffer = ReadBuffer;
    plan.OutputBudget = std::clamp<std::size_t>(Memory / 16, MiB, 64 * MiB);
    const std::size_t usable = Memory > ProgramOverhead + plan.OutputBudget ? Memory - ProgramOverhead - plan.OutputBudget : 0;
    // Every worker may be merging runs, or printing, at once; the buffers of all of them take at
    // most half of what is left, so that their tries have the other half.
    const std::size_t perWorker = WorkerOverhead + FanIn * ReadBuffer;
    plan.Jobs = static_cast<unsigned>(std::clamp<std::size_t>(usable / 2 / perWorker, 1, Jobs));
    // A piece of new words grows a trie by up to a node per letter: the trie is looked at often
    // enough that it passes its budget by a small part only.
    plan.PieceSize = std::clamp<std::size_t>(Memory / plan.Jobs / 1024, 256, MiB);
    plan.Buffers = plan.Jobs == 1 ? 2 : 2 * std::size_t{plan.Jobs} + 2;
    const std::size_t fixed = plan.Jobs * perWorker + plan.Buffers * plan.PieceSize;
    plan.TrieBudget = (usable > fixed ? usable - fixed : 0) / plan.Jobs;
    // A word whose nodes would take a quarter of a trie's budget is not worth a trie.
    plan.LongWord = std::max(plan.PieceSize, plan.TrieBudget / (4 * sizeof(TNode)));
    return plan;
}
