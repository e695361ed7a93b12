#include "cli/counting/MemoryPlan.h"

#include "cli/counting/CommonWords.h"
#include "cli/counting/FrequentWords.h"
#include "cli/runs/WordView.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
constexpr std::size_t FrequentEntries = std::size_t{3} << 15;
// What a worker holds besides its trie: its table of frequent words (at most all FrequentEntries,
// shared out among the workers as the words are) and its counts of the common words, which take
// less, and the buffer of the run it writes.
constexpr std::size_t WorkerOverhead = FrequentEntries * FrequentWords::EntryBytes + MiB;
// The program itself: its code, its threads' stacks, what the allocator keeps.
constexpr std::size_t ProgramOverhead = 8 * MiB;
constexpr std::size_t FanIn = 16;
constexpr std::size_t ReadBuffer = 64 * KiB;
constexpr std::size_t PieceOfMany = 64 * KiB;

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
    // A piece of new words grows a trie by a few times its size at most: the trie is looked at
    // often enough that it passes its budget by a small part only. One worker's two buffers are
    // smaller, or they would be a large part of its memory on a small vocabulary; on several,
    // small pieces share the input out evenly and keep few routed words in flight.
    plan.PieceSize = std::clamp<std::size_t>(Memory / plan.Jobs / 1024, 256, plan.Jobs == 1 ? 256 * KiB : PieceOfMany);
    // Routing a piece is most of a worker's work: where one thread reads for all, a buffer for
    // each worker, and two more for the reader to fill ahead; where the workers read, two buffers
    // each. Room for the words of a piece and a half a worker lets one that falls behind catch up.
    plan.Buffers = plan.Jobs == 1 ? 2 : plan.Jobs + 2;
    plan.RouteRoom = plan.Jobs == 1 ? 0 : 3 * plan.Jobs * plan.PieceSize / 2;
    const std::size_t buffers = std::max<std::size_t>(plan.Buffers, 2 * plan.Jobs) * plan.PieceSize;
    std::size_t fixed = plan.Jobs * perWorker + buffers + plan.RouteRoom;
    const std::size_t tries = usable > fixed ? usable - fixed : 0;
    // Several workers share one table of common words, and count them in arrays of their own;
    // worth it while they take a small part of the tries' memory.
    const std::size_t common = CommonWordsSample::Bytes + plan.Jobs * CommonCounts::WorkerBytes;
    plan.CommonWords = plan.Jobs > 1 && common <= tries / 4;
    if (plan.CommonWords)
        fixed += common;
    plan.TrieBudget = (usable > fixed ? usable - fixed : 0) / plan.Jobs;
    // Each run a trie writes empties its table of frequent words whole: a table far smaller than
    // the trie's budget keeps that a small part of the writing when the budget is small. Where the
    // common words are counted apart, the words that reach the tries are the others, which such a
    // table would not hold long.
    const std::size_t share = std::max<std::size_t>(FrequentEntries / std::bit_ceil(plan.Jobs), 1024);
    plan.Frequent = plan.CommonWords ? 0
                                     : std::clamp<std::size_t>(plan.TrieBudget / 4 / FrequentWords::EntryBytes / 1024 * 1024,
                                                               1024, share);
    // A word that would take a quarter of a trie's budget is not worth a trie; and one that a
    // merge would not hold whole is not either: a trie's words are read whole when it is printed,
    // on every thread at once.
    plan.LongWord = std::min(std::max(plan.PieceSize, plan.TrieBudget / 4), HeldLetters);
    return plan;
}
