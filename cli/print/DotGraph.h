// The trie as a Graphviz graph, for a picture of it: trie-words --dot text.txt | dot -Tsvg > trie.svg
#pragma once

#include <cstddef>
#include <cstdio>

class Output;
class TTrietree;

// No picture of more nodes than this can be read.
constexpr std::size_t ReadableNodes = 2000;

// Writes one graph node per trie node, labelled with its letter (the root unlabelled), word ends as
// double circles with their counts, and each node's edges in alphabetical order. Past ReadableNodes
// it goes on, and says once on Notes that the picture will be unreadable.
void WriteDotGraph(const TTrietree &Trie, Output &Out, std::FILE *Notes);
