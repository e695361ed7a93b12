/*
 * Shows a list of lines as wrapped, read-only text with a cursor and a selection, laying a line
 * out anew whenever it is measured or drawn. The handlers share the cursor, the anchor at the
 * selection's other end, and Top, the wrapped row at which the view starts. Keys and mouse work
 * out a place through Moved or PlaceAt and pass it to Place, which stores it and tells listeners.
 * Painting and hit testing both walk down from Top, so they have to measure alike.
 */
#include "ui/TListMemo.h"

#include "text/Cp1251.h"
#include "ui/ListMemoAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The room between the frame and the text, as a text edit leaves it.
constexpr int Margin = 4;
constexpr int CaretWidth = 1;

} // namespace

TListMemo::TListMemo(QWidget *parent) : QAbstractScrollArea(parent)
{
    InstallListMemoAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // paintEvent draws text and caret alone and relies on this fill to wipe what was there before.
    viewport()->setAutoFillBackground(true);
}

TListMemo::~TListMemo() = default;

// One empty line counts as no lines. The places are reset before LinesReplaced goes out, since old
// ones may lie outside the new list, and Joined is forgotten before TellCursor asks it for an
// offset.
void TListMemo::SetLines(TStrings Lines)
{
    if (Lines.size() == 1 && Lines.front().empty())
        Lines.clear();
    List.swap(Lines); // Lines holds the old list now, until nothing shows it
    Joined.Forget();
    CursorPlace = AnchorPlace = {};
    Top = {};
    WantedX = -1;
    viewport()->update();
    emit LinesReplaced();
    TellCursor();
    // Frees the old lines now instead of at return, so that malloc_trim finds their memory unused.
    Lines = TStrings();
#ifdef __GLIBC__
    // Its lines were many small blocks amid the heap; the allocator keeps such room unless told.
    malloc_trim(0);
#endif
}

// The view points into List and goes stale with the next SetLines.
std::string_view TListMemo::CursorLine() const
{
    return List.empty() ? std::string_view() : std::string_view(List[CursorPlace.Line]);
}

void TListMemo::SetCursor(TTextPlace Place, bool KeepAnchor)
{
    if (List.empty()) {
        Place = {};
    } else {
        Place.Line = std::min(Place.Line, List.size() - 1);
        Place.Column = std::clamp(Place.Column, 0, static_cast<int>(List[Place.Line].size()));
    }
    WantedX = -1;
    this->Place(Place, KeepAnchor);
}

// Where has to exist in List, as no bounds are checked here. Without KeepAnchor the anchor follows
// the cursor, which ends the selection. WantedX is left to the callers.
void TListMemo::Place(TTextPlace Where, bool KeepAnchor, bool Show)
{
    CursorPlace = Where;
    if (!KeepAnchor)
        AnchorPlace = Where;
    if (Show)
        ShowPlace(Where);
    RestartBlink();
    viewport()->update();
    emit CursorPlaced();
    TellCursor();
}

QString TListMemo::SelectedText() const
{
    const auto [from, to] = std::minmax(AnchorPlace, CursorPlace);
    return Joined.Text(Joined.OffsetOf(from), Joined.OffsetOf(to));
}

void TListMemo::SelectAll()
{
    if (List.empty())
        return;
    // Set before Place, which is told to keep the anchor; otherwise the selection would collapse
    // to the text's end.
    AnchorPlace = {};
    Place({List.size() - 1, static_cast<int>(List.back().size())}, true);
}

void TListMemo::Copy() const
{
    if (AnchorPlace != CursorPlace)
        QGuiApplication::clipboard()->setText(SelectedText());
}

// Line has to exist. A column counts bytes of List[Line] and serves unchanged as a layout
// position, since Cp1251 has one byte a character. A QTextLine is a mere handle into its layout,
// so callers keep the layout while they use its rows.
std::unique_ptr<QTextLayout> TListMemo::LayOut(std::size_t Line) const
{
    auto layout = std::make_unique<QTextLayout>(Cp1251::Decode(List[Line]), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    // The width a text edit leaves its lines: the margins and room for the cursor at a line's end.
    const double width = std::max(1, viewport()->width() - 2 * Margin - CaretWidth);
    double y = 0;
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLeadingIncluded(true);
        row.setLineWidth(width);
        // Row positions are relative to the line's own top, and callers add where the line stands
        // in the view; the left margin is already in x.
        row.setPosition(QPointF(Margin, y));
        y += row.height();
    }
    layout->endLayout();
    return layout;
}

