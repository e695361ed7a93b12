/*
 * Draws the outline's rows straight from the item store and turns mouse, keys and scrolling into
 * moves, expansions and in-place edits. Items are numbered parent first, so an item's descendants
 * fill the range after it up to its End, and the range tests, the sorted marked path and the step
 * to a first child rest on that. Changes to which rows show go through RowsChanged, which renews
 * the scroll ranges, the editor's place and the picture. Edited texts live in the in-place editor,
 * not in the store, and ItemText prefers them. The vertical scroll bar counts rows, the horizontal
 * one pixels.
 */
#include "ui/OutlineView.h"

#include "text/Cp1251.h"
#include "trie/Letters.h"
#include "ui/OutlineAccessible.h"
#include "ui/Texts.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace {

// A tooltip shows this many letters of a longer prefix, the middle left out: a line's word can be
// thousands of letters long.
constexpr std::size_t TipLetters = 64;

} // namespace

TOutlineView::TOutlineView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // paintEvent draws only rows, so the area below the last one gets its colour from this
    // automatic fill.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The click names no item: it edits whichever item is current when the signal comes.
    connect(&InPlace, &TOutlineEditor::EditClicked, this, [this] { Edit(Current); });
    connect(&InPlace, &TOutlineEditor::Finished, this, [this](bool Commit) { CloseEditor(Commit); });
    InstallOutlineAccessibility();
    UpdateScrollBars();
}

TOutlineView::~TOutlineView() = default;

void TOutlineView::BeginFill()
{
    // The open edit is dropped, not kept, and this comes first, while the item numbers still
    // belong to the old outline. The marked path and the current item are such numbers too, so
    // they go before the store is emptied.
    CloseEditor(false);
    InPlace.Forget();
    MarkedPath.clear();
    Current = NoItem;
    ++Generation;
    Items.ClearItems();
    viewport()->update();
}

void TOutlineView::EndFill()
{
    Items.EndUnexpanded(); // a fill that stopped half way; nothing after FullExpand
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    RowsChanged();
}

void TOutlineView::Take(TOutlineStore &&Outline)
{
    // The old outline's editor, mark and current item must be gone before the new store moves in,
    // since the same numbers would then name other items.
    BeginFill();
    Items = std::move(Outline);
    EndFill();
}

void TOutlineView::Clear()
{
    BeginFill();
    Items.Release();
    EndFill();
}

void TOutlineView::setIndentation(int Pixels)
{
    // DrawRow divides by the indentation, so it is kept at one or more.
    Indent = std::max(Pixels, 1);
    UpdateScrollBars();
    viewport()->update();
}

int TOutlineView::RowHeight() const
{
    // The result is at least 16, so it can serve as a divisor: a font 10 pixels high gives 16, one
    // of 15 gives 18.
    return std::max(fontMetrics().height() + 3, 16);
}

int TOutlineView::PageRows() const
{
    // Only whole rows count: a viewport of 100 pixels with rows of 18 gives 5. One lower than a
    // single row still gives 1.
    return std::max(viewport()->height() / RowHeight(), 1);
}

