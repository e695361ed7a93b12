<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LabTexts</name>
    <message numerus="yes">
        <source>%Ln occurrence(s)</source>
        <translation>
            <numerusform>%Ln вхождение</numerusform>
            <numerusform>%Ln вхождения</numerusform>
            <numerusform>%Ln вхождений</numerusform>
        </translation>
    </message>
    <message>
        <source>The trie is empty: type or open a text first</source>
        <translation>Дерево пусто: сначала наберите или откройте текст</translation>
    </message>
    <message>
        <source>«%1» is a word, %2</source>
        <translation>«%1» — слово дерева, %2</translation>
    </message>
    <message>
        <source>%1-%2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… и ещё %1</translation>
    </message>
    <message>
        <source>Type, paste or open a text: its trie is drawn as it changes</source>
        <translation>Наберите, вставьте или откройте текст: дерево его слов рисуется и меняется вместе с ним</translation>
    </message>
    <message>
        <source>Building the trie…</source>
        <translation>Строится дерево…</translation>
    </message>
    <message>
        <source>Build cancelled: the drawing shows the text as it was before</source>
        <translation>Построение отменено: рисунок показывает текст, каким он был прежде</translation>
    </message>
    <message>
        <source>The trie could not be built: %1</source>
        <translation>Не удалось построить дерево: %1</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>не хватило памяти</translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation>неизвестная ошибка</translation>
    </message>
    <message>
        <source>Opened %1 (UTF-8)</source>
        <translation>Открыт файл %1 (UTF-8)</translation>
    </message>
    <message>
        <source>Opened %1 (Windows-1251)</source>
        <translation>Открыт файл %1 (Windows-1251)</translation>
    </message>
    <message>
        <source>Opened %1 up to its first zero byte: the rest is not loaded</source>
        <translation>Открыт файл %1 до первого нулевого байта: остальное не загружено</translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation>Файл не открыт: %1</translation>
    </message>
    <message>
        <source>Saved the drawing as %1</source>
        <translation>Рисунок сохранён в файл %1</translation>
    </message>
    <message>
        <source>The drawing could not be saved as %1: %2</source>
        <translation>Не удалось сохранить рисунок в файл %1: %2</translation>
    </message>
    <message>
        <source>There is no drawing to save yet</source>
        <translation>Сохранять пока нечего: рисунка ещё нет</translation>
    </message>
    <message>
        <source>Open a text</source>
        <translation>Открыть текст</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save the whole drawing</source>
        <translation>Сохранить весь рисунок</translation>
    </message>
    <message>
        <source>Save the drawing as in view</source>
        <translation>Сохранить видимую часть рисунка</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <source>%1 × %2 B = %3 B</source>
        <translation>%1 × %2 Б = %3 Б</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 Б</translation>
    </message>
    <message>
        <source>%1 (instead of %2)</source>
        <translation>%1 (вместо %2)</translation>
    </message>
    <message>
        <source>Trie lab draws the trie of a text&apos;s words as a tree: search it by prefix, click its nodes, compare it with its compressed form, and see what it costs.</source>
        <translation>Лаборатория префиксного дерева рисует дерево слов текста: в нём можно искать по префиксу, щёлкать по узлам, сравнивать его со сжатым деревом и видеть, сколько памяти оно занимает.</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 МиБ</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 КиБ</translation>
    </message>
    <message>
        <source>%1 is larger than %2 and was not opened</source>
        <translation>Файл %1 больше %2 и не открыт</translation>
    </message>
    <message>
        <source>%1 has a line longer than %2 and was not opened</source>
        <translation>В файле %1 есть строка длиннее %2, файл не открыт</translation>
    </message>
    <message>
        <source>Not pasted: a line would be longer than %1</source>
        <translation>Не вставлено: строка стала бы длиннее %1</translation>
    </message>
    <message>
        <source>Not changed: a line would be longer than %1</source>
        <translation>Не изменено: строка стала бы длиннее %1</translation>
    </message>
    <message>
        <source>Not pasted: the text would be larger than %1</source>
        <translation>Не вставлено: текст стал бы больше %1</translation>
    </message>
    <message>
        <source>Not changed: the text would be larger than %1</source>
        <translation>Не изменено: текст стал бы больше %1</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Не сохранено: %1</translation>
    </message>
    <message>
        <source>Saving the drawing…</source>
        <translation>Рисунок сохраняется…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Saving the steps…</source>
        <translation>Шаги сохраняются…</translation>
    </message>
    <message>
        <source>Saving cancelled: %1 is as it was</source>
        <translation>Сохранение отменено: файл %1 не изменился</translation>
    </message>
    <message numerus="yes">
        <source>Saved %Ln step(s) as %1, a page each</source>
        <translation>
            <numerusform>В %1 сохранён %Ln шаг, по странице на шаг</numerusform>
            <numerusform>В %1 сохранены %Ln шага, по странице на шаг</numerusform>
            <numerusform>В %1 сохранено %Ln шагов, по странице на шаг</numerusform>
        </translation>
    </message>
    <message>
        <source>a PNG of the whole drawing would be %1 × %2 pixels; a PNG is at most %3 pixels a side and %4 pixels in all</source>
        <translation>PNG всего рисунка был бы размером %1 × %2 пикселей, а PNG бывает не больше %3 пикселей по стороне и %4 пикселей всего</translation>
    </message>
    <message>
        <source>at %1 pixels wide each node of the whole drawing would be a dot of %2 pixels, which shows nothing of it</source>
        <translation>при ширине %1 пикселей каждый узел всего рисунка был бы точкой размером %2 пикс., на которой ничего не видно</translation>
    </message>
    <message>
        <source>PNG: %1 × %2 pixels</source>
        <translation>PNG: %1 × %2 пикселей</translation>
    </message>
    <message>
        <source>SVG: about %1</source>
        <translation>SVG: около %1</translation>
    </message>
    <message>
        <source>The drawing cannot be saved as a PNG: %1.</source>
        <translation>Рисунок нельзя сохранить как PNG: %1.</translation>
    </message>
    <message>
        <source>The whole drawing has %1 nodes: as an SVG it would be about %2.</source>
        <translation>Во всём рисунке узлов: %1; в формате SVG он занял бы около %2.</translation>
    </message>
    <message>
        <source>Save what is in view instead? For a part of the trie, type a prefix into the query and save again.</source>
        <translation>Сохранить вместо него видимую часть? Чтобы сохранить часть дерева, наберите префикс в запросе и сохраните снова.</translation>
    </message>
    <message>
        <source>Save what is in view, or the subtree below «%1», instead?</source>
        <translation>Сохранить вместо него видимую часть или поддерево «%1»?</translation>
    </message>
    <message>
        <source>Save &amp;view</source>
        <translation>Сохранить в&amp;идимое</translation>
    </message>
    <message>
        <source>Save the &amp;subtree «%1»</source>
        <translation>Сохранить &amp;поддерево «%1»</translation>
    </message>
    <message>
        <source>Save &amp;all</source>
        <translation>Сохранить &amp;всё</translation>
    </message>
    <message>
        <source>There are no steps to save: turn on Step by step first</source>
        <translation>Сохранять нечего: сначала включите «Пошагово»</translation>
    </message>
    <message>
        <source>Not saved: the replay has no step there</source>
        <translation>Не сохранено: в этом месте повтора нет шагов</translation>
    </message>
    <message>
        <source>The steps could not be saved as %1: %2</source>
        <translation>Шаги не удалось сохранить в %1: %2</translation>
    </message>
    <message>
        <source>Save the steps</source>
        <translation>Сохранить шаги</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message numerus="yes">
        <source>The steps of the empty word (%Ln)</source>
        <translation>
            <numerusform>Шаги пустого слова (%Ln)</numerusform>
            <numerusform>Шаги пустого слова (%Ln)</numerusform>
            <numerusform>Шаги пустого слова (%Ln)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The steps of «%1» (%Ln)</source>
        <translation>
            <numerusform>Шаги слова «%1» (%Ln)</numerusform>
            <numerusform>Шаги слова «%1» (%Ln)</numerusform>
            <numerusform>Шаги слова «%1» (%Ln)</numerusform>
        </translation>
    </message>
    <message>
        <source>«%1» was typed in: only the text&apos;s own steps are saved</source>
        <translation>«%1» введено вручную: сохраняются только шаги самого текста</translation>
    </message>
    <message>
        <source>The empty word: step %1 of %2</source>
        <translation>Пустое слово: шаг %1 из %2</translation>
    </message>
    <message>
        <source>«%1»: step %2 of %3</source>
        <translation>«%1»: шаг %2 из %3</translation>
    </message>
    <message>
        <source>the pages replay the text: the words typed in with Add word or Delete word are not in them</source>
        <translation>страницы повторяют текст: слов, введённых через «Добавить слово» и «Удалить слово», в них нет</translation>
    </message>
    <message numerus="yes">
        <source>begins %Ln distinct word(s)</source>
        <extracomment>The verb of the clause that follows a prefix or a node, with its number of words.</extracomment>
        <translation>
            <numerusform>с него начинается %Ln различное слово</numerusform>
            <numerusform>с него начинаются %Ln различных слова</numerusform>
            <numerusform>с него начинаются %Ln различных слов</numerusform>
        </translation>
    </message>
    <message>
        <source>The empty word: %1, one for each line that ends in a separator</source>
        <translation>Пустое слово: %1, по одному на каждую строку, которая кончается разделителем</translation>
    </message>
    <message>
        <source>«%1» is not a word but %2 (%3)</source>
        <extracomment>%2: &quot;begins 2 distinct words&quot;; %3: &quot;3 occurrences&quot;.</extracomment>
        <translation>«%1» — не слово дерева, но %2 (%3)</translation>
    </message>
    <message>
        <source>No branch «%1» at the root</source>
        <translation>Нет ветви «%1» от корня</translation>
    </message>
    <message>
        <source>No branch «%1» after «%2»</source>
        <translation>Нет ветви «%1» после «%2»</translation>
    </message>
    <message>
        <source>Node «%1»: count %2; it %3 (%4)</source>
        <extracomment>%3: &quot;begins 2 distinct words&quot;; %4: &quot;3 occurrences&quot;.</extracomment>
        <translation>Узел «%1»: счётчик %2; %3 (%4)</translation>
    </message>
    <message>
        <source>The root: the empty word ends here, count %1; it %2 (%3)</source>
        <translation>Корень: здесь кончается пустое слово, счётчик %1; %2 (%3)</translation>
    </message>
    <message>
        <source>The root: it %1 (%2)</source>
        <translation>Корень: %1 (%2)</translation>
    </message>
    <message>
        <source>(the empty word)</source>
        <translation>(пустое слово)</translation>
    </message>
    <message>
        <source>Drawn: %1, %2, in %3 ms</source>
        <translation>Нарисовано: %1, %2, за %3 мс</translation>
    </message>
    <message numerus="yes">
        <source>%Ln node(s)</source>
        <translation>
            <numerusform>%Ln узел</numerusform>
            <numerusform>%Ln узла</numerusform>
            <numerusform>%Ln узлов</numerusform>
        </translation>
    </message>
    <message>
        <source>No word in this text, so the trie is its root alone. %1</source>
        <translation>В тексте нет ни одного слова, поэтому дерево — один корень. %1</translation>
    </message>
    <message>
        <source>A word here is a run of the small Latin letters a to z within one line; everything else separates words: spaces, punctuation, digits, Cyrillic and other letters, and capitals unless &quot;Fold A–Z to a–z&quot; is on.</source>
        <translation>Слово здесь — это цепочка строчных латинских букв от a до z в пределах одной строки; всё остальное разделяет слова: пробелы, знаки препинания, цифры, буквы кириллицы и других алфавитов, а также заглавные буквы, если не включено «Заглавные A–Z как строчные a–z».</translation>
    </message>
    <message>
        <source>A line that ends in anything but a letter (a full stop, a space) also adds the empty word, the word of no letters, which the trie counts at its root. The lab neither draws nor counts it unless &quot;Show the empty word&quot; is on.</source>
        <translation>Строка, которая кончается не буквой (точкой, пробелом), добавляет ещё и пустое слово — слово без букв; дерево считает его в корне. Лаборатория не рисует и не считает пустое слово, пока не включено «Показывать пустое слово».</translation>
    </message>
    <message>
        <source>Statistics of the subtree «%1»</source>
        <translation>Статистика поддерева «%1»</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>letters in nodes</comment>
        <translation>%1 в %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln letter(s)</source>
        <translation>
            <numerusform>%Ln буква</numerusform>
            <numerusform>%Ln буквы</numerusform>
            <numerusform>%Ln букв</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln node(s)</source>
        <comment>letters in</comment>
        <translation>
            <numerusform>%Ln узле</numerusform>
            <numerusform>%Ln узлах</numerusform>
            <numerusform>%Ln узлах</numerusform>
        </translation>
    </message>
    <message>
        <source>The nodes times the bytes of one node, %1 B: its count of %2 B and its %3 links of %4 B, one for each letter</source>
        <translation>Число узлов, умноженное на размер узла, %1 Б: это его счётчик в %2 Б и %3 ссылок по %4 Б, по одной на каждую букву</translation>
    </message>
    <message>
        <source>%1 (as many: no chain to join)</source>
        <translation>%1 (столько же: сжимать нечего)</translation>
    </message>
    <message>
        <source>The trie is too wide to fit readably, so its top is shown at the smallest readable size: &quot;Only this subtree&quot; (Ctrl+T) draws just the part below the query</source>
        <translation>Дерево слишком широкое, чтобы уместиться читаемым, поэтому показана его верхушка в наименьшем читаемом масштабе: «Только это поддерево» (Ctrl+T) рисует лишь часть под запросом</translation>
    </message>
    <message>
        <source>Opening %1…</source>
        <translation>Открывается %1…</translation>
    </message>
    <message>
        <source>Not opened: cancelled, the text is as it was</source>
        <translation>Не открыто: отменено, текст остался прежним</translation>
    </message>
