/*
 * Answers questions about a drawing already laid out, without changing it. Positions are turned
 * into nodes by binary search, which relies on each row being sorted by x; letters are turned into
 * a path by descending from node 0, and a node into its letters by climbing to the start node.
 */
#include "lab/drawing/TrieDrawing.h"

#include <algorithm>
#include <cmath>

std::size_t TTrieDrawing::DepthOf(Index Node) const
{
    // Finds the first row that starts after Node and steps back one. With RowStart {0, 1, 4}, node
    // 2 finds the entry 4 at index 2, so its depth is 1.
    return static_cast<std::size_t>(std::upper_bound(RowStart.begin(), RowStart.end(), Node) - RowStart.begin()) - 1;
}

TTrieDrawing::TRange TTrieDrawing::RowSpan(std::size_t Depth, double X0, double X1) const
{
    const TRange row = Row(Depth);
    const auto begin = Xs.begin() + row.First, end = Xs.begin() + row.End;
    // a box reaches at most Reach from its centre
    const auto first = std::lower_bound(begin, end, X0 - Reach);
    // Widening by the largest reach may let in nodes whose own boxes miss the interval, so a
    // caller that needs an exact hit tests the box as well.
    const auto last = std::upper_bound(first, end, X1 + Reach);
    return {static_cast<Index>(first - Xs.begin()), static_cast<Index>(last - Xs.begin())};
}

TTrieDrawing::TRange TTrieDrawing::EdgeSpan(std::size_t Depth, double X0, double X1) const
{
    if (Depth + 1 >= Rows())
        return {0, 0};
    const TRange row = Row(Depth + 1);
    // Both ends of the edges move right as their children do: the edges that reach X0 start at
    // one child and those that start before X1 end at another.
    Index first = row.First, count = row.End - row.First;
    while (count > 0) {
        const Index step = count / 2, child = first + step;
        // The larger x of child and parent is the edge's right end. Edges that end left of X0 come
        // first in the row, so the search can drop them by halves.
        if (std::max(Xs[child], Xs[Parent[child]]) < X0) {
            first = child + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    Index end = first;
    count = row.End - first;
    while (count > 0) {
        const Index step = count / 2, child = end + step;
        // Here the smaller x, the edge's left end, decides: the range goes on while edges start at
        // or before X1.
        if (std::min(Xs[child], Xs[Parent[child]]) <= X1) {
            end = child + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    return {first, end};
}

TTrieDrawing::Index TTrieDrawing::NodeAt(double X, double Y) const
{
    const double row = std::round(Y / drawing::RowHeight);
    // The row is checked as a double before it is converted to an index, so points above or below
    // the drawing give None.
    if (row < 0 || row >= static_cast<double>(Rows()) || std::abs(Y - row * drawing::RowHeight) > drawing::NodeDiameter / 2)
        return None;
    const TRange span = RowSpan(static_cast<std::size_t>(row), X, X);
    for (Index node = span.First; node < span.End; ++node) {
        const drawing::TExtents extents = Extents(node);
        if (X >= Xs[node] - extents.Left && X <= Xs[node] + extents.Right)
            return node;
    }
    return None;
}

TTrieDrawing::TPath TTrieDrawing::PathOf(std::string_view Letters) const
{
    TPath path;
    if (Size() == 0)
        return path;
    Index node = 0;
    path.Nodes.push_back(node);
    while (path.Matched < Letters.size()) {
        const Index next = ChildOf(node, Letters[path.Matched]);
        if (next == None)
            break;
        // The node joins the path once its first letter fits, even if the rest of its label does
        // not. With label "ing" and "in" left, Matched grows by 2 and the walk stops at this node.
        path.Nodes.push_back(next);
        const std::string_view label = Label(next), rest = Letters.substr(path.Matched);
        const std::size_t same =
            static_cast<std::size_t>(std::mismatch(label.begin(), label.end(), rest.begin(), rest.end()).first - label.begin());
        path.Matched += same;
        if (same < label.size())
            break;
        node = next;
    }
    return path;
}

TTrieDrawing::Index TTrieDrawing::ChildOf(Index Node, char Letter) const
{
    const TRange children = Children(Node);
    for (Index child = children.First; child < children.End; ++child)
        if (Label(child).front() == Letter)
            return child;
    return None;
}

std::string TTrieDrawing::Spelling(Index Node) const
{
    std::vector<std::string_view> labels;
    for (Index node = Node; node != None; node = Parent[node])
        labels.push_back(Label(node));
    // The labels were gathered from Node upwards, so they are added in reverse after the prefix.
    std::string spelling = Prefix;
    for (auto label = labels.rbegin(); label != labels.rend(); ++label)
        spelling += *label;
    return spelling;
}

std::size_t TTrieDrawing::Bytes() const
{
    return Prefix.capacity() + TrieNodes.capacity() * sizeof(TNodeId) + Counts.capacity() * sizeof(std::int64_t) +
           Parent.capacity() * sizeof(Index) + FirstChild.capacity() * sizeof(Index) +
           LabelStart.capacity() * sizeof(std::uint32_t) + Labels.capacity() + Xs.capacity() * sizeof(double) +
           RowStart.capacity() * sizeof(Index);
}
