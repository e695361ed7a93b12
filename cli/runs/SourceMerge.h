// Several sorted word streams merged into one, by a k-way merge on a heap of the sources whose
// order is the parameter: the merges of tries, runs and lists by word, and of the sorters' words
// by count, are this one.
//
// An Order gives the Key of a source's word, what is compared first and cheaply (most words differ
// within their first 8 letters), Before(KeyA, WordA, KeyB, WordB), the order itself, and Sums:
// whether one word may come from several sources, its counts then added up into one (a sum past
// 64 bits is a Failure), or comes from one source only.
#pragma once

#include "cli/runs/CountSum.h"
#include "cli/runs/WordLetters.h"
#include "cli/runs/WordSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The first 8 letters of a word as a number that orders as they do: zeros after a short word keep
// the order, as a word before another still comes first. A word held in part holds far more than 8.
inline std::uint64_t WordHead(const WordView &Word)
{
    unsigned char head[8] = {};
    std::memcpy(head, Word.Held.data(), std::min<std::size_t>(Word.Held.size(), sizeof head));
    std::uint64_t key;
    std::memcpy(&key, head, sizeof key);
    return __builtin_bswap64(key);
}

template <class Order> class SourceMerge final : public WordSource {
public:
    // The sources must outlive the merge.
    explicit SourceMerge(const std::vector<WordSource *> &Sources)
    {
        for (WordSource *source : Sources)
            if (source->Next())
                Heap.push_back({Order::KeyOf(*source), source});
        std::make_heap(Heap.begin(), Heap.end(), [](const Head &a, const Head &b) { return Before(b, a); });
    }

    bool Next() override
    {
        if (Heap.empty())
            return false;
        Take(Heap.front().Source->Word());
        Counted = Heap.front().Source->Count();
        const typename Order::Key key = Heap.front().Key;
        MoveTop();
        if constexpr (Order::Sums)
            while (!Heap.empty() && Heap.front().Key == key && SameWords(Heap.front().Source->Word(), Word())) {
                Counted = AddCounts(Counted, Heap.front().Source->Count(), Current);
                MoveTop();
            }
        return true;
    }

private:
    struct Head {
        typename Order::Key Key;
        WordSource *Source;
    };

    static bool Before(const Head &A, const Head &B)
    {
        return Order::Before(A.Key, *A.Source, B.Key, *B.Source);
    }

    // The top's source moves on, and the top down to its place; a source at its end leaves.
    void MoveTop()
    {
        Head &top = Heap.front();
        if (top.Source->Next()) {
            top.Key = Order::KeyOf(*top.Source);
        } else {
            top = Heap.back();
            Heap.pop_back();
            if (Heap.empty())
                return;
        }
        const Head moving = Heap.front();
        std::size_t at = 0;
        for (std::size_t child; (child = 2 * at + 1) < Heap.size(); at = child) {
            if (child + 1 < Heap.size() && Before(Heap[child + 1], Heap[child]))
                ++child;
            if (!Before(Heap[child], moving))
                break;
            Heap[at] = Heap[child];
        }
        Heap[at] = moving;
    }

    std::vector<Head> Heap; // the sources not yet at their end, the first word on top
};