</context>
<context>
    <name>StepTexts</name>
    <message>
        <source>Path walked so far</source>
        <translation>Пройденный путь</translation>
    </message>
    <message>
        <source>Node just made</source>
        <translation>Только что созданный узел</translation>
    </message>
    <message>
        <source>Step by step: the trie is empty. Right or Space goes on</source>
        <translation>Пошагово: дерево пусто. Стрелка вправо или пробел — дальше</translation>
    </message>
    <message numerus="yes">
        <source>the empty word now %n time(s)</source>
        <translation>
            <numerusform>пустое слово теперь %n раз</numerusform>
            <numerusform>пустое слово теперь %n раза</numerusform>
            <numerusform>пустое слово теперь %n раз</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>«%1» now %n time(s)</source>
        <translation>
            <numerusform>«%1» теперь %n раз</numerusform>
            <numerusform>«%1» теперь %n раза</numerusform>
            <numerusform>«%1» теперь %n раз</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>«%1» deleted: it was counted %n time(s)</source>
        <translation>
            <numerusform>«%1» удалено: встречалось %n раз</numerusform>
            <numerusform>«%1» удалено: встречалось %n раза</numerusform>
            <numerusform>«%1» удалено: встречалось %n раз</numerusform>
        </translation>
    </message>
    <message>
        <source>the root removed: no word is left</source>
        <translation>корень удалён: слов не осталось</translation>
    </message>
    <message>
        <source>the root stays: the empty word ends there</source>
        <translation>корень остаётся: в нём кончается пустое слово</translation>
    </message>
    <message>
        <source>the root stays: «%1» goes on below it</source>
        <translation>корень остаётся: под ним продолжается «%1»</translation>
    </message>
    <message>
        <source>Adding «%1»: %2</source>
        <translation>Добавляем «%1»: %2</translation>
    </message>
    <message>
        <source>«%1» is not a word of the letters a to z</source>
        <translation>«%1» — не слово из букв от a до z</translation>
    </message>
    <message>
        <source>«%1» is not in the trie: nothing to delete</source>
        <translation>«%1» нет в дереве: удалять нечего</translation>
    </message>
    <message numerus="yes">
        <source>it begins %n distinct word(s)</source>
        <translation>
            <numerusform>с него начинается %n различное слово</numerusform>
            <numerusform>с него начинаются %n различных слова</numerusform>
            <numerusform>с него начинаются %n различных слов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>«%1» is a word, counted %n time(s)</source>
        <translation>
            <numerusform>«%1» — слово дерева, встречается %n раз</numerusform>
            <numerusform>«%1» — слово дерева, встречается %n раза</numerusform>
            <numerusform>«%1» — слово дерева, встречается %n раз</numerusform>
        </translation>
    </message>
    <message>
        <source>«%1» is not a word</source>
        <translation>«%1» — не слово дерева</translation>
    </message>
    <message>
        <source>«%1» is not in the trie here: nothing to delete</source>
        <translation>«%1» на этом шаге нет в дереве: удалять нечего</translation>
    </message>
    <message>
        <source>Searching «%1»: %2</source>
        <translation>Ищем «%1»: %2</translation>
    </message>
    <message>
        <source>the replay is done: the trie holds the whole text</source>
        <translation>повтор окончен: в дереве весь текст</translation>
    </message>
    <message>
        <source>the replay is done: the trie holds the whole text and the edits</source>
        <translation>повтор окончен: в дереве весь текст и правки</translation>
    </message>
    <message>
        <source>Where the search found no node</source>
        <translation>Где поиск не нашёл узла</translation>
    </message>
    <message>
        <source>Step by step: the text has no words yet. Type a text, or add a word below</source>
        <translation>Пошагово: в тексте пока нет слов. Наберите текст или добавьте слово ниже</translation>
    </message>
    <message>
        <source>Step by step: the trie of the whole text, as drawn, at the end of its replay. Space replays it from the empty trie, Left steps back</source>
        <translation>Пошагово: дерево всего текста, как на рисунке, в конце повтора. Пробел повторяет построение с пустого дерева, стрелка влево — шаг назад</translation>
    </message>
    <message>
        <source>Step by step: the edited trie (%1), at the end of its replay. Left steps back through the edits, Space replays it all from the empty trie</source>
        <translation>Пошагово: изменённое дерево (%1), в конце повтора. Стрелка влево — шаг назад по правкам, пробел повторяет всё с пустого дерева</translation>
    </message>
    <message>
        <source>Step by step: the replay starts once the text&apos;s trie is drawn</source>
        <translation>Пошагово: повтор начнётся, когда дерево текста будет нарисовано</translation>
    </message>
    <message>
        <source>Step by step off: the trie of the whole text</source>
        <translation>Пошаговый режим выключен: дерево всего текста</translation>
    </message>
    <message>
        <source>The edited trie stays: %1. View, Back to the text&apos;s trie draws the text&apos;s own</source>
        <translation>Изменённое дерево остаётся: %1. «Вид» → «Вернуть дерево текста» снова рисует дерево самого текста</translation>
    </message>
    <message>
        <source>Edited trie</source>
        <translation>Изменённое дерево</translation>
    </message>
    <message>
        <source>«%1» deleted</source>
        <translation>«%1» удалено</translation>
    </message>
    <message>
        <source>«%1» added</source>
        <translation>«%1» добавлено</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
            <numerusform>%1 и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <source>The trie is the text&apos;s again, without the edits: %1</source>
        <translation>Дерево снова построено по тексту, без правок: %1</translation>
    </message>
    <message>
        <source>Out of memory: the replay went back to its start</source>
        <translation>Не хватило памяти: повтор вернулся к началу</translation>
    </message>
    <message>
        <source>«%1» — exists</source>
        <translation>«%1» — есть</translation>
    </message>
    <message>
        <source>«%1» — new node</source>
        <translation>«%1» — новый узел</translation>
    </message>
    <message>
        <source>node «%1» removed: no word below it</source>
        <translation>узел «%1» удалён: под ним нет слов</translation>
    </message>
    <message>
        <source>node «%1» stays: «%2» ends there</source>
        <translation>узел «%1» остаётся: в нём кончается «%2»</translation>
    </message>
    <message>
        <source>node «%1» stays: «%2» goes on below it</source>
        <translation>узел «%1» остаётся: под ним продолжается «%2»</translation>
    </message>
    <message>
        <source>«%1» — missing: no word begins with «%2»</source>
        <translation>«%1» — нет узла: ни одно слово не начинается с «%2»</translation>
    </message>
    <message>
        <source>Node whose count changed, that stays, or where the word was found</source>
        <translation>Узел, чей счётчик изменился, который остаётся или где найдено слово</translation>
    </message>
    <message>
        <source>Step by step: the replay stays where it stood</source>
        <translation>Пошагово: повтор остался там, где стоял</translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) pressed meanwhile, taken once it is done</source>
        <translation>
            <numerusform>%n клавиша, нажатая за это время, сработает, когда всё будет готово</numerusform>
            <numerusform>%n клавиши, нажатые за это время, сработают, когда всё будет готово</numerusform>
            <numerusform>%n клавиш, нажатых за это время, сработают, когда всё будет готово</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) pressed meanwhile not taken</source>
        <translation>
            <numerusform>%n клавиша, нажатая за это время, не сработала</numerusform>
            <numerusform>%n клавиши, нажатые за это время, не сработали</numerusform>
            <numerusform>%n клавиш, нажатых за это время, не сработали</numerusform>
        </translation>
    </message>
    <message>
        <source>Step by step cancelled</source>
        <translation>Пошаговый режим отменён</translation>
    </message>
    <message>
        <source>End cancelled: the replay stays where it stood</source>
        <translation>Переход в конец отменён: повтор остался там, где стоял</translation>
    </message>
