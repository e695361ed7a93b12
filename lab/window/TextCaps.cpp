#include "lab/window/TextCaps.h"

#include <algorithm>

namespace TextCaps {

namespace {

// Lines end at LF, and within a block of the pane at a line separator too (TTextPane::Blocked).
qsizetype LongestLine(QStringView Lines)
{
    qsizetype longest = 0, line = 0;
    for (const QChar c : Lines) {
        const bool ends = c == QLatin1Char('\n') || c == QChar::LineSeparator;
        longest = std::max(longest, line);
        line = ends ? 0 : line + 1;
    }
    return std::max(longest, line);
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
    // One pass for every kind of break, where QString::replace would take the text once for each.
    QString text(Text.size(), Qt::Uninitialized);
    QChar *to = text.data();
    for (const QChar *from = Text.constData(), *end = from + Text.size(); from != end; ++from) {
        switch (from->unicode()) {
        case u'\r':
            if (from + 1 != end && from[1] == QLatin1Char('\n'))
                ++from;
            [[fallthrough]];
        // what QTextCursor::insertText ends a block at, besides LF
        case QChar::ParagraphSeparator:
        case 0xFDD0:
        case 0xFDD1:
            *to++ = QLatin1Char('\n');
            break;
        default:
            *to++ = *from;
        }
    }
    text.truncate(to - text.constData());
    return text;
}

} // namespace TextCaps
