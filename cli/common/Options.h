// The command line of trie-words: what to do, on which files, with how many workers and how much memory.
#pragma once

#include "cli/common/Format.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct Options {
    enum { Count, Help, Version } Action = Count;
    bool Merge = false;        // the files are lists that trie-words printed, to be added up
    Format Kind = Format::List; // the outline or the graph of one whole trie instead of the list
    unsigned Jobs = 0;         // 0 until given: the cores the process may use
    std::size_t Memory = 0;    // 0 until given: a share of physical memory
    bool ByCount = false;      // the list by count, largest first, instead of by word
    bool IgnoreCase = false;   // 'A'..'Z' read as 'a'..'z'
    std::uint64_t Top = AllLines; // lines of the list printed at most
    static constexpr std::uint64_t AllLines = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::string> Files;
    // --progress, --no-progress; by default the line is drawn on a terminal once a count is long.
    enum { ProgressWhenLong, ProgressAlways, ProgressNever } Progress = ProgressWhenLong;
    std::atomic<std::uint64_t> *BytesRead = nullptr; // the reader adds to it where a line shows them
};

extern const char *const Usage;

// Throws Failure with status 2 on a bad argument; fills in the defaults.
Options ParseArguments(int argc, char **argv);

// "512M", "2G", "100K", "4096": binary multiples; false if Text is not a size.
bool ParseSize(std::string_view Text, std::size_t &Bytes);
