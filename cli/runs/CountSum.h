// The counts of one word added up: lists merged may hold counts that together pass what 64 bits
// hold, and such a sum is refused, never wrapped.
#pragma once

#include <cstdint>
#include <string_view>

// Throws Failure, status 2: the counts of Word add up past the largest count.
[[noreturn]] void CountsPastLimit(std::string_view Word);

inline std::int64_t AddCounts(std::int64_t Sum, std::int64_t More, std::string_view Word)
{
    std::int64_t total;
    if (__builtin_add_overflow(Sum, More, &total)) [[unlikely]]
        CountsPastLimit(Word);
    return total;
}
