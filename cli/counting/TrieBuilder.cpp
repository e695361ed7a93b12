/*
 * Counts one worker's words into its trie, taking whole pieces, routed records or single words
 * with a count. Each of these hands its words as a callback to Add, which first checks memory,
 * then picks one way for the whole batch: through the table of frequent words, straight into the
 * trie, or with prefetching once the trie is large. Table and trie may both hold counts of one
 * word, so the table is flushed before a run is written and at the end.
 */
#include "cli/counting/TrieBuilder.h"

#include "cli/common/Partitions.h"
#include "cli/counting/BurstWalk.h"
#include "cli/counting/WordRouting.h"
#include "cli/counting/WordScan.h"

namespace {

// Past this size a trie no longer stays in the caches: a word's memory is asked for a few words
// before it is added, so that the misses of several words overlap instead of coming one by one.
constexpr std::size_t FarTrie = 8 << 20;
constexpr std::size_t Ahead = 8;

} // namespace

auto TrieBuilder::FromTable()
{
    return [this](const unsigned char *letters, std::size_t length, std::int64_t count) {
        // Trie.Add counts one occurrence itself, so only the other count - 1 are added here.
        Trie.Add(letters, length, letters + FrequentWords::Letters) += count - 1;
    };
}

template <typename EachWord> void TrieBuilder::Add(EachWord &&eachWord)
{
    // Looked at before the words, so that the last trie stays in memory for the merge.
    if (Trie.StorageBytes() > Budget)
        Spill();
    // The table is given up for good: nothing builds it again, even after a spill empties the
    // trie.
    if (Frequent && (!Frequent->Pays() || Trie.StorageBytes() > FarTrie))
        Forget();
    const auto toTrie = [this](const unsigned char *word, std::size_t length, std::int64_t count,
                               const unsigned char *readable) { Trie.Add(word, length, readable) += count - 1; };
    // The size is asked for again, as Spill and Forget may both have changed it.
    if (Trie.StorageBytes() > FarTrie) {
        struct Waiting {
            const unsigned char *Word;
            std::size_t Length;
            std::int64_t Count;
            const unsigned char *Readable;
        } waiting[Ahead];
        std::size_t seen = 0;
        eachWord([&](const unsigned char *word, std::size_t length, std::int64_t count, const unsigned char *readable) {
            Trie.Prefetch(word, length, readable);
            Waiting &slot = waiting[seen++ % Ahead];
            // From the ninth word on, the slot holds the word met eight earlier, which must reach
            // the trie before it is overwritten.
            if (seen > Ahead)
                toTrie(slot.Word, slot.Length, slot.Count, slot.Readable);
            slot = {word, length, count, readable};
        });
        // Adds the words still waiting, while the text they point into is alive. After 10 words, 0
        // and 1 are in the trie and i runs from 2 to 9; after 3, from 0 to 2.
        for (std::size_t i = seen > Ahead ? seen - Ahead : 0; i < seen; ++i) {
            const Waiting &slot = waiting[i % Ahead];
            toTrie(slot.Word, slot.Length, slot.Count, slot.Readable);
        }
    } else if (Frequent) {
        const auto handOn = FromTable();
        eachWord([&](const unsigned char *word, std::size_t length, std::int64_t count, const unsigned char *readable) {
            if (length > FrequentWords::Letters)
                toTrie(word, length, count, readable);
            else
                Frequent->Add(BurstTrie::KeyOf(word, length, readable), count, handOn);
        });
    } else {
        eachWord(toTrie);
    }
}

void TrieBuilder::Count(std::string_view Piece)
{
    const auto *const readable = reinterpret_cast<const unsigned char *>(Piece.data() + Piece.size());
    std::int64_t empty = 0;
    Add([&](auto &&add) {
        empty = ScanWords(Piece, [&](const unsigned char *word, std::size_t length) { add(word, length, 1, readable); });
    });
    Trie.AddEmpty(empty);
}

void TrieBuilder::CountRouted(std::string_view Text)
{
    Add([&](auto &&add) {
        RoutedWords::ForEach(Text, [&](const unsigned char *word, std::size_t length, std::int64_t count,
                                       const unsigned char *readable) {
            if (length == 0)
                Trie.AddEmpty(count);
            else
                add(word, length, count, readable);
        });
    });
}

void TrieBuilder::CountWord(const unsigned char *Word, std::size_t Length, std::int64_t Count)
{
    Add([&](auto &&add) { add(Word, Length, Count, Word + FrequentWords::Letters); });
}

void TrieBuilder::Forget()
{
    Frequent->Flush(FromTable());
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
    // Before the walk, so that the run also gets the counts held in the table.
    if (Frequent)
        Frequent->Flush(FromTable());
    RunWriter writer;
    for (std::size_t part = 0; part < Partition::Count; ++part)
        for (BurstWalk walk(Trie, part); walk.Next();)
            writer.Add(walk.Word(), walk.Count());
    Runs.Add(writer.Finish());
    Trie.Clear();
}