int TListMemo::RowCount(std::size_t Line) const
{
    return LayOut(Line)->lineCount();
}

// A column at which the line wraps belongs to the row that starts there: with a wrap at 10, column
// 10 is in row 1.
TListMemo::TRow TListMemo::RowOf(TTextPlace Place) const
{
    if (List.empty())
        return {};
    return {Place.Line, std::max(0, LayOut(Place.Line)->lineForTextPosition(Place.Column).lineNumber())};
}

TListMemo::TRow TListMemo::RowsFrom(TRow From, long Count) const
{
    if (List.empty())
        return {};
    for (; Count > 0; --Count) {
        if (From.Row + 1 < RowCount(From.Line))
            ++From.Row;
        else if (From.Line + 1 < List.size())
            From = {From.Line + 1, 0};
        else
            break;
    }
    for (; Count < 0; ++Count) {
        if (From.Row > 0)
            --From.Row;
        else if (From.Line > 0)
            From = {From.Line - 1, RowCount(From.Line - 1) - 1};
        else
            break;
    }
    return From;
}

double TListMemo::ViewHeight() const
{
    return viewport()->height() - 2 * Margin;
}

int TListMemo::PageRows() const
{
    // An estimate from the font's height: 205 pixels at 20 a row give 10. At least 1, so that the
    // page keys still move in a very low window.
    return std::max(1, static_cast<int>(ViewHeight() / QFontMetricsF(font()).height()));
}

// Finds the furthest row that ScrollTo lets be the top, adding heights up from the text's end.
// With 100 pixels and rows of 30, the fourth row from the end makes 120, so the third is the
// answer.
TListMemo::TRow TListMemo::LastTop() const
{
    if (List.empty())
        return {};
    double height = 0;
    for (std::size_t line = List.size(); line-- > 0;) {
        const auto layout = LayOut(line);
        for (int row = layout->lineCount(); row-- > 0;) {
            height += layout->lineAt(row).height();
            if (height > ViewHeight())
                return RowsFrom({line, row}, 1);
        }
    }
    return {};
}

std::optional<double> TListMemo::LineTop(std::size_t Line) const
{
    if (List.empty() || Line < Top.Line)
        return std::nullopt;
    // The upper margin scrolls away with the text. PlaceAt and paintEvent start from the same
    // value and have to agree with this.
    double y = Top == TRow{} ? Margin : 0;
    for (std::size_t line = Top.Line; line < Line; ++line) {
        const auto layout = LayOut(line);
        y += layout->boundingRect().height() - (line == Top.Line ? layout->lineAt(Top.Row).y() : 0);
        if (y >= viewport()->height())
            return std::nullopt;
    }
    return y - (Line == Top.Line ? LayOut(Line)->lineAt(Top.Row).y() : 0);
}

void TListMemo::ScrollTo(TRow NewTop)
{
    NewTop = std::min(NewTop, LastTop());
    if (NewTop == Top)
        return;
    Top = NewTop;
    viewport()->update();
}

void TListMemo::ShowPlace(TTextPlace Where)
{
    if (List.empty())
        return;
    const TRow row = RowOf(Where);
    if (row < Top) {
        ScrollTo(row);
        return;
    }
    if (const std::optional<double> top = LineTop(row.Line)) {
        const auto layout = LayOut(row.Line);
        const QTextLine line = layout->lineAt(row.Row);
        if (*top + line.y() + line.height() <= viewport()->height() - Margin)
            return;
    }
    // Below the view: the cursor's row goes to the bottom.
    double height = 0;
    // Climbs while the heights fit: 100 pixels with rows of 30 hold the row and two above it. A
    // row taller than the view still becomes the top.
    TRow top = row;
    for (TRow above = row;; above = RowsFrom(above, -1)) {
        const auto layout = LayOut(above.Line);
        height += layout->lineAt(above.Row).height();
        if (height > ViewHeight())
            break;
        top = above;
        if (above == TRow{})
            break;
    }
    ScrollTo(top);
}

// WantedX holds the x aimed at by vertical moves, so a cursor at 120 that passes a short row
// ending at 40 comes back to 120 on the next long one. Negative means none is held.
int TListMemo::CursorX() const
{
    if (WantedX >= 0 || List.empty())
        return std::max(WantedX, 0);
    const auto layout = LayOut(CursorPlace.Line);
    return static_cast<int>(layout->lineForTextPosition(CursorPlace.Column).cursorToX(CursorPlace.Column));
}

