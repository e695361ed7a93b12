#include "cli/merge/ListMerge.h"

#include "cli/counting/MemoryPlan.h"
#include "cli/merge/FoldedWords.h"
#include "cli/merge/ListReader.h"
#include "cli/print/MergedPrint.h"
#include "cli/runs/MergedWords.h"
#include "cli/runs/RunSet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <sys/resource.h>

namespace {

// The smallest memory that sorting folded words gets, as a worker's buffers are always held.
constexpr std::size_t FoldedFloor = 1 << 20;

// Descriptors that the lists read at once leave: the standard streams, and the runs waiting to be
// merged at each of a few levels with the one being written.
std::size_t KeptDescriptors(const MemoryPlan &plan)
{
    return 8 + 4 * plan.FanIn;
}

// Lists read at once: each takes a read buffer of the memory a trie would have, and a descriptor.
std::size_t ListsAtOnce(const MemoryPlan &plan)
{
    std::size_t descriptors = 1024;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        descriptors = limit.rlim_cur;
    const std::size_t byMemory = std::max(plan.TrieBudget / plan.ReadBuffer, plan.FanIn);
    const std::size_t kept = KeptDescriptors(plan);
    return std::max<std::size_t>(std::min(byMemory, descriptors > kept ? descriptors - kept : 0), 2);
}

// A list named twice as "-" is standard input read once: the second time it ends at once, as in a
// count. Two readers of one descriptor would take each other's lines.
std::vector<std::string> ListsOnce(const std::vector<std::string> &files)
{
    std::vector<std::string> lists;
    bool standardInput = false;
    for (const std::string &file : files)
        if (file != "-" || !std::exchange(standardInput, true))
            lists.push_back(file);
    return lists;
}

class OpenLists {
public:
    OpenLists(std::vector<std::string>::const_iterator First, std::vector<std::string>::const_iterator End,
              const ListRules &Rules)
    {
        for (auto file = First; file != End; ++file)
            Sources.push_back(Readers.emplace_back(std::make_unique<ListReader>(*file, Rules)).get());
    }
    std::vector<WordSource *> Sources;

private:
    std::vector<std::unique_ptr<ListReader>> Readers;
};

void MergeFolded(const std::vector<std::string> &lists, const MemoryPlan &plan, ListRules rules,
                 const PrintSettings &settings, Output &out)
{
    RunSet runs(plan.FanIn, plan.ReadBuffer);
    FoldedWords folded(std::max(plan.TrieBudget, FoldedFloor), runs);
    rules.Capitals = true;
    for (const std::string &file : lists)
        for (ListReader list(file, rules); list.Next();)
            folded.Add(list.Word().Held, list.Count());
    folded.Finish();
    PrintMerged({}, runs.TakeAll(), settings, out);
}

} // namespace

void MergeLists(const Options &Given, Output &Out)
{
    const MemoryPlan plan = PlanMemory(Given.Memory, 1);
    const std::vector<std::string> lists = ListsOnce(Given.Files);
    const ListRules rules{false, plan.ReadBuffer, Given.BytesRead};
    const PrintSettings settings{Given.Kind, 1, plan.ReadBuffer, plan.OutputBudget, Given.ByCount, Given.Top, plan.FanIn};
    if (Given.IgnoreCase) {
        MergeFolded(lists, plan, rules, settings, Out);
        return;
    }
    // While more lists are left than can be read at once, a batch of them goes to a run.
    RunSet runs(plan.FanIn, plan.ReadBuffer);
    const std::size_t atOnce = ListsAtOnce(plan);
    auto next = lists.begin();
    for (; static_cast<std::size_t>(lists.end() - next) > atOnce; next += static_cast<std::ptrdiff_t>(atOnce)) {
        OpenLists batch(next, next + static_cast<std::ptrdiff_t>(atOnce), rules);
        MergedWords merged(batch.Sources);
        runs.Add(WriteRun(merged));
    }
    OpenLists last(next, lists.end(), rules);
    const std::vector<SortedRun> held = runs.TakeAll();
    std::vector<RunReader> readers;
    readers.reserve(held.size());
    std::vector<WordSource *> sources = last.Sources;
    for (const SortedRun &run : held)
        sources.push_back(&readers.emplace_back(run, 0, Partition::Count, plan.ReadBuffer));
    MergedWords merged(sources);
    PrintStream(merged, settings, Out);
    while (merged.Next()) {
        // Every line is checked, past the lines printed too: a bad list never ends in success.
    }
}
