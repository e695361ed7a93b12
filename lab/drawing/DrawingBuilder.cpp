// Builds a TTrieDrawing from one walk of the trie: nodes are gathered in the walk's pre-order,
// then renumbered row by row so that rows and children are ranges, then laid out.
#include "lab/drawing/TrieDrawing.h"

#include "trie/UTrie.h"

#include <algorithm>
#include <numeric>

class TDrawingBuilder {
public:
    using Index = TTrieDrawing::Index;

    TDrawingBuilder(bool Compressed, bool StartCount) : Compressed(Compressed), StartCount(StartCount) {}

    void Enter(const TNodeVisit &Visit)
    {
        Path.resize(Visit.Depth);
        const bool passesThrough = Visit.Children == 1 && Visit.Count == 0;
        if (Path.empty()) {
            TNodeVisit start = Visit;
            if (!StartCount)
                start.Count = 0;
            Path.push_back({Add(TTrieDrawing::None, 0, start), false});
            return;
        }
        const TOnPath above = Path.back();
        if (Compressed && above.PassesThrough) {
            // the chain goes on: the drawn node takes this letter and becomes this trie node
            Labels.push_back(Visit.Letter);
            TrieNodes[above.Drawn] = Visit.Id;
            Counts[above.Drawn] = Visit.Count;
            Path.push_back({above.Drawn, passesThrough});
            return;
        }
        const Index added = Add(above.Drawn, Depth[above.Drawn] + 1, Visit);
        Labels.push_back(Visit.Letter);
        Path.push_back({added, passesThrough});
    }
    // Each Enter cuts the path back to its own depth, so the end of a subtree needs nothing.
    void Leave() {}

    TTrieDrawing Finish(std::string StartPrefix);

private:
    struct TOnPath {
        Index Drawn;
        bool PassesThrough; // one child and no word: the compressed view runs on into the child
    };

    Index Add(Index Above, std::uint32_t Row, const TNodeVisit &Visit)
    {
        Parent.push_back(Above);
        Depth.push_back(Row);
        LabelStart.push_back(static_cast<std::uint32_t>(Labels.size()));
        Counts.push_back(Visit.Count);
        TrieNodes.push_back(Visit.Id);
        return static_cast<Index>(Parent.size() - 1);
    }

    bool Compressed;
    bool StartCount; // the start node's count drawn: a subtree's word, or the root's empty word when asked
    std::vector<TOnPath> Path; // the drawn node of each trie node on the walk's path
    // in pre-order
    std::vector<Index> Parent;
    std::vector<std::uint32_t> Depth;
    std::vector<std::uint32_t> LabelStart;
    std::vector<std::int64_t> Counts;
    std::vector<TNodeId> TrieNodes;
    std::string Labels;
};

namespace {

// Reorders Values (in pre-order) into level order by Order, freeing the old array.
template <typename T> void Reorder(std::vector<T> &Values, const std::vector<TTrieDrawing::Index> &Order)
{
    std::vector<T> reordered(Values.size());
    for (std::size_t k = 0; k < Values.size(); ++k)
        reordered[Order[k]] = Values[k];
    Values = std::move(reordered);
}

} // namespace

TTrieDrawing TDrawingBuilder::Finish(std::string StartPrefix)
{
    TTrieDrawing drawing;
    drawing.IsCompressed = Compressed;
    drawing.StartCounted = StartCount;
    drawing.Prefix = std::move(StartPrefix);
    const std::size_t size = Parent.size();
    if (size == 0)
        return drawing;
    std::vector<TOnPath>().swap(Path);

    // Within a row, pre-order is left to right: a node's place in level order is its row's start
    // plus the nodes of that row met before it.
    const std::uint32_t rows = *std::max_element(Depth.begin(), Depth.end()) + 1;
    std::vector<Index> rowStart(rows + 1, 0);
    for (const std::uint32_t depth : Depth)
        ++rowStart[depth + 1];
    std::partial_sum(rowStart.begin(), rowStart.end(), rowStart.begin());
    std::vector<Index> order(size);
    {
        std::vector<Index> next(rowStart.begin(), rowStart.end() - 1);
        for (std::size_t k = 0; k < size; ++k)
            order[k] = next[Depth[k]]++;
    }
    std::vector<std::uint32_t>().swap(Depth);

    for (Index &above : Parent)
        if (above != TTrieDrawing::None)
            above = order[above];
    Reorder(Parent, order);
    Reorder(Counts, order);
    Reorder(TrieNodes, order);

    LabelStart.push_back(static_cast<std::uint32_t>(Labels.size()));
    std::vector<std::uint32_t> labelStart(size + 1, 0);
    for (std::size_t k = 0; k < size; ++k)
        labelStart[order[k] + 1] = LabelStart[k + 1] - LabelStart[k];
    std::partial_sum(labelStart.begin(), labelStart.end(), labelStart.begin());
    std::string labels(Labels.size(), '\0');
    for (std::size_t k = 0; k < size; ++k)
        std::copy(Labels.begin() + LabelStart[k], Labels.begin() + LabelStart[k + 1], labels.begin() + labelStart[order[k]]);
    std::vector<std::uint32_t>().swap(LabelStart);
    std::string().swap(Labels);
    std::vector<Index>().swap(order);

    // Children of node i start after the children of all nodes before it.
    std::vector<Index> firstChild(size + 1, 0);
    for (std::size_t i = 1; i < size; ++i)
        ++firstChild[Parent[i] + 1];
    firstChild[0] = 1;
    std::partial_sum(firstChild.begin(), firstChild.end(), firstChild.begin());

    drawing.Parent = std::move(Parent);
    drawing.FirstChild = std::move(firstChild);
    drawing.Counts = std::move(Counts);
    drawing.TrieNodes = std::move(TrieNodes);
    drawing.LabelStart = std::move(labelStart);
    drawing.Labels = std::move(labels);
    drawing.RowStart = std::move(rowStart);
    drawing.Xs = drawing::LayOutTidy(drawing.Parent, drawing.FirstChild,
                                     [&drawing](Index node) { return drawing.Extents(node); });
    for (Index node = 0; node < size; ++node) {
        const drawing::TExtents extents = drawing.Extents(node);
        drawing.DrawingWidth = std::max(drawing.DrawingWidth, drawing.Xs[node] + extents.Right);
        drawing.Reach = std::max({drawing.Reach, extents.Left, extents.Right});
    }
    return drawing;
}

TTrieDrawing TTrieDrawing::Build(const TTrietree &Trie, const TDrawingOptions &Options)
{
    TDrawingBuilder builder(Options.Compressed, Options.Start || Options.EmptyWord);
    if (const std::optional<TNodeId> start = Options.Start ? Options.Start : Trie.Root())
        Trie.WalkFrom(*start, builder);
    return builder.Finish(Options.StartPrefix);
}
