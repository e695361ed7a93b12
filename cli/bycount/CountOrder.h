// The order of the list by count: the largest count first, equal counts in byte order of the words.
// Every word is in one place only, so no two lines are equal in it.
#pragma once

#include <cstdint>
#include <string_view>

inline bool ComesBefore(std::int64_t CountA, std::string_view WordA, std::int64_t CountB, std::string_view WordB)
{
    return CountA != CountB ? CountA > CountB : WordA < WordB;
}
