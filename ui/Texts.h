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

// The tooltip of an outline letter: the prefix it ends, how many distinct words lie below it (its
// own included) and how often they occur, such as "th — различных слов: 1, вхождений: 4".
inline QString PrefixTip(const QString &Prefix, qint64 Words, qint64 Occurrences)
{
    return QStringLiteral("%1 — различных слов: %2, вхождений: %3")
        .arg(Prefix, QString::number(Words), QString::number(Occurrences));
}

// The tooltip of a ".": its word and the word's count, such as "the — 2".
inline QString WordTip(const QString &Word, qint64 Count)
{
    return QStringLiteral("%1 — %2").arg(Word, QString::number(Count));
}

// The tooltip of the top-level ".": every input line that ends in a separator counts there.
inline QString EmptyWordTip(qint64 Lines)
{
    return QStringLiteral("Строк, которые кончаются не буквой a–z: %1").arg(Lines);
}

// The steps of "Создать" while their progress shows, and the button that cancels them.
inline QString BuildingTrie()
{
    return QStringLiteral("Построение дерева…");
}

inline QString FillingOutline()
{
    return QStringLiteral("Вывод дерева…");
}

// The steps of "Открыть", and of a large paste, while their progress shows.
inline QString ReadingFile()
{
    return QStringLiteral("Чтение файла…");
}

inline QString ShowingText()
{
    return QStringLiteral("Вывод текста…");
}

inline QString Pasting()
{
    return QStringLiteral("Вставка текста…");
}

inline QString Cancel()
{
    return QStringLiteral("Отмена");
}

} // namespace Texts