// Works out where a move leads and changes nothing; the caller passes the result to Place.
TTextPlace TListMemo::Moved(TMove Move) const
{
    if (List.empty())
        return {};
    TTextPlace place = CursorPlace;
    const auto lineEnd = [this](std::size_t line) { return static_cast<int>(List[line].size()); };
    const auto layout = LayOut(place.Line);
    const QTextLine row = layout->lineForTextPosition(place.Column);
    const auto atRow = [this](TRow to, int x) {
        const auto target = LayOut(to.Line);
        return TTextPlace{to.Line, target->lineAt(to.Row).xToCursor(x)};
    };
    switch (Move) {
    case TMove::NextChar:
    case TMove::NextWord:
        if (place.Column < lineEnd(place.Line))
            place.Column = layout->nextCursorPosition(place.Column, Move == TMove::NextWord ? QTextLayout::SkipWords
                                                                                             : QTextLayout::SkipCharacters);
        else if (place.Line + 1 < List.size())
            place = {place.Line + 1, 0};
        return place;
    case TMove::PreviousChar:
    case TMove::PreviousWord:
        if (place.Column > 0)
            place.Column = layout->previousCursorPosition(
                place.Column, Move == TMove::PreviousWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
        else if (place.Line > 0)
            place = {place.Line - 1, lineEnd(place.Line - 1)};
        return place;
    case TMove::NextRow:
    case TMove::PreviousRow:
    case TMove::NextPage:
    case TMove::PreviousPage: {
        const long rows = Move == TMove::NextRow ? 1 : Move == TMove::PreviousRow ? -1
                          : Move == TMove::NextPage ? PageRows() : -PageRows();
        const TRow from = RowOf(place);
        const TRow to = RowsFrom(from, rows);
        if (to == from) // no row further: to the text's start or end, as a text edit does
            return rows > 0 ? TTextPlace{from.Line, lineEnd(from.Line)} : TTextPlace{from.Line, 0};
        return atRow(to, CursorX());
    }
    case TMove::RowStart: return {place.Line, row.textStart()};
    case TMove::RowEnd: return {place.Line, row.textStart() + row.textLength()};
    case TMove::TextStart: return {};
    case TMove::TextEnd: return {List.size() - 1, lineEnd(List.size() - 1)};
    }
    return place;
}

void TListMemo::keyPressEvent(QKeyEvent *Event)
{
    static const struct {
        QKeySequence::StandardKey Key;
        TMove Move;
        bool Select;
    } moves[] = {
        {QKeySequence::MoveToNextChar, TMove::NextChar, false},
        {QKeySequence::MoveToPreviousChar, TMove::PreviousChar, false},
        {QKeySequence::MoveToNextWord, TMove::NextWord, false},
        {QKeySequence::MoveToPreviousWord, TMove::PreviousWord, false},
        {QKeySequence::MoveToNextLine, TMove::NextRow, false},
        {QKeySequence::MoveToPreviousLine, TMove::PreviousRow, false},
        {QKeySequence::MoveToStartOfLine, TMove::RowStart, false},
        {QKeySequence::MoveToEndOfLine, TMove::RowEnd, false},
        {QKeySequence::MoveToStartOfDocument, TMove::TextStart, false},
        {QKeySequence::MoveToEndOfDocument, TMove::TextEnd, false},
        {QKeySequence::MoveToNextPage, TMove::NextPage, false},
        {QKeySequence::MoveToPreviousPage, TMove::PreviousPage, false},
        {QKeySequence::SelectNextChar, TMove::NextChar, true},
        {QKeySequence::SelectPreviousChar, TMove::PreviousChar, true},
        {QKeySequence::SelectNextWord, TMove::NextWord, true},
        {QKeySequence::SelectPreviousWord, TMove::PreviousWord, true},
        {QKeySequence::SelectNextLine, TMove::NextRow, true},
        {QKeySequence::SelectPreviousLine, TMove::PreviousRow, true},
        {QKeySequence::SelectStartOfLine, TMove::RowStart, true},
        {QKeySequence::SelectEndOfLine, TMove::RowEnd, true},
        {QKeySequence::SelectStartOfDocument, TMove::TextStart, true},
        {QKeySequence::SelectEndOfDocument, TMove::TextEnd, true},
        {QKeySequence::SelectNextPage, TMove::NextPage, true},
        {QKeySequence::SelectPreviousPage, TMove::PreviousPage, true},
    };
    if (Event == QKeySequence::Copy || (Event->key() == Qt::Key_Insert && Event->modifiers() == Qt::ControlModifier)) {
        Copy();
        return;
    }
    if (Event == QKeySequence::SelectAll) {
        SelectAll();
        return;
    }
    for (const auto &move : moves) {
        if (Event != move.Key)
            continue;
        const bool vertical = move.Move == TMove::NextRow || move.Move == TMove::PreviousRow ||
                              move.Move == TMove::NextPage || move.Move == TMove::PreviousPage;
        // Measured before the cursor moves and stored after, since the new row may be shorter.
        // Other moves store -1, so the next vertical one measures afresh.
        const int keptX = vertical ? CursorX() : -1;
        if (move.Move == TMove::NextPage || move.Move == TMove::PreviousPage)
            ScrollTo(RowsFrom(Top, move.Move == TMove::NextPage ? PageRows() : -PageRows()));
        const TTextPlace to = Moved(move.Move);
        Place(to, move.Select);
        WantedX = keptX;
        return;
    }
    Event->ignore(); // Tab and the rest go on to the window
}

void TListMemo::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    WantedX = -1;
    // Shift keeps the anchor and so extends the selection. The row clicked is at least partly in
    // view, and scrolling now would shift the text under the pointer.
    Place(PlaceAt(Event->position().toPoint()), Event->modifiers() & Qt::ShiftModifier, false);
}