</context>
<context>
    <name>TCanvasAccessible</name>
    <message numerus="yes">
        <source>It begins %Ln distinct word(s)</source>
        <translation>
            <numerusform>С него начинается %Ln различное слово</numerusform>
            <numerusform>С него начинаются %Ln различных слова</numerusform>
            <numerusform>С него начинаются %Ln различных слов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln occurrence(s)</source>
        <translation>
            <numerusform>%Ln вхождение</numerusform>
            <numerusform>%Ln вхождения</numerusform>
            <numerusform>%Ln вхождений</numerusform>
        </translation>
    </message>
    <message>
        <source>%1
%2 (%3).</source>
        <translation>%1
%2 (%3).</translation>
    </message>
</context>
<context>
    <name>TDrawingPainter</name>
    <message>
        <source>root</source>
        <translation>корень</translation>
    </message>
    <message>
        <source>Path of the prefix</source>
        <translation>Путь префикса</translation>
    </message>
    <message>
        <source>Where the search stopped</source>
        <translation>Где поиск остановился</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Выбрано</translation>
    </message>
    <message>
        <source>A word ends here; its count beside it</source>
        <translation>Здесь кончается слово; рядом его счётчик</translation>
    </message>
    <message>
        <source>An empty trie</source>
        <translation>Пустое префиксное дерево</translation>
    </message>
    <message numerus="yes">
        <source>Compressed trie of %Ln word(s) in %1 nodes</source>
        <translation>
            <numerusform>Сжатое префиксное дерево из %Ln слова, узлов: %1</numerusform>
            <numerusform>Сжатое префиксное дерево из %Ln слов, узлов: %1</numerusform>
            <numerusform>Сжатое префиксное дерево из %Ln слов, узлов: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Trie of %Ln word(s) in %1 nodes</source>
        <translation>
            <numerusform>Префиксное дерево из %Ln слова, узлов: %1</numerusform>
            <numerusform>Префиксное дерево из %Ln слов, узлов: %1</numerusform>
            <numerusform>Префиксное дерево из %Ln слов, узлов: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Compressed subtree %1 of a trie: %Ln word(s) in %2 nodes</source>
        <translation>
            <numerusform>Сжатое поддерево %1: %Ln слово, узлов: %2</numerusform>
            <numerusform>Сжатое поддерево %1: %Ln слова, узлов: %2</numerusform>
            <numerusform>Сжатое поддерево %1: %Ln слов, узлов: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Subtree %1 of a trie: %Ln word(s) in %2 nodes</source>
        <translation>
            <numerusform>Поддерево %1: %Ln слово, узлов: %2</numerusform>
            <numerusform>Поддерево %1: %Ln слова, узлов: %2</numerusform>
            <numerusform>Поддерево %1: %Ln слов, узлов: %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TExportOptions</name>
    <message>
        <source>PNG &amp;width:</source>
        <translation>&amp;Ширина PNG:</translation>
    </message>
    <message>
        <source>The PNG picture this many pixels wide, a slide&apos;s width for instance</source>
        <translation>Изображение PNG такой ширины в пикселях, например в ширину слайда</translation>
    </message>
    <message>
        <source>PNG width</source>
        <translation>Ширина PNG</translation>
    </message>
    <message>
        <source> px</source>
        <translation> пикс.</translation>
    </message>
    <message>
        <source>or s&amp;cale:</source>
        <translation>или &amp;масштаб:</translation>
    </message>
    <message>
        <source>The PNG picture this many times as large as the drawing is shown: 100 % is as on screen</source>
        <translation>Изображение PNG во столько раз больше рисунка на экране: 100 % — как на экране</translation>
    </message>
    <message>
        <source>PNG scale</source>
        <translation>Масштаб PNG</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>&amp;Условные обозначения</translation>
    </message>
    <message>
        <source>The marks in use and what they mean, below the drawing</source>
        <translation>Отметки, которые есть на рисунке, и что они значат — под рисунком</translation>
    </message>
    <message>
        <source>Ca&amp;ption:</source>
        <translation>&amp;Подпись:</translation>
    </message>
    <message>
        <source>A line of text below the drawing: the query and its answer, or the step&apos;s narration</source>
        <translation>Строка текста под рисунком: запрос и ответ на него или рассказ о шаге</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Подпись</translation>
    </message>
