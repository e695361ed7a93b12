// Several word streams merged into one: each word once, with the sum of its counts (a sum past
// 64 bits is a Failure).
#pragma once

#include "cli/runs/WordSource.h"

#include <vector>

class MergedWords final : public WordSource {
public:
    // The sources must outlive the merge.
    explicit MergedWords(const std::vector<WordSource *> &Sources);
    bool Next() override;

private:
    std::vector<WordSource *> Heap; // the sources not yet at their end, smallest word on top
};
