/*
 * Gathers quickly typed letters into a key and walks the shown rows, from the top again after the
 * last, until one begins with it.
 */
#include "ui/KeyboardSearch.h"

#include <QApplication>

#include <algorithm>

TKeyboardSearch::Item TKeyboardSearch::Next(const TOutlineStore &Items, Item Current, const QString &Typed,
                                            const TBeginsWith &BeginsWith)
{
    if (SearchedAt.isValid() && SearchedAt.elapsed() <= QApplication::keyboardInputInterval())
        Searched += Typed;
    else
        Searched = Typed;
    SearchedAt.start();
    // The same letter again goes on to the next row with it; a longer text may stay where it is.
    QString key = Searched;
    // Typing a twice in time makes "aa", sought as "a" from the row after Current; "ab" is tried
    // on Current first.
    const bool sameLetter = std::all_of(key.begin(), key.end(), [&](QChar c) { return c == key.front(); });
    if (sameLetter)
        key.truncate(1);
    const Item none = TOutlineStore::NoItem;
    Item item = Current == none ? Items.ItemAt(0) : Current;
    if (Current != none && (sameLetter || !BeginsWith(Current, key)))
        item = Items.NextShown(Current);
    // The row count bounds the walk, which would otherwise circle forever without a match.
    for (std::size_t looked = 0; looked < Items.Rows(); ++looked) {
        if (item == none)
            item = Items.ItemAt(0);
        if (BeginsWith(item, key))
            return item;
        item = Items.NextShown(item);
    }
    return none;
}
