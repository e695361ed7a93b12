#include "cli/counting/TrieBuilder.h"

#include "cli/counting/WordScan.h"
#include "cli/print/BurstWalk.h"
#include "cli/print/Partitions.h"

namespace {

// Past this size a trie no longer stays in the caches: a word's memory is asked for a few words
// before it is added, so that the misses of several words overlap instead of coming one by one.
constexpr std::size_t FarTrie = 8 << 20;
constexpr std::size_t Ahead = 8;

} // namespace

void TrieBuilder::Count(std::string_view Piece)
{
    // Looked at before the piece, so that the last trie stays in memory for the merge.
    if (Trie.StorageBytes() > Budget)
        Spill();
    const auto *const readable = reinterpret_cast<const unsigned char *>(Piece.data() + Piece.size());
    std::int64_t empty;
    if (Frequent && (!Frequent->Pays() || Trie.StorageBytes() > FarTrie))
        Forget();
    if (Trie.StorageBytes() > FarTrie) {
        struct Waiting {
            const unsigned char *Word;
            std::size_t Length;
        } waiting[Ahead];
        std::size_t seen = 0;
        empty = ScanWords(Piece, [&](const unsigned char *word, std::size_t length) {
            Trie.Prefetch(word, length, readable);
            Waiting &slot = waiting[seen++ % Ahead];
            if (seen > Ahead)
                Trie.Add(slot.Word, slot.Length, readable);
            slot = {word, length};
        });
        for (std::size_t i = seen > Ahead ? seen - Ahead : 0; i < seen; ++i)
            Trie.Add(waiting[i % Ahead].Word, waiting[i % Ahead].Length, readable);
    } else if (Frequent) {
        empty = ScanWords(Piece, [&](const unsigned char *word, std::size_t length) {
            if (length > FrequentWords::Letters)
                Trie.Add(word, length, readable);
            else
                Frequent->Add(BurstTrie::KeyOf(word, length, readable));
        });
    } else {
        empty = ScanWords(Piece, [&](const unsigned char *word, std::size_t length) { Trie.Add(word, length, readable); });
    }
    Trie.AddEmpty(empty);
}

void TrieBuilder::Forget()
{
    Frequent->Flush();
    Frequent.reset();
}

const BurstTrie &TrieBuilder::Finish()
{
    // The table goes with its counts: a second Finish, to print, then has none to walk again.
    if (Frequent)
        Forget();
    return Trie;
}

void TrieBuilder::Spill()
{
    if (Frequent)
        Frequent->Flush();
    RunWriter writer;
    for (std::size_t part = 0; part < Partition::Count; ++part)
        for (BurstWalk walk(Trie, part); walk.Next();)
            writer.Add(walk.Word(), walk.Count());
    Runs.Add(writer.Finish());
    Trie.Clear();
}
