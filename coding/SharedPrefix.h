// How many leading bytes two strings share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

inline std::size_t SharedPrefix(std::string_view A, std::string_view B)
{
    return static_cast<std::size_t>(std::mismatch(A.begin(), A.end(), B.begin(), B.end()).first - A.begin());
}
