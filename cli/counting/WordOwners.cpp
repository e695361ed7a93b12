#include "cli/counting/WordOwners.h"

#include "trie/WordScan.h"

#include <cstdint>

std::vector<PartRange> SplitParts(std::string_view Sample, unsigned Workers)
{
    // One word more in every part, so that parts the sample lacks still spread out.
    std::vector<std::uint64_t> words(Partition::Count, 1);
    words[0] += static_cast<std::uint64_t>(ScanWords(Sample, [&words](const unsigned char *word, std::size_t length) {
        ++words[Partition::Of(std::string_view(reinterpret_cast<const char *>(word), length < 2 ? length : 2))];
    }));
    std::uint64_t total = 0;
    for (const std::uint64_t n : words)
        total += n;
    std::vector<PartRange> ranges(Workers);
    std::uint64_t sum = 0;
    std::size_t part = 0;
    for (unsigned worker = 0; worker < Workers; ++worker) {
        ranges[worker].Begin = part;
        // Up to the worker's share of all words so far; a part busier than a share leaves the
        // next worker an empty range.
        const std::uint64_t upTo = total * (worker + 1) / Workers;
        while (part < Partition::Count && (sum < upTo || worker + 1 == Workers))
            sum += words[part++];
        ranges[worker].End = part;
    }
    return ranges;
}

WordOwners::WordOwners(const std::vector<PartRange> &Ranges)
{
    std::vector<std::uint16_t> owner(Partition::Count, 0);
    for (std::size_t worker = 0; worker < Ranges.size(); ++worker)
        for (std::size_t part = Ranges[worker].Begin; part < Ranges[worker].End; ++part)
            owner[part] = static_cast<std::uint16_t>(worker);
    Empty = owner[0];
    for (int first = 0; first < LetterCount; ++first) {
        const std::size_t alone = 1 + static_cast<std::size_t>(first) * Partition::PerLetter;
        Alone[first] = owner[alone];
        for (int second = 0; second < LetterCount; ++second)
            Pairs[first * LetterCount + second] = owner[alone + 1 + static_cast<std::size_t>(second)];
    }
}
