/*
 * Presents the memo to screen readers through Qt's text interface. Qt calls Create when it needs
 * an accessible object for a widget, and that object answers from the memo itself, keeping no copy
 * of the text, cursor or selection. Qt speaks in character offsets counted through the whole text,
 * the memo in lines and columns; the memo's Offsets() turns one into the other on the way in and
 * out.
 */
#include "ui/ListMemoAccessible.h"

#include "ui/TListMemo.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace {

class TListMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is that of an editable text, as a text edit has; state() adds that it is read-only.
    explicit TListMemoAccessible(TListMemo *Memo) : QAccessibleWidget(Memo, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        // The text interface is the second base and lies at another address than the object's
        // start, so the cast must come before the pointer turns into void *.
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int Index, int *Start, int *End) const override
    {
        *Start = *End = 0;
        if (Index != 0 || Memo().Anchor() == Memo().Cursor())
            return;
        const auto [from, to] = std::minmax(Memo().Anchor(), Memo().Cursor());
        *Start = Offset(from);
        *End = Offset(to);
    }
    int selectionCount() const override { return Memo().Anchor() == Memo().Cursor() ? 0 : 1; }
    void addSelection(int Start, int End) override { setSelection(0, Start, End); }
    void removeSelection(int Index) override
    {
        // Setting the cursor where it stands, without the flag that setSelection passes, brings
        // the anchor to it and so empties the selection.
        if (Index == 0)
            Memo().SetCursor(Memo().Cursor());
    }
    void setSelection(int Index, int Start, int End) override
    {
        if (Index != 0)
            return;
        // The first call sets the anchor, the second moves the cursor alone, so the cursor ends at
        // End even when End lies before Start.
        Memo().SetCursor(Memo().Offsets().PlaceOf(Start));
        Memo().SetCursor(Memo().Offsets().PlaceOf(End), true);
    }

    int cursorPosition() const override { return Offset(Memo().Cursor()); }
    void setCursorPosition(int Position) override { Memo().SetCursor(Memo().Offsets().PlaceOf(Position)); }

    // Without it, the overload below would hide the text(Type) of QAccessibleWidget from calls
    // made through this class.
    QString text(QAccessible::Text Type) const override { return QAccessibleWidget::text(Type); }
    QString text(int Start, int End) const override { return Memo().Offsets().Text(Start, End); }
    int characterCount() const override { return static_cast<int>(Memo().Offsets().CharacterCount()); }

    // A line at a time without the whole text, which the general answer would build on every call.
    QString textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary, int *Start, int *End) const override
    {
        if (Boundary != QAccessible::LineBoundary || Memo().IsEmpty())
            return QAccessibleTextInterface::textAtOffset(Offset, Boundary, Start, End);
        const std::size_t line = Memo().Offsets().PlaceOf(Offset).Line;
        return LineText(line, Start, End);
    }
    QString textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary, int *Start, int *End) const override
    {
        if (Boundary != QAccessible::LineBoundary || Memo().IsEmpty())
            return QAccessibleTextInterface::textBeforeOffset(Offset, Boundary, Start, End);
        const std::size_t line = Memo().Offsets().PlaceOf(Offset).Line;
        if (line == 0) {
            *Start = *End = -1;
            return {};
        }
        return LineText(line - 1, Start, End);
    }
    QString textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary, int *Start, int *End) const override
    {
        if (Boundary != QAccessible::LineBoundary || Memo().IsEmpty())
            return QAccessibleTextInterface::textAfterOffset(Offset, Boundary, Start, End);
        const std::size_t line = Memo().Offsets().PlaceOf(Offset).Line;
        if (line + 1 >= Memo().Lines().size()) {
            *Start = *End = -1;
            return {};
        }
        return LineText(line + 1, Start, End);
    }

    QRect characterRect(int Offset) const override
    {
        const TTextPlace place = Memo().Offsets().PlaceOf(Offset);
        const QRect caret = Memo().CursorRect(place);
        if (caret.isEmpty())
            return {};
        const QRect next = Memo().CursorRect({place.Line, place.Column + 1});
        // Carets at 40 and 48 on one row give a width of 8; when the next caret is on another row,
        // as after a wrap, the width is 1.
        const int width = next.top() == caret.top() ? std::max(1, next.left() - caret.left()) : 1;
        const QRect cell(caret.left(), caret.top(), width, caret.height());
        return QRect(Memo().viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    int offsetAtPoint(const QPoint &Point) const override
    {
        const QPoint at = Memo().viewport()->mapFromGlobal(Point);
        if (!Memo().viewport()->rect().contains(at))
            return -1;
        return Offset(Memo().PlaceAt(at));
    }
    void scrollToSubstring(int Start, int) override { Memo().ShowPlace(Memo().Offsets().PlaceOf(Start)); }
    // One run without attributes spans the whole text, whatever offset is asked for.
    QString attributes(int, int *Start, int *End) const override
    {
        *Start = 0;
        *End = characterCount();
        return {};
    }

private:
    // The cast holds because Create makes this object for a TListMemo only.
    TListMemo &Memo() const { return *static_cast<TListMemo *>(widget()); }
    int Offset(TTextPlace Place) const { return static_cast<int>(Memo().Offsets().OffsetOf(Place)); }

    QString LineText(std::size_t Line, int *Start, int *End) const
    {
        const TTextPlace start{Line, 0};
        const TTextPlace end{Line, static_cast<int>(Memo().Lines()[Line].size())};
        *Start = Offset(start);
        // A line's text ends with its break, but for the last line.
        *End = Offset(end) + (Line + 1 < Memo().Lines().size() ? 1 : 0);
        return Memo().Offsets().Text(*Start, *End);
    }
};

QAccessibleInterface *Create(const QString &ClassName, QObject *Object)
{
    if (ClassName == QLatin1String(TListMemo::staticMetaObject.className()) && Object && Object->isWidgetType())
        return new TListMemoAccessible(static_cast<TListMemo *>(Object)); // Qt's cache owns it
    return nullptr;
}

} // namespace

void InstallListMemoAccessible()
{
    // A local static is initialised once, even with several threads calling; the comma gives a
    // value to a call that returns none.
    static const bool installed = (QAccessible::installFactory(Create), true);
    (void)installed;
}
