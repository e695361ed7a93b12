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

class TNode {
public:
    TNode() = default;
    virtual ~TNode(); // Destroy
    TNode(const TNode &) = delete;
    TNode &operator=(const TNode &) = delete;

    // Drops every child with its subtree, letters in order, and resets the count.
    void Clear();

    // Letter outside 'a'..'z' gives none.
    TNode *GetChild(unsigned char Letter) const;
    // Takes ownership of Node; storing the node already held keeps it. A letter outside 'a'..'z' is
    // refused and the node is released.
    void SetChild(unsigned char Letter, std::unique_ptr<TNode> Node);

    // Appends 'word-count' for every counted word of this subtree except the empty one, in byte order.
    void ListWords(TStrings &Lines, const std::string &Prefix) const;
    // Visits every counted word below and at this node in byte order; Word is a buffer the walk reuses.
    template <typename Visit> void ForEachWord(std::string &Word, Visit &&visit) const;

    // Adds this node's subtree as items below ParentItem.
    void AddToTreeView(TTreeView &View, TTreeNode ParentItem) const;

    std::int64_t Count = 0;
    std::array<std::unique_ptr<TNode>, LetterCount> Child;

private:
    bool HasChildren() const;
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
