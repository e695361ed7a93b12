#include "cli/print/WordFormat.h"

#include "system/SharedPrefix.h"

#include <charconv>
#include <utility>

WordFormat::WordFormat(Format Kind, std::size_t Chunk, std::function<void(std::string)> Hand)
    : Kind(Kind), Chunk(Chunk), Hand(std::move(Hand))
{
}

void WordFormat::LineDone()
{
    if (Text.size() >= Chunk)
        Hand(std::exchange(Text, std::string()));
}

void WordFormat::Add(std::string_view Word, std::int64_t Count)
{
    if (Kind == Format::List) {
        if (Word.empty())
            return; // the empty word shows only in the outline
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, Count).ptr;
        Text.append(Word);
        Text.push_back('-');
        Text.append(digits, end);
        Text.push_back('\n');
        LineDone();
        return;
    }
    // A word's node comes before the words below it, and its "." before its letters: so in byte
    // order each word adds the items for the letters it does not share with the word before it,
    // then its own ".".
    const std::size_t shared = SharedPrefix(Previous, Word);
    for (std::size_t depth = shared; depth < Word.size(); ++depth) {
        Text.append(2 * depth, ' ');
        Text.push_back(Word[depth]);
        Text.push_back('\n');
        LineDone();
    }
    Text.append(2 * Word.size(), ' ');
    Text.append(".\n");
    LineDone();
    Previous.assign(Word);
}

void WordFormat::Finish()
{
    if (!Text.empty())
        Hand(std::exchange(Text, std::string()));
}
