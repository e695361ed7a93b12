#include "cli/runs/MergedWords.h"

#include "cli/runs/CountSum.h"

#include <algorithm>

namespace {

bool Later(const WordSource *a, const WordSource *b)
{
    return a->Word() > b->Word();
}

} // namespace

MergedWords::MergedWords(const std::vector<WordSource *> &Sources)
{
    for (WordSource *source : Sources)
        if (source->Next())
            Heap.push_back(source);
    std::make_heap(Heap.begin(), Heap.end(), Later);
}

bool MergedWords::Next()
{
    if (Heap.empty())
        return false;
    Current = Heap.front()->Word();
    Counted = 0;
    while (!Heap.empty() && Heap.front()->Word() == Current) {
        std::pop_heap(Heap.begin(), Heap.end(), Later);
        WordSource *source = Heap.back();
        Counted = AddCounts(Counted, source->Count(), Current);
        if (source->Next())
            std::push_heap(Heap.begin(), Heap.end(), Later);
        else
            Heap.pop_back();
    }
    return true;
}
