// The geometry of a drawn trie in its own units: one unit is the diameter of a one-letter node.
// Layout and painting both take their sizes from here, so what is laid out is what is painted.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace drawing {

constexpr double NodeDiameter = 1.0;
// Between the boxes of two neighbours in a row.
constexpr double Gap = 0.5;
// From one row's centre line to the next: room for the edges to be seen.
constexpr double RowHeight = 2.0;

// A label of several letters (the compressed view) is a rounded box this wide per letter.
constexpr double LetterAdvance = 0.42;
constexpr double LabelPadding = 0.36;
// Longer labels are cut and end in an ellipsis: a word of thousands of letters stays one node wide.
constexpr std::size_t MaxLabelLetters = 16;

// The count of a word's end is written right of its node, in digits this wide.
constexpr double CountGap = 0.12;
constexpr double DigitAdvance = 0.3;

// How far a node reaches left and right of its centre.
struct TExtents {
    double Left;
    double Right;
};

constexpr std::size_t DigitsOf(std::int64_t Count)
{
    std::size_t digits = 1;
    for (std::uint64_t rest = static_cast<std::uint64_t>(Count); rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

// The width of the node's own shape: a circle, or a box that fits its label.
constexpr double BodyWidth(std::size_t LabelLetters)
{
    return std::max(NodeDiameter, LabelPadding + LetterAdvance * static_cast<double>(std::min(LabelLetters, MaxLabelLetters)));
}

constexpr double CountWidth(std::int64_t Count)
{
    return Count != 0 ? CountGap + DigitAdvance * static_cast<double>(DigitsOf(Count)) : 0.0;
}

constexpr TExtents ExtentsOf(std::size_t LabelLetters, std::int64_t Count)
{
    const double half = BodyWidth(LabelLetters) / 2;
    return {half, half + CountWidth(Count)};
}

} // namespace drawing
