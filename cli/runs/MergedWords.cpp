#include "cli/runs/MergedWords.h"

#include "cli/runs/WordLetters.h"

#include <algorithm>

namespace {

bool Later(const WordSource *a, const WordSource *b)
{
    return CompareWords(a->Word(), b->Word()) > 0;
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
    Take(Heap.front()->Word());
    Counted = 0;
    while (!Heap.empty() && SameWords(Heap.front()->Word(), Word())) {
        std::pop_heap(Heap.begin(), Heap.end(), Later);
        WordSource *source = Heap.back();
        Counted += source->Count();
        if (source->Next())
            std::push_heap(Heap.begin(), Heap.end(), Later);
        else
            Heap.pop_back();
    }
    return true;
}
