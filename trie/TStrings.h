// A line list: an ordered list of 8-bit strings.
#pragma once

#include <string>
#include <vector>

using TStrings = std::vector<std::string>;
