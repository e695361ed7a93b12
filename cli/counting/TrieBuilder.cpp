#include "cli/counting/TrieBuilder.h"

#include <cstdint>
#include <string>

void TrieBuilder::Count(std::string_view Piece)
{
    // Looked at before the piece, so that the last trie stays in memory for the merge.
    if (Trie.StorageBytes() > Budget)
        Spill();
    // Once a trie has filled its memory, the vocabulary is too large for remembering frequent
    // words to pay: the table would only be made and filled again after every run.
    if (!Feed)
        Feed.emplace(Trie, Spilled ? TLineFeed::Memory::None : TLineFeed::Memory::FrequentWords);
    Feed->FeedText(Piece);
    Feed->EndLine();
}

void TrieBuilder::Spill()
{
    Feed.reset(); // its held-back counts reach the trie
    RunWriter writer;
    std::string word;
    Trie.ForEachWord(word, [&writer](const std::string &w, std::int64_t count) { writer.Add(w, count); });
    Runs.Add(writer.Finish());
    Trie.Clear();
    Spilled = true;
}

const TTrietree &TrieBuilder::Finish()
{
    Feed.reset();
    return Trie;
}