std::size_t TOutlineView::FirstRow() const
{
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

QString TOutlineView::ItemText(Item I) const
{
    // An edited text hides the stored one wherever the item is shown or measured; the store itself
    // is not changed.
    if (const auto edited = InPlace.EditedTexts().find(I); edited != InPlace.EditedTexts().end())
        return *edited;
    return StoredText(I);
}

QString TOutlineView::StoredText(Item I) const
{
    const std::string_view text = Items.Text(I);
    return text.size() == 1 ? QString(Cp1251::ToChar(static_cast<unsigned char>(text.front()))) : Cp1251::Decode(text);
}

QString TOutlineView::Spelled(const std::vector<Item> &Path) const
{
    // Joins the bytes of the path's items in the half-open range from..to and decodes them in one
    // go.
    auto letters = [&](std::size_t from, std::size_t to) {
        std::string bytes;
        for (std::size_t i = from; i < to; ++i)
            bytes += Items.Text(Path[i]);
        return Cp1251::Decode(bytes);
    };
    if (Path.size() <= TipLetters)
        return letters(0, Path.size());
    // For a path of 100 items this takes items 0 to 31, the ellipsis, then items 68 to 99.
    return letters(0, TipLetters / 2) + QChar(0x2026) + letters(Path.size() - TipLetters / 2, Path.size());
}

QString TOutlineView::ToolTip(Item I) const
{
    std::vector<Item> path = Items.Path(I);
    // An item that is not a word end stands for a prefix, so its tip sums up the words below it.
    // The stored text decides this, so an edit does not change the kind of tip.
    if (Items.Text(I) != std::string_view(&TOutlineStore::WordEnd, 1)) {
        const TOutlineStore::TWordsBelow below = Items.WordsBelow(I);
        return Texts::PrefixTip(Spelled(path), below.Words, below.Occurrences);
    }
    // A word end with nothing above it has no letters to spell: it is the empty word.
    if (path.size() == 1)
        return Texts::EmptyWordTip(Items.Count(I));
    // The last item is the end sign, not a letter, so it is left out of the spelled word.
    path.pop_back();
    return Texts::WordTip(Spelled(path), Items.Count(I));
}

void TOutlineView::SetCurrentItem(Item I)
{
    if (I == Current)
        return;
    CloseEditor(true);
    Current = I;
    viewport()->update();
    // Without the focus nothing is announced here; focusInEvent announces the current item when
    // the focus comes.
    if (I != NoItem && hasFocus())
        TellAccessibility(QAccessible::Focus, I);
}

QFontMetrics TOutlineView::TextMetrics() const
{
    // Measuring in bold for all items means a text does not outgrow its width when it becomes
    // marked.
    QFont bold = font();
    bold.setBold(true); // a marked item is shown bold
    return QFontMetrics(bold);
}

int TOutlineView::TextMargin() const
{
    // One margin on each side, each a pixel wider than the style's: a style margin of 2 gives 6 in
    // all.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

int TOutlineView::TextWidth(Item I) const
{
    return TextMetrics().horizontalAdvance(ItemText(I)) + TextMargin();
}

QRect TOutlineView::TextRect(Item I, std::size_t Row) const
{
    // Level 0 has its button in the first column, so text starts one column further right: at
    // depth 2 with an indentation of 19 it starts at 57, less the scroll offset.
    const int x = static_cast<int>(Items.Depth(I) + 1) * Indent - horizontalScrollBar()->value();
    // Rows far above or below the pane lie outside it wherever the clamp puts them.
    const qint64 rowsDown = static_cast<qint64>(Row) - static_cast<qint64>(FirstRow());
    const int y = static_cast<int>(std::clamp<qint64>(rowsDown * RowHeight(), -(INT_MAX / 4), INT_MAX / 4));
    // The row reaches the right end of the content or of the viewport, whichever is further. With
    // content of 500, a viewport of 300 and an offset of 100, that is 400 in viewport coordinates.
    const int right = std::max(ContentWidth(), viewport()->width() + horizontalScrollBar()->value()) -
                      horizontalScrollBar()->value();
    // A QRect made from two points includes both, hence the subtraction of one on each axis.
    return QRect(QPoint(x, y), QPoint(std::max(right, x + TextWidth(I)) - 1, y + RowHeight() - 1));
}

QRect TOutlineView::VisualRect(Item I) const
{
    if (!Items.Ready() || I >= Items.Size() || !Items.Shown(I))
        return {};
    const std::size_t row = Items.RowOf(I);
    const QRect text = TextRect(I, row);
    // TextRect runs to the end of the row, so the width is cut back here to that of the text.
    return QRect(text.topLeft(), QSize(TextWidth(I), text.height()));
}

TOutlineView::Item TOutlineView::ItemAt(QPoint ViewportPoint) const
{
    // Negative heights are refused before the division, which rounds towards zero: -5 / 18 is 0
    // and would hit the first row.
    if (!Items.Ready() || ViewportPoint.y() < 0)
        return NoItem;
    const std::size_t row = FirstRow() + static_cast<std::size_t>(ViewportPoint.y() / RowHeight());
    return row < Items.Rows() ? Items.ItemAt(row) : NoItem;
}

bool TOutlineView::OnButton(Item I, QPoint ViewportPoint) const
{
    // The button has the column just left of the text: at depth 2 with an indentation of 19 and no
    // scrolling, pixels 38 to 56.
    const int left = static_cast<int>(Items.Depth(I)) * Indent - horizontalScrollBar()->value();
    return Items.HasChildren(I) && ViewportPoint.x() >= left && ViewportPoint.x() < left + Indent;
}

int TOutlineView::ContentWidth() const
{
    // From the deepest level shown and the widest letter, not by measuring every row.
    const qint64 levels = qint64{Items.DeepestShown()} + 1;
    const int widestLetter = TextMetrics().horizontalAdvance(QLatin1Char('W'));
    qint64 width = Items.Size() == 0 ? 0 : levels * Indent + widestLetter + TextMargin();
    // Edited texts can be longer than the one letter allowed for above, so those shown are
    // measured one by one.
    const QHash<Item, QString> &edits = InPlace.EditedTexts();
    for (auto edited = edits.begin(); edited != edits.end(); ++edited)
        if (Items.Shown(edited.key()))
            width = std::max(width, qint64{Items.Depth(edited.key()) + 1} * Indent + TextWidth(edited.key()));
    // The limit of half the int range leaves room for the sums that callers make with this width.
    return static_cast<int>(std::min<qint64>(width, INT_MAX / 2));
}

void TOutlineView::UpdateScrollBars()
{
    const std::size_t rows = Items.Ready() ? Items.Rows() : 0;
    QScrollBar &vertical = *verticalScrollBar();
    // The last value puts the last full page in view: 100 rows with 20 to a page give a range of 0
    // to 80.
    vertical.setRange(0, static_cast<int>(rows > static_cast<std::size_t>(PageRows()) ? rows - PageRows() : 0));
    vertical.setPageStep(PageRows());
    vertical.setSingleStep(1);
    QScrollBar &horizontal = *horizontalScrollBar();
    horizontal.setRange(0, std::max(ContentWidth() - viewport()->width(), 0));
    horizontal.setPageStep(viewport()->width());
    horizontal.setSingleStep(Indent);
}

void TOutlineView::RowsChanged()
{
    // The scroll bars come first, because the editor's place is worked out from their values.
    UpdateScrollBars();
    PlaceEditor();
    viewport()->update();
    TellAccessibility(QAccessible::TableModelChanged);
}

void TOutlineView::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBars();
    PlaceEditor();
}

void TOutlineView::scrollContentsBy(int, int)
{
    // The distances passed in go unused, as the vertical one counts rows and not pixels; the
    // editor is placed afresh and the whole viewport repainted.
    PlaceEditor();
    viewport()->update();
}

void TOutlineView::changeEvent(QEvent *Event)
{
    QAbstractScrollArea::changeEvent(Event);
    // Row height and text margins come from the font and the style, so the ranges must follow
    // them.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange)
        UpdateScrollBars();
}

void TOutlineView::paintEvent(QPaintEvent *)
{
    if (!Items.Ready() || Items.Rows() == 0)
        return;
    QPainter painter(viewport());
    const std::size_t first = FirstRow();
    // One row more than a page covers the row cut off at the bottom edge.
    const std::size_t last = std::min(Items.Rows(), first + static_cast<std::size_t>(PageRows()) + 1);
    Item item = Items.ItemAt(first);
    std::vector<Item> path = Items.Path(item); // kept as the rows go down, without walking up again
    for (std::size_t row = first; row < last && item != NoItem; ++row) {
        DrawRow(painter, item, path, static_cast<int>(row - first) * RowHeight());
        item = Items.NextShown(item);
        if (item != NoItem) {
            // Cuts the path back to the new item's ancestors. Going from depth 3 to depth 1 keeps
            // one item and adds the new one; going down to a child cuts nothing.
            path.resize(Items.Depth(item));
            path.push_back(item);
        }
    }
}

void TOutlineView::DrawRow(QPainter &Painter, Item I, const std::vector<Item> &Path, int Y) const
{
    const int dx = horizontalScrollBar()->value();
    const int height = RowHeight();
    const std::size_t depth = Items.Depth(I);
    // Only the levels whose column lies in view are drawn: a row can be a million levels deep.
    const std::size_t from = static_cast<std::size_t>(dx / Indent);
    // With an offset of 40, a width of 100 and an indentation of 19, levels 2 to 7 are in view,
    // and a row at depth 3 stops at 3. A row that ends left of the view runs the loop not once.
    const std::size_t to = std::min(depth, static_cast<std::size_t>((dx + viewport()->width()) / Indent));
    QStyleOption branch;
    branch.initFrom(this);
    for (std::size_t level = from; level <= to; ++level) {
        branch.rect = QRect(static_cast<int>(level) * Indent - dx, Y, Indent, height);
        branch.state = QStyle::State_Enabled;
        // The row's own level gets the button and the branch to its text. The levels before it
        // only carry an ancestor's line on down, and only where that ancestor has a later sibling.
        if (level == depth) {
            branch.state |= QStyle::State_Item;
            if (Items.HasNextSibling(I))
                branch.state |= QStyle::State_Sibling;
            if (Items.HasChildren(I))
                branch.state |= Items.Expanded(I) ? QStyle::State_Children | QStyle::State_Open
                                                  : QStyle::State_Children;
        } else if (Items.HasNextSibling(Path[level])) {
            branch.state |= QStyle::State_Sibling;
        }
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &Painter, this);
    }

    QStyleOptionViewItem cell;
    cell.initFrom(this);
    // Y is a whole multiple of the height below the first row, so the division gives back the
    // exact row.
    cell.rect = TextRect(I, FirstRow() + static_cast<std::size_t>(Y / height));
    // The text starts right of the view, so only the branches were needed.
    if (cell.rect.left() >= viewport()->width())
        return;
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = ItemText(I);
    cell.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    cell.textElideMode = Qt::ElideRight;
    cell.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    cell.state = QStyle::State_Enabled;
    // The selection shows only while the pane has the focus.
    if (hasFocus()) {
        cell.state |= QStyle::State_Active;
        if (I == Current)
            cell.state |= QStyle::State_Selected | QStyle::State_HasFocus;
    }
    if (Marked(I)) {
        // The palette's active colours, so that the mark shows whichever pane has the focus.
        cell.font.setBold(true);
        cell.backgroundBrush = palette().brush(QPalette::Active, QPalette::Highlight);
        cell.palette.setBrush(QPalette::Text, palette().brush(QPalette::Active, QPalette::HighlightedText));
    }
    cell.widget = this;
    style()->drawControl(QStyle::CE_ItemViewItem, &cell, &Painter, this);
}

