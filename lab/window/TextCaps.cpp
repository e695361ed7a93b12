#include "TextCaps.h"

#include <algorithm>

namespace TextCaps {

namespace {

qsizetype LongestLine(QStringView Lines)
{
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= Lines.size();) {
        qsizetype end = Lines.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = Lines.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// What QTextCursor::insertText ends a block at, besides LF.
bool EndsBlock(QChar c)
{
    return c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

TPassed Passed(std::size_t Size, QStringView Lines)
{
    if (Size > Text)
        return TPassed::Text;
    return LongestLine(Lines) > Line ? TPassed::Line : TPassed::None;
}

QString PaneBreaks(const QString &Text)
{
    QString text;
    text.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('\n'))
            continue; // the LF that follows is the break
        text += EndsBlock(c) ? QChar(QLatin1Char('\n')) : c;
    }
    return text;
}

} // namespace TextCaps
