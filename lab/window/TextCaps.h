// How much text the lab's pane holds: the caps under which a file is opened and the pane is edited.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace TextCaps {

// The whole text, in characters, a line break counted as one: as much as the other window's pane
// takes.
constexpr std::size_t Text = std::size_t{32} << 20;
// One line, in characters. A line with no break opportunity is laid out in time that grows with the
// square of its length: 32 KiB is the longest whose slowest line opens within half a second
// (bench-memo, figures in bench/README.md).
constexpr qsizetype Line = qsizetype{32} << 10;

enum class TPassed { None, Text, Line };

// Which cap a text of Size characters passes, whose lines are those of Lines (broken by LF or a line
// separator), or the lines that an edit makes.
TPassed Passed(std::size_t Size, QStringView Lines);

// Text with its line breaks as the pane makes them: CR LF, a lone CR or LF and the paragraph and
// frame separators each one LF.
QString PaneBreaks(const QString &Text);

} // namespace TextCaps
