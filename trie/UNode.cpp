#include "trie/UNode.h"

#include "coding/Varint.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Subtrees walked at once.
constexpr std::size_t Lanes = 8;

// The events of a subtree walked ahead of its turn, in a few bytes each, for their memory comes on
// top of the trie's. An entered node is its letter's index, marked when its count follows, then
// its number of children, its id as the zigzag difference from the id entered before, and its
// count, the numbers in 7-bit groups, lowest first; up to 63 ends of subtrees in a row are one byte.
class TEventsAhead {
public:
    void Enter(const TNodeVisit &Node)
    {
        const auto letter = static_cast<unsigned>(LetterIndex(static_cast<unsigned char>(Node.Letter)));
        Bytes.push_back(static_cast<char>(Node.Count != 0 ? letter | Counted : letter));
        Bytes.push_back(static_cast<char>(Node.Children));
        const auto step = static_cast<std::int64_t>(Node.Id) - LastId;
        PutNumber(static_cast<std::uint64_t>(step < 0 ? ~(step << 1) : step << 1));
        LastId = Node.Id;
        if (Node.Count != 0)
            PutNumber(static_cast<std::uint64_t>(Node.Count));
        Leaves = None;
    }
    void Leave()
    {
        if (Leaves != None && (Bytes[Leaves] & 0x3F) != 0x3F) {
            ++Bytes[Leaves];
            return;
        }
        Leaves = Bytes.size();
        Bytes.push_back(static_cast<char>(Left | 1));
    }
    // Reports the events to Sink, the first node entered at Depth, and forgets them.
    void Replay(TWalkSink &Sink, std::uint32_t Depth)
    {
        std::int64_t id = 0;
        for (std::size_t i = 0; i < Bytes.size();) {
            const auto event = static_cast<unsigned char>(Bytes[i++]);
            if (event & Left) {
                for (unsigned n = event & 0x3F; n > 0; --n) {
                    Sink.Leave();
                    --Depth;
                }
                continue;
            }
            const auto children = static_cast<std::uint8_t>(Bytes[i++]);
            const std::uint64_t step = TakeNumber(i);
            id += static_cast<std::int64_t>(step & 1 ? ~(step >> 1) : step >> 1);
            const std::int64_t count = event & Counted ? static_cast<std::int64_t>(TakeNumber(i)) : 0;
            Sink.Enter({static_cast<TNodeId>(id), LetterAt(event & ~Counted), Depth++, count, children});
        }
        std::string().swap(Bytes);
        Leaves = None;
    }

private:
    void PutNumber(std::uint64_t Number) { Varint::Append(Bytes, Number); }
    std::uint64_t TakeNumber(std::size_t &At) const
    {
        return Varint::Read([&] { return static_cast<unsigned char>(Bytes[At++]); });
    }

    static constexpr unsigned Counted = 0x80;
    static constexpr unsigned Left = 0x40; // letters' indices stay below it
    static constexpr std::size_t None = std::string::npos;
    std::string Bytes;
    std::size_t Leaves = None; // the byte that counts the ends of subtrees since the last node entered
    std::int64_t LastId = 0;
};

} // namespace

std::uint32_t TNode::ChildMask() const
{
    std::uint32_t mask = 0;
#if defined(__SSE2__)
    constexpr int Vectored = LetterCount / 4 * 4; // four links at a time, never reading past the node
    std::uint32_t none = 0;
    for (int i = 0; i < Vectored; i += 4) {
        const __m128i links = _mm_loadu_si128(reinterpret_cast<const __m128i *>(Link + i));
        const __m128i empty = _mm_cmpeq_epi32(links, _mm_setzero_si128());
        none |= static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(empty))) << i;
    }
    mask = ~none & ((1u << Vectored) - 1);
    for (int i = Vectored; i < LetterCount; ++i)
        mask |= std::uint32_t{Link[i] != 0} << i;
#else
    for (int i = 0; i < LetterCount; ++i)
        mask |= std::uint32_t{Link[i] != 0} << i;
#endif
    return mask;
}