void TOutlineView::SetExpanded(Item I, bool Open)
{
    if (!Items.Ready() || I >= Items.Size() || !Items.HasChildren(I) || Items.Expanded(I) == Open)
        return;
    if (!Open && InPlace.IsOpen() && InPlace.Edited() > I && InPlace.Edited() < Items.End(I))
        CloseEditor(true);
    Items.SetExpanded(I, Open);
    // The current item does not vanish under a collapsed one: the collapsed one becomes current.
    if (!Open && Current != NoItem && Current > I && Current < Items.End(I))
        SetCurrentItem(I);
    RowsChanged();
    TellAccessibility(QAccessible::StateChanged, I);
}

void TOutlineView::Toggle(Item I)
{
    SetExpanded(I, !Items.Expanded(I));
}

void TOutlineView::ScrollTo(Item I)
{
    if (!Items.Ready() || I >= Items.Size())
        return;
    if (!Items.Shown(I)) {
        Items.ExpandPathTo(I); // I itself stays as it is
        // The scroll range must grow before the values below are set, as a scroll bar cuts a value
        // to its range.
        RowsChanged();
    }
    const std::size_t row = Items.RowOf(I);
    QScrollBar &vertical = *verticalScrollBar();
    const auto page = static_cast<std::size_t>(PageRows());
    // Scrolls no further than needed: with 20 rows to a page and row 10 on top, row 50 moves the
    // top to 31 and becomes the last full row. A row already in view moves nothing.
    if (row < FirstRow())
        vertical.setValue(static_cast<int>(row));
    else if (row >= FirstRow() + page)
        vertical.setValue(static_cast<int>(row - page + 1));

    // The whole text and its button in view, and as much of the path on the left as fits.
    QScrollBar &horizontal = *horizontalScrollBar();
    const int left = static_cast<int>(Items.Depth(I)) * Indent;
    const int right = left + Indent + TextWidth(I);
    const int width = viewport()->width();
    // If button and text fit, their right end meets the right edge, which leaves the most room for
    // the path. If they do not fit, the view starts at the button.
    if (left < horizontal.value() || right > horizontal.value() + width)
        horizontal.setValue(right - left > width ? left : right - width);
}

