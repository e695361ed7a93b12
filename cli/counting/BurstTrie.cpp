/*
 * Counts words in a trie whose upper part branches letter by letter and whose lower ends are hash
 * tables, the containers, of word endings. Add follows a word down the nodes until the word ends
 * at one or a container takes the rest of it. A container doubles as it fills; when the largest is
 * full, Burst puts a node in its place and spreads its endings over new containers. Slots lie in
 * blocks of the arena, and an ending's letters past the sixteenth lie in its container's Tails. A
 * slot whose count is zero is free. Links are indices, which stay good when the arrays grow, while
 * references do not.
 */
#include "cli/counting/BurstTrie.h"

#include <bit>
#include <cstring>
#include <memory>
#include <utility>

// Heads hold an ending's first letter in their lowest byte.
static_assert(std::endian::native == std::endian::little, "container heads assume a little-endian machine");

namespace {

// The letters held in the two 64-bit words of a head; a shorter ending leaves zero bytes after its
// last letter.
constexpr std::size_t HeadLetters = 16;
// Must be a power of two, as a slot is picked with the mask size - 1.
constexpr std::size_t FirstSlots = 8;

std::uint64_t HashOf(const BurstTrie::Key &K)
{
    std::uint64_t hash = WordKey::Hash(K.Head);
    // Below 16 letters the zero bytes of the head already set lengths apart, so Length is mixed in
    // only from here on. An ending of 21 letters adds one chunk of 5 letters and 3 zero bytes.
    if (K.Length >= HeadLetters) {
        hash ^= K.Length;
        for (std::size_t at = HeadLetters; at < K.Length; at += 8) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, K.Tail + (at - HeadLetters), K.Length - at < 8 ? K.Length - at : 8);
            hash = std::rotl((hash ^ chunk) * 0xC2B2AE3D27D4EB4Fu, 29);
        }
    }
    // Endings in one container often differ only in their last letters, which the products above
    // carry into the high bits alone: those are folded into the low bits that pick a slot.
    hash ^= hash >> 32;
    // The factor is odd, so this product, like the folds around it, gives different results for
    // different values.
    hash *= 0xD6E8FEB86659FD93u;
    return hash ^ (hash >> 32);
}

// Lengths are compared before the tails, so that memcmp reads no further than either ending goes.
bool SameEnding(const BurstTrie::Container &C, const BurstTrie::Ending &E, const BurstTrie::Key &K)
{
    // A head with a zero byte holds the whole ending; one of 16 letters may go on.
    return E.Head[0] == K.Head[0] && E.Head[1] == K.Head[1] &&
           (K.Length < HeadLetters ||
            (E.Length == K.Length &&
             (K.Length == HeadLetters || std::memcmp(C.Tails.data() + E.TailAt, K.Tail, K.Length - HeadLetters) == 0)));
}

// The key points into C.Tails, so it holds only until letters are appended there.
BurstTrie::Key KeyOfStored(const BurstTrie::Container &C, const BurstTrie::Ending &E)
{
    return {{E.Head[0], E.Head[1]}, E.Length, C.Tails.data() + E.TailAt};
}

} // namespace

// The root is node 0. No link ever leads back to it, which leaves 0 free to mean 'no link'.
BurstTrie::BurstTrie() : Nodes(1) {}

void BurstTrie::Clear()
{
    Nodes.assign(1, Node{});
    Nodes.shrink_to_fit();
    Containers = {};
    FreeContainers = {};
    TailBytes = 0;
    // A container only refers to its slots, so dropping containers returns no block; this returns
    // them all at once.
    Arena.Clear();
}

// Adds up capacities, not sizes, since that is what is held. Slots are counted within the arena's
// figure, free blocks included.
std::size_t BurstTrie::StorageBytes() const
{
    return Nodes.capacity() * sizeof(Node) + Containers.capacity() * sizeof(Container) +
           FreeContainers.capacity() * sizeof(Link) + TailBytes + Arena.HeldBytes();
}

// Takes an index that Burst gave up before adding a new one. Adding may move Containers, so
// callers must take their reference to a container after this call.
BurstTrie::Link BurstTrie::NewContainer()
{
    Link index;
    if (!FreeContainers.empty()) {
        index = FreeContainers.back();
        FreeContainers.pop_back();
    } else {
        Containers.emplace_back();
        index = static_cast<Link>(Containers.size() - 1);
    }
    Containers[index].Slots = NewSlots(FirstSlots);
    return index | ContainerBit;
}

