#include "cli/print/TrieWalk.h"

#include "cli/print/Partitions.h"

TrieWalk::TrieWalk(const TTrietree &Trie, std::size_t Part) : Start(Trie.Top())
{
    Current = Partition::PrefixOf(Part);
    for (const char letter : Current)
        if (Start)
            Start = Start->GetChild(static_cast<unsigned char>(letter));
    if (Start && Current.size() == 2)
        Enter(Start);
}

void TrieWalk::Enter(const TNode *Node)
{
    if (Stack.size() == Depth)
        Stack.emplace_back();
    Frame &frame = Stack[Depth++];
    frame.Size = 0;
    frame.Next = 0;
    for (int i = 0; i < LetterCount; ++i) {
        const char letter = LetterAt(i);
        if (const TNode *child = Node->GetChild(static_cast<unsigned char>(letter))) {
            __builtin_prefetch(child);
            frame.Children[frame.Size] = child;
            frame.Letters[frame.Size++] = letter;
        }
    }
}

bool TrieWalk::Next()
{
    if (!StartSeen) {
        StartSeen = true;
        if (Start && Start->Count != 0) {
            Counted = Start->Count;
            return true;
        }
    }
    while (Depth != 0) {
        Frame &top = Stack[Depth - 1];
        if (top.Next == top.Size) {
            if (--Depth != 0)
                Current.pop_back();
            continue;
        }
        const TNode *child = top.Children[top.Next];
        Current.push_back(top.Letters[top.Next++]);
        Enter(child);
        if (child->Count != 0) {
            Counted = child->Count;
            return true;
        }
    }
    return false;
}