bool TOutlineView::Marked(Item I) const
{
    // The search needs a sorted path, and it is one because a child's number is greater than its
    // parent's.
    return std::binary_search(MarkedPath.begin(), MarkedPath.end(), I);
}

TOutlineView::Item TOutlineView::MarkWord(std::string_view Word, std::int64_t Count)
{
    std::vector<Item> path;
    if (Items.Ready()) {
        path.reserve(Word.size() + 1);
        Item item = NoItem;
        for (const char letter : Word) {
            // Starting from no item looks among the top-level items. A byte that is not a letter
            // ends the walk like a letter that is not found.
            item = IsLetter(static_cast<unsigned char>(letter)) ? Items.ChildWithText(item, letter) : NoItem;
            if (item == NoItem)
                break;
            path.push_back(item);
        }
        // A walk that broke off has a shorter path and skips this. For an empty word the path is
        // empty as well, and its end is sought at the top level.
        if (path.size() == Word.size()) {
            const Item end = Items.ChildWithText(item, TOutlineStore::WordEnd);
            if (end != NoItem && Items.Count(end) == Count)
                path.push_back(end);
        }
    }
    // A full match has one item per letter and one for the end: a word of 3 letters needs 4. A
    // store that is not ready, a missing letter and a different count all leave fewer.
    if (path.size() != Word.size() + 1) {
        Unmark();
        return NoItem;
    }
    if (path != MarkedPath) {
        MarkedPath = std::move(path);
        viewport()->update();
    }
    return MarkedPath.back();
}

