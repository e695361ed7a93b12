/*
 * Walks a subtree in pre-order with a stack of its own, so a counted word comes before the longer
 * words it begins. Next takes one child from the top frame, and Gather then stacks that child's
 * own children, which come before its remaining siblings.
 */
#include "trie/WordCursor.h"

#include "trie/UTrie.h"

#include <bit>
#include <utility>

TWordCursor::TWordCursor(const TTrietree &Trie, TNodeId Start, std::string Prefix)
    : Start(&Trie.NodeAt(Start)), Spelling(std::move(Prefix))
{
}

void TWordCursor::Gather(const TNode &Node, std::size_t Depth)
{
    const std::uint32_t children = Node.ChildMask();
    if (children == 0)
        return;
    if (Stack.size() == Frames)
        Stack.emplace_back();
    Frame &frame = Stack[Frames++];
    frame.Depth = Depth;
    frame.Size = 0;
    frame.Next = 0;
    // Lowest bit first: the children are stored in letter order.
    for (std::uint32_t rest = children; rest != 0; rest &= rest - 1) {
        const int letter = std::countr_zero(rest);
        const TNode *child = &Node + Node.Link[letter];
        TNode::Prefetch(child);
        frame.Children[frame.Size] = child;
        frame.Letters[frame.Size++] = LetterAt(letter);
    }
}

bool TWordCursor::Next()
{
    if (Start) {
        const TNode &start = *std::exchange(Start, nullptr);
        Gather(start, Spelling.size());
        if (start.Count != 0) {
            Counted = start.Count;
            return true;
        }
    }
    while (Frames != 0) {
        Frame &top = Stack[Frames - 1];
        const TNode *child = top.Children[top.Next];
        Spelling.resize(top.Depth);
        Spelling.push_back(top.Letters[top.Next]);
        if (++top.Next == top.Size)
            --Frames; // its last child: the frame is done
        // Gather comes after the last use of top: it may reuse that frame or, by growing Stack,
        // move it.
        Gather(*child, Spelling.size());
        if (child->Count != 0) {
            Counted = child->Count;
            return true;
        }
    }
    return false;
}
