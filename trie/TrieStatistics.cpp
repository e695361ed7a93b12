/*
 * Gathers every figure in one walk from the start node, each visit adding to a single result that
 * the visitor holds by reference.
 */
#include "TrieStatistics.h"

#include <algorithm>

TTrieStatistics Statistics(const TTrietree &Trie, std::optional<TNodeId> Start)
{
    TTrieStatistics figures;
    if (!Start)
        Start = Trie.Root();
    if (!Start)
        return figures;
    TVisitWith count{[&figures](const TNodeVisit &node) {
                         ++figures.Nodes;
                         figures.Height = std::max<std::size_t>(figures.Height, node.Depth);
                         // In the radix trie a node that ends no word and has one child is part of an edge.
                         if (node.Depth == 0 || node.Count != 0 || node.Children != 1)
                             ++figures.CompressedNodes;
                         if (node.Depth == 0) {
                             // Depth counts from Start, so a walk begun at the node of "the" puts
                             // that word's count here, not in Occurrences.
                             figures.EmptyWord = node.Count;
                         } else if (node.Count != 0) {
                             figures.Occurrences += node.Count;
                             ++figures.DistinctWords;
                             // Depth is the word's length: "the" and "then" add 3 + 4 = 7, however
                             // often each occurs.
                             figures.DistinctLetters += node.Depth;
                         }
                     },
                     [] {}};
    Trie.WalkFrom(*Start, count);
    return figures;
}
