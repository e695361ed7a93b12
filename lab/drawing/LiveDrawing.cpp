/*
 * Keeps one drawing and the statistics of the same trie in agreement. For a change along a single
 * path, the path's share of the figures is read from the drawing before and after the drawing
 * follows the trie, and the difference is added to the totals. The first reading therefore has to
 * come before the drawing changes. An empty drawing or an emptied trie is drawn and counted anew
 * instead.
 */
#include "LiveDrawing.h"

namespace {

// What the nodes along Path add to the figures that a node's own count and children decide.
struct TPathFigures {
    std::int64_t Occurrences = 0;
    std::int64_t DistinctWords = 0;
    std::int64_t DistinctLetters = 0;
    std::int64_t CompressedNodes = 0;
    std::int64_t EmptyWord = 0;
};

TPathFigures FiguresAlong(const TTrieDrawing &Drawing, std::string_view Path)
{
    TPathFigures figures;
    const TTrieDrawing::TPath path = Drawing.PathOf(Path);
    for (std::size_t depth = 0; depth < path.Nodes.size(); ++depth) {
        const TTrieDrawing::Index node = path.Nodes[depth];
        const std::int64_t count = Drawing.Count(node);
        const TTrieDrawing::TRange children = Drawing.Children(node);
        // as Statistics counts them
        figures.CompressedNodes += depth == 0 || count != 0 || children.End - children.First != 1;
        if (depth == 0) {
            figures.EmptyWord = count;
        } else if (count != 0) {
            figures.Occurrences += count;
            ++figures.DistinctWords;
            // In a plain drawing a node's depth is its word's length. Along "cat", with 2 counted
            // at the last node alone, this gives 2 occurrences, 1 distinct word and 3 distinct
            // letters.
            figures.DistinctLetters += static_cast<std::int64_t>(depth);
        }
    }
    return figures;
}

template <typename T> void Add(T &Figure, std::int64_t Change)
{
    // The sum is made in signed 64 bits, so that a negative change also lowers an unsigned figure.
    Figure = static_cast<T>(static_cast<std::int64_t>(Figure) + Change);
}

} // namespace

TLiveDrawing::TLiveDrawing() : Shown(std::make_shared<TTrieDrawing>()) {}

void TLiveDrawing::FollowPath(const TTrietree &Trie, std::string_view Path)
{
    if (Shown->Size() == 0 || !Trie.Root()) {
        Redraw(Trie);
        return;
    }
    const TPathFigures before = FiguresAlong(*Shown, Path);
    Shown->FollowPath(Trie, Path);
    const TPathFigures after = FiguresAlong(*Shown, Path);
    Add(Figures.Occurrences, after.Occurrences - before.Occurrences);
    Add(Figures.DistinctWords, after.DistinctWords - before.DistinctWords);
    Add(Figures.DistinctLetters, after.DistinctLetters - before.DistinctLetters);
    Add(Figures.CompressedNodes, after.CompressedNodes - before.CompressedNodes);
    Figures.EmptyWord += after.EmptyWord - before.EmptyWord;
    Figures.Nodes = Shown->Size();
    Figures.Height = Shown->Rows() - 1;
}

void TLiveDrawing::Redraw(const TTrietree &Trie)
{
    Replace(TTrieDrawing::Build(Trie, {}), ::Statistics(Trie));
}

void TLiveDrawing::Replace(TTrieDrawing Drawing, const TTrieStatistics &Statistics)
{
    *Shown = std::move(Drawing);
    Figures = Statistics;
}
