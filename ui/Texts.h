// The program's own messages, word for word.
#pragma once

#include <QString>

namespace Texts {

inline QString Empty()
{
    return QStringLiteral("Пусто");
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

} // namespace Texts
