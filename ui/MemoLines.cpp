#include "ui/MemoLines.h"

#include "text/Cp1251.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

std::string Join(const TStrings &lines, std::string_view separator, bool afterLast)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + separator.size();
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.append(separator);
        text.append(lines[i]);
    }
    if (afterLast && !lines.empty())
        text.append(separator);
    return text;
}

} // namespace

TStrings MemoLines(const QPlainTextEdit &Memo)
{
    // The raw text in one copy rather than block by block, each block found anew: it keeps
    // no-break spaces, which the plain text would turn into spaces, and parts the blocks with a
    // paragraph separator, which no block holds.
    return RawTextLines(Memo.document()->toRawText());
}

TStrings RawTextLines(const QString &Raw)
{
    const QStringView all(Raw);
    TStrings lines;
    lines.reserve(static_cast<std::size_t>(all.count(QChar::ParagraphSeparator) + 1));
    for (qsizetype start = 0;;) {
        const qsizetype end = all.indexOf(QChar::ParagraphSeparator, start);
        lines.push_back(Cp1251::Encode(all.mid(start, (end < 0 ? all.size() : end) - start)));
        if (end < 0)
            break;
        start = end + 1;
    }
    if (lines.size() == 1 && lines.front().empty())
        lines.clear(); // an empty pane holds no line at all
    return lines;
}

std::string MemoText(const QPlainTextEdit &Memo)
{
    return RawTextText(Memo.document()->toRawText());
}

std::string RawTextText(const QString &Raw)
{
    return Join(RawTextLines(Raw), "\r\n", false);
}

std::string LinesText(const TStrings &Lines)
{
    return Join(Lines, "\r\n", true);
}