void TListMemo::mouseMoveEvent(QMouseEvent *Event)
{
    if (!(Event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = Event->position().toPoint();
    // Dragging past the top or the bottom scrolls a row at a time.
    if (at.y() < 0)
        ScrollTo(RowsFrom(Top, -1));
    else if (at.y() >= viewport()->height())
        ScrollTo(RowsFrom(Top, 1));
    // Asked after the scroll, so that the place is looked up from the new Top.
    const TTextPlace place = PlaceAt(at);
    if (place != CursorPlace)
        Place(place, true, false);
}

void TListMemo::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton || List.empty())
        return;
    const TTextPlace place = PlaceAt(Event->position().toPoint());
    const QString text = Cp1251::Decode(List[place.Line]);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(place.Column);
    const int end = words.isAtBoundary() && place.Column < text.size() ? place.Column : static_cast<int>(words.toNextBoundary());
    // Looking for the end may have moved the finder, so it is put back before the start is sought.
    words.setPosition(place.Column);
    const int start = words.isAtBoundary() ? place.Column : static_cast<int>(words.toPreviousBoundary());
    AnchorPlace = {place.Line, std::max(0, start)};
    Place({place.Line, end < 0 ? static_cast<int>(text.size()) : end}, true, false);
}

void TListMemo::wheelEvent(QWheelEvent *Event)
{
    // Small turns add up to a notch of 120: three of 50 make 150, which scrolls one notch and
    // leaves 30 for the next event.
    WheelRest += Event->angleDelta().y();
    const int notches = WheelRest / QWheelEvent::DefaultDeltasPerStep;
    WheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    ScrollTo(RowsFrom(Top, -static_cast<long>(notches) * QApplication::wheelScrollLines()));
    Event->accept();
}

void TListMemo::contextMenuEvent(QContextMenuEvent *Event)
{
    // The items and texts of a read-only text edit's menu, in the user's language.
    QMenu menu(this);
    // Context and source texts are those of Qt's own text control, so the translation TApplication
    // loads covers them; other wording would find no entry.
    QAction *copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &TListMemo::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(AnchorPlace != CursorPlace);
    menu.addSeparator();
    QAction *all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                                  &TListMemo::SelectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!List.empty());
    menu.exec(Event->globalPos());
}

// Accepts points outside the text too: above the view gives its first row, below the last row
// gives that row, and x goes to the nearest character edge.
TTextPlace TListMemo::PlaceAt(QPoint Point) const
{
    if (List.empty())
        return {};
    double y = Top == TRow{} ? Margin : 0;
    for (std::size_t line = Top.Line; line < List.size(); ++line) {
        const auto layout = LayOut(line);
        const double origin = y - (line == Top.Line ? layout->lineAt(Top.Row).y() : 0);
        const bool last = line + 1 == List.size() || origin + layout->boundingRect().height() >= viewport()->height();
        for (int row = line == Top.Line ? Top.Row : 0; row < layout->lineCount(); ++row) {
            const QTextLine text = layout->lineAt(row);
            if (Point.y() < origin + text.y() + text.height() || (last && row + 1 == layout->lineCount()))
                return {line, text.xToCursor(Point.x())};
        }
        if (last)
            break;
        y = origin + layout->boundingRect().height();
    }
    return CursorPlace;
}

