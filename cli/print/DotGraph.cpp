/*
 * Writes the trie as Graphviz text in a single walk: each node is written on entry, followed by
 * the edge from its parent, so nothing but the ids on the current path is held, however large the
 * trie.
 */
#include "cli/print/DotGraph.h"

#include "cli/print/Output.h"
#include "trie/UTrie.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

void WriteNode(Output &out, std::size_t id, const char *letter, std::int64_t count)
{
    out.Write("  n" + std::to_string(id) + " [label=\"");
    out.Write(letter);
    if (count != 0) {
        // The backslash and n go out as two characters, which Graphviz reads as a line break in
        // the label: letter a with count 3 gives "a\n3". Without a letter the count stands alone.
        if (*letter != '\0')
            out.Write("\\n");
        out.Write(std::to_string(count) + "\", shape=doublecircle];\n");
    } else {
        out.Write("\"];\n");
    }
}

} // namespace

void WriteDotGraph(const TTrietree &Trie, Output &Out, std::FILE *Notes)
{
    // ordering=out keeps every node's children left to right in the order of their edges.
    Out.Write("digraph trie {\n  graph [ordering=out];\n  node [shape=circle];\n");
    std::size_t nodes = 0;
    const auto added = [&] {
        // Equality, not a greater-than test, gives the note once, at node 2001.
        if (++nodes == ReadableNodes + 1)
            std::fprintf(Notes, "trie-words: the graph has more than %zu nodes; its picture will be unreadable\n",
                         ReadableNodes);
        return nodes - 1;
    };
    std::vector<std::size_t> path; // the graph's ids of the nodes on the walk's path
    TVisitWith graph{[&](const TNodeVisit &node) {
                         const std::size_t id = added();
                         const char label[] = {node.Letter, '\0'}; // the root's is empty
                         WriteNode(Out, id, label, node.Count);
                         // The parent is the last id on the path, as the second callback takes a
                         // node's id off when the walk leaves it; the root finds the path empty
                         // and gets no edge.
                         if (!path.empty())
                             Out.Write("  n" + std::to_string(path.back()) + " -> n" + std::to_string(id) + ";\n");
                         path.push_back(id);
                     },
                     [&path] { path.pop_back(); }};
    Trie.Walk(graph);
    Out.Write("}\n");
}
