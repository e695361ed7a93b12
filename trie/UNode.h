// One node of the trie: a word count and 26 owned links, one per letter 'a'..'z'.
#pragma once

#include "Letters.h"
#include "TStrings.h"
#include "TTreeView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TNode;
class TNodePool;

// Frees a node the way it was made: from a trie's pool, or alone on the heap.
struct TNodeDelete {
    TNodeDelete() = default;
    template <typename U> TNodeDelete(std::default_delete<U>) {} // for nodes made with make_unique
    void operator()(TNode *Node) const;
};

// The owning link to a node.
using TNodePtr = std::unique_ptr<TNode, TNodeDelete>;

class TNode final {
public:
    TNode() = default;
    ~TNode(); // Destroy
    TNode(const TNode &) = delete;
    TNode &operator=(const TNode &) = delete;

    // Drops every child with its subtree, letters in order, and resets the count.
    void Clear();

    // Letter outside 'a'..'z' gives none.
    TNode *GetChild(unsigned char Letter) const;
    // Takes ownership of Node; storing the node already held keeps it. A letter outside 'a'..'z' is
    // refused and the node is released.
    void SetChild(unsigned char Letter, TNodePtr Node);

    // Appends 'word-count' for every counted word of this subtree except the empty one, in byte order.
    void ListWords(TStrings &Lines, const std::string &Prefix) const;
    // Visits every counted word below and at this node in byte order; Word is a buffer the walk reuses.
    template <typename Visit> void ForEachWord(std::string &Word, Visit &&visit) const;

    // Adds this node's subtree as items below ParentItem.
    void AddToTreeView(TTreeView &View, TTreeNode ParentItem) const;

    // 64 bits: a stream of gigabytes can repeat a word more than 2^31 times.
    std::int64_t Count = 0;
    std::array<TNodePtr, LetterCount> Child;

private:
    friend TNodePool;
    friend TNodeDelete;

    bool HasChildren() const;

    bool Pooled = false; // its storage belongs to a pool, which frees it in one go
};

// Pre-order walk without recursion: words can be as long as a whole line of input.
template <typename Visit> void TNode::ForEachWord(std::string &Word, Visit &&visit) const
{
    struct Frame {
        const TNode *Node;
        int Next;
    };
    const std::size_t base = Word.size();
    if (Count != 0)
        visit(std::as_const(Word), Count);
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        while (top.Next < LetterCount && !top.Node->Child[top.Next])
            ++top.Next;
        if (top.Next == LetterCount) {
            stack.pop_back();
            if (Word.size() > base)
                Word.pop_back();
            continue;
        }
        const TNode *child = top.Node->Child[top.Next].get();
        Word.push_back(LetterAt(top.Next));
        ++top.Next;
        if (child->Count != 0)
            visit(std::as_const(Word), child->Count);
        stack.push_back({child, 0});
    }
}