// Empty for a place scrolled out above or in a line that starts below the view. An empty list has
// no layout to ask, so the font gives its caret's height.
QRect TListMemo::CursorRect(TTextPlace Place) const
{
    if (List.empty() && Place == TTextPlace{}) {
        const QFontMetrics metrics(font());
        return {Margin, Margin, CaretWidth, metrics.height()};
    }
    const std::optional<double> top = List.empty() ? std::nullopt : LineTop(Place.Line);
    if (!top)
        return {};
    const auto layout = LayOut(Place.Line);
    const QTextLine row = layout->lineForTextPosition(Place.Column);
    if (row.lineNumber() < (Place.Line == Top.Line ? Top.Row : 0))
        return {};
    return QRectF(row.cursorToX(Place.Column), *top + row.y(), CaretWidth, row.height()).toRect();
}

void TListMemo::paintEvent(QPaintEvent *Event)
{
    QPainter painter(viewport());
    painter.setClipRect(Event->rect());
    const auto [from, to] = std::minmax(AnchorPlace, CursorPlace);
    const QPalette &colours = palette();
    painter.setPen(colours.color(QPalette::Text));
    double y = Top == TRow{} ? Margin : 0;
    for (std::size_t line = Top.Line; line < List.size() && y < viewport()->height(); ++line) {
        const auto layout = LayOut(line);
        // Layouts are drawn whole; rows of the first line that precede Top get a negative y and
        // fall outside the viewport.
        const QPointF origin(0, y - (line == Top.Line ? layout->lineAt(Top.Row).y() : 0));
        QList<QTextLayout::FormatRange> selection;
        if (from != to && from.Line <= line && line <= to.Line) {
            QTextLayout::FormatRange range;
            range.start = line == from.Line ? from.Column : 0;
            range.length = (line == to.Line ? to.Column : static_cast<int>(List[line].size())) - range.start;
            range.format.setBackground(colours.brush(QPalette::Highlight));
            range.format.setForeground(colours.brush(QPalette::HighlightedText));
            selection.push_back(range);
        }
        layout->draw(&painter, origin, selection);
        if (CaretOn && line == CursorPlace.Line)
            layout->drawCursor(&painter, origin, CursorPlace.Column, CaretWidth);
        y = origin.y() + layout->boundingRect().height();
    }
    if (List.empty() && CaretOn)
        painter.fillRect(CursorRect({}), colours.color(QPalette::Text));
}

void TListMemo::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    // A Top.Row of 4 may not exist once the line wraps into 2 rows, hence row 0; LastTop caps it
    // for the new height.
    Top = List.empty() ? TRow{} : std::min(TRow{Top.Line, 0}, LastTop()); // rows wrap anew at another width
}

void TListMemo::focusInEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    RestartBlink();
}

void TListMemo::focusOutEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    Blink.stop();
    CaretOn = false;
    viewport()->update();
}

// Shows the caret at once, so it stays visible while the cursor keeps moving. The flash time
// covers on and off: 1000 ms toggles it at 500. At 0 no timer is started.
void TListMemo::RestartBlink()
{
    if (!hasFocus())
        return;
    CaretOn = true;
    if (const int period = QApplication::cursorFlashTime() / 2; period > 0)
        Blink.start(period, this);
    viewport()->update();
}

void TListMemo::timerEvent(QTimerEvent *Event)
{
    if (Event->timerId() != Blink.timerId()) {
        QAbstractScrollArea::timerEvent(Event);
        return;
    }
    CaretOn = !CaretOn;
    // Repaints the caret's own strip, a pixel wider on both sides as the rectangle was rounded to
    // whole pixels.
    viewport()->update(CursorRect(CursorPlace).adjusted(-1, 0, 1, 0));
}

void TListMemo::changeEvent(QEvent *Event)
{
    QAbstractScrollArea::changeEvent(Event);
    // Another font wraps the line anew, so the old row number may no longer exist.
    if (Event->type() == QEvent::FontChange)
        Top = {Top.Line, 0};
}

void TListMemo::TellCursor() const
{
    // Checked first, as working out the offset is wasted when no assistive tool listens.
    if (!QAccessible::isActive())
        return;
    QAccessibleTextCursorEvent moved(const_cast<TListMemo *>(this), static_cast<int>(Joined.OffsetOf(CursorPlace)));
    QAccessible::updateAccessibility(&moved);
}
