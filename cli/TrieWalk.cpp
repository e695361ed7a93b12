/*
 * Walks one part of a trie depth first with its own stack, giving a word before the longer words
 * that begin with it.
 */
#include "TrieWalk.h"

#include "Partitions.h"

TrieWalk::TrieWalk(const TTrietree &Trie, std::size_t Part) : Start(Trie.Top())
{
    Current = Partition::PrefixOf(Part);
    for (const char letter : Current)
        if (Start)
            Start = Start->GetChild(static_cast<unsigned char>(letter));
    // With a shorter prefix the stack stays empty, and the part yields at most the prefix itself.
    if (Start && Current.size() == 2)
        Stack.push_back({Start, 0});
}

bool TrieWalk::Next()
{
    if (!StartSeen) {
        StartSeen = true;
        if (Start && Start->Count != 0) {
            Counted = static_cast<std::uint64_t>(Start->Count);
            return true;
        }
    }
    while (!Stack.empty()) {
        Frame &top = Stack.back();
        const TNode *child = nullptr;
        while (top.Next < LetterCount && !(child = top.Node->GetChild(static_cast<unsigned char>(LetterAt(top.Next)))))
            ++top.Next;
        if (!child) {
            Stack.pop_back();
            if (!Stack.empty())
                Current.pop_back();
            continue;
        }
        // Next moves on before the push below, which may reallocate Stack and leave top dangling.
        Current.push_back(LetterAt(top.Next++));
        Stack.push_back({child, 0});
        if (child->Count != 0) {
            Counted = static_cast<std::uint64_t>(child->Count);
            return true;
        }
    }
    return false;
}
