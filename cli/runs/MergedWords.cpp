/*
 * A k-way merge on a binary heap that holds one entry for each source with a word left, the
 * smallest word on top. The constructor moves the sources to their first words; each Next then
 * takes the top word, adds up the counts of the sources standing on it and moves those on.
 */
#include "cli/runs/MergedWords.h"

#include "cli/runs/CountSum.h"
#include "cli/runs/WordLetters.h"

#include <algorithm>
#include <cstring>

std::uint64_t MergedWords::KeyOf(const WordView &Word)
{
    // Zeros after a short word keep the order: a word before another still comes first. A word
    // held in part holds far more than 8 letters.
    unsigned char head[8] = {};
    std::memcpy(head, Word.Held.data(), std::min<std::size_t>(Word.Held.size(), sizeof head));
    std::uint64_t key;
    std::memcpy(&key, head, sizeof key);
    // On a little-endian machine the swap makes the first letter the highest byte: "ab" gives
    // 0x6162000000000000, below 0x6200000000000000 for "b".
    return __builtin_bswap64(key);
}

MergedWords::MergedWords(const std::vector<WordSource *> &Sources)
{
    for (WordSource *source : Sources)
        if (source->Next())
            Heap.push_back({KeyOf(source->Word()), source});
    // make_heap puts the largest on top, so the swapped arguments bring up the smallest.
    std::make_heap(Heap.begin(), Heap.end(), [](const Head &a, const Head &b) { return Before(b, a); });
}

bool MergedWords::Before(const Head &A, const Head &B)
{
    return A.Key != B.Key ? A.Key < B.Key : CompareWords(A.Source->Word(), B.Source->Word()) < 0;
}

void MergedWords::SiftDown()
{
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

bool MergedWords::Next()
{
    if (Heap.empty())
        return false;
    // Copied before the source moves on and replaces its word.
    Take(Heap.front().Source->Word());
    const std::uint64_t key = Heap.front().Key;
    Counted = 0;
    do {
        Head &top = Heap.front();
        Counted = AddCounts(Counted, top.Source->Count(), Current);
        if (top.Source->Next()) {
            top.Key = KeyOf(top.Source->Word());
        } else {
            // With one entry left this assigns it to itself, and the heap is then empty, so the
            // loop must end before front is read again.
            top = Heap.back();
            Heap.pop_back();
            if (Heap.empty())
                break;
        }
        SiftDown();
    } while (Heap.front().Key == key && SameWords(Heap.front().Source->Word(), Word()));
    return true;
}
