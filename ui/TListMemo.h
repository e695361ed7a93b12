// The result pane: a read-only multi-line pane that shows a line list as a text edit does (word
// wrap, no scroll bars, a text cursor, selection and copying) but holds no document. Only the lines
// in view are laid out and painted, so a list of millions of lines is shown at once.
#pragma once

#include "trie/TStrings.h"
#include "ui/TextOffsets.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QTextLayout;

class TListMemo : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TListMemo(QWidget *parent = nullptr);
    ~TListMemo() override;

    const TStrings &Lines() const { return List; }
    // Replaces the lines and puts the cursor and the view at the start. A single empty line is no
    // line, as in an empty text edit.
    void SetLines(TStrings Lines);
    void clear() { SetLines({}); }
    bool IsEmpty() const { return List.empty(); }
    // The whole text, lines broken by LF.
    QString toPlainText() const { return Joined.Text(0, Joined.CharacterCount()); }
    // Places in the lines as offsets in that text.
    const TTextOffsets &Offsets() const { return Joined; }

    TTextPlace Cursor() const { return CursorPlace; }
    TTextPlace Anchor() const { return AnchorPlace; }
    // Puts the cursor at Place, within the text; the selection runs from the anchor when KeepAnchor,
    // else the anchor moves along. The cursor is scrolled into view.
    void SetCursor(TTextPlace Place, bool KeepAnchor = false);
    // The bytes of the cursor's line; empty for an empty pane.
    std::string_view CursorLine() const;
    // The selected text, lines broken by LF.
    QString SelectedText() const;
    void SelectAll();
    void Copy() const;

    // Scrolls the view just enough to show Place.
    void ShowPlace(TTextPlace Place);

    // Where the cursor stands at Place, in the viewport's coordinates; empty when out of view.
    QRect CursorRect(TTextPlace Place) const;
    // The place nearest to Point of the viewport.
    TTextPlace PlaceAt(QPoint Point) const;

signals:
    void LinesReplaced();
    // The cursor was put somewhere by a key, a click or SetCursor, even where it already stood.
    void CursorPlaced();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void timerEvent(QTimerEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    // One row of the view: a line and one of the rows it wraps into.
    struct TRow {
        std::size_t Line = 0;
        int Row = 0;
        auto operator<=>(const TRow &) const = default;
    };
    enum class TMove { NextChar, PreviousChar, NextWord, PreviousWord, NextRow, PreviousRow, RowStart, RowEnd,
                       TextStart, TextEnd, NextPage, PreviousPage };

    std::unique_ptr<QTextLayout> LayOut(std::size_t Line) const;
    int RowCount(std::size_t Line) const;
    TRow RowOf(TTextPlace Place) const;
    // The row Count rows below From (above for a negative Count), kept within the text.
    TRow RowsFrom(TRow From, long Count) const;
    // The top row that shows the text's last row at the bottom of the view.
    TRow LastTop() const;
    double ViewHeight() const;
    // How many rows fill the view, in the font's line height: what a page key moves.
    int PageRows() const;
    // The top of the line Line in the viewport, if it starts less than a view's height below the top.
    std::optional<double> LineTop(std::size_t Line) const;
    void ScrollTo(TRow Top);
    // The x of the cursor, or the one that moves up and down keep.
    int CursorX() const;
    TTextPlace Moved(TMove Move) const;
    // Clicks put the cursor where they are, without scrolling.
    void Place(TTextPlace Where, bool KeepAnchor, bool Show = true);
    void RestartBlink();
    void TellCursor() const;

    TStrings List;
    TTextPlace CursorPlace, AnchorPlace;
    TRow Top; // the row at the top of the view
    int WantedX = -1; // the x that moves up and down keep, or none
    int WheelRest = 0; // wheel turning not yet worth a row
    bool CaretOn = false;
    QBasicTimer Blink;
    TTextOffsets Joined{List};
};
