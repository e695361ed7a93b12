// The words cut into parts in byte order, so that the parts can be merged and printed apart: the
// empty word; each letter as a word of its own; each pair of first letters with all the words that
// start with it.
#pragma once

#include "trie/Letters.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Partition {

constexpr std::size_t PerLetter = 1 + LetterCount; // the letter alone, then its 26 pairs
constexpr std::size_t Count = 1 + LetterCount * PerLetter;

inline std::size_t IndexOf(unsigned char Letter)
{
    return static_cast<std::size_t>(Letter - 'a');
}

// The part of a word of letters.
inline std::size_t Of(std::string_view Word)
{
    if (Word.empty())
        return 0;
    const std::size_t alone = 1 + IndexOf(static_cast<unsigned char>(Word[0])) * PerLetter;
    return Word.size() == 1 ? alone : alone + 1 + IndexOf(static_cast<unsigned char>(Word[1]));
}

// The letters every word of part P starts with; the part holds longer words only if it is a pair.
inline std::string PrefixOf(std::size_t P)
{
    if (P == 0)
        return {};
    const std::size_t first = (P - 1) / PerLetter;
    const std::size_t second = (P - 1) % PerLetter;
    std::string prefix(1, LetterAt(static_cast<int>(first)));
    if (second != 0)
        prefix.push_back(LetterAt(static_cast<int>(second - 1)));
    return prefix;
}

// Parts of one group share their first letter: in the outline, one top-level item.
inline std::size_t GroupOf(std::size_t P)
{
    return P == 0 ? 0 : 1 + (P - 1) / PerLetter;
}

} // namespace Partition
