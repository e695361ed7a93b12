// The window's outline pane: rows of equal height painted only where they are in view, straight
// from the outline store, so that an outline of millions of items or of a word a line long costs
// neither an object per item nor a recursion per level.
#pragma once

#include "ui/KeyboardSearch.h"
#include "ui/OutlineEditor.h"
#include "ui/OutlineStore.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

class TOutlineView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int indentation READ indentation WRITE setIndentation)

public:
    using Item = TOutlineStore::Item;
    static constexpr Item NoItem = TOutlineStore::NoItem;

    explicit TOutlineView(QWidget *parent = nullptr);
    ~TOutlineView() override;

    const TOutlineStore &Store() const { return Items; }
    // Shows Outline, filled apart, in place of the outline shown, whose memory goes back.
    void Take(TOutlineStore &&Outline);
    // Empties the pane and gives the outline's memory back.
    void Clear();

    // Named as the form sets it: pixels per level.
    int indentation() const { return Indent; }
    void setIndentation(int Pixels);

    // The text shown, which the user may have edited.
    QString ItemText(Item I) const;
    QString ToolTip(Item I) const;
    // The row that the keys move from and that a screen reader is told has the focus.
    Item CurrentItem() const { return Current; }
    void SetCurrentItem(Item I);
    // The text of I's row in the viewport's coordinates, its expand button left of it; empty when I
    // is hidden under a collapsed item.
    QRect VisualRect(Item I) const;
    Item ItemAt(QPoint ViewportPoint) const;
    void SetExpanded(Item I, bool Open);
    // Opens the items above I and scrolls so that I is in view, with as much of its path as fits.
    void ScrollTo(Item I);
    // Starts editing I's text in place.
    void Edit(Item I);

    // Marks the path of Word, from its first letter down to its ".", when the outline holds Word
    // with that count, and returns its "."; otherwise removes the mark and returns none. Costs the
    // length of the word times the letters, whatever the size of the outline.
    Item MarkWord(std::string_view Word, std::int64_t Count);
    void Unmark();
    bool Marked(Item I) const;

    // The rows of the viewport's height, at least one.
    int PageRows() const;
    int RowHeight() const;
    // The row shown at the top.
    std::size_t FirstRow() const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    friend class TOutlineAccessible;
    friend class TOutlineRowAccessible;

    // Between BeginFill and EndFill the store takes a new outline and the pane shows nothing.
    void BeginFill();
    void EndFill();
    // The item's own text, as the outline holds it.
    QString StoredText(Item I) const;
    void DrawRow(QPainter &Painter, Item I, const std::vector<Item> &Path, int Y) const;
    QRect TextRect(Item I, std::size_t Row) const;
    // Texts are measured in the bold font and with the focus frame's margins.
    QFontMetrics TextMetrics() const;
    int TextMargin() const;
    int TextWidth(Item I) const;
    int ContentWidth() const;
    void UpdateScrollBars();
    void RowsChanged();
    void Toggle(Item I);
    void CloseEditor(bool Commit);
    void PlaceEditor();
    // Where the editor of I goes: over its text, empty while I is hidden.
    QRect EditorRect(Item I) const;
    bool OnButton(Item I, QPoint ViewportPoint) const;
    QString Spelled(const std::vector<Item> &Path) const;
    void TellAccessibility(int EventType, Item I = NoItem);
    bool BeginsWith(Item I, const QString &Key) const;

    TOutlineStore Items;
    std::vector<Item> MarkedPath; // first letter to "."
    Item Current = NoItem;
    int Indent = 19;

    TOutlineEditor InPlace{*viewport()};
    TKeyboardSearch Search;
    // Changes on each new outline, so that the accessibility objects of the old one are known stale.
    std::uint64_t Generation = 0;
};
