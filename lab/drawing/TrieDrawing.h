// A drawing of a trie or of one subtree, plain or compressed, laid out as a tidy tree: plain data
// in arrays, built without Qt and safe to build on any thread.
#pragma once

#include "lab/drawing/DrawingMetrics.h"
#include "lab/drawing/TidyLayout.h"
#include "trie/NodeVisit.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TTrietree;

struct TDrawingOptions {
    std::optional<TNodeId> Start; // none: the whole trie from its root
    std::string StartPrefix;      // the letters that lead to Start, for labels and tooltips
    bool Compressed = false;      // a chain of one-child nodes that end no word is one node
    bool EmptyWord = false;       // the root's count drawn: the empty word's, of lines that end in a separator
};

// Drawn nodes are numbered row by row, each row left to right: node 0 is the start node, a row is
// a range of indices sorted by x, and a node's children are a range of the next row. Positions are
// in the units of DrawingMetrics.h: x of a node's centre from the drawing's left edge, y of row r
// is r * RowHeight.
class TTrieDrawing {
public:
    using Index = drawing::TIndex;
    static constexpr Index None = drawing::NoNode;
    struct TRange {
        Index First;
        Index End;
        bool Empty() const { return First >= End; }
    };
    // The drawn nodes along a prefix from the start node, and how many of its letters were found.
    // In the compressed view the last node may hold more letters than the prefix had left.
    struct TPath {
        std::vector<Index> Nodes;
        std::size_t Matched = 0;
    };

    TTrieDrawing() = default;
    // Walk and tidy layout, linear in the nodes drawn; an empty trie gives an empty drawing.
    static TTrieDrawing Build(const TTrietree &Trie, const TDrawingOptions &Options);
    // Agrees with Trie again after a change of the nodes along Path (letters from the root), and of
    // no other: nodes made, counted anew or taken away there. In a plain drawing only those nodes
    // change and the layout is made again where it changed: the children of each node on the path
    // placed anew, the subtrees beside them moved whole, as Build would lay them out. A compressed
    // drawing, an emptied trie or a first node is drawn anew. The start node must stay in Trie.
    void FollowPath(const TTrietree &Trie, std::string_view Path);

    std::size_t Size() const { return Parent.size(); }
    bool Compressed() const { return IsCompressed; }
    const std::string &StartPrefix() const { return Prefix; }

    TNodeId TrieNode(Index Node) const { return TrieNodes[Node]; }
    // The node's letters; empty for the start node.
    std::string_view Label(Index Node) const
    {
        return std::string_view(Labels).substr(LabelStart[Node], LabelStart[Node + 1] - LabelStart[Node]);
    }
    std::int64_t Count(Index Node) const { return Counts[Node]; }
    Index ParentOf(Index Node) const { return Parent[Node]; }
    TRange Children(Index Node) const { return {FirstChild[Node], FirstChild[Node + 1]}; }
    // The children of the nodes of Row, a range of one row: a subtree's rows from {Node, Node + 1} down.
    TRange RowBelow(TRange Row) const { return {FirstChild[Row.First], FirstChild[Row.End]}; }
    double X(Index Node) const { return Xs[Node]; }
    std::size_t DepthOf(Index Node) const;
    drawing::TExtents Extents(Index Node) const
    {
        return drawing::ExtentsOf(LabelStart[Node + 1] - LabelStart[Node], Counts[Node]);
    }

    std::size_t Rows() const { return RowStart.empty() ? 0 : RowStart.size() - 1; }
    TRange Row(std::size_t Depth) const { return {RowStart[Depth], RowStart[Depth + 1]}; }
    // The nodes of row Depth whose boxes (count included) meet [X0, X1]: what a view must paint.
    TRange RowSpan(std::size_t Depth, double X0, double X1) const;
    // The nodes of row Depth + 1 whose edges up to their parents may meet [X0, X1]. Edges between two
    // rows never cross, so they are ordered as their children are.
    TRange EdgeSpan(std::size_t Depth, double X0, double X1) const;
    // The node whose box (count included) holds the point, or None.
    Index NodeAt(double X, double Y) const;

    // Letters below the start node, as far as the drawing holds them.
    TPath PathOf(std::string_view Letters) const;
    // The child of Node whose label begins with Letter, or None.
    Index ChildOf(Index Node, char Letter) const;
    // The start prefix and the letters from the start node down to Node.
    std::string Spelling(Index Node) const;

    // The drawing's size in units: boxes span [0, Width()], row centres [0, (Rows() - 1) * RowHeight].
    double Width() const { return DrawingWidth; }
    // Bytes of drawing data held.
    std::size_t Bytes() const;

private:
    friend class TDrawingBuilder;
    friend class TDrawingEditor;

    bool IsCompressed = false;
    bool StartCounted = false; // the start node's count drawn (TDrawingOptions::EmptyWord for the root)
    std::string Prefix;
    std::vector<TNodeId> TrieNodes;
    std::vector<std::int64_t> Counts;
    std::vector<Index> Parent;
    std::vector<Index> FirstChild; // one entry more than nodes
    std::vector<std::uint32_t> LabelStart; // one entry more than nodes
    std::string Labels;
    std::vector<double> Xs;
    std::vector<Index> RowStart; // one entry more than rows
    double DrawingWidth = 0;
    double Reach = 0; // the widest reach of any node from its centre, for searching rows by x
};
