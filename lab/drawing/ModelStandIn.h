// Stand-in for the trie's walk and prefix follow until the model's own land (then removed).
#pragma once

#include "UTrie.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

using TNodeId = std::uint32_t;

// One node as WalkFrom hands it to Enter. Depth counts from the node where the walk began, which
// itself comes with depth 0 and letter 0.
struct TNodeVisit {
    TNodeId Id;
    char Letter;
    std::uint32_t Depth;
    std::int64_t Count;
    std::uint8_t Children;
};

struct TPrefixFollow {
    std::size_t Matched;
    TNodeId Node;
};

namespace standin {

inline const TNode &NodeAt(const TTrietree &Trie, TNodeId Id) { return Trie.Top()[Id]; }

inline std::uint8_t ChildrenOf(const TNode &Node)
{
    std::uint8_t children = 0;
    for (int letter = 0; letter < LetterCount; ++letter)
        children += Node.GetChild(static_cast<unsigned char>(LetterAt(letter))) != nullptr;
    return children;
}

// Pre-order, on a stack of its own instead of recursion, so long words cannot exhaust the call
// stack. Each Enter gets its Leave once the node's children are done. Start indexes Top()
// unchecked, so the trie must have nodes.
template <typename Visitor> void WalkFrom(const TTrietree &Trie, TNodeId Start, Visitor &&visitor)
{
    struct Frame {
        const TNode *Node;
        int Next;
    };
    const TNode *top = Trie.Top();
    const TNode &start = top[Start];
    visitor.Enter(TNodeVisit{Start, 0, 0, start.Count, ChildrenOf(start)});
    std::vector<Frame> path{{&start, 0}};
    while (!path.empty()) {
        Frame &frame = path.back();
        const TNode *child = nullptr;
        char letter = 0;
        while (frame.Next < LetterCount && child == nullptr) {
            letter = LetterAt(frame.Next++);
            child = frame.Node->GetChild(static_cast<unsigned char>(letter));
        }
        if (child == nullptr) {
            path.pop_back();
            visitor.Leave();
            continue;
        }
        // The path still ends at the parent, so its size is the child's depth: 1 below the start.
        // The push comes last, as it may move the frames and leave the reference dangling.
        visitor.Enter(TNodeVisit{static_cast<TNodeId>(child - top), letter,
                                 static_cast<std::uint32_t>(path.size()), child->Count, ChildrenOf(*child)});
        path.push_back({child, 0});
    }
}

inline std::optional<TNodeId> Root(const TTrietree &Trie)
{
    return Trie.Top() ? std::optional<TNodeId>(0) : std::nullopt;
}

// Stops at the first letter without a child: with c and a in the trie but no t below, "cat" gives
// Matched 2 and the node of a.
inline std::optional<TPrefixFollow> Follow(const TTrietree &Trie, std::string_view Prefix)
{
    const TNode *top = Trie.Top();
    if (!top)
        return std::nullopt;
    const TNode *node = top;
    std::size_t matched = 0;
    for (; matched < Prefix.size(); ++matched) {
        const TNode *child = node->GetChild(static_cast<unsigned char>(Prefix[matched]));
        if (!child)
            break;
        node = child;
    }
    return TPrefixFollow{matched, static_cast<TNodeId>(node - top)};
}

} // namespace standin
