// A drawing changed in place along one path, as a replay changes its trie a node at a time: the
// nodes are put in or taken out of the level-order arrays, and the layout is made again only where
// the tidy layout depends on them. A subtree's layout depends on its own nodes alone, so the
// children of each node on the path are placed anew, from the contours of their subtrees, exactly
// as TidyLayout.h places them; every other subtree keeps its shape and is only moved.
#include "lab/drawing/TrieDrawing.h"

#include "trie/UTrie.h"

#include <algorithm>
#include <limits>

namespace {

using Index = TTrieDrawing::Index;

// The outline of a subtree, relative to its root's x, deepest row first so that a parent adds its
// own row at the end, and with one offset for all: a subtree that only moves keeps its entries.
struct TContour {
    std::vector<double> Left;  // the left edge of the leftmost box of each row
    std::vector<double> Right; // the right edge of the rightmost one
    double Base = 0;

    std::size_t Height() const { return Left.size() - 1; }
    std::size_t Slot(std::size_t Depth) const { return Left.size() - 1 - Depth; }
    double LeftAt(std::size_t Depth) const { return Left[Slot(Depth)] + Base; }
    double RightAt(std::size_t Depth) const { return Right[Slot(Depth)] + Base; }
};

} // namespace

class TDrawingEditor {
public:
    explicit TDrawingEditor(TTrieDrawing &Drawing) : D(Drawing) {}

    // A new leaf below Parent, among its siblings in letter order; it stands at the parent's x
    // until laid out. Returns its index; the indices from there on grow by one.
    Index InsertLeaf(Index Parent, char Letter, TNodeId Id, std::int64_t Count);
    // Takes out a node without children; the indices after it fall by one.
    void RemoveLeaf(Index Node);
    // Places the children of Lowest and of every node above it anew, and moves the rest to fit;
    // None when only the start node's own box changed.
    void LayOutAbove(Index Lowest);

private:
    // One child of the node whose children are placed: the extent of its subtree's rows.
    struct TChild {
        std::size_t Height;
        std::size_t First; // of its rows in the scratch outline, unless it is the carried child
    };

    drawing::TExtents Extents(Index Node) const { return D.Extents(Node); }
    // The outline of Node's subtree as the drawing holds it, appended to the scratch rows.
    std::size_t ReadOutline(Index Node);
    // Places the children of Node, one of which may be Carried (whose outline is Outline), and
    // makes Outline that of Node; the children's new x relative to Node go to Offsets.
    void PlaceChildren(Index Node, Index Carried, TContour &Outline, std::vector<double> &Offsets);
    // Adds Shift to the x of every node of Node's subtree.
    void MoveSubtree(Index Node, double Shift);

    TTrieDrawing &D;
    // Scratch, kept between levels: the rows of the children read from the drawing.
    std::vector<double> RowsLeft, RowsRight;
    std::vector<TChild> Children;
    std::vector<double> Placed, ForestRight;
    std::vector<std::size_t> ForestOwner, LaterHeight;
};

Index TDrawingEditor::InsertLeaf(Index Parent, char Letter, TNodeId Id, std::int64_t Count)
{
    const std::size_t row = D.DepthOf(Parent) + 1;
    const TTrieDrawing::TRange siblings = D.Children(Parent);
    Index at = siblings.First;
    while (at < siblings.End && D.Label(at).front() < Letter)
        ++at;
    const auto size = static_cast<Index>(D.Size());
    // Parents in the rows below that lie at or after the new place move up by one.
    if (row + 1 < D.RowStart.size())
        for (Index node = D.RowStart[row + 1]; node < size; ++node)
            D.Parent[node] += D.Parent[node] >= at ? 1 : 0;
    D.Parent.insert(D.Parent.begin() + at, Parent);
    // Every node after the parent has its children one place further; the leaf's own empty range
    // starts where the children of the node now after it do.
    for (std::size_t node = Parent + 1; node <= size; ++node)
        ++D.FirstChild[node];
    D.FirstChild.insert(D.FirstChild.begin() + at, D.FirstChild[at]);
    const std::uint32_t label = D.LabelStart[at];
    D.Labels.insert(D.Labels.begin() + label, Letter);
    for (std::size_t node = at; node <= size; ++node)
        ++D.LabelStart[node];
    D.LabelStart.insert(D.LabelStart.begin() + at, label);
    D.Counts.insert(D.Counts.begin() + at, Count);
    D.TrieNodes.insert(D.TrieNodes.begin() + at, Id);
    D.Xs.insert(D.Xs.begin() + at, D.Xs[Parent]);
    if (row == D.Rows())
        D.RowStart.push_back(size);
    for (std::size_t later = row + 1; later < D.RowStart.size(); ++later)
        ++D.RowStart[later];
    return at;
}