std::span<BurstTrie::Ending> BurstTrie::NewSlots(std::size_t Count)
{
    auto *slots = reinterpret_cast<Ending *>(Arena.Allocate(Count * sizeof(Ending)));
    // Arena blocks come with old bytes in them. Without this, a search would take those for
    // endings instead of stopping at a count of zero.
    std::uninitialized_value_construct_n(slots, Count);
    return {slots, Count};
}

void BurstTrie::FreeSlots(std::span<Ending> Slots)
{
    Arena.Free(reinterpret_cast<std::byte *>(Slots.data()), Slots.size_bytes());
}

// K must not be in C yet, and C must have a free slot: neither is checked here. The returned
// reference holds until the container grows or bursts.
std::int64_t &BurstTrie::Insert(Container &C, const Key &K, std::int64_t Count)
{
    const std::size_t before = C.Tails.capacity();
    // Read before the append: the new tail starts where the old ones end.
    const auto tailAt = static_cast<std::uint32_t>(C.Tails.size());
    if (K.Length > HeadLetters)
        C.Tails.append(K.Tail, K.Length - HeadLetters);
    TailBytes += C.Tails.capacity() - before;
    const std::size_t mask = C.Slots.size() - 1;
    std::size_t slot = HashOf(K) & mask;
    // Goes on to the next slot and wraps round: with 8 slots, 0 follows 7. It ends because callers
    // keep a quarter of the slots free.
    while (C.Slots[slot].Count != 0)
        slot = (slot + 1) & mask;
    C.Slots[slot] = {{K.Head[0], K.Head[1]}, static_cast<std::uint32_t>(K.Length), tailAt, Count};
    ++C.Used;
    return C.Slots[slot].Count;
}

// Doubling adds a bit to the mask, so each ending is placed anew by its hash. Tails is left as it
// is, so the offsets in the endings stay right.
void BurstTrie::Grow(Container &C)
{
    const std::span<Ending> old = C.Slots;
    C.Slots = NewSlots(old.size() * 2);
    const std::size_t mask = C.Slots.size() - 1;
    for (const Ending &e : old) {
        if (e.Count == 0)
            continue;
        std::size_t slot = HashOf(KeyOfStored(C, e)) & mask;
        while (C.Slots[slot].Count != 0)
            slot = (slot + 1) & mask;
        C.Slots[slot] = e;
    }
    // Only now, after the last copy: the arena writes its list pointers into a block it gets back.
    FreeSlots(old);
}

// Takes the same path as Add, changing nothing, and asks for the slot where Add will look first.
// It is a hint: if the container grows in between, only time is lost. The hash must be computed as
// in Add.
void BurstTrie::Prefetch(const unsigned char *Word, std::size_t Length, const unsigned char *Readable) const
{
    Link node = 0;
    for (std::size_t at = 0; at < Length; ++at) {
        const Link link = Nodes[node].Links[Word[at] - 'a'];
        if (link == 0)
            return;
        if (IsContainer(link)) {
            const Container &c = Containers[link & ~ContainerBit];
            const Key key = KeyOf(Word + at + 1, Length - at - 1, Readable);
            __builtin_prefetch(&c.Slots[HashOf(key) & (c.Slots.size() - 1)]);
            return;
        }
        node = link;
    }
}

// Word must hold only 'a'..'z', as each letter indexes Links. The first 'cat' makes a node for 'c'
// and, under its 'a', a container with the ending 't'. The result is the count with this word
// added, so 1 means a new word.
std::int64_t &BurstTrie::Add(const unsigned char *Word, std::size_t Length, const unsigned char *Readable)
{
    Link node = 0;
    for (std::size_t at = 0;; ++at) {
        if (at == Length) {
            ++Nodes[node].Count;
            return Nodes[node].Count;
        }
        const int letter = Word[at] - 'a';
        Link link = Nodes[node].Links[letter];
        if (link == 0) {
            // The first letters are nodes from the start, so that every part of the list by its
            // first two letters starts at a node or a container of its own.
            if (at == 0) {
                Nodes.emplace_back();
                link = static_cast<Link>(Nodes.size() - 1);
            } else {
                link = NewContainer();
            }
            // Written through the index, because making the node above may have moved Nodes.
            Nodes[node].Links[letter] = link;
        }
        if (!IsContainer(link)) {
            node = link;
            continue;
        }
        // The ending may be empty: 'ca' is kept here with no letters and a zero head, and its
        // count alone tells it from a free slot.
        Container &c = Containers[link & ~ContainerBit];
        const Key key = KeyOf(Word + at + 1, Length - at - 1, Readable);
        const std::size_t mask = c.Slots.size() - 1;
        for (std::size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
            Ending &e = c.Slots[slot];
            if (e.Count == 0)
                break;
            if (SameEnding(c, e, key)) {
                ++e.Count;
                return e.Count;
            }
        }
        // Three quarters full at most, so that a look ends soon at a free slot.
        if (4 * (c.Used + 1) > 3 * c.Slots.size()) {
            // With 8 slots, 6 endings fit and the seventh new one makes 28 > 24, so the table
            // doubles. At 4096 slots the limit is 3072 endings, and the next new one bursts the
            // container.
            if (c.Slots.size() == ContainerSlots) {
                // The container is gone after this, so c must not be used again. If all endings
                // went to one new container, the next turn of the loop may burst that one too.
                Burst(node, letter);
                node = Nodes[node].Links[letter]; // the word goes on below the new node
                continue;
            }
            Grow(c);
        }
        return Insert(c, key, 1);
    }
}