void TOutlineView::Unmark()
{
    if (MarkedPath.empty())
        return;
    MarkedPath.clear();
    viewport()->update();
}

void TOutlineView::Edit(Item I)
{
    if (!Items.Ready() || I >= Items.Size())
        return;
    CloseEditor(true);
    SetCurrentItem(I);
    // Must come before EditorRect, which is empty for a hidden item and depends on the final
    // scroll position.
    ScrollTo(I);
    InPlace.Open(I, ItemText(I), EditorRect(I));
}

QRect TOutlineView::EditorRect(Item I) const
{
    return Items.Shown(I) ? TextRect(I, Items.RowOf(I)) : QRect();
}

void TOutlineView::PlaceEditor()
{
    if (InPlace.IsOpen())
        InPlace.Place(EditorRect(InPlace.Edited()));
}

void TOutlineView::CloseEditor(bool Commit)
{
    if (!InPlace.IsOpen())
        return;
    // Read before the editor closes, for use after it. The size check below drops the edit if the
    // item is no longer in the store.
    const Item edited = InPlace.Edited();
    const bool commit = Commit && edited < Items.Size();
    const bool hadFocus = InPlace.Close(commit, commit ? StoredText(edited) : QString());
    if (commit) {
        // A kept text may be wider or narrower than before, which changes the content width.
        UpdateScrollBars();
        TellAccessibility(QAccessible::NameChanged, edited);
    }
    // The pane takes the focus only if the editor had it, so that closing does not pull it from
    // another widget.
    if (hadFocus)
        setFocus();
    viewport()->update();
}

void TOutlineView::mousePressEvent(QMouseEvent *Event)
{
    const QPoint at = Event->position().toPoint();
    const Item pressed = ItemAt(at);
    const bool left = Event->button() == Qt::LeftButton;
    const bool onButton = pressed != NoItem && OnButton(pressed, at);
    // Current is compared before the press changes it, so the press that first selects an item
    // does not count as a click to edit it. Other presses are passed on too, with false.
    InPlace.Pressed(pressed, left && !onButton && pressed != NoItem && pressed == Current);
    if (pressed == NoItem || !left)
        return;
    if (onButton)
        Toggle(pressed);
    else
        SetCurrentItem(pressed);
}

void TOutlineView::mouseReleaseEvent(QMouseEvent *Event)
{
    InPlace.Released(ItemAt(Event->position().toPoint()), Event->button() == Qt::LeftButton);
}

void TOutlineView::mouseDoubleClickEvent(QMouseEvent *Event)
{
    const Item item = ItemAt(Event->position().toPoint());
    if (item == NoItem || Event->button() != Qt::LeftButton)
        return;
    if (OnButton(item, Event->position().toPoint())) {
        mousePressEvent(Event); // as a second press: the button toggles again
        return;
    }
    // Editing starts right away, so a click begun by the first press is dropped.
    InPlace.CancelClick();
    Edit(item);
}