void TDrawingEditor::RemoveLeaf(Index Node)
{
    const std::size_t row = D.DepthOf(Node);
    const Index parent = D.Parent[Node];
    const auto size = static_cast<Index>(D.Size());
    if (row + 1 < D.Rows())
        for (Index node = D.RowStart[row + 1]; node < size; ++node)
            D.Parent[node] -= D.Parent[node] > Node ? 1 : 0;
    D.Parent.erase(D.Parent.begin() + Node);
    D.FirstChild.erase(D.FirstChild.begin() + Node);
    for (std::size_t node = parent + 1; node < size; ++node)
        --D.FirstChild[node];
    const std::uint32_t label = D.LabelStart[Node], letters = D.LabelStart[Node + 1] - label;
    D.Labels.erase(label, letters);
    D.LabelStart.erase(D.LabelStart.begin() + Node);
    for (std::size_t node = Node; node < size; ++node)
        D.LabelStart[node] -= letters;
    D.Counts.erase(D.Counts.begin() + Node);
    D.TrieNodes.erase(D.TrieNodes.begin() + Node);
    D.Xs.erase(D.Xs.begin() + Node);
    for (std::size_t later = row + 1; later < D.RowStart.size(); ++later)
        --D.RowStart[later];
    if (D.RowStart[D.RowStart.size() - 2] == D.RowStart.back())
        D.RowStart.pop_back(); // the node was the last of the deepest row
}

std::size_t TDrawingEditor::ReadOutline(Index Node)
{
    const std::size_t first = RowsLeft.size();
    const double x = D.Xs[Node];
    for (TTrieDrawing::TRange row{Node, Node + 1}; !row.Empty(); row = D.RowBelow(row)) {
        RowsLeft.push_back(D.Xs[row.First] - Extents(row.First).Left - x);
        RowsRight.push_back(D.Xs[row.End - 1] + Extents(row.End - 1).Right - x);
    }
    return first;
}

