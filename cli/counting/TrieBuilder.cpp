#include "cli/counting/TrieBuilder.h"

#include "cli/counting/WordScan.h"
#include "cli/print/BurstWalk.h"
#include "cli/print/Partitions.h"

void TrieBuilder::Count(std::string_view Piece)
{
    // Looked at before the piece, so that the last trie stays in memory for the merge.
    if (Trie.StorageBytes() > Budget)
        Spill();
    // Each word is added a few words after its memory was asked for, so that the cache misses of
    // several words overlap instead of coming one after another.
    constexpr std::size_t Ahead = 8;
    struct Waiting {
        const unsigned char *Word;
        std::size_t Length;
    } waiting[Ahead];
    std::size_t seen = 0;
    const auto *const readable = reinterpret_cast<const unsigned char *>(Piece.data() + Piece.size());
    const std::int64_t empty = ScanWords(Piece, [&](const unsigned char *word, std::size_t length, const unsigned char *) {
        Trie.Prefetch(word, length, readable);
        Waiting &slot = waiting[seen++ % Ahead];
        if (seen > Ahead)
            Trie.Add(slot.Word, slot.Length, readable);
        slot = {word, length};
    });
    for (std::size_t i = seen > Ahead ? seen - Ahead : 0; i < seen; ++i)
        Trie.Add(waiting[i % Ahead].Word, waiting[i % Ahead].Length, readable);
    Trie.AddEmpty(empty);
}

void TrieBuilder::Spill()
{
    RunWriter writer;
    for (std::size_t part = 0; part < Partition::Count; ++part)
        for (BurstWalk walk(Trie, part); walk.Next();)
            writer.Add(walk.Word(), walk.Count());
    Runs.Add(writer.Finish());
    Trie.Clear();
}
