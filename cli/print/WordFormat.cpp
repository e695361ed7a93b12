#include "cli/print/WordFormat.h"

#include "cli/runs/WordLetters.h"
#include "trie/TTreeView.h"
#include "trie/WordLine.h"

#include <algorithm>
#include <utility>

WordFormat::WordFormat(Format Kind, std::size_t Chunk, std::function<void(std::string)> Hand)
    : Kind(Kind), Chunk(Chunk), Hand(std::move(Hand))
{
}

void WordFormat::HandIfFull()
{
    if (Text.size() >= Chunk)
        Hand(std::exchange(Text, std::string()));
}

void WordFormat::Spaces(std::uint64_t Count)
{
    for (;;) {
        const auto now = static_cast<std::size_t>(std::min<std::uint64_t>(Count, Chunk));
        Text.append(now, ' ');
        Count -= now;
        if (Count == 0)
            return;
        HandIfFull();
    }
}

void WordFormat::Add(const WordView &Word, std::int64_t Count)
{
    if (Kind == Format::List) {
        if (Word.Size() == 0)
            return; // the empty word shows only in the outline
        Text.append(Word.Held);
        if (!Word.Whole()) {
            WordLetters rest(Word, Word.Held.size());
            for (std::string_view letters; !(letters = rest.Next()).empty();) {
                HandIfFull();
                Text.append(letters);
            }
        }
        AppendCount(Text, Count);
        Text.push_back('\n');
        HandIfFull();
        return;
    }
    // A word's node comes before the words below it, and its "." before its letters: so in byte
    // order each word adds the items for the letters it does not share with the word before it,
    // then its own ".".
    const std::uint64_t shared = SharedLength({Previous, PreviousRest}, Word);
    std::uint64_t depth = shared;
    WordLetters letters(Word, shared);
    for (std::string_view some; !(some = letters.Next()).empty();) {
        for (const char letter : some) {
            Spaces(2 * depth++);
            Text.push_back(letter);
            Text.push_back('\n');
            HandIfFull();
        }
    }
    Spaces(2 * Word.Size());
    Text.append(WordEndText);
    Text.push_back('\n');
    HandIfFull();
    Previous.assign(Word.Held);
    PreviousRest = Word.Rest;
}

void WordFormat::Finish()
{
    if (!Text.empty())
        Hand(std::exchange(Text, std::string()));
}