void TDrawingEditor::PlaceChildren(Index Node, Index Carried, TContour &Outline, std::vector<double> &Offsets)
{
    const TTrieDrawing::TRange range = D.Children(Node);
    const std::size_t count = range.End - range.First;
    RowsLeft.clear();
    RowsRight.clear();
    Children.clear();
    std::size_t carried = count; // none
    for (Index child = range.First; child < range.End; ++child) {
        if (child == Carried) {
            carried = child - range.First;
            Children.push_back({Outline.Height(), 0});
        } else {
            const std::size_t first = ReadOutline(child);
            Children.push_back({RowsLeft.size() - first - 1, first});
        }
    }
    if (count == 0) { // a leaf now: its outline is its box
        const drawing::TExtents own = Extents(Node);
        Outline = {{-own.Left}, {own.Right}, 0};
        Offsets.clear();
        return;
    }
    // The carried child's rows as they stand before the node's outline replaces them.
    const double base = Outline.Base;
    const std::size_t carriedRows = Outline.Left.size();
    const auto left = [&](std::size_t Child, std::size_t Depth) {
        return Child == carried ? Outline.Left[carriedRows - 1 - Depth] + base : RowsLeft[Children[Child].First + Depth];
    };
    const auto right = [&](std::size_t Child, std::size_t Depth) {
        return Child == carried ? Outline.Right[carriedRows - 1 - Depth] + base : RowsRight[Children[Child].First + Depth];
    };

    // As TidyLayout.h places them: each child just clear of its left neighbour, then pushed right
    // as far as the deeper rows of the forest to its left ask, the children between it and the one
    // it met spaced out evenly. The forest's right outline is kept only as deep as a later child
    // reaches, so that a deep child is never read deeper than its shallower siblings.
    LaterHeight.assign(count, 0);
    for (std::size_t child = count - 1; child-- > 0;)
        LaterHeight[child] = std::max(LaterHeight[child + 1], Children[child + 1].Height);
    Placed.assign(count, 0);
    std::size_t forestHeight = 0;
    for (std::size_t child = 0; child < count; ++child) {
        const std::size_t height = Children[child].Height;
        if (child > 0) {
            Placed[child] = Placed[child - 1] + right(child - 1, 0) + drawing::Gap - left(child, 0);
            for (std::size_t depth = 1; depth <= std::min(forestHeight, height); ++depth) {
                const double shift = ForestRight[depth] + drawing::Gap - (Placed[child] + left(child, depth));
                if (shift <= 0)
                    continue;
                const std::size_t met = ForestOwner[depth];
                Placed[child] += shift;
                for (std::size_t between = met + 1; between < child; ++between)
                    Placed[between] += shift * static_cast<double>(between - met) / static_cast<double>(child - met);
            }
        }
        if (child + 1 == count)
            break;
        const std::size_t kept = std::min(height, LaterHeight[child]);
        if (ForestRight.size() <= kept) {
            ForestRight.resize(kept + 1);
            ForestOwner.resize(kept + 1);
        }
        for (std::size_t depth = 0; depth <= kept; ++depth) {
            ForestRight[depth] = Placed[child] + right(child, depth);
            ForestOwner[depth] = child;
        }
        forestHeight = std::max(forestHeight, height);
    }
    const double middle = (Placed.front() + Placed.back()) / 2;
    Offsets.clear();
    for (const double placed : Placed)
        Offsets.push_back(placed - middle);

    // The node's outline: its own box, then each row's leftmost and rightmost child subtree. A
    // carried child deeper than all others gives the rows below theirs unchanged.
    std::size_t tallest = 0, others = 0;
    for (std::size_t child = 0; child < count; ++child) {
        tallest = std::max(tallest, Children[child].Height);
        if (child != carried)
            others = std::max(others, Children[child].Height);
    }
    const bool keep = carried != count && Children[carried].Height > others;
    const std::size_t rows = tallest + 2; // the node's own row and those of its children
    std::size_t rewritten = rows;
    double newBase = 0;
    if (keep) {
        newBase = base + Offsets[carried];
        Outline.Left.push_back(0);
        Outline.Right.push_back(0);
        rewritten = others + 2;
    } else {
        // read the carried child's rows before they are overwritten
        std::vector<double> carriedLeft, carriedRight;
        if (carried != count)
            for (std::size_t depth = 0; depth <= Children[carried].Height; ++depth) {
                carriedLeft.push_back(left(carried, depth));
                carriedRight.push_back(right(carried, depth));
            }
        const std::size_t first = RowsLeft.size();
        RowsLeft.insert(RowsLeft.end(), carriedLeft.begin(), carriedLeft.end());
        RowsRight.insert(RowsRight.end(), carriedRight.begin(), carriedRight.end());
        if (carried != count)
            Children[carried].First = first;
        carried = count;
        Outline.Left.assign(rows, 0);
        Outline.Right.assign(rows, 0);
    }
    Outline.Base = newBase;
    const drawing::TExtents own = Extents(Node);
    Outline.Left[Outline.Slot(0)] = -own.Left - newBase;
    Outline.Right[Outline.Slot(0)] = own.Right - newBase;
    std::size_t leftmost = 0, rightmost = count - 1;
    for (std::size_t depth = 0; depth + 1 < rewritten; ++depth) {
        while (Children[leftmost].Height < depth)
            ++leftmost;
        while (Children[rightmost].Height < depth)
            --rightmost;
        // the carried child's own rows are already in place
        if (leftmost != carried)
            Outline.Left[Outline.Slot(depth + 1)] = Offsets[leftmost] + left(leftmost, depth) - newBase;
        if (rightmost != carried)
            Outline.Right[Outline.Slot(depth + 1)] = Offsets[rightmost] + right(rightmost, depth) - newBase;
    }
}

void TDrawingEditor::MoveSubtree(Index Node, double Shift)
{
    if (Shift == 0)
        return;
    for (TTrieDrawing::TRange row{Node, Node + 1}; !row.Empty(); row = D.RowBelow(row))
        for (Index node = row.First; node < row.End; ++node)
            D.Xs[node] += Shift;
}

