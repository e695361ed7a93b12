// How much text either window's text pane takes, so that a file one window opens the other opens
// too: characters, a line break counted as one, and the longest line without its break.
#pragma once

#include <cstddef>

namespace PaneLimits {

// The whole text: 32 MiB of prose loads in about 2 s and builds in 1 s.
constexpr std::size_t Text = std::size_t{32} << 20;
// The longest line: a pane lays a line out whole on every step, and a line with no break
// opportunity in time that grows with the square of its length. At 32 KiB the slowest such line
// measured (bench-memo) opens, takes a keystroke or is pasted in 0.2 s; 64 KiB, 0.7 s.
constexpr std::size_t Line = std::size_t{32} << 10;

} // namespace PaneLimits
