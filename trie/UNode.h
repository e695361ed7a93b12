// One node of the trie: a word count and 26 links, one per letter 'a'..'z'.
#pragma once

#include "trie/Letters.h"
#include "trie/NodeVisit.h"
#include "trie/TTreeView.h"

#include <cstdint>
#include <string>
#include <utility>

class TNodeStore;
class TTrietree;
class TWordCursor;

// Nodes live in their trie's storage and go with it: only the trie makes them, and a link is a
// 32-bit offset from the node to its child within that storage.
class TNode final {
public:
    TNode(const TNode &) = delete;
    TNode &operator=(const TNode &) = delete;

    // Letter outside 'a'..'z' gives none.
    const TNode *GetChild(unsigned char Letter) const
    {
        return IsLetter(Letter) ? Below(LetterIndex(Letter)) : nullptr;
    }
    TNode *GetChild(unsigned char Letter) { return const_cast<TNode *>(std::as_const(*this).GetChild(Letter)); }
    // Links Node, a node of the same trie or none, under Letter; the subtree linked there before is
    // dropped from the trie (its storage goes with the trie's). A letter outside 'a'..'z' is refused.
    void SetChild(unsigned char Letter, TNode *Node);

    // Visits every counted word below and at this node in byte order; Word is a buffer the walk reuses.
    template <typename Visit> void ForEachWord(std::string &Word, Visit &&visit) const;

    // Adds this node's subtree as items below ParentItem.
    void AddToTreeView(TTreeView &View, TTreeNode ParentItem) const;

    // 64 bits: a stream of gigabytes can repeat a word more than 2^32 times, and a count must never
    // wrap. A 32-bit count would save only 4 of the node's 112 bytes, and the counts past it would
    // need a place elsewhere (bench/RESULTS.md).
    std::int64_t Count = 0;

private:
    friend TNodeStore;
    friend TTrietree;
    friend TWordCursor;

    TNode() = default;

    const TNode *Below(int Index) const { return Link[Index] != 0 ? this + Link[Index] : nullptr; }
    // Asks for all of Node to come into the cache, for a walk reads all of it: its two or three lines.
    static void Prefetch(const TNode *Node)
    {
        const auto *bytes = reinterpret_cast<const char *>(Node);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + sizeof(TNode) - 1);
    }
    // Bit i set where the child of letter index i exists.
    std::uint32_t ChildMask() const;
    // Reports this node (letter 0, depth 0) and its subtree to Sink, pre-order, children in letter
    // order, without recursion, since a word can be as long as a whole line of input. Ids count
    // nodes from First.
    void Walk(const TNode &First, TWalkSink &Sink) const;

    std::int32_t Link[LetterCount] = {}; // in nodes from this one; 0 is none, as no node is its own child
};

template <typename Visit> void TNode::ForEachWord(std::string &Word, Visit &&visit) const
{
    const std::size_t spelled = Word.size(); // the start node's own spelling stays
    TVisitWith words{[&](const TNodeVisit &node) {
                         if (node.Depth != 0)
                             Word.push_back(node.Letter);
                         if (node.Count != 0)
                             visit(std::as_const(Word), node.Count);
                     },
                     [&] {
                         if (Word.size() > spelled)
                             Word.pop_back();
                     }};
    TSinkFor sink(words);
    Walk(*this, sink);
}
