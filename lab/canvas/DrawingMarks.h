// Marks on drawn nodes: each kind has a colour of its own and a line in the legend.
#pragma once

#include "lab/drawing/TrieDrawing.h"

#include <cstdint>
#include <utility>
#include <vector>

// In rising precedence: a node with two marks shows the later kind.
enum class TMark : std::uint8_t { Path, Stopped, Selected, Created };

using TMarks = std::vector<std::pair<TTrieDrawing::Index, TMark>>;