</context>
<context>
    <name>TLabHelp</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>%1: help</source>
        <translation>%1: справка</translation>
    </message>
    <message>
        <source>What a word is here</source>
        <translation>Что здесь считается словом</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>The drawing</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <source>Click</source>
        <translation>Щелчок</translation>
    </message>
    <message>
        <source>Choose a node: its path is marked, and its count and words are told</source>
        <translation>Выбрать узел: его путь отмечается, а строка состояния называет его счётчик и слова</translation>
    </message>
    <message>
        <source>Ctrl+wheel</source>
        <translation>Ctrl+колёсико мыши</translation>
    </message>
    <message>
        <source>Zoom around the mouse</source>
        <translation>Изменить масштаб вокруг указателя мыши</translation>
    </message>
    <message>
        <source>Step by step, on the drawing</source>
        <translation>Пошагово, на рисунке</translation>
    </message>
    <message>
        <source>Right, Left</source>
        <translation>Стрелки вправо и влево</translation>
    </message>
    <message>
        <source>One step forward or back; a step back undoes exactly</source>
        <translation>Шаг вперёд или назад; шаг назад в точности отменяет сделанное</translation>
    </message>
    <message>
        <source>Ctrl+Right, Ctrl+Left</source>
        <translation>Ctrl+стрелка вправо, Ctrl+стрелка влево</translation>
    </message>
    <message>
        <source>To the end of this word or of the one before</source>
        <translation>К концу этого слова или предыдущего</translation>
    </message>
    <message>
        <source>Home, End</source>
        <translation>Home, End</translation>
    </message>
    <message>
        <source>To the empty trie, or the whole text at once</source>
        <translation>К пустому дереву или сразу ко всему тексту</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Пробел</translation>
    </message>
    <message>
        <source>Play or pause the steps</source>
        <translation>Проигрывать шаги или приостановить их</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Leave the presentation</source>
        <translation>Выйти из режима презентации</translation>
    </message>
    <message>
        <source>Marks and colours</source>
        <translation>Отметки и цвета</translation>
    </message>
    <message>
        <source>A node with a second ring inside ends a word; the number beside it is the word&apos;s count, how often the word occurs in the text. In the compressed view a node holds a whole chain of letters.</source>
        <translation>Узел со вторым кольцом внутри — конец слова; число рядом с ним — счётчик слова, то есть сколько раз слово встречается в тексте. В сжатом виде один узел содержит целую цепочку букв.</translation>
    </message>
    <message>
        <source>While a prefix is asked or a node is chosen:</source>
        <translation>Когда задан префикс или выбран узел:</translation>
    </message>
    <message>
        <source>Step by step:</source>
        <translation>Пошагово:</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>They are of the whole trie, or, with &quot;Only this subtree&quot;, of the words that begin with the query&apos;s prefix, each spelled from the root, and of the nodes drawn.</source>
        <translation>Она относится ко всему дереву, а при «Только это поддерево» — к словам, которые начинаются с префикса запроса (каждое слово целиком, от корня), и к нарисованным узлам.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Choose the root</source>
        <translation>Выбрать корень</translation>
    </message>
    <message>
        <source>Up, Down</source>
        <translation>Стрелки вверх и вниз</translation>
    </message>
    <message>
        <source>With a node chosen: choose its parent, or its first child</source>
        <translation>Когда узел выбран: выбрать его родителя или первый дочерний узел</translation>
    </message>
    <message>
        <source>Left, Right</source>
        <translation>Стрелки влево и вправо</translation>
    </message>
    <message>
        <source>With a node chosen: choose the sibling before or after it</source>
        <translation>Когда узел выбран: выбрать соседний узел того же родителя слева или справа</translation>
    </message>
    <message>
        <source>Drag, Shift+arrow keys</source>
        <translation>Перетаскивание, Shift со стрелками</translation>
    </message>
    <message>
        <source>Move the view; the arrow keys alone too while no node is chosen</source>
        <translation>Сдвинуть вид; пока узел не выбран, и просто стрелками</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Shift+Tab</translation>
    </message>
    <message>
        <source>To the next pane or the one before; out of the text, Ctrl+Tab too</source>
        <translation>К следующей панели или к предыдущей; из текста также Ctrl+Tab</translation>
    </message>
    <message>
        <source>Each mark has a shape of its own besides its colour, so that it reads in grey and on paper: a path&apos;s nodes are round with a heavy line, a node chosen, found, counted or kept is square, a node just made has pointed ends, and where a search stopped is an octagon with a bar below.</source>
        <translation>У каждой отметки, кроме цвета, своя форма, чтобы её было видно и в оттенках серого, и на бумаге: узлы пути круглые, с жирной линией; выбранный, найденный, посчитанный или оставленный узел квадратный; только что созданный заострён с боков; а узел, где поиск остановился, — восьмиугольник с чертой под ним.</translation>
    </message>
