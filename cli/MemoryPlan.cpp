#include "MemoryPlan.h"

#include <algorithm>

namespace {

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
// What a worker holds besides its trie: the line feed's table of remembered words (8 MiB) and the
// buffer of the run it writes.
constexpr std::size_t WorkerOverhead = 9 * MiB;

} // namespace

MemoryPlan PlanMemory(std::size_t Memory, unsigned Jobs)
{
    MemoryPlan plan{};
    // A piece of new words grows a trie by up to a node per letter: the trie is looked at often
    // enough that it passes its budget by a small part only.
    plan.PieceSize = std::clamp<std::size_t>(Memory / Jobs / 1024, 256, MiB);
    plan.Buffers = Jobs == 1 ? 2 : 2 * std::size_t{Jobs} + 2;
    plan.FanIn = 16;
    plan.ReadBuffer = 64 * KiB;
    plan.OutputBudget = std::clamp<std::size_t>(Memory / 16, MiB, 64 * MiB);
    // Every worker may be merging runs, or printing, at once.
    const std::size_t fixed = Jobs * (WorkerOverhead + plan.FanIn * plan.ReadBuffer) + plan.Buffers * plan.PieceSize
                              + plan.OutputBudget;
    plan.TrieBudget = (Memory > fixed ? Memory - fixed : 0) / Jobs;
    return plan;
}
