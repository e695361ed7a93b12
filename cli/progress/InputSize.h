// How many bytes the input holds, known before it is read when it is all regular files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The sizes of the files together ("-" is standard input, from where it stands, and is read
// once); none if one of them is a pipe, a terminal or a device, whose size only reading tells.
// A file that cannot be looked at adds nothing: opening it will say why.
std::optional<std::uint64_t> InputSize(const std::vector<std::string> &Files);
