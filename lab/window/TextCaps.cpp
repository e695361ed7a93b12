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

} // namespace

TPassed Passed(std::size_t Size, QStringView Lines)
{
    if (Size > Text)
        return TPassed::Text;
    return LongestLine(Lines) > Line ? TPassed::Line : TPassed::None;
}

QString PaneBreaks(const QString &Text)
{
    QString text = Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // What QTextCursor::insertText ends a block at, besides LF.
    for (const QChar c : {QChar(QLatin1Char('\r')), QChar(QChar::ParagraphSeparator), QChar(0xFDD0), QChar(0xFDD1)})
        text.replace(c, QLatin1Char('\n'));
    return text;
}

} // namespace TextCaps
