#include "lab/window/TrieBuild.h"

#include "trie/ULineFeed.h"

#include <algorithm>

namespace {

// Small enough that a stop is seen within a few milliseconds, large enough to cost nothing.
constexpr std::size_t Piece = 256 * 1024;
// Of the build's time, feeding takes this much; one walk for the statistics the rest.
constexpr double FedShare = 0.85;

} // namespace

std::shared_ptr<const TBuiltTrie> BuildTrie(std::string_view Text, const TProgress &Going)
{
    auto built = std::make_shared<TBuiltTrie>();
    {
        TLineFeed feed(built->Trie);
        for (std::size_t done = 0; done < Text.size(); done += Piece) {
            if (!Going(FedShare * static_cast<double>(done) / static_cast<double>(Text.size())))
                return nullptr;
            feed.FeedText(Text.substr(done, Piece));
        }
        if (!Text.empty())
            feed.EndLine();
    }
    if (!Going(FedShare))
        return nullptr;
    built->Statistics = Statistics(built->Trie);
    if (!Going(1))
        return nullptr;
    return built;
}
