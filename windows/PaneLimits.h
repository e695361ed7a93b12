// How much text either window's text pane takes, so that a file one window opens the other opens
// too: characters, a line break counted as one, and the longest line without its break.
#pragma once

#include <cstddef>

namespace PaneLimits {

// The whole text: as much as the window opens and builds within a few seconds (bench/RESULTS.md).
constexpr std::size_t Text = std::size_t{32} << 20;
// The longest line: a pane lays a line out whole on every step, and a line with no break
// opportunity in time that grows with the square of its length: the longest whose slowest step
// stays within the window's half second (bench-memo, figures in bench/README.md).
constexpr std::size_t Line = std::size_t{32} << 10;

} // namespace PaneLimits
