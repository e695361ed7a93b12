// The tool's counting trie, a burst trie (S. Heinz, J. Zobel, H. E. Williams, "Burst tries: a fast,
// efficient data structure for string keys", ACM TOIS 20(2), 2002): nodes of 26 links near the top,
// and below them containers of word endings that burst into a node once they fill. Most words then
// cost one look into a container that lies in one place, instead of a node per letter scattered in
// memory, and a word takes about its letters and a count instead of a node per letter.
//
// From the HAT-trie (N. Askitis, R. Sinha, "HAT-trie: a cache-conscious trie-based data structure
// for strings", ACSC 2007) it takes three ideas: a container is a hash table whose slots lie in one
// array, not a list or a tree of records each in its own place; a full container bursts as the
// HAT-trie's pure containers do, into a node with a container under each first letter of the
// endings; and a container is kept unsorted, its endings sorted only when a walk reaches it.
//
// The knobs, each with its reason (the threshold measured in bench/RESULTS.md):
// - ContainerSlots, 4096, at most three quarters used: a container bursts at 3072 endings, and its
//   slots are 128 KiB, the arena's largest block. The threshold matters only where most words are
//   distinct: there fewer slots mean more bursts and more nodes to walk through, more slots a
//   little less of both; the memory is the same from 1024 to 8192 slots.
// - FirstSlots, 8: a new container is 256 bytes, the arena's smallest block, and doubles as it fills.
// - HeadLetters, 16: an ending's first 16 letters lie in its slot, as two 64-bit numbers compared at
//   once, and a slot is then 32 bytes, half a cache line; longer endings keep the rest in Tails.
// - The first letters are always nodes, never containers, so that each part of the list by its
//   first two letters starts at a node or a container of its own.
#pragma once

#include "cli/counting/BlockArena.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

class BurstTrie {
public:
    // A link: 0 for none, a node's index, or a container's index with ContainerBit set.
    using Link = std::uint32_t;
    static constexpr Link ContainerBit = Link{1} << 31;
    // A container is a small hash table of endings; past this many slots it bursts instead of
    // growing, so that it stays a few pages of memory that a walk sorts at once.
    static constexpr std::size_t ContainerSlots = 4096;

    struct Node {
        Link Links[26] = {};
        std::int64_t Count = 0; // of the word that ends here
    };
    // 32 bytes, so that a slot never straddles two cache lines.
    struct alignas(32) Ending {
        std::uint64_t Head[2]; // the first 16 letters, the first in the low byte, zeros after the last
        std::uint32_t Length;
        std::uint32_t TailAt;  // where its letters past the sixteenth start in Tails
        std::int64_t Count;    // 0 in a free slot
    };
    // The endings of words below one link, each at most once.
    struct Container {
        std::span<Ending> Slots; // a power of two of them, open addressing, in the trie's arena
        std::size_t Used = 0;
        std::string Tails;
    };

    // An ending looked for: its head, and its letters past the head where they are.
    struct Key {
        std::uint64_t Head[2];
        std::size_t Length;
        const char *Tail; // the letters past the sixteenth
    };

    static Key KeyOf(const unsigned char *Ending, std::size_t Length, const unsigned char *Readable)
    {
        Key key{{0, 0}, Length, Length > 16 ? reinterpret_cast<const char *>(Ending + 16) : nullptr};
        if (Readable - Ending >= 16) {
            std::memcpy(key.Head, Ending, 16);
            if (Length < 8) {
                key.Head[0] &= (std::uint64_t{1} << (8 * Length)) - 1;
                key.Head[1] = 0;
            } else if (Length < 16) {
                key.Head[1] &= (std::uint64_t{1} << (8 * (Length - 8))) - 1;
            }
        } else {
            std::memcpy(key.Head, Ending, Length < 16 ? Length : 16);
        }
        return key;
    }

    BurstTrie();

    // One more occurrence of the word of Length letters at Word; Readable is how far bytes may be
    // read from Word on. Returns the word's count, good until the next change.
    std::int64_t &Add(const unsigned char *Word, std::size_t Length, const unsigned char *Readable);
    // Fetches the memory that adding the word will look at, so that adding it later waits less.
    void Prefetch(const unsigned char *Word, std::size_t Length, const unsigned char *Readable) const;
    void AddEmpty(std::int64_t Count) { Nodes.front().Count += Count; }
    // Bytes of memory held.
    std::size_t StorageBytes() const;
    void Clear();

    // The node of the empty word; its links lead to nodes only, never to containers.
    const Node &Root() const { return Nodes.front(); }
    static bool IsContainer(Link L) { return (L & ContainerBit) != 0; }
    const Node &NodeAt(Link L) const { return Nodes[L]; }
    const Container &ContainerAt(Link L) const { return Containers[L & ~ContainerBit]; }
    // Appends the letters of the ending in slot I of C to Word.
    static void AppendEnding(const Container &C, std::size_t I, std::string &Word);
    // True if the ending in slot A of C comes before the one in slot B in byte order.
    static bool EndingBefore(const Container &C, std::uint32_t A, std::uint32_t B);

private:
    Link NewContainer();
    std::span<Ending> NewSlots(std::size_t Count);
    void FreeSlots(std::span<Ending> Slots);
    // The ending is not in C yet.
    std::int64_t &Insert(Container &C, const Key &K, std::int64_t Count);
    void Grow(Container &C);
    void Burst(Link Parent, int Letter);

    std::vector<Node> Nodes; // the first is the root, the node of the empty word
    std::vector<Container> Containers;
    std::vector<Link> FreeContainers; // emptied by bursts, to be used again
    std::size_t TailBytes = 0;        // held by the containers' letters past the slots
    BlockArena Arena;                 // the containers' slots
};
