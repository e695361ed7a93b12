#include "MemoLines.h"

#include "Cp1251.h"

#include <QPlainTextEdit>
#include <QTextBlock>

TStrings MemoLines(const QPlainTextEdit &Memo)
{
    // Block by block: the whole text as plain text would turn no-break spaces into spaces.
    const QTextDocument &document = *Memo.document();
    TStrings lines;
    lines.reserve(static_cast<std::size_t>(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.push_back(Cp1251::Encode(block.text()));
    if (lines.size() == 1 && lines.front().empty())
        lines.clear(); // an empty pane holds no line at all
    return lines;
}

void SetMemoLines(QPlainTextEdit &Memo, const TStrings &Lines)
{
    std::size_t size = 0;
    for (const std::string &line : Lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0)
            text.push_back('\n');
        text.append(Lines[i]);
    }
    Memo.setPlainText(Cp1251::Decode(text));
}
