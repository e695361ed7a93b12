// One node of the trie: a word count and 26 links, one per letter 'a'..'z'.
#pragma once

#include "Letters.h"
#include "TStrings.h"
#include "TTreeView.h"

#include <cstdint>
#include <string>
#include <utility>

class TNodeStore;

// What a walk over nodes reports: a node entered under its letter, with its count, and the end of
// the subtree of the node entered last.
class TWalkSink {
public:
    virtual void Enter(char Letter, std::int64_t Count) = 0;
    virtual void Leave() = 0;

protected:
    ~TWalkSink() = default;
};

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

    // Appends 'word-count' for every counted word of this subtree except the empty one, in byte order.
    void ListWords(TStrings &Lines, const std::string &Prefix) const;
    // Visits every counted word below and at this node in byte order; Word is a buffer the walk reuses.
    template <typename Visit> void ForEachWord(std::string &Word, Visit &&visit) const;

    // Adds this node's subtree as items below ParentItem.
    void AddToTreeView(TTreeView &View, TTreeNode ParentItem) const;

    // 64 bits: a stream of gigabytes can repeat a word more than 2^32 times, and a count must never
    // wrap. A 32-bit count would make the node 108 bytes instead of 112, and a trie of random
    // letters about 4 % faster, not enough to pay for spilling counts elsewhere.
    std::int64_t Count = 0;

private:
    friend TNodeStore;

    TNode() = default;

    const TNode *Below(int Index) const { return Link[Index] != 0 ? this + Link[Index] : nullptr; }
    template <typename OnEnter, typename OnLeave> void WalkBelow(OnEnter &&enter, OnLeave &&leave) const;
    void WalkBelow(TWalkSink &Sink) const;

    std::int32_t Link[LetterCount] = {}; // in nodes from this one; 0 is none, as no node is its own child
};

// Pre-order walk of the nodes below this one without recursion, since a word can be as long as a
// whole line of input: enter(letter, count) on the way down to a node, letters in order, and
// leave() once that node's subtree is done.
template <typename OnEnter, typename OnLeave> void TNode::WalkBelow(OnEnter &&enter, OnLeave &&leave) const
{
    class Sink final : public TWalkSink {
    public:
        Sink(OnEnter &enter, OnLeave &leave) : EnterTo(enter), LeaveTo(leave) {}
        void Enter(char Letter, std::int64_t Count) override { EnterTo(Letter, Count); }
        void Leave() override { LeaveTo(); }

    private:
        OnEnter &EnterTo;
        OnLeave &LeaveTo;
    } sink(enter, leave);
    WalkBelow(sink);
}

template <typename Visit> void TNode::ForEachWord(std::string &Word, Visit &&visit) const
{
    if (Count != 0)
        visit(std::as_const(Word), Count);
    WalkBelow(
        [&](char letter, std::int64_t count) {
            Word.push_back(letter);
            if (count != 0)
                visit(std::as_const(Word), count);
        },
        [&Word] { Word.pop_back(); });
}