void BurstTrie::Burst(Link Parent, int Letter)
{
    const Link full = Nodes[Parent].Links[Letter];
    Container old = std::move(Containers[full & ~ContainerBit]);
    // Emptied before its index is offered again, since the first NewContainer below takes this
    // very entry.
    Containers[full & ~ContainerBit] = Container{};
    TailBytes -= old.Tails.capacity();
    FreeContainers.push_back(full & ~ContainerBit);
    Nodes.emplace_back();
    const auto node = static_cast<Link>(Nodes.size() - 1);
    Nodes[Parent].Links[Letter] = node;
    for (const Ending &e : old.Slots) {
        if (e.Count == 0)
            continue;
        // The word ends at the new node itself, so its count moves there.
        if (e.Length == 0) {
            Nodes[node].Count += e.Count;
            continue;
        }
        const int letter = static_cast<int>(e.Head[0] & 0xFF) - 'a';
        Link link = Nodes[node].Links[letter];
        if (link == 0) {
            link = NewContainer();
            Nodes[node].Links[letter] = link;
        }
        // One letter less: the next one comes into the head from the tail.
        Key key{{(e.Head[0] >> 8) | (e.Head[1] << 56), e.Head[1] >> 8}, e.Length - 1u, nullptr};
        // The tail's first letter fills the head's last byte: 17 letters become 16, all in the
        // head, and Insert then stores no tail.
        if (e.Length > HeadLetters) {
            const char *tail = old.Tails.data() + e.TailAt;
            key.Head[1] |= std::uint64_t{static_cast<unsigned char>(*tail)} << 56;
            key.Tail = tail + 1;
        }
        Container &c = Containers[link & ~ContainerBit];
        if (4 * (c.Used + 1) > 3 * c.Slots.size())
            Grow(c); // all of a full container fit in one of its size
        Insert(c, key, e.Count);
    }
    // The loop reads these slots to the end, so their block goes back last.
    FreeSlots(old.Slots);
}

// Adds only the ending; the letters on the path to the container must already be in Word.
void BurstTrie::AppendEnding(const Container &C, std::size_t I, std::string &Word)
{
    const Ending &e = C.Slots[I];
    char letters[HeadLetters];
    std::memcpy(letters, e.Head, HeadLetters);
    Word.append(letters, e.Length < HeadLetters ? e.Length : HeadLetters);
    if (e.Length > HeadLetters)
        Word.append(C.Tails, e.TailAt, e.Length - HeadLetters);
}

// Orders two different slots in use by the bytes of their endings. Swapping puts the first letter
// in the highest byte, so comparing numbers compares letters, and the zero after a short ending
// puts 'ab' before 'abc'.
bool BurstTrie::EndingBefore(const Container &C, std::uint32_t A, std::uint32_t B)
{
    const Ending &ea = C.Slots[A];
    const Ending &eb = C.Slots[B];
    for (int half = 0; half < 2; ++half) {
        const std::uint64_t a = __builtin_bswap64(ea.Head[half]);
        const std::uint64_t b = __builtin_bswap64(eb.Head[half]);
        if (a != b)
            return a < b;
    }
    // Equal heads with a zero byte are one ending; here both have 16 letters or more.
    const std::size_t ta = ea.Length - HeadLetters;
    const std::size_t tb = eb.Length - HeadLetters;
    // Compares as many letters as both tails have; if those are equal, the shorter ending comes
    // first.
    const int order = std::memcmp(C.Tails.data() + ea.TailAt, C.Tails.data() + eb.TailAt, ta < tb ? ta : tb);
    return order != 0 ? order < 0 : ta < tb;
}
