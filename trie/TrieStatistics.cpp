#include "TrieStatistics.h"

#include <algorithm>

TTrieStatistics Statistics(const TTrietree &Trie, std::optional<TNodeId> Start, std::size_t Spelled)
{
    TTrieStatistics figures;
    if (!Start)
        Start = Trie.Root();
    if (!Start)
        return figures;
    TVisitWith count{[&figures, Spelled](const TNodeVisit &node) {
                         ++figures.Nodes;
                         // In the radix trie a node that ends no word and has one child is part of an edge.
                         if (node.Depth == 0 || node.Count != 0 || node.Children != 1)
                             ++figures.CompressedNodes;
                         const std::size_t letters = Spelled + node.Depth;
                         if (letters == 0) {
                             figures.EmptyWord = node.Count;
                         } else if (node.Count != 0) {
                             figures.Occurrences += node.Count;
                             ++figures.DistinctWords;
                             figures.DistinctLetters += letters;
                             figures.Height = std::max(figures.Height, letters);
                         }
                     },
                     [] {}};
    Trie.WalkFrom(*Start, count);
    // Every node below the root holds one letter; above the start, those of its path do too.
    figures.LetterNodes = figures.Nodes + Spelled - 1;
    return figures;
}
