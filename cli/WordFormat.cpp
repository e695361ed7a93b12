#include "WordFormat.h"

#include <algorithm>
#include <charconv>

void WordFormat::Add(std::string_view Word, std::uint64_t Count, std::string &Out)
{
    if (Kind == Format::List) {
        if (Word.empty())
            return; // the empty word shows only in the outline
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, Count).ptr;
        Out.append(Word);
        Out.push_back('-');
        Out.append(digits, end);
        Out.push_back('\n');
        return;
    }
    // A word's node comes before the words below it, and its "." before its letters: so in byte
    // order each word adds the items for the letters it does not share with the word before it,
    // then its own ".".
    const auto shared = static_cast<std::size_t>(
        std::mismatch(Previous.begin(), Previous.end(), Word.begin(), Word.end()).first - Previous.begin());
    for (std::size_t depth = shared; depth < Word.size(); ++depth) {
        Out.append(2 * depth, ' ');
        Out.push_back(Word[depth]);
        Out.push_back('\n');
    }
    Out.append(2 * Word.size(), ' ');
    Out.append(".\n");
    Previous.assign(Word);
}
