/*
 * Converts between places in a line list and offsets in the text those lines make when joined by
 * LF, and cuts ranges out of that text without joining the whole. Both directions share a table of
 * line starts, filled at the first lookup that needs it. Columns count bytes, one to a character
 * in Cp1251.
 */
#include "ui/TextOffsets.h"

#include "text/Cp1251.h"

#include <algorithm>
#include <string>

qsizetype TTextOffsets::CharacterCount() const
{
    return Lines.empty() ? 0 : OffsetOf({Lines.size() - 1, static_cast<int>(Lines.back().size())});
}

qsizetype TTextOffsets::OffsetOf(TTextPlace Place) const
{
    if (Lines.empty())
        return 0;
    if (LineStarts.empty()) {
        LineStarts.reserve(Lines.size());
        qsizetype start = 0;
        for (const std::string &line : Lines) {
            LineStarts.push_back(start);
            // The 1 is the LF: lines "ab" and "c" start at 0 and 3.
            start += static_cast<qsizetype>(line.size()) + 1;
        }
    }
    return LineStarts[std::min(Place.Line, Lines.size() - 1)] + Place.Column;
}

TTextPlace TTextOffsets::PlaceOf(qsizetype Offset) const
{
    if (Lines.empty())
        return {};
    // Called only to fill LineStarts, which the search below reads.
    OffsetOf({});
    const auto after = std::upper_bound(LineStarts.begin(), LineStarts.end(), std::max<qsizetype>(Offset, 0));
    const auto line = static_cast<std::size_t>(after - LineStarts.begin() - 1);
    return {line, static_cast<int>(
                      std::min<qsizetype>(Offset - LineStarts[line], static_cast<qsizetype>(Lines[line].size())))};
}

QString TTextOffsets::Text(qsizetype From, qsizetype To) const
{
    From = std::clamp<qsizetype>(From, 0, CharacterCount());
    // From is already clamped here, so a reversed range comes out empty.
    To = std::clamp<qsizetype>(To, From, CharacterCount());
    if (From == To)
        return {};
    const TTextPlace from = PlaceOf(From), to = PlaceOf(To);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(To - From));
    for (std::size_t line = from.Line; line <= to.Line; ++line) {
        const std::string &text = Lines[line];
        const std::size_t start = line == from.Line ? static_cast<std::size_t>(from.Column) : 0;
        const std::size_t end = line == to.Line ? static_cast<std::size_t>(to.Column) : text.size();
        bytes.append(text, start, end - start);
        if (line != to.Line)
            bytes.push_back('\n');
    }
    return Cp1251::Decode(bytes);
}
