#include "cli/print/DotGraph.h"

#include "UTrie.h"
#include "cli/print/Output.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

void WriteNode(Output &out, std::size_t id, const char *letter, std::int64_t count)
{
    out.Write("  n" + std::to_string(id) + " [label=\"");
    out.Write(letter);
    if (count != 0) {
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
        if (++nodes == ReadableNodes + 1)
            std::fprintf(Notes, "trie-words: the graph has more than %zu nodes; its picture will be unreadable\n",
                         ReadableNodes);
        return nodes - 1;
    };
    struct Frame {
        const TNode *Node;
        std::size_t Id;
        int Next; // the next letter to look at
    };
    std::vector<Frame> stack; // depth first without recursion: a word can be millions of letters long
    if (const TNode *root = Trie.Top()) {
        WriteNode(Out, added(), "", root->Count);
        stack.push_back({root, 0, 0});
    }
    while (!stack.empty()) {
        Frame &top = stack.back();
        const TNode *child = nullptr;
        char letter = 0;
        while (!child && top.Next < LetterCount) {
            letter = LetterAt(top.Next++);
            child = top.Node->GetChild(static_cast<unsigned char>(letter));
        }
        if (!child) {
            stack.pop_back();
            continue;
        }
        const std::size_t id = added();
        const char label[] = {letter, '\0'};
        WriteNode(Out, id, label, child->Count);
        Out.Write("  n" + std::to_string(top.Id) + " -> n" + std::to_string(id) + ";\n");
        stack.push_back({child, id, 0}); // invalidates top
    }
    Out.Write("}\n");
}
