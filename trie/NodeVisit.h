// What a walk over a trie reports of each node, and the visitors that take it.
#pragma once

#include <cstdint>

// A node's index in its trie: stable while the trie is unchanged.
using TNodeId = std::uint32_t;

struct TNodeVisit {
    TNodeId Id;
    char Letter;         // 0 for the node the walk starts at
    std::uint32_t Depth; // 0 for the node the walk starts at
    std::int64_t Count;  // how often the word ending here was added; 0: no word ends here
    std::uint8_t Children;
};

// A walk reports Enter on the way down to a node, its children in letter order after it, and Leave
// once that node's subtree is done. The engine behind every walk takes this; the templates below
// adapt any visitor with Enter(const TNodeVisit &) and Leave().
class TWalkSink {
public:
    virtual void Enter(const TNodeVisit &Node) = 0;
    virtual void Leave() = 0;

protected:
    ~TWalkSink() = default;
};

template <typename Visitor> class TSinkFor final : public TWalkSink {
public:
    explicit TSinkFor(Visitor &To) : To(To) {}
    void Enter(const TNodeVisit &Node) override { To.Enter(Node); }
    void Leave() override { To.Leave(); }

private:
    Visitor &To;
};

// A visitor made of two callables: TVisitWith{[](const TNodeVisit &) {...}, [] {...}}.
template <typename OnEnter, typename OnLeave> struct TVisitWith {
    OnEnter EnterWith;
    OnLeave LeaveWith;
    void Enter(const TNodeVisit &Node) { EnterWith(Node); }
    void Leave() { LeaveWith(); }
};
template <typename OnEnter, typename OnLeave> TVisitWith(OnEnter, OnLeave) -> TVisitWith<OnEnter, OnLeave>;
