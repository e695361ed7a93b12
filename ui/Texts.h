// The program's own messages, word for word.
#pragma once

#include <QString>

namespace Texts {

inline QString Empty()
{
    return QStringLiteral("Пусто");
}

// The box that shows while "Обработать" makes a long list.
inline QString Listing()
{
    return QStringLiteral("Составляется список слов…");
}

inline QString ProblemStatement()
{
    return QStringLiteral("Дан текстовый файл, который содержит повторяющиеся слова.\r\n"
                          "Распечатать их в алфавитном порядке, указав число вхождений каждого слова в текст.");
}

inline QString TextCutAtZero()
{
    return QStringLiteral("Текст файла после нулевого байта не загружен.");
}

// An error of no known kind, which stopped the command.
inline QString UnknownError()
{
    return QStringLiteral("Команда прервана неизвестной ошибкой");
}

inline QString OutOfMemory()
{
    return QStringLiteral("Out of memory");
}

// The tooltip of an outline letter: the prefix it ends and how many counted words lie below it.
inline QString PrefixTip(const QString &Prefix, qint64 Words)
{
    return QStringLiteral("%1 — слов: %2").arg(Prefix, QString::number(Words));
}

// The tooltip of a ".": its word and the word's count, such as "the — 2".
inline QString WordTip(const QString &Word, qint64 Count)
{
    return QStringLiteral("%1 — %2").arg(Word, QString::number(Count));
}

// Stands for the empty word in the tooltip of a top-level ".".
inline QString EmptyWord()
{
    return QStringLiteral("пустое слово");
}

} // namespace Texts
