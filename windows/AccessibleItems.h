// The items of a widget's accessible interface that stand for parts of what it shows (the rows of
// an outline, the nodes of a drawing): each made when a client first asks for it, kept by its key
// for the version of what is shown it was made for, and let go all at once when that changes, so
// that what a widget shows costs nothing until it is read. Qt's cache of interfaces owns the items;
// TAccessibleItems holds their ids.
#pragma once

#include <QAccessible>
#include <QHash>

#include <cstdint>
#include <utility>

// What such an item says of its state: only that it is invalid once it is; else that a client may
// choose it and give it the keys, and whether it is the one chosen, with the keys while its widget
// has them.
inline QAccessible::State ItemState(bool Valid, bool Chosen, bool WidgetHasKeys)
{
    QAccessible::State state;
    state.invalid = !Valid;
    if (Valid) {
        state.selectable = state.focusable = true;
        state.selected = Chosen;
        state.focused = Chosen && WidgetHasKeys;
    }
    return state;
}

template <typename Key>
class TAccessibleItems {
public:
    // Kept: how many items are held at most, a client that reads every one of millions keeping only
    // the latest; 0 for no limit, where a client may hold one item while it asks for others.
    explicit TAccessibleItems(qsizetype Kept = 0) : Kept(Kept) {}
    TAccessibleItems(const TAccessibleItems &) = delete;
    TAccessibleItems &operator=(const TAccessibleItems &) = delete;
    ~TAccessibleItems() { Forget(); }

    // The item of K for Version of what is shown, made by Make (which returns a new interface) when
    // there is none; the items of another version go first.
    template <typename TMake>
    QAccessibleInterface *Item(const Key &K, std::uint64_t Version, TMake &&Make)
    {
        DropStale(Version);
        if (const auto found = Ids.find(K); found != Ids.end())
            return QAccessible::accessibleInterface(*found);
        if (Kept != 0 && Ids.size() >= Kept)
            Forget();
        QAccessibleInterface *item = std::forward<TMake>(Make)();
        Ids.insert(K, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    // Lets the items go unless they are of Version.
    void DropStale(std::uint64_t Version)
    {
        if (Version != Made) {
            Forget();
            Made = Version;
        }
    }
    void Forget()
    {
        for (const QAccessible::Id id : std::as_const(Ids))
            QAccessible::deleteAccessibleInterface(id);
        Ids.clear();
    }
    qsizetype Size() const { return Ids.size(); }

private:
    qsizetype Kept;
    QHash<Key, QAccessible::Id> Ids;
    std::uint64_t Made = 0;
};
