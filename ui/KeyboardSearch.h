// Typed letters pick the next row whose text begins with them, as in a tree view: letters typed
// within the keyboard input interval make one key, and the same letter again goes on to the next
// row with it.
#pragma once

#include "ui/OutlineStore.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

class TKeyboardSearch {
public:
    using Item = TOutlineStore::Item;
    // Whether the text that item I shows begins with Key, case aside.
    using TBeginsWith = std::function<bool(Item I, const QString &Key)>;

    // The shown item Typed leads to from Current (none: from the top), none when no row has it.
    Item Next(const TOutlineStore &Items, Item Current, const QString &Typed, const TBeginsWith &BeginsWith);

private:
    QString Searched;
    QElapsedTimer SearchedAt;
};
