// Storage for the nodes of one trie: one array that grows in place or moves whole, so that nodes
// reach each other by 32-bit offsets and a node's index stays valid as the array grows. The slots of
// nodes taken out of the trie are made again first.
#pragma once

#include "trie/UNode.h"

#include <cstddef>
#include <cstdint>
#include <new>

class TNodeStore {
public:
    using Index = std::uint32_t;

    TNodeStore() = default;
    ~TNodeStore() { Release(); }
    TNodeStore(const TNodeStore &) = delete;
    TNodeStore &operator=(const TNodeStore &) = delete;

    // The first node made, the root; none while the store is empty.
    const TNode *Top() const { return Used != 0 ? Nodes : nullptr; }
    TNode &At(Index Node) { return Nodes[Node]; }
    const TNode &At(Index Node) const { return Nodes[Node]; }
    Index IndexOf(const TNode &Node) const { return static_cast<Index>(&Node - Nodes); }
    // The root, made first if need be; it may move every node.
    Index EnsureRoot();

    // Makes room for More nodes: until they are made, making a node neither moves nodes nor fails.
    // Growing may move every node: pointers to nodes are good only until then.
    void Reserve(std::size_t More)
    {
        if (Capacity - Used < More)
            Grow(More);
    }
    // A new empty node in a freed slot, else in the room reserved.
    TNode &NewReserved()
    {
        Index slot = static_cast<Index>(Used);
        if (FreeSlots != 0) [[unlikely]] {
            slot = FirstFree;
            FirstFree = static_cast<Index>(Nodes[slot].Count);
            --FreeSlots;
        } else {
            ++Used;
        }
        Last = slot;
        return *new (Nodes + slot) TNode;
    }
    // Takes a node out of the trie; nothing may link it. Not the root: the trie releases all instead.
    void Free(Index Node)
    {
        Nodes[Node].Count = FirstFree; // a free slot holds the next one
        FirstFree = Node;
        ++FreeSlots;
    }
    // The child of Node under the letter of that index, made in the room reserved if missing.
    TNode &ChildMade(TNode &Node, int Letter)
    {
        std::int32_t &link = Node.Link[Letter];
        if (link == 0) {
            TNode &child = NewReserved();
            link = static_cast<std::int32_t>(&child - &Node);
            return child;
        }
        return (&Node)[link];
    }

    // Whether Node is the last node made, which has no children.
    bool Newest(const TNode &Node) const { return &Node == Nodes + Last; }
    // Asks for the link of Node under the letter of that index to be brought into the cache.
    static void Prefetch(const TNode &Node, int Letter) { __builtin_prefetch(&Node.Link[Letter]); }

    // Frees all nodes at once: nodes hold nothing, so none need taking apart.
    void Release();
    // Becomes a copy of Other: the same nodes in the same slots, free ones too, so that every node
    // keeps its index. Running out of memory leaves this store empty.
    void CopyFrom(const TNodeStore &Other);
    // Nodes in the trie.
    std::size_t Size() const { return Used - FreeSlots; }
    // Bytes of the slots made, free ones too; the room reserved beyond them is never touched, so
    // costs no memory.
    std::size_t Bytes() const { return Used * sizeof(TNode); }

private:
    void Grow(std::size_t More);

    TNode *Nodes = nullptr;
    std::size_t Used = 0;     // slots ever made, the free ones among them
    std::size_t FreeSlots = 0;
    Index FirstFree = 0;      // with FreeSlots > 0
    Index Last = 0;           // the slot of the last node made
    std::size_t Capacity = 0; // nodes that fit in the mapping
    std::size_t Mapped = 0;   // bytes
};
