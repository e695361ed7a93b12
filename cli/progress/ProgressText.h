// What the progress line says: how much of the input is read, how fast and how long it will take,
// or, after reading, that the words are being merged and written; in as few columns as there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct ProgressState {
    enum { Reading, Writing } Phase = Reading;
    std::uint64_t Read = 0;             // bytes of input read so far
    std::optional<std::uint64_t> Total; // bytes of input in all, where known before reading
    double Seconds = 0;                 // since the count began
};

// The longest form of the text that is shorter than Columns, "" if none is: a line that reaches
// the last column may wrap, and a wrapped line cannot be taken back with a carriage return.
std::string ProgressText(const ProgressState &State, std::size_t Columns);

// "512 B", "1.5 KiB", "98.2 MiB", "850 MiB": powers of 1024, three digits at most.
std::string ByteSize(std::uint64_t Bytes);

// "42 s", "3 min 5 s", "2 h 5 min", in whole seconds.
std::string Duration(double Seconds);