</context>
<context>
    <name>TLabWindow</name>
    <message>
        <source>Trie lab</source>
        <translation>Лаборатория префиксного дерева</translation>
    </message>
    <message>
        <source>The text whose words make the trie: a word is a run of the letters a to z within a line</source>
        <translation>Текст, из слов которого строится дерево: слово — цепочка букв от a до z в пределах строки</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Type or paste a text here, or open a file</source>
        <translation>Наберите или вставьте сюда текст или откройте файл</translation>
    </message>
    <message>
        <source>F&amp;old A–Z to a–z</source>
        <translation>Заглавные A–Z &amp;как строчные a–z</translation>
    </message>
    <message>
        <source>Count capital letters as small ones, so that The and the are one word</source>
        <translation>Считать заглавные буквы строчными, чтобы The и the были одним словом</translation>
    </message>
    <message>
        <source>&amp;Query:</source>
        <translation>&amp;Запрос:</translation>
    </message>
    <message>
        <source>Type a prefix: its path lights up letter by letter, and the words that begin with it are listed</source>
        <translation>Наберите префикс: его путь подсвечивается буква за буквой, а ниже перечисляются слова, которые с него начинаются</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Запрос</translation>
    </message>
    <message>
        <source>a prefix, such as th</source>
        <translation>префикс, например th</translation>
    </message>
    <message>
        <source>Only this &amp;subtree</source>
        <translation>Только это &amp;поддерево</translation>
    </message>
    <message>
        <source>Draw only the subtree below the query&apos;s prefix</source>
        <translation>Рисовать только поддерево под префиксом запроса</translation>
    </message>
    <message>
        <source>&amp;Compressed view</source>
        <translation>С&amp;жатый вид</translation>
    </message>
    <message>
        <source>Draw the trie as a compressed (radix) trie: every chain of one-child nodes that ends no word becomes one node</source>
        <translation>Рисовать сжатое дерево (radix tree): каждая цепочка узлов с одним потомком, на которой не кончается ни одно слово, становится одним узлом</translation>
    </message>
    <message>
        <source>&amp;Words:</source>
        <translation>Сл&amp;ова:</translation>
    </message>
    <message>
        <source>The words that begin with the prefix, alphabetically, with their counts: choose one to mark it</source>
        <translation>Слова, которые начинаются с префикса, по алфавиту и со счётчиками: выберите слово, чтобы отметить его путь</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Слова</translation>
    </message>
    <message>
        <source>Only the first thousand words are listed</source>
        <translation>Показана только первая тысяча слов</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>What the trie holds and what it costs</source>
        <translation>Что хранит дерево и сколько памяти оно занимает</translation>
    </message>
    <message>
        <source>Words (occurrences):</source>
        <translation>Слова (вхождения):</translation>
    </message>
    <message>
        <source>Distinct words:</source>
        <translation>Различные слова:</translation>
    </message>
    <message>
        <source>Nodes:</source>
        <translation>Узлы:</translation>
    </message>
    <message>
        <source>Letters of distinct words:</source>
        <translation>Буквы различных слов:</translation>
    </message>
    <message>
        <source>Trie bytes:</source>
        <translation>Байты дерева:</translation>
    </message>
    <message>
        <source>Bytes of distinct words:</source>
        <translation>Байты различных слов:</translation>
    </message>
    <message>
        <source>Compressed nodes:</source>
        <translation>Узлы сжатого дерева:</translation>
    </message>
    <message>
        <source>Nodes of the compressed (radix) trie, where every chain of one-child nodes that ends no word is one node</source>
        <translation>Узлы сжатого дерева (radix tree), где каждая цепочка узлов с одним потомком, на которой не кончается ни одно слово, — один узел</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>П&amp;ереход</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>Open a text file (UTF-8 or Windows-1251)</source>
        <translation>Открыть текстовый файл (UTF-8 или Windows-1251)</translation>
    </message>
    <message>
        <source>&amp;Save drawing…</source>
        <translation>&amp;Сохранить рисунок…</translation>
    </message>
    <message>
        <source>Save the whole drawing as SVG or PNG, with its marks</source>
        <translation>Сохранить весь рисунок как SVG или PNG, с его отметками</translation>
    </message>
    <message>
        <source>Save &amp;view…</source>
        <translation>Сохранить &amp;видимое…</translation>
    </message>
    <message>
        <source>Save what is in view of the drawing as SVG or PNG</source>
        <translation>Сохранить видимую часть рисунка как SVG или PNG</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Close the window</source>
        <translation>Закрыть окно</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Make the drawing larger</source>
        <translation>Увеличить рисунок</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>Make the drawing smaller</source>
        <translation>Уменьшить рисунок</translation>
    </message>
    <message>
        <source>&amp;Fit to window</source>
        <translation>По &amp;размеру окна</translation>
    </message>
    <message>
        <source>Show the whole drawing</source>
        <translation>Показать весь рисунок</translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation>&amp;Исходный размер</translation>
    </message>
    <message>
        <source>Show the drawing at 100 %</source>
        <translation>Показать рисунок в масштабе 100 %</translation>
    </message>
    <message>
        <source>&amp;Larger font</source>
        <translation>Кр&amp;упный шрифт</translation>
    </message>
    <message>
        <source>Draw the trie as a compressed (radix) trie</source>
        <translation>Рисовать сжатое дерево (radix tree)</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Текст</translation>
    </message>
    <message>
        <source>Go to the text pane</source>
        <translation>Перейти к тексту</translation>
    </message>
    <message>
        <source>&amp;Drawing</source>
        <translation>&amp;Рисунок</translation>
    </message>
    <message>
        <source>Go to the drawing</source>
        <translation>Перейти к рисунку</translation>
    </message>
    <message>
        <source>&amp;Query</source>
        <translation>&amp;Запрос</translation>
    </message>
    <message>
        <source>Go to the query box</source>
        <translation>Перейти к полю запроса</translation>
    </message>
    <message>
        <source>&amp;Words</source>
        <translation>&amp;Слова</translation>
    </message>
    <message>
        <source>Go to the list of words</source>
        <translation>Перейти к списку слов</translation>
    </message>
    <message>
        <source>Cancel b&amp;uild</source>
        <translation>&amp;Отменить построение</translation>
    </message>
    <message>
        <source>Stop building the trie, or step mode&apos;s copy, End or leaving under way; the drawing and step mode stay as they were</source>
        <translation>Остановить построение дерева или идущие в пошаговом режиме копирование, переход в конец или выход из него; рисунок и пошаговый режим останутся прежними</translation>
    </message>
    <message>
        <source>&amp;About Trie lab</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>What this program is</source>
        <translation>Что это за программа</translation>
    </message>
    <message>
        <source>Status line</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>What just happened</source>
        <translation>Что сейчас произошло</translation>
    </message>
    <message>
        <source>How much of the text is in the trie</source>
        <translation>Какая часть текста уже в дереве</translation>
    </message>
    <message>
        <source>Build progress</source>
        <translation>Ход построения</translation>
    </message>
    <message>
        <source>The trie of the text, drawn as a tree: click a node to see its words</source>
        <translation>Префиксное дерево слов текста: щёлкните по узлу, чтобы увидеть его слова</translation>
    </message>
    <message>
        <source>Save s&amp;teps…</source>
        <translation>Сохранить &amp;шаги…</translation>
    </message>
    <message>
        <source>Save the replay&apos;s steps as a PDF, a page a step with its drawing and narration</source>
        <translation>Сохранить шаги повтора в PDF: на каждой странице шаг, его рисунок и рассказ о нём</translation>
    </message>
    <message>
        <source>Le&amp;gend</source>
        <translation>Условные о&amp;бозначения</translation>
    </message>
    <message>
        <source>Show what the marks of the drawing mean</source>
        <translation>Показывать, что значат отметки рисунка</translation>
    </message>
    <message>
        <source>Step &amp;by step</source>
        <translation>По&amp;шагово</translation>
    </message>
    <message>
        <source>Replay how the trie is built, one step at a time, and add, delete or search words in it</source>
        <translation>Повторить построение дерева шаг за шагом, добавлять, удалять и искать в нём слова</translation>
    </message>
    <message>
        <source>Back to the &amp;text&apos;s trie</source>
        <translation>Вернуть дерево &amp;текста</translation>
    </message>
    <message>
        <source>Draw the trie of the text again, without the words added or deleted step by step</source>
        <translation>Снова нарисовать дерево текста, без слов, добавленных или удалённых пошагово</translation>
    </message>
    <message>
        <source>Every word of the text, counted as often as it occurs; of a subtree, the words that begin with its prefix</source>
        <translation>Все слова текста, каждое столько раз, сколько оно встречается; у поддерева — слова, которые начинаются с его префикса</translation>
    </message>
    <message>
        <source>Words counted once each: the words the trie or the subtree holds</source>
        <translation>Каждое слово один раз: слова, которые хранит дерево или поддерево</translation>
    </message>
    <message>
        <source>Nodes of the trie, the root included; of a subtree, its top node included</source>
        <translation>Узлы дерева вместе с корнем; у поддерева — вместе с его верхним узлом</translation>
    </message>
    <message>
        <source>Longest word:</source>
        <translation>Самое длинное слово:</translation>
    </message>
    <message>
        <source>Letters of the longest word, which is the depth of its last node below the root: for the whole trie, its height</source>
        <translation>Число букв самого длинного слова, то есть глубина его последнего узла от корня; для всего дерева это его высота</translation>
    </message>
    <message>
        <source>All the letters of the distinct words added up, against the nodes that hold them (every node but the root holds one letter): what shared prefixes save</source>
        <translation>Все буквы различных слов вместе и узлы, в которых они хранятся (в каждом узле, кроме корня, одна буква): столько экономят общие префиксы</translation>
    </message>
    <message>
        <source>The bytes of the distinct words themselves, one byte a letter, as a list of the words would hold them</source>
        <translation>Байты самих различных слов, по байту на букву, как их хранил бы список слов</translation>
    </message>
    <message>
        <source>Narration</source>
        <translation>Пояснение</translation>
    </message>
    <message>
        <source>What just happened, as the status line says it</source>
        <translation>Что сейчас произошло — то же, что в строке состояния</translation>
    </message>
    <message>
        <source>Larger texts, letters and nodes everywhere in the window, for a projector</source>
        <translation>Крупнее все надписи, буквы и узлы окна — для проектора</translation>
    </message>
    <message>
        <source>&amp;Presentation mode</source>
        <translation>Режим през&amp;ентации</translation>
    </message>
    <message>
        <source>The drawing alone on the whole screen, in the larger font, with the status line as a large caption; Esc leaves it</source>
        <translation>Только рисунок на весь экран, крупным шрифтом, а строка состояния — крупной подписью; Esc — выход</translation>
    </message>
    <message>
        <source>Show the &amp;empty word</source>
        <translation>Показывать пу&amp;стое слово</translation>
    </message>
    <message>
        <source>Draw, list and count the empty word at the root: each line that ends in anything but a letter adds it</source>
        <translation>Рисовать, перечислять и считать пустое слово в корне: его добавляет каждая строка, которая кончается не буквой</translation>
    </message>
    <message>
        <source>&amp;How to use the lab</source>
        <translation>&amp;Как пользоваться лабораторией</translation>
    </message>
    <message>
        <source>The keys, the marks and colours, what a word is and what the statistics mean</source>
        <translation>Клавиши, отметки и цвета, что считается словом и что означает статистика</translation>
    </message>
