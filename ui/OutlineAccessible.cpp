/*
 * Answers assistive technology from the live outline view, with one interface for the pane and a
 * small object for a row that is asked for. Qt gets the pane from the installed factory; the pane
 * turns child numbers into items through the store's rows and fetches row objects from a cache by
 * item and outline generation. When the view reports a change, stale rows are dropped first, and
 * then one event goes out that names a row or resets them all.
 */
#include "ui/OutlineAccessible.h"

#include "ui/OutlineView.h"
#include "windows/AccessibleItems.h"

#include <QAccessibleWidget>
#include <QPointer>

using Item = TOutlineStore::Item;

// One shown row; it stays valid while its outline is the one shown, wherever collapsing moves it.
class TOutlineRowAccessible final : public QAccessibleInterface {
public:
    TOutlineRowAccessible(TOutlineView &View, Item I) : View(&View), Row(I), Generation(View.Generation) {}

    // A client may hold a row longer than the view or its outline lives. The QPointer is null once
    // the view is gone, so it is tested first; the generation then tells an old outline's row from
    // a new one's with the same number.
    bool isValid() const override
    {
        return View && View->Generation == Generation && View->Items.Ready() && Row < View->Items.Size();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return View ? View->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(View.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    // A row is a leaf to the clients even when its item has children, because those are further
    // rows of the pane.
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text Kind) const override
    {
        if (!isValid())
            return {};
        switch (Kind) {
        case QAccessible::Name: return View->ItemText(Row);
        case QAccessible::Description: return View->ToolTip(Row);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect row = View->VisualRect(Row);
        if (row.isEmpty())
            return {};
        // Clients work in screen coordinates, while VisualRect is relative to the viewport.
        return QRect(View->viewport()->mapToGlobal(row.topLeft()), row.size());
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    QAccessible::State state() const override
    {
        const bool valid = isValid();
        // Each && keeps the view from being asked on behalf of a row that is no longer valid.
        QAccessible::State state = ItemState(valid, valid && View->CurrentItem() == Row, valid && View->hasFocus());
        if (!valid)
            return state;
        const TOutlineStore &items = View->Items;
        state.active = state.focused;
        if (items.HasChildren(Row)) {
            state.expandable = true;
            state.expanded = items.Expanded(Row);
            state.collapsed = !state.expanded;
        }
        const QRect row = View->VisualRect(Row);
        // An empty rectangle means there is no row to see; a row merely scrolled out of the
        // viewport has one, and is only offscreen.
        state.invisible = row.isEmpty();
        state.offscreen = !View->viewport()->rect().intersects(row);
        return state;
    }

    Item Index() const { return Row; }

private:
    QPointer<TOutlineView> View;
    Item Row;
    std::uint64_t Generation;
};

// The pane itself: its children are the shown rows, top to bottom.
class TOutlineAccessible final : public QAccessibleWidget {
public:
    explicit TOutlineAccessible(TOutlineView &View) : QAccessibleWidget(&View, QAccessible::Tree) {}

    int childCount() const override
    {
        const TOutlineStore &items = View().Items;
        // While a fill is running the items are not in order yet, so the pane reports no children,
        // and child() then refuses every index.
        return items.Ready() ? static_cast<int>(items.Rows()) : 0;
    }
    QAccessibleInterface *child(int Index) const override
    {
        if (Index < 0 || Index >= childCount())
            return nullptr;
        return RowOf(View().Items.ItemAt(static_cast<std::size_t>(Index)));
    }
    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        const auto *row = dynamic_cast<const TOutlineRowAccessible *>(Child);
        // The cast also yields null for a null Child or another kind of interface. Shown must hold
        // before RowOf, which gives a meaningful row only for a shown item.
        if (!row || !row->isValid() || !View().Items.Shown(row->Index()))
            return -1;
        return static_cast<int>(View().Items.RowOf(row->Index()));
    }
    QAccessibleInterface *childAt(int X, int Y) const override
    {
        const QPoint at = View().viewport()->mapFromGlobal(QPoint(X, Y));
        const Item item = View().ItemAt(at);
        return item == TOutlineStore::NoItem ? nullptr : RowOf(item);
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!View().hasFocus() || View().CurrentItem() == TOutlineStore::NoItem)
            return nullptr;
        return RowOf(View().CurrentItem());
    }

    // The row objects made so far belong to the outline shown then; the clients let go of them.
    void DropStale() const { Rows.DropStale(View().Generation); }

    // The one way to a row object, shared by child, childAt and focusChild, so that all of them go
    // through the same cache.
    QAccessibleInterface *RowOf(Item I) const
    {
        return Rows.Item(I, View().Generation, [&] { return new TOutlineRowAccessible(const_cast<TOutlineView &>(View()), I); });
    }

private:
    const TOutlineView &View() const { return *static_cast<const TOutlineView *>(object()); }

    // Rows are transient for the clients, which keep none and hold none while they ask for another,
    // so only the latest few need to last.
    static constexpr qsizetype KeptRows = qsizetype{1} << 16;
    // Mutable because the const queries of the interface fill it.
    mutable TAccessibleItems<Item> Rows{KeptRows};
};

namespace {

QAccessibleInterface *MakeInterface(const QString &, QObject *Object)
{
    if (auto *view = qobject_cast<TOutlineView *>(Object))
        return new TOutlineAccessible(*view);
    // Null tells Qt that this factory does not serve the object, so it goes on to the others.
    return nullptr;
}

} // namespace

void InstallOutlineAccessibility()
{
    // The static's initializer runs on the first call only, so later calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    (void)installed;
}

void TellOutlineAccessibility(TOutlineView &View, QAccessible::Event Event, TOutlineStore::Item I)
{
    // The cast relies on MakeInterface having made the pane's interface, so the factory must be
    // installed before the view's interface is first asked for.
    auto *pane = static_cast<TOutlineAccessible *>(QAccessible::queryAccessibleInterface(&View));
    if (!pane)
        return;
    // Before any event, as a client may ask for rows while it handles one.
    pane->DropStale();
    // A hidden item has no row to name, so it ends in a reset too. Shown comes last, since it
    // needs a finished outline.
    if (I == TOutlineStore::NoItem || !View.Store().Ready() || !View.Store().Shown(I)) {
        // One reset, whatever the rows: the bridge answers a reorder with a signal for every child.
        QAccessibleTableModelChangeEvent event(&View, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&event);
        return;
    }
    const int row = static_cast<int>(View.Store().RowOf(I));
    if (Event == QAccessible::StateChanged) {
        QAccessible::State changed;
        // These flags name the states that changed, not their new values; the client reads those
        // from the row's state().
        changed.expanded = changed.collapsed = true;
        QAccessibleStateChangeEvent event(&View, changed);
        // The same number from 0 that child() takes.
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
        return;
    }
    QAccessibleEvent event(&View, Event);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}
