// Stands in for the model's walk, prefix lookup and statistics until the model offers them.
#pragma once

#include "UTrie.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TNodeId = std::uint32_t;

// How far a walk came: the number of letters matched and the node reached by the last of them, the
// root when there was none.
struct TPrefixFollow {
    std::size_t Matched;
    TNodeId Node;
};

struct TTrieStatistics {
    std::int64_t Occurrences = 0;
    std::size_t DistinctWords = 0;
    std::size_t Nodes = 0;
    std::size_t Height = 0;
    std::size_t DistinctLetters = 0;
    std::size_t CompressedNodes = 0;
    std::int64_t EmptyWord = 0;
};

namespace LabModel {

constexpr std::size_t NodeBytes = sizeof(TNode);

// An id is an index into the array that Top() points to, with the root at 0. Nothing is checked:
// the trie must have nodes and Id must be one of them.
inline const TNode &NodeAt(const TTrietree &Trie, TNodeId Id)
{
    return Trie.Top()[Id];
}

// Gives no value only for a trie without nodes. In a trie holding just "car", "cat" gives Matched
// 2 and the node of "ca"; an empty prefix gives 0 and the root.
inline std::optional<TPrefixFollow> Follow(const TTrietree &Trie, std::string_view Prefix)
{
    const TNode *node = Trie.Top();
    if (!node)
        return std::nullopt;
    std::size_t matched = 0;
    for (const char c : Prefix) {
        const TNode *child = node->GetChild(static_cast<unsigned char>(c));
        if (!child)
            break;
        node = child;
        ++matched;
    }
    return TPrefixFollow{matched, static_cast<TNodeId>(node - Trie.Top())};
}

// Visits words until visit returns false. The walk underneath cannot be stopped, so the remaining
// words are still walked, only no longer passed on.
template <typename Visit>
void ForEachWordFrom(const TTrietree &Trie, TNodeId Start, std::string Prefix, Visit &&visit)
{
    bool going = true;
    NodeAt(Trie, Start).ForEachWord(Prefix, [&](const std::string &word, std::int64_t count) {
        if (going)
            going = visit(word, count);
    });
}

inline TTrieStatistics Statistics(const TTrietree &Trie, std::optional<TNodeId> Start = {})
{
    TTrieStatistics s;
    if (!Trie.Top())
        return s;
    const TNode *start = &NodeAt(Trie, Start.value_or(0));
    // A stack of its own instead of recursion, so a very long word cannot exhaust the call stack.
    // Depth counts from the start node.
    std::vector<std::pair<const TNode *, std::size_t>> stack{{start, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        ++s.Nodes;
        int children = 0;
        for (unsigned char c = 'a'; c <= 'z'; ++c)
            if (const TNode *child = node->GetChild(c)) {
                ++children;
                stack.push_back({child, depth + 1});
            }
        const bool top = node == start;
        if (top && !Start)
            s.EmptyWord = node->Count;
        if (node->Count != 0 && !(top && !Start)) {
            s.Occurrences += node->Count;
            ++s.DistinctWords;
            // Letters are summed per distinct word: "car" and "cat" give 6, though they share two
            // nodes.
            s.DistinctLetters += depth;
            s.Height = std::max(s.Height, depth);
        }
        // Counts the nodes left once chains are merged. For "car" and "cat" only "c" disappears,
        // so 5 nodes become 4.
        if (top || node->Count != 0 || children != 1)
            ++s.CompressedNodes;
    }
    return s;
}

} // namespace LabModel
