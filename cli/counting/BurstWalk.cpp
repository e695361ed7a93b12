#include "cli/counting/BurstWalk.h"

#include "cli/common/Partitions.h"

#include <algorithm>

BurstWalk::BurstWalk(const BurstTrie &Trie, std::size_t Part) : Trie(Trie)
{
    const std::string prefix = Partition::PrefixOf(Part);
    // A pair's part holds the words below it; the empty word and a letter alone hold only themselves.
    const bool below = prefix.size() == 2;
    const BurstTrie::Node *node = &Trie.Root();
    Current = prefix;
    for (std::size_t at = 0; at < prefix.size(); ++at) {
        const BurstTrie::Link link = node->Links[prefix[at] - 'a'];
        if (link == 0)
            return;
        // First letters lead to nodes: a container comes only below a pair, and is all that pair's.
        if (BurstTrie::IsContainer(link)) {
            EnterContainer(link, prefix.size());
            return;
        }
        node = &Trie.NodeAt(link);
        if (at + 1 == prefix.size() && below)
            Stack.push_back({link, prefix.size(), 0});
    }
    StartCount = node->Count;
}

void BurstWalk::EnterContainer(BurstTrie::Link Container, std::size_t Base)
{
    const BurstTrie::Container &c = Trie.ContainerAt(Container);
    Order.clear();
    for (std::uint32_t i = 0; i < c.Slots.size(); ++i) {
        const BurstTrie::Ending &e = c.Slots[i];
        if (e.Count == 0)
            continue;
        // The first 8 letters in an order that compares as a number: most endings differ there, and
        // are then sorted without a look at their slots.
        Order.push_back({__builtin_bswap64(e.Head[0]), i});
    }
    std::sort(Order.begin(), Order.end(), [&c](const Sorted &a, const Sorted &b) {
        return a.First != b.First ? a.First < b.First : BurstTrie::EndingBefore(c, a.Slot, b.Slot);
    });
    Stack.push_back({Container, Base, 0});
}

bool BurstWalk::Next()
{
    if (StartCount != 0) {
        Counted = StartCount;
        StartCount = 0;
        return true;
    }
    while (!Stack.empty()) {
        Frame &top = Stack.back();
        if (BurstTrie::IsContainer(top.At)) {
            if (top.Next == Order.size()) {
                Stack.pop_back();
                continue;
            }
            const BurstTrie::Container &c = Trie.ContainerAt(top.At);
            const std::uint32_t ending = Order[top.Next++].Slot;
            Current.resize(top.Base);
            BurstTrie::AppendEnding(c, ending, Current);
            Counted = c.Slots[ending].Count;
            return true;
        }
        const BurstTrie::Node &node = Trie.NodeAt(top.At);
        while (top.Next < LetterCount && node.Links[top.Next] == 0)
            ++top.Next;
        if (top.Next == LetterCount) {
            Stack.pop_back();
            continue;
        }
        const int letter = static_cast<int>(top.Next++);
        const BurstTrie::Link link = node.Links[letter];
        const std::size_t base = top.Base + 1;
        Current.resize(top.Base);
        Current.push_back(LetterAt(letter));
        if (BurstTrie::IsContainer(link)) {
            EnterContainer(link, base);
            continue;
        }
        Stack.push_back({link, base, 0}); // top is no longer valid
        if (const std::int64_t count = Trie.NodeAt(link).Count; count != 0) {
            Counted = count;
            return true;
        }
    }
    return false;
}
