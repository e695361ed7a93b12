/*
 * Shares the subtrees below a trie's root among threads, and one progress among their walkers. The
 * threads draw indices from a common counter, so one done with a small subtree goes straight on to
 * the next. A stop or an exception is kept in an atomic flag that the others read.
 */
#include "trie/TopSubtrees.h"

#include "system/Threads.h"
#include "trie/UTrie.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<char, TNodeId>> Children(const TTrietree &trie)
{
    std::vector<std::pair<char, TNodeId>> children;
    const std::optional<TNodeId> root = trie.Root();
    if (!root)
        return children;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (const std::optional<TNodeId> child = trie.ChildOf(*root, letter))
            children.emplace_back(letter, *child);
    return children;
}

} // namespace

bool TSharedProgress::Add(std::uint64_t Done)
{
    if (Stopped())
        return false;
    // Sum and meter change under one lock, so the fractions reported never go down.
    const std::lock_guard lock(Lock);
    if (Stopped())
        return false; // asked by another walker meanwhile: the progress hears nothing after a stop
    Sum += Done;
    if (!Meter.Reached(Sum))
        Stop = true;
    return !Stopped();
}

bool TSharedProgress::Finished()
{
    const std::lock_guard lock(Lock);
    // After a stop the meter is not asked again, so the final 1.0 goes unreported.
    if (!Stopped() && !Meter.Finished())
        Stop = true;
    return !Stopped();
}

std::size_t TopSubtreeCount(const TTrietree &Trie)
{
    return Children(Trie).size();
}

void ForEachTopSubtree(const TTrietree &Trie, const TTopSubtreePart &Part, unsigned Threads, std::size_t Alone)
{
    const std::vector<std::pair<char, TNodeId>> children = Children(Trie);
    unsigned threads = Threads != 0 ? Threads : std::max(1U, std::thread::hardware_concurrency());
    if (Trie.NodeCount() < Alone)
        threads = 1;
    // Eight cores and three children give 3: two workers and the calling thread. No children give
    // 0, and the loop below ends at once.
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, children.size()));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        // A worker that sees the failure draws no further index; parts under way run to their end.
        for (std::size_t i; !failed && (i = next++) < children.size();) {
            try {
                Part(i, children[i].first, children[i].second);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    {
        // The jthreads join where this block ends, so failure is read with no worker left running.
        std::vector<std::jthread> workers;
        try {
            // none of their own where there is one part or none: this thread takes it
            Sys::StartThreads(workers, threads > 1 ? threads - 1 : 0, [&work](unsigned) { work(); });
        } catch (const std::system_error &) {
            // not one more thread to be had: this one does every part
        }
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}