</context>
<context>
    <name>TStepPanel</name>
    <message>
        <source>Ste&amp;p by step</source>
        <translation>По&amp;шагово</translation>
    </message>
    <message>
        <source>Step by step</source>
        <translation>Пошагово</translation>
    </message>
    <message>
        <source>To the start</source>
        <translation>В начало</translation>
    </message>
    <message>
        <source>Back to the empty trie</source>
        <translation>Назад к пустому дереву</translation>
    </message>
    <message>
        <source>Word back</source>
        <translation>Слово назад</translation>
    </message>
    <message>
        <source>Back to the end of the word before</source>
        <translation>Назад к концу предыдущего слова</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Undo the last step exactly</source>
        <translation>Отменить последний шаг в точности</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>Play the steps at the speed below, or pause them</source>
        <translation>Проигрывать шаги с заданной ниже скоростью или приостановить их</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>The next step: a letter walked or made, or a count</source>
        <translation>Следующий шаг: узел буквы пройден или создан либо изменён счётчик слова</translation>
    </message>
    <message>
        <source>Word forward</source>
        <translation>Слово вперёд</translation>
    </message>
    <message>
        <source>To the end of this word, or of the next</source>
        <translation>К концу этого слова или следующего</translation>
    </message>
    <message>
        <source>To the end</source>
        <translation>В конец</translation>
    </message>
    <message>
        <source>The whole text at once</source>
        <translation>Весь текст сразу</translation>
    </message>
    <message>
        <source>Sp&amp;eed:</source>
        <translation>Ско&amp;рость:</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>a word</source>
        <translation>слово</translation>
    </message>
    <message>
        <source>&amp;Add word</source>
        <translation>&amp;Добавить слово</translation>
    </message>
    <message>
        <source>Add the word to the trie, step by step</source>
        <translation>Добавить слово в дерево шаг за шагом</translation>
    </message>
    <message>
        <source>&amp;Delete word</source>
        <translation>&amp;Удалить слово</translation>
    </message>
    <message>
        <source>Delete the word: its count goes to zero, and the nodes that lead to no word any more go, from the bottom up</source>
        <translation>Удалить слово: его счётчик становится нулём, и узлы, под которыми больше нет слов, удаляются снизу вверх</translation>
    </message>
    <message>
        <source>Replay how the trie is built from the text, one step at a time, and add, delete or search words</source>
        <translation>Повторить построение дерева из текста шаг за шагом, добавить, удалить или найти слово</translation>
    </message>
    <message>
        <source>Steps a second while playing: a quarter, a half, 1, 2, 5, 10 or 20</source>
        <translation>Шагов в секунду при проигрывании: четверть, половина, 1, 2, 5, 10 или 20</translation>
    </message>
    <message>
        <source>Steps a second while playing</source>
        <translation>Шагов в секунду при проигрывании</translation>
    </message>
    <message>
        <source>A word of the letters a to z to add to the trie, delete from it or search for in it</source>
        <translation>Слово из букв от a до z, чтобы добавить его в дерево, удалить из него или найти в нём</translation>
    </message>
    <message>
        <source>Word to add, delete or search</source>
        <translation>Слово для добавления, удаления или поиска</translation>
    </message>
    <message>
        <source>Sea&amp;rch</source>
        <translation>&amp;Найти</translation>
    </message>
    <message>
        <source>Search for the word step by step: each letter&apos;s node found or missing, then what the word is in the trie</source>
        <translation>Искать слово шаг за шагом: найден ли узел каждой буквы, а затем — чем слово является в дереве</translation>
    </message>
    <message>
        <source>%1 steps/s</source>
        <translation>%1 шаг/с</translation>
    </message>