void TOutlineView::keyPressEvent(QKeyEvent *Event)
{
    if (!Items.Ready() || Items.Rows() == 0) {
        QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    static constexpr int Moves[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                    Qt::Key_Home, Qt::Key_End,  Qt::Key_Left,   Qt::Key_Right};
    if (Current == NoItem) {
        if (std::find(std::begin(Moves), std::end(Moves), Event->key()) == std::end(Moves)) {
            QAbstractScrollArea::keyPressEvent(Event);
            return;
        }
        // As in a tree view, the first move only picks the first row.
        SetCurrentItem(Items.ItemAt(0));
        ScrollTo(Current);
        return;
    }
    const Item current = Current;
    const std::size_t row = Items.RowOf(current);
    // Cannot wrap below zero, as an outline without rows has returned above.
    const std::size_t lastRow = Items.Rows() - 1;
    // A page move is one row short of a page: with 20 rows it goes 19, so one row stays in view
    // for orientation. The lower bound keeps it from standing still.
    const auto page = static_cast<std::size_t>(std::max(PageRows() - 1, 1));
    Item next = current;
    switch (Event->key()) {
    // Row numbers are unsigned, so the first row is tested for before subtracting.
    case Qt::Key_Up: next = Items.ItemAt(row > 0 ? row - 1 : 0); break;
    case Qt::Key_Down: next = Items.ItemAt(std::min(row + 1, lastRow)); break;
    case Qt::Key_PageUp: next = Items.ItemAt(row > page ? row - page : 0); break;
    case Qt::Key_PageDown: next = Items.ItemAt(std::min(row + page, lastRow)); break;
    case Qt::Key_Home: next = Items.ItemAt(0); break;
    case Qt::Key_End: next = Items.ItemAt(lastRow); break;
    // An open item is closed first; only a closed or childless one passes the selection to its
    // parent. A top-level item stays where it is.
    case Qt::Key_Left:
        if (Items.HasChildren(current) && Items.Expanded(current))
            SetExpanded(current, false);
        else if (const Item parent = Items.Parent(current); parent != NoItem)
            next = parent;
        break;
    // A closed item is opened, and the next press goes to its first child, which is always the
    // number after its own.
    case Qt::Key_Right:
        if (Items.HasChildren(current) && !Items.Expanded(current))
            SetExpanded(current, true);
        else if (Items.HasChildren(current))
            next = current + 1;
        break;
    case Qt::Key_Plus: SetExpanded(current, true); break;
    case Qt::Key_Minus: SetExpanded(current, false); break;
    case Qt::Key_Asterisk:
        Items.ExpandSubtree(current);
        RowsChanged();
        break;
    case Qt::Key_F2:
        Edit(current);
        return;
    default:
        // Plus, minus and asterisk were taken by the cases above, so they do not start a search.
        if (!Event->text().isEmpty() && Event->text().front().isPrint() &&
            !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const auto beginsWith = [this](Item I, const QString &Key) { return BeginsWith(I, Key); };
            if (const Item found = Search.Next(Items, Current, Event->text(), beginsWith); found != NoItem) {
                SetCurrentItem(found);
                ScrollTo(found);
            }
            return;
        }
        QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    // For keys that only open or close, next is still the current item: this line then does
    // nothing and the scroll brings its row back into view.
    SetCurrentItem(next);
    ScrollTo(next);
}

bool TOutlineView::BeginsWith(Item I, const QString &Key) const
{
    const std::string_view text = Items.Text(I);
    // An edited item takes the longer way below, because its stored letter is no longer what the
    // user sees.
    if (text.size() == 1 && !InPlace.EditedTexts().contains(I)) // most items: no string made
        return Key.size() == 1 && Cp1251::ToChar(static_cast<unsigned char>(text.front())).toCaseFolded() ==
                                      Key.front().toCaseFolded();
    return ItemText(I).startsWith(Key, Qt::CaseInsensitive);
}

void TOutlineView::focusInEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    viewport()->update();
    if (Current != NoItem)
        TellAccessibility(QAccessible::Focus, Current);
}

void TOutlineView::focusOutEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    // The selection is drawn only with the focus, so losing it calls for a repaint.
    viewport()->update();
}

bool TOutlineView::viewportEvent(QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(Event);
        const Item item = ItemAt(help->pos());
        if (item == NoItem) {
            QToolTip::hideText();
            Event->ignore();
        } else {
            // The rectangle makes Qt hide the tip once the pointer leaves the item's text.
            QToolTip::showText(help->globalPos(), ToolTip(item), viewport(), VisualRect(item));
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(Event);
}

void TOutlineView::TellAccessibility(int EventType, Item I)
{
    // Spares the work when no assistive tool is listening. EventType carries a QAccessible::Event
    // as an int.
    if (!QAccessible::isActive())
        return;
    TellOutlineAccessibility(*this, static_cast<QAccessible::Event>(EventType), I);
}