void TDrawingEditor::LayOutAbove(Index Lowest)
{
    // Up from Lowest: each node's children placed anew, the outline carried to its parent.
    TContour outline;
    std::vector<Index> path;
    std::vector<std::vector<double>> offsets;
    Index carried = TTrieDrawing::None;
    for (Index node = Lowest; node != TTrieDrawing::None; carried = node, node = D.Parent[node]) {
        path.push_back(node);
        offsets.emplace_back();
        PlaceChildren(node, carried, outline, offsets.back());
    }
    if (path.empty()) { // the start node alone changed
        RowsLeft.clear();
        RowsRight.clear();
        ReadOutline(0);
        outline.Left.assign(RowsLeft.rbegin(), RowsLeft.rend());
        outline.Right.assign(RowsRight.rbegin(), RowsRight.rend());
    }
    double leftmost = std::numeric_limits<double>::infinity(), rightmost = -leftmost;
    for (std::size_t depth = 0; depth <= outline.Height(); ++depth) {
        leftmost = std::min(leftmost, outline.LeftAt(depth));
        rightmost = std::max(rightmost, outline.RightAt(depth));
    }

    // Down again: the start node where the leftmost box begins at 0, each child where its parent
    // now puts it; a subtree off the path moves whole, the path's next node goes on.
    const double rootX = -leftmost;
    if (path.empty())
        MoveSubtree(0, rootX - D.Xs[0]);
    else
        D.Xs[0] = rootX;
    for (std::size_t level = path.size(); level-- > 0;) {
        const Index node = path[level];
        const Index next = level > 0 ? path[level - 1] : TTrieDrawing::None;
        const TTrieDrawing::TRange children = D.Children(node);
        for (Index child = children.First; child < children.End; ++child) {
            const double x = D.Xs[node] + offsets[level][child - children.First];
            if (child == next)
                D.Xs[child] = x;
            else
                MoveSubtree(child, x - D.Xs[child]);
        }
    }
    D.DrawingWidth = rootX + rightmost;
}

void TTrieDrawing::FollowPath(const TTrietree &Trie, std::string_view Path)
{
    const std::optional<TNodeId> root = Trie.Root();
    if (IsCompressed || Size() == 0 || !root) {
        *this = Build(Trie, {Size() != 0 && root ? std::optional(TrieNodes[0]) : std::nullopt, Prefix, IsCompressed,
                             StartCounted});
        return;
    }
    if (!Path.starts_with(Prefix))
        return; // it changed nodes above the start node only
    Path.remove_prefix(Prefix.size());

    // Down the path in the trie and in the drawing together, as far as both go.
    TDrawingEditor editor(*this);
    Index drawn = 0;
    Index lowest = None; // whose children are placed anew, with all above it
    bool moved = false;  // a node came or went, or a box changed its size
    TNodeId node = TrieNodes[0];
    for (std::size_t depth = 0;; ++depth) {
        const std::int64_t count = drawn != 0 || StartCounted ? Trie.CountOf(node) : 0;
        if (count != Counts[drawn]) {
            const drawing::TExtents before = Extents(drawn);
            Counts[drawn] = count;
            const drawing::TExtents after = Extents(drawn);
            if (before.Left != after.Left || before.Right != after.Right) {
                moved = true;
                lowest = ParentOf(drawn);
                Reach = std::max(Reach, after.Right);
            }
        }
        if (depth == Path.size())
            break;
        const std::optional<TNodeId> next = Trie.ChildOf(node, Path[depth]);
        const Index child = ChildOf(drawn, Path[depth]);
        if (next && child != None) {
            node = *next;
            drawn = child;
            continue;
        }
        if (next) {
            // The trie goes on where the drawing stops: the nodes made there are drawn.
            for (std::optional<TNodeId> made = next; made;
                 made = ++depth < Path.size() ? Trie.ChildOf(*made, Path[depth]) : std::nullopt) {
                drawn = editor.InsertLeaf(drawn, Path[depth], *made, Trie.CountOf(*made));
                Reach = std::max(Reach, Extents(drawn).Right);
            }
            lowest = ParentOf(drawn);
            moved = true;
        } else if (child != None) {
            // The drawing goes on where the trie stops: those nodes went, the lowest first.
            std::vector<Index> gone{child};
            for (std::size_t below = depth + 1; below < Path.size(); ++below) {
                const Index further = ChildOf(gone.back(), Path[below]);
                if (further == None)
                    break;
                gone.push_back(further);
            }
            for (auto leaf = gone.rbegin(); leaf != gone.rend(); ++leaf)
                editor.RemoveLeaf(*leaf);
            lowest = drawn;
            moved = true;
        }
        break;
    }
    if (moved)
        editor.LayOutAbove(lowest);
}
