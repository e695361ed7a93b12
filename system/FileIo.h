// Reading and writing through a file descriptor whole, through signals and short transfers, with
// one rule for a write that takes no byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <system_error>

namespace Sys {

// What the system said when bytes could not be written, or read.
struct WriteError : std::system_error {
    using std::system_error::system_error;
};
struct ReadError : std::system_error {
    using std::system_error::system_error;
};

// Writes every byte of Bytes to Fd, at its position or at Offset; throws WriteError. A write that
// takes no byte is reported as a full device (ENOSPC): trying again would only spin.
void WriteAll(int Fd, std::string_view Bytes);
void WriteAllAt(int Fd, std::string_view Bytes, std::uint64_t Offset);

// Reads from Fd, at its position or at Offset, until Into is full or the file ends; returns the
// bytes read, fewer than asked only at the end. Throws ReadError.
std::size_t ReadUpTo(int Fd, std::span<char> Into);
std::size_t ReadUpToAt(int Fd, std::span<char> Into, std::uint64_t Offset);

} // namespace Sys
