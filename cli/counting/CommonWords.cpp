#include "cli/counting/CommonWords.h"

#include "trie/WordScan.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace {

// The two samples: the first few hundred kilobytes (FirstBytes), whose distinct words fill a small
// table; then a few megabytes, past which what the sample's words cover of the rest of a prose
// text grows slowly, while every byte of the sample is read twice.
constexpr std::size_t FirstSlots = std::size_t{1} << 13;
constexpr std::uint64_t LastSample = 4 << 20;

} // namespace

CommonWords::CommonWords(std::vector<Sampled> Words, std::size_t Slots)
    : SetCount(Slots / Ways), Sets(std::make_unique<Set[]>(Slots / Ways))
{
    std::sort(Words.begin(), Words.end(), [](const Sampled &a, const Sampled &b) { return a.Count > b.Count; });
    for (const Sampled &word : Words)
        for (Word &room : Sets[SetOf(word.Key)].Words)
            if (room.Head[0] == 0) {
                room = {{word.Key[0], word.Key[1]}};
                break;
            }
}

std::size_t CommonWords::LengthOf(std::size_t Slot) const
{
    // The letters are the bytes up to the first zero, the first in the lowest byte.
    const Word &word = Sets[Slot / Ways].Words[Slot % Ways];
    return word.Head[1] != 0 ? 16 - static_cast<std::size_t>(std::countl_zero(word.Head[1])) / 8
                             : 8 - static_cast<std::size_t>(std::countl_zero(word.Head[0])) / 8;
}

void CommonWordsSample::Add(const BurstTrie::Key &Key)
{
    for (std::size_t i = CommonWords::SetOf(Key.Head, Entries);; i = (i + 1) % Entries) {
        CommonWords::Sampled &entry = Counts[i];
        if (entry.Count == 0) {
            if (Distinct < Entries / 4 * 3) {
                entry = {{Key.Head[0], Key.Head[1]}, 1};
                ++Distinct;
            }
            return;
        }
        if (entry.Key[0] == Key.Head[0] && entry.Key[1] == Key.Head[1]) {
            ++entry.Count;
            return;
        }
    }
}

std::unique_ptr<const CommonWords> CommonWordsSample::Count(std::string_view Piece)
{
    const auto *const readable = reinterpret_cast<const unsigned char *>(Piece.data() + Piece.size());
    ScanWords(
        Piece,
        [&](const unsigned char *word, std::size_t length) {
            ++Words;
            if (length <= CommonWords::Letters)
                Add(BurstTrie::KeyOf(word, length, readable));
        },
        {}, false);
    const std::uint64_t before = Read;
    Read += Piece.size();
    if (before < FirstBytes && Read >= FirstBytes)
        return Find(FirstSlots, false);
    if (before < LastSample && Read >= LastSample)
        return Find(MostSlots, true);
    return nullptr;
}

bool CommonWordsSample::Done() const
{
    return Read >= LastSample;
}

std::unique_ptr<const CommonWords> CommonWordsSample::Find(std::size_t Slots, bool Last)
{
    // The last time, the words are taken from the sample itself, not from a copy of it.
    const auto unused = [](const CommonWords::Sampled &entry) { return entry.Count == 0; };
    std::vector<CommonWords::Sampled> words;
    if (Last) {
        words.swap(Counts);
        std::erase_if(words, unused);
    } else {
        std::remove_copy_if(Counts.begin(), Counts.end(), std::back_inserter(words), unused);
    }
    std::int64_t covered = 0; // occurrences of the words met more than once
    for (const CommonWords::Sampled &entry : words)
        if (entry.Count > 1)
            covered += entry.Count;
    // A word met once in the sample may never come again; the table pays if the others are a
    // fifth of the words at least, as a table of frequent words does.
    if (covered < static_cast<std::int64_t>(Words / 5))
        return nullptr;
    return std::make_unique<const CommonWords>(std::move(words), Slots);
}

void CommonCounts::Publish(std::unique_ptr<const CommonWords> Words)
{
    const std::size_t published = Published.load(std::memory_order_relaxed);
    if (published == Findings)
        return;
    Found[published] = std::move(Words);
    Published.store(published + 1, std::memory_order_release);
}

const CommonWords *CommonCounts::Latest(std::size_t &Finding) const
{
    const std::size_t published = Published.load(std::memory_order_acquire);
    if (published == 0)
        return nullptr;
    Finding = published - 1;
    return Found[Finding].get();
}

CommonWords::Counter *CommonCounts::CountsOf(unsigned Worker, std::size_t Finding)
{
    auto &counts = Counts[Worker][Finding];
    if (!counts)
        counts = std::make_unique<CommonWords::Counter[]>(Found[Finding]->Slots());
    return counts.get();
}
