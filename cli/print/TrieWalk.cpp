/*
 * Looks up a part's prefix once, then gives either the cursor's words below a pair of letters or
 * the one word of a shorter part.
 */
#include "cli/print/TrieWalk.h"

#include "cli/print/Partitions.h"

#include <utility>

TrieWalk::TrieWalk(const TTrietree &Trie, std::size_t Part)
{
    std::string prefix = Partition::PrefixOf(Part);
    const auto follow = Trie.Follow(prefix);
    // Without the whole prefix in the trie, Words and Alone stay unset, so the first Next returns
    // false.
    if (!follow || follow->Matched != prefix.size())
        return;
    if (prefix.size() == 2) {
        Words.emplace(Trie, follow->Node, std::move(prefix));
    } else if (const std::int64_t count = Trie.CountOf(follow->Node); count != 0) {
        Current = std::move(prefix);
        Counted = count;
        Alone = true;
    }
}

bool TrieWalk::Next()
{
    if (!Words)
        return std::exchange(Alone, false);
    if (!Words->Next())
        return false;
    Current = Words->Word();
    Counted = Words->Count();
    return true;
}
