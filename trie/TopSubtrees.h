// Walks of the subtrees of a trie's first letters on several threads at once. A walk of millions
// of nodes spends its time waiting on memory, for the nodes lie in the order the words came, not
// the order of the walk; walks of separate subtrees wait side by side, so that the whole takes a
// fraction of the time of one walk.
#pragma once

#include "trie/NodeVisit.h"
#include "trie/TProgress.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

class TTrietree;

// One progress for walkers on several threads: each adds the units it has done since it last did.
class TSharedProgress {
public:
    TSharedProgress(const TProgress &Progress, std::uint64_t Total) : Meter(Progress, Total) {}

    // False once the progress asked to stop, at this call or at another walker's.
    bool Add(std::uint64_t Done);
    bool Stopped() const { return Stop.load(std::memory_order_relaxed); }
    // Every walker is done; false if the progress asked to stop even so.
    bool Finished();

private:
    std::mutex Lock;
    TProgressMeter Meter;
    std::uint64_t Sum = 0;
    std::atomic<bool> Stop{false};
};

// One walker's share of a shared progress, told Every units at a time so that the walkers seldom
// meet at its lock.
class TWalkerProgress {
public:
    TWalkerProgress(TSharedProgress &Shared, std::uint64_t Every) : Shared(Shared), Every(Every) {}

    // One more unit done; false once the progress asked to stop.
    bool Walked()
    {
        if (++Units < Every)
            return true;
        Units = 0;
        return Shared.Add(Every);
    }
    // Tells the units not yet told; false once the progress asked to stop.
    bool Flush()
    {
        const std::uint64_t units = Units;
        Units = 0;
        return Shared.Add(units);
    }

private:
    TSharedProgress &Shared;
    std::uint64_t Every;
    std::uint64_t Units = 0;
};

// Calls Part(Index, Letter, Child) for each child of Trie's root, Index its place among them in
// letter order, at most Threads at once (0: as many as the machine has cores); a trie of fewer
// than Alone nodes is walked on the calling thread alone. The first exception of a Part is thrown
// again here once every Part has ended; no Part starts after it.
using TTopSubtreePart = std::function<void(std::size_t Index, char Letter, TNodeId Child)>;
void ForEachTopSubtree(const TTrietree &Trie, const TTopSubtreePart &Part, unsigned Threads = 0,
                       std::size_t Alone = std::size_t{1} << 16);

// The children of Trie's root, in letter order.
std::size_t TopSubtreeCount(const TTrietree &Trie);