</context>
<context>
    <name>TStepView</name>
    <message>
        <source>Step by step: drawing the trie of the whole text…</source>
        <translation>Пошагово: рисуется дерево всего текста…</translation>
    </message>
    <message>
        <source>Step by step: copying the trie shown, for the steps to change…</source>
        <translation>Пошагово: копируется показанное дерево, чтобы шаги меняли копию…</translation>
    </message>
    <message>
        <source>Step by step: drawing the trie…</source>
        <translation>Пошагово: рисуется дерево…</translation>
    </message>
    <message>
        <source>Step by step off: drawing the edited trie, which stays…</source>
        <translation>Пошаговый режим выключен: рисуется изменённое дерево, которое остаётся…</translation>
    </message>
</context>
<context>
    <name>TStepsOptions</name>
    <message>
        <source>The steps of the &amp;word at hand</source>
        <translation>Шаги текущего &amp;слова</translation>
    </message>
    <message>
        <source>A page for each step of the word the replay is at, from its first letter to its count</source>
        <translation>По странице на каждый шаг слова, на котором стоит повтор, от первой буквы до счётчика</translation>
    </message>
    <message>
        <source>S&amp;teps:</source>
        <translation>&amp;Шагов:</translation>
    </message>
    <message>
        <source>A page for each of so many steps, from the step shown or from the start of the text</source>
        <translation>По странице на каждый из стольких шагов, от показанного шага или от начала текста</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шагов</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Откуда</translation>
    </message>
    <message>
        <source>from the step shown</source>
        <translation>от показанного шага</translation>
    </message>
    <message>
        <source>from the start</source>
        <translation>от начала</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>&amp;Условные обозначения</translation>
    </message>
    <message>
        <source>The marks in use on a page and what they mean, below its drawing</source>
        <translation>Отметки страницы и что они значат — под её рисунком</translation>
    </message>
