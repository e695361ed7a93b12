/*
 * Folded words pile up in one string, with an offset, length and count kept for each. Past half
 * the budget, and once more at the end, they are sorted and written as a run. Finish has to follow
 * the last Add, or the words still held reach no run.
 */
#include "cli/merge/FoldedWords.h"

#include "trie/CapitalFold.h"
#include "cli/runs/CountSum.h"

#include <algorithm>
#include <span>

void FoldedWords::Add(std::string_view Word, std::int64_t Count)
{
    Entries.push_back({Letters.size(), Word.size(), Count});
    Letters.append(Word);
    FoldCapitals(std::span(Letters).subspan(Letters.size() - Word.size()));
    // Vectors grow by doubling: held below half the budget, what they take stays within it.
    if (Entries.size() * sizeof(Entry) + Letters.size() > Budget / 2)
        Spill();
}

void FoldedWords::Finish()
{
    if (!Entries.empty())
        Spill();
}

void FoldedWords::Spill()
{
    std::sort(Entries.begin(), Entries.end(), [this](const Entry &a, const Entry &b) { return WordOf(a) < WordOf(b); });
    RunWriter writer;
    for (auto entry = Entries.begin(); entry != Entries.end();) {
        const std::string_view word = WordOf(*entry);
        std::int64_t count = entry->Count;
        // Equal words are neighbours after the sort: "Zoo" with 2 and "zoo" with 3 leave as one
        // "zoo" with 5.
        while (++entry != Entries.end() && WordOf(*entry) == word)
            count = AddCounts(count, entry->Count, word);
        writer.Add(word, count);
    }
    Runs.Add(writer.Finish());
    Entries.clear();
    Letters.clear();
}
