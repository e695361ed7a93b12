#include "trie/TrieStatistics.h"

#include <algorithm>
#include <cstddef>

void Tally(TTrieStatistics &Figures, const TNodeVisit &Node, int Sign)
{
    // Unsigned figures wrap on the way and come out right: what is taken out was put in before.
    const auto times = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(Sign));
    Figures.Nodes += times;
    // In the radix trie a node that ends no word and has one child is part of an edge.
    if (Node.Depth == 0 || Node.Count != 0 || Node.Children != 1)
        Figures.CompressedNodes += times;
    if (Node.Depth == 0) {
        Figures.EmptyWord += Sign * Node.Count;
    } else if (Node.Count != 0) {
        Figures.Occurrences += Sign * Node.Count;
        Figures.DistinctWords += times;
        Figures.DistinctLetters += times * Node.Depth;
    }
}

TTrieStatistics Statistics(const TTrietree &Trie, std::optional<TNodeId> Start)
{
    TTrieStatistics figures;
    if (!Start)
        Start = Trie.Root();
    if (!Start)
        return figures;
    TVisitWith count{[&figures](const TNodeVisit &node) {
                         Tally(figures, node, 1);
                         figures.Height = std::max<std::size_t>(figures.Height, node.Depth);
                     },
                     [] {}};
    Trie.WalkFrom(*Start, count);
    return figures;
}

TTrieStatistics WithPrefix(TTrieStatistics Below, std::size_t Letters)
{
    if (Letters == 0 || Below.Nodes == 0)
        return Below;
    if (Below.EmptyWord != 0) {
        Below.Occurrences += Below.EmptyWord;
        ++Below.DistinctWords;
        Below.EmptyWord = 0;
    }
    Below.DistinctLetters += Letters * Below.DistinctWords;
    // The deepest node ends a word: nodes are made for words and go with the last one below them.
    Below.Height += Letters;
    return Below;
}

std::size_t LetterNodes(const TTrieStatistics &Figures, std::size_t Letters)
{
    return Figures.Nodes == 0 ? 0 : Figures.Nodes - 1 + Letters;
}