</context>
<context>
    <name>TTrieCanvas</name>
    <message>
        <source>Trie drawing</source>
        <translation>Рисунок дерева</translation>
    </message>
    <message>
        <source>%1 is a word; its count: %2</source>
        <translation>%1 — слово; его счётчик: %2</translation>
    </message>
    <message>
        <source>%1 is not a word; words go on below it</source>
        <translation>%1 — не слово дерева; ниже продолжаются слова</translation>
    </message>
    <message>
        <source>Letters of this node: %1</source>
        <translation>Букв в этом узле: %1</translation>
    </message>
    <message>
        <source>The root, where every word begins: it holds no letter.</source>
        <translation>Корень, с которого начинается каждое слово; буквы в нём нет.</translation>
    </message>
    <message>
        <source>The root holds the empty word, the word of no letters.</source>
        <translation>В корне кончается пустое слово — слово без букв.</translation>
    </message>
    <message>
        <source>Its count, %1, is how many lines end in a separator: each such line adds the empty word here.</source>
        <translation>Его счётчик, %1, — число строк, которые кончаются разделителем: каждая такая строка добавляет сюда пустое слово.</translation>
    </message>
    <message>
        <source>The trie drawn as a tree. A click or Home chooses a node; with a node chosen, the arrow keys go to its parent, its first child and its siblings. Without one, or with Shift, the arrow keys move the view, as dragging does; Ctrl and the wheel zoom.</source>
        <translation>Рисунок префиксного дерева. Щелчок или клавиша Home выбирает узел; когда узел выбран, стрелки ведут к его родителю, к первому дочернему узлу и к соседним узлам того же родителя. Без выбранного узла или с Shift стрелки сдвигают вид, как перетаскивание; Ctrl с колёсиком мыши меняет масштаб.</translation>
    </message>
</context>
</TS>