// The subtrees of this node's children are walked several at a time, a step of each in turn: the
// node a lane enters next is asked for at once and read only on the lane's next turn, so that the
// cache misses of the lanes overlap. Only the subtree whose turn it is reports to Sink; those
// ahead of it, at most Lanes - 1, keep their events until then.
void TNode::Walk(const TNode &First, TWalkSink &Sink) const
{
    struct Part {
        int Letter;
        TEventsAhead Ahead;
        bool Done = false;
    };
    struct Frame {
        const TNode *Node;
        std::uint32_t Rest; // the children not entered yet
    };
    struct Lane {
        std::size_t Part;
        std::vector<Frame> Stack;
        const TNode *Next; // the node to enter on the lane's next turn
        int NextLetter;
    };
    const auto idOf = [&First](const TNode *Node) { return static_cast<TNodeId>(Node - &First); };
    std::vector<Part> parts;
    for (std::uint32_t rest = ChildMask(); rest != 0; rest &= rest - 1)
        parts.push_back({std::countr_zero(rest), {}});
    Sink.Enter({idOf(this), 0, 0, Count, static_cast<std::uint8_t>(parts.size())});
    std::size_t front = 0;   // the part whose turn it is
    std::size_t started = 0; // parts given to a lane so far
    auto start = [&](Lane &lane) {
        lane.Part = started++;
        lane.Stack.clear();
        lane.NextLetter = parts[lane.Part].Letter;
        lane.Next = this + Link[lane.NextLetter];
        Prefetch(lane.Next);
    };
    auto mayStart = [&] { return started < parts.size() && started < front + Lanes; };
    // Enters the lane's next node and finds the one after; false once the lane's part is done.
    auto step = [&](Lane &lane) {
        const bool turn = lane.Part == front;
        const std::uint32_t children = lane.Next->ChildMask();
        const auto depth = static_cast<std::uint32_t>(lane.Stack.size() + 1);
        const TNodeVisit visit{idOf(lane.Next), LetterAt(lane.NextLetter), depth, lane.Next->Count,
                               static_cast<std::uint8_t>(std::popcount(children))};
        if (turn)
            Sink.Enter(visit);
        else
            parts[lane.Part].Ahead.Enter(visit);
        lane.Stack.push_back({lane.Next, children});
        while (!lane.Stack.empty()) {
            Frame &top = lane.Stack.back();
            if (top.Rest != 0) {
                lane.NextLetter = std::countr_zero(top.Rest);
                top.Rest &= top.Rest - 1;
                lane.Next = top.Node + top.Node->Link[lane.NextLetter];
                Prefetch(lane.Next);
                return true;
            }
            lane.Stack.pop_back();
            if (turn)
                Sink.Leave();
            else
                parts[lane.Part].Ahead.Leave();
        }
        return false;
    };
    std::vector<Lane> lanes;
    while (lanes.size() < Lanes && mayStart())
        start(lanes.emplace_back());
    while (!lanes.empty()) {
        for (std::size_t i = 0; i < lanes.size();) {
            if (step(lanes[i])) {
                ++i;
                continue;
            }
            parts[lanes[i].Part].Done = true;
            while (front < parts.size() && parts[front].Done)
                if (++front < parts.size())
                    parts[front].Ahead.Replay(Sink, 1);
            if (mayStart()) {
                start(lanes[i++]);
            } else {
                lanes[i] = std::move(lanes.back());
                lanes.pop_back();
            }
        }
        while (lanes.size() < Lanes && mayStart())
            start(lanes.emplace_back());
    }
    Sink.Leave();
}

void TNode::SetChild(unsigned char Letter, TNode *Node)
{
    if (IsLetter(Letter))
        Link[LetterIndex(Letter)] = Node ? static_cast<std::int32_t>(Node - this) : 0;
}

void TNode::AddToTreeView(TTreeView &View, TTreeNode ParentItem) const
{
    std::vector<TTreeNode> items; // the item of each node on the walk's path
    TVisitWith outline{[&](const TNodeVisit &node) {
                           const TTreeNode item =
                               node.Depth == 0 ? ParentItem
                                               : View.AddChild(items.back(), std::string_view(&node.Letter, 1), node.Count);
                           if (node.Count != 0)
                               View.AddChildFirst(item, ".", node.Count);
                           items.push_back(item);
                       },
                       [&items] { items.pop_back(); }};
    TSinkFor sink(outline);
    Walk(*this, sink);
}
