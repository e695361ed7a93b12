#include "UNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Subtrees walked at once.
constexpr std::size_t Lanes = 8;

// The events of a subtree walked ahead of its turn, in a byte or two each, for their memory comes
// on top of the trie's: an entered node is the letter's index, marked when its count follows
// in 7-bit groups, lowest first; up to 63 ends of subtrees in a row are one byte.
class TEventsAhead {
public:
    void Enter(int Letter, std::int64_t Count)
    {
        Bytes.push_back(static_cast<char>(Count != 0 ? Letter | Counted : Letter));
        for (auto rest = static_cast<std::uint64_t>(Count); rest != 0; rest >>= 7)
            Bytes.push_back(static_cast<char>((rest & 0x7F) | (rest > 0x7F ? 0x80 : 0)));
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
    // Reports the events to Sink and forgets them.
    void Replay(TWalkSink &Sink)
    {
        for (std::size_t i = 0; i < Bytes.size();) {
            const auto event = static_cast<unsigned char>(Bytes[i++]);
            if (event & Left) {
                for (unsigned n = event & 0x3F; n > 0; --n)
                    Sink.Leave();
                continue;
            }
            std::uint64_t count = 0;
            if (event & Counted)
                for (int shift = 0;; shift += 7) {
                    const auto group = static_cast<unsigned char>(Bytes[i++]);
                    count |= std::uint64_t{group & 0x7Fu} << shift;
                    if (!(group & 0x80))
                        break;
                }
            Sink.Enter(LetterAt(event & ~Counted), static_cast<std::int64_t>(count));
        }
        std::string().swap(Bytes);
        Leaves = None;
    }

private:
    static constexpr unsigned Counted = 0x80;
    static constexpr unsigned Left = 0x40; // letters' indices stay below it
    static constexpr std::size_t None = std::string::npos;
    std::string Bytes;
    std::size_t Leaves = None; // the byte that counts the ends of subtrees since the last node entered
};

} // namespace

// The subtrees of this node's children are walked several at a time, a step of each in turn: the
// node a lane enters next is asked for at once and read only on the lane's next turn, so that the
// cache misses of the lanes overlap. Only the subtree whose turn it is reports to Sink; those
// ahead of it, at most Lanes - 1, keep their events until then.
void TNode::WalkBelow(TWalkSink &Sink) const
{
    struct Part {
        int Letter;
        TEventsAhead Ahead;
        bool Done = false;
    };
    struct Frame {
        const TNode *Node;
        int Next;
    };
    struct Lane {
        std::size_t Part;
        std::vector<Frame> Stack;
        const TNode *Next; // the node to enter on the lane's next turn
        int NextLetter;
    };
    std::vector<Part> parts;
    for (int letter = 0; letter < LetterCount; ++letter)
        if (Link[letter] != 0)
            parts.push_back({letter, {}});
    std::size_t front = 0;   // the part whose turn it is
    std::size_t started = 0; // parts given to a lane so far
    auto start = [&](Lane &lane) {
        lane.Part = started++;
        lane.Stack.clear();
        lane.NextLetter = parts[lane.Part].Letter;
        lane.Next = this + Link[lane.NextLetter];
        __builtin_prefetch(lane.Next);
    };
    auto mayStart = [&] { return started < parts.size() && started < front + Lanes; };
    // Enters the lane's next node and finds the one after; false once the lane's part is done.
    auto step = [&](Lane &lane) {
        const bool turn = lane.Part == front;
        const std::int64_t count = lane.Next->Count;
        if (turn)
            Sink.Enter(LetterAt(lane.NextLetter), count);
        else
            parts[lane.Part].Ahead.Enter(lane.NextLetter, count);
        lane.Stack.push_back({lane.Next, 0});
        while (!lane.Stack.empty()) {
            Frame &top = lane.Stack.back();
            while (top.Next < LetterCount && top.Node->Link[top.Next] == 0)
                ++top.Next;
            if (top.Next < LetterCount) {
                lane.NextLetter = top.Next++;
                lane.Next = top.Node + top.Node->Link[lane.NextLetter];
                __builtin_prefetch(lane.Next);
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
                    parts[front].Ahead.Replay(Sink);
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
}

void TNode::SetChild(unsigned char Letter, TNode *Node)
{
    if (IsLetter(Letter))
        Link[LetterIndex(Letter)] = Node ? static_cast<std::int32_t>(Node - this) : 0;
}

void TNode::ListWords(TStrings &Lines, const std::string &Prefix) const
{
    std::string word = Prefix;
    ForEachWord(word, [&Lines](const std::string &w, std::int64_t count) {
        if (!w.empty())
            Lines.push_back(w + '-' + std::to_string(count));
    });
}

void TNode::AddToTreeView(TTreeView &View, TTreeNode ParentItem) const
{
    std::vector<TTreeNode> items{ParentItem}; // the item of each node on the walk's path
    if (Count != 0)
        View.AddChildFirst(ParentItem, ".", Count);
    WalkBelow(
        [&](char letter, std::int64_t count) {
            const TTreeNode item = View.AddChild(items.back(), std::string_view(&letter, 1), count);
            if (count != 0)
                View.AddChildFirst(item, ".", count);
            items.push_back(item);
        },
        [&items] { items.pop_back(); });
}
