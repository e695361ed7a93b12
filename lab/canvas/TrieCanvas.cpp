/*
 * Shows a trie drawing in a scrollable, zoomable view and turns mouse and keys into moves of the
 * view or choices of a node. Three spaces meet here: drawing units, content pixels (units times
 * Scale) and viewport pixels (content shifted by ContentOrigin). Zooming goes through ZoomAround,
 * which sets the zoom, then the scroll ranges, then the positions. A choice is only announced by a
 * signal; it holds once the marks passed to SetMarks end with it. In fit mode, changes of size,
 * drawing, font or legend fit the drawing anew.
 */
#include "lab/canvas/TrieCanvas.h"

#include "lab/canvas/CanvasAccessible.h"
#include "lab/canvas/DrawingPainter.h"
#include "lab/canvas/DrawingWalk.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Pixels per unit at 100 % and the normal font: one letter's node.
constexpr double UnitPixels = 26;
// One step of the zoom commands and one notch of the wheel; three steps nearly double the size
// (1.95).
constexpr double ZoomStep = 1.25;
// Above zero, because ZoomAround divides by the current scale.
constexpr double MinZoom = 1e-6;
constexpr double MaxZoom = 16;
// Scroll bars count in int pixels: the content stays well inside them.
constexpr double MaxContentPixels = 1e9;
constexpr int ScrollStep = 40;
// Letters of a spelling a tooltip shows before it cuts the rest.
constexpr std::size_t ToolTipLetters = 60;

} // namespace

TTrieCanvas::TTrieCanvas(QWidget *Parent) : QAbstractScrollArea(Parent)
{
    // Before anything asks for the canvas's interface; Qt installs a factory once.
    QAccessible::installFactory(TCanvasAccessible::Factory);
    setAccessibleName(tr("Trie drawing"));
    setAccessibleDescription(tr("The trie drawn as a tree. A click or Home chooses a node; with a node chosen, "
                                "the arrow keys go to its parent, its first child and its siblings. Without one, "
                                "or with Shift, the arrow keys move the view, as dragging does; Ctrl and the wheel zoom."));
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(ScrollStep);
    verticalScrollBar()->setSingleStep(ScrollStep);
    viewport()->setAutoFillBackground(false);
}

// The marks go because their indices belong to the old drawing. Outside fit mode the zoom is kept
// but limited again, as a larger drawing may allow less of it.
void TTrieCanvas::SetDrawing(std::shared_ptr<const TTrieDrawing> Drawing)
{
    Shown = std::move(Drawing);
    CurrentMarks.clear();
    ++Version;
    TCanvasAccessible::DrawingReplaced(*this);
    if (FitMode) {
        Fit();
        return;
    }
    ZoomFactor = LimitedZoom(ZoomFactor);
    UpdateScrollBars();
    viewport()->update();
}

void TTrieCanvas::SetMarks(TMarks Marks)
{
    CurrentMarks = std::move(Marks);
    viewport()->update();
}

// Only the last mark counts: a Selected mark followed by one of another kind means that nothing is
// chosen.
TTrieCanvas::Index TTrieCanvas::Chosen() const
{
    return !CurrentMarks.empty() && CurrentMarks.back().second == TMark::Selected ? CurrentMarks.back().first
                                                                                  : TTrieDrawing::None;
}

// Brings the node into view before announcing it. An index past the end, None included if it is
// one, is ignored.
void TTrieCanvas::Choose(Index Node)
{
    if (!Shown || Node >= Shown->Size())
        return;
    Follow(Node);
    AnnounceChoice(Node);
}

void TTrieCanvas::AnnounceChoice(Index Node)
{
    // The signal goes first, so a directly connected slot can set the new marks before the
    // accessible side hears of the move.
    emit NodeClicked(Node);
    // The user's choice alone: a step's marks move the keys nowhere, as its narration is told.
    TCanvasAccessible::ChoiceMoved(*this);
}

void TTrieCanvas::SetLegend(TLegend Legend)
{
    Explained = std::move(Legend);
    if (FitMode) // the legend's room is kept free
        Fit();
    viewport()->update();
}

void TTrieCanvas::SetLegendVisible(bool Visible)
{
    LegendVisible = Visible;
    if (FitMode)
        Fit();
    viewport()->update();
}

// Pixels per drawing unit: at text scale 1 and zoom 1.25 it is 26 * 1.25 = 32.5.
double TTrieCanvas::Scale() const
{
    return UnitPixels * TextScale * ZoomFactor;
}

double TTrieCanvas::LimitedZoom(double Zoom) const
{
    double most = MaxZoom;
    if (Shown) {
        // At one pixel per unit the content's size is its size in units. A drawing 1e8 units wide
        // may take 10 pixels per unit, a zoom of about 0.38 at text scale 1.
        const QSizeF units = TDrawingPainter::ContentSize(*Shown, 1);
        most = std::min(most, MaxContentPixels / std::max(units.width(), units.height()) / (UnitPixels * TextScale));
    }
    // The inner max keeps the bounds in order for a huge drawing; std::clamp is undefined when the
    // upper one is below the lower.
    return std::clamp(Zoom, MinZoom, std::max(MinZoom, most));
}

void TTrieCanvas::SetZoom(double Zoom)
{
    ZoomByHand(Zoom, QRectF(viewport()->rect()).center());
}

// A zoom chosen by hand ends fit mode, or the next resize would undo it.
void TTrieCanvas::ZoomByHand(double Zoom, QPointF Anchor)
{
    FitMode = false;
    ZoomAround(Zoom, Anchor);
}

void TTrieCanvas::ZoomIn()
{
    SetZoom(ZoomFactor * ZoomStep);
}

void TTrieCanvas::ZoomOut()
{
    SetZoom(ZoomFactor / ZoomStep);
}

void TTrieCanvas::ActualSize()
{
    SetZoom(1);
}

void TTrieCanvas::FitToWindow()
{
    FitMode = true;
    Fit();
}

// Picks the scale at which the whole drawing fits, but not below ReadableScale; then only a part
// is shown and FitClamped says so.
void TTrieCanvas::Fit()
{
    FitClamped = false;
    if (!Shown || Shown->Size() == 0) {
        UpdateScrollBars();
        viewport()->update();
        return;
    }
    const QSizeF units = TDrawingPainter::ContentSize(*Shown, 1);
    QSizeF room = viewport()->size();
    // The legend's corner stays free: the drawing goes above it.
    if (LegendVisible)
        room.rheight() -= TDrawingPainter::LegendRoom(TextScale, Explained).height();
    // The legend can take up all the height; at least one pixel is kept so that the scale stays
    // positive.
    const double fitting = std::min(room.width() / units.width(), std::max(1.0, room.height()) / units.height());
    FitClamped = fitting < ReadableScale;
    // The scale is in pixels per unit, so it is divided by that of zoom 1: 13 pixels at text scale
    // 1 is a zoom of 0.5. The anchor does not matter, as both scroll bars are set below.
    ZoomAround(std::max(fitting, ReadableScale) / (UnitPixels * TextScale), {});
    if (FitClamped) { // the root, with as much below it as there is room for
        // Scale is read after ZoomAround, so the root's place is the one at the new zoom.
        const QPointF root = TDrawingPainter(*Shown, {}, Scale()).CentreOf(0);
        horizontalScrollBar()->setValue(static_cast<int>(std::lround(root.x() - room.width() / 2.0)));
    } else {
        horizontalScrollBar()->setValue(0);
    }
    verticalScrollBar()->setValue(0);
}

// The zoom stays while the text scale changes, so the drawing grows or shrinks with the font. From
// 1 to 2 at zoom 1, ZoomFactor is first set to 0.5: Scale is still 26 and matches the scroll bars
// when ZoomAround measures the anchor. Then zoom 1 doubles it.
void TTrieCanvas::SetFontScale(double Scale)
{
    const QPointF anchor = QRectF(viewport()->rect()).center();
    const double zoom = ZoomFactor;
    // the same pixels per unit as before, then the zoom that keeps the anchor
    ZoomFactor = zoom * TextScale / std::clamp(Scale, 0.5, 4.0);
    TextScale = std::clamp(Scale, 0.5, 4.0);
    if (FitMode)
        Fit();
    else
        ZoomAround(zoom, anchor);
}

// Keeps the content under Anchor, a viewport point, where it is. With the content's origin at -200
// and the anchor at 100, the point is 300 into the content; at twice the scale it is at 600, so
// the bar goes to 500. The point and the factor must be taken before ZoomFactor changes.
void TTrieCanvas::ZoomAround(double Zoom, QPointF Anchor)
{
    const double zoom = LimitedZoom(Zoom);
    const QPointF content = Anchor - ContentOrigin();
    const double factor = UnitPixels * TextScale * zoom / Scale();
    const bool changed = zoom != ZoomFactor;
    ZoomFactor = zoom;
    // Ranges come before values: a bar cuts a value to the range it has at that moment.
    UpdateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(content.x() * factor - Anchor.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(content.y() * factor - Anchor.y())));
    viewport()->update();
    // Sent last, so that a slot finds the view already in its new state.
    if (changed)
        emit ZoomChanged(ZoomFactor);
}

// The bars stop at their ends, so a node near the drawing's edge comes only as close to the centre
// as they allow.
void TTrieCanvas::CenterOn(Index Node)
{
    if (!Shown || Node >= Shown->Size())
        return;
    const QPointF centre = TDrawingPainter(*Shown, {}, Scale()).CentreOf(Node);
    const QSize room = viewport()->size();
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(centre.x() - room.width() / 2.0)));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(centre.y() - room.height() / 2.0)));
}

void TTrieCanvas::Follow(Index Node)
{
    if (!Shown || Node >= Shown->Size())
        return;
    // Well inside: a node and a half from each edge, so that its neighbours are seen too.
    const double margin = 1.5 * drawing::NodeDiameter * Scale();
    const QRectF inside = QRectF(viewport()->rect()).adjusted(margin, margin, -margin, -margin);
    // A node already well in view leaves the view still, so walking between neighbours does not
    // make it jump.
    if (!inside.contains(ViewportPointOf(Node)))
        CenterOn(Node);
}

void TTrieCanvas::UpdateScrollBars()
{
    const QSizeF content = Shown ? TDrawingPainter::ContentSize(*Shown, Scale()) : QSizeF();
    const QSize room = viewport()->size();
    // The range is what does not fit: content of 1000 in a room of 600 scrolls from 0 to 400, and
    // smaller content not at all.
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(content.width())) - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(content.height())) - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setPageStep(room.height());
}

// Where the content's top left corner lies in the viewport. Content of 400 in a width of 600 is
// centred, at 100; wider content is moved left by the scroll value. Low content stays at the top
// and is not centred.
QPointF TTrieCanvas::ContentOrigin() const
{
    const QSizeF content = Shown ? TDrawingPainter::ContentSize(*Shown, Scale()) : QSizeF();
    const QSize room = viewport()->size();
    const double x = content.width() < room.width() ? (room.width() - content.width()) / 2 : -horizontalScrollBar()->value();
    const double y = content.height() < room.height() ? 0 : -verticalScrollBar()->value();
    return {x, y};
}

// The viewport's rectangle in content pixels; its left is negative where narrow content is
// centred.
QRectF TTrieCanvas::VisibleContent() const
{
    return {-ContentOrigin(), QSizeF(viewport()->size())};
}

QPointF TTrieCanvas::ViewportPointOf(Index Node) const
{
    if (!Shown || Node >= Shown->Size())
        return {};
    return TDrawingPainter(*Shown, {}, Scale()).CentreOf(Node) + ContentOrigin();
}

// Goes from viewport to content pixels to units, the reverse of ViewportPointOf; None when there
// is no drawing.
TTrieCanvas::Index TTrieCanvas::NodeAtViewport(QPoint Point) const
{
    if (!Shown)
        return TTrieDrawing::None;
    const QPointF units = TDrawingPainter(*Shown, {}, Scale()).ToUnits(QPointF(Point) - ContentOrigin());
    return Shown->NodeAt(units.x(), units.y());
}

void TTrieCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (!Shown)
        return;
    // The drawing is painted in content pixels; the transform is reset before the legend, which
    // keeps its place in the viewport while the drawing scrolls.
    painter.translate(ContentOrigin());
    const TDrawingPainter drawn(*Shown, CurrentMarks, Scale());
    drawn.Paint(painter, VisibleContent());
    painter.resetTransform();
    if (LegendVisible)
        TDrawingPainter::PaintLegend(painter, viewport()->height(), TextScale, drawn.InUse(Explained));
}

void TTrieCanvas::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    if (FitMode)
        Fit();
    else
        UpdateScrollBars();
}

void TTrieCanvas::scrollContentsBy(int, int)
{
    // A full repaint, as the legend must not move along with the scrolled content.
    viewport()->update();
}

void TTrieCanvas::wheelEvent(QWheelEvent *Event)
{
    if (!(Event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(Event);
        return;
    }
    // A usual wheel notch is 120, so two notches zoom by 1.25 squared, about 1.56, and finer
    // wheels by a fraction of a step. The point under the pointer stays in place.
    ZoomByHand(ZoomFactor * std::pow(ZoomStep, Event->angleDelta().y() / 120.0), Event->position());
    Event->accept();
}

void TTrieCanvas::keyPressEvent(QKeyEvent *Event)
{
    const bool control = Event->modifiers() & Qt::ControlModifier;
    // The equals key is taken too, so that Ctrl and plus work without Shift where both are on one
    // key.
    if (Event->matches(QKeySequence::ZoomIn) || (control && Event->key() == Qt::Key_Equal))
        ZoomIn();
    else if (Event->matches(QKeySequence::ZoomOut))
        ZoomOut();
    else if (control && Event->key() == Qt::Key_0)
        ActualSize();
    else if (!Walk(*Event))
        QAbstractScrollArea::keyPressEvent(Event);
}

// Returns whether the key was used; if not, keyPressEvent passes it on to the scroll area, which
// moves the view.
bool TTrieCanvas::Walk(const QKeyEvent &Event)
{
    if (!Shown || Shown->Size() == 0)
        return false;
    // Home needs no choice to start from, which makes it the way in for someone using only the
    // keyboard.
    if (Event.key() == Qt::Key_Home && !(Event.modifiers() & ~Qt::KeypadModifier)) {
        Choose(0);
        return true;
    }
    const Index chosen = Chosen();
    const std::optional<TWalk> walk = WalkOfKey(Event);
    if (!walk || chosen == TTrieDrawing::None)
        return false;
    // Past an edge the choice stays, and the key is still the walk's: the view does not jump.
    if (const Index next = Walked(*Shown, chosen, *walk); next != chosen)
        Choose(next);
    return true;
}

void TTrieCanvas::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(Event);
        return;
    }
    Pressed = true;
    Dragging = false;
    // PressedAt stays for measuring the drag distance, while DraggedTo moves along with the
    // pointer. Whether this is a click is decided on release.
    PressedAt = DraggedTo = Event->position().toPoint();
}

void TTrieCanvas::mouseMoveEvent(QMouseEvent *Event)
{
    if (!Pressed)
        return;
    const QPoint at = Event->position().toPoint();
    if (!Dragging && (at - PressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        Dragging = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    if (Dragging) {
        // The first move of a drag covers the whole way from the press, so the content does not
        // lag behind the pointer. A move of 10 to the right lowers the scroll value by 10.
        const QPoint moved = at - DraggedTo;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
        DraggedTo = at;
    }
}

void TTrieCanvas::mouseReleaseEvent(QMouseEvent *Event)
{
    if (!Pressed || Event->button() != Qt::LeftButton)
        return;
    Pressed = false;
    // The end of a drag chooses nothing, even over a node.
    if (Dragging) {
        Dragging = false;
        viewport()->unsetCursor();
        return;
    }
    // Announced without Follow, unlike Choose: the node is under the pointer, and the view should
    // not shift after a click.
    if (const Index node = NodeAtViewport(Event->position().toPoint()); node != TTrieDrawing::None)
        AnnounceChoice(node);
}

bool TTrieCanvas::viewportEvent(QEvent *Event)
{
    if (Event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(Event);
    const auto *help = static_cast<QHelpEvent *>(Event);
    // The event's position is already the viewport's. Where there is no node, an old tooltip is
    // hidden and the event ignored.
    if (const Index node = NodeAtViewport(help->pos()); node != TTrieDrawing::None) {
        QToolTip::showText(help->globalPos(), ToolTipOf(node), viewport());
    } else {
        QToolTip::hideText();
        Event->ignore();
    }
    return true;
}

// Expects a drawing and a valid node, as viewportEvent ensures. A count other than 0 is what makes
// a node a word.
QString TTrieCanvas::ToolTipOf(Index Node) const
{
    const std::int64_t count = Shown->Count(Node);
    // With a start prefix, node 0 spells that prefix and is described like any other node.
    if (Node == 0 && Shown->StartPrefix().empty()) {
        // Drawn with a count only where the empty word is shown.
        if (count == 0)
            return tr("The root, where every word begins: it holds no letter.");
        return tr("The root holds the empty word, the word of no letters.") + QLatin1Char('\n') +
               tr("Its count, %1, is how many lines end in a separator: each such line adds the empty word here.")
                   .arg(count);
    }
    std::string spelling = Shown->Spelling(Node);
    // Taken before the resize, which would hide that letters were lost: of 75 letters 60 are
    // shown, then an ellipsis.
    const bool cut = spelling.size() > ToolTipLetters;
    spelling.resize(std::min(spelling.size(), ToolTipLetters));
    // in guillemets, as the window's status line quotes a prefix
    const QString word = QChar(0xab) + QString::fromLatin1(spelling) + (cut ? QString(QChar(0x2026)) : QString()) +
                         QChar(0xbb);
    // The two-argument arg replaces both places in one pass, so a word that itself contains %2 is
    // left as it is.
    QString text = count != 0 ? tr("%1 is a word; its count: %2").arg(word, QString::number(count))
                              : tr("%1 is not a word; words go on below it").arg(word);
    if (Shown->Compressed() && Shown->Label(Node).size() > 1)
        text += QLatin1Char('\n') + tr("Letters of this node: %1").arg(Shown->Label(Node).size());
    return text;
}

// Throws without a drawing, so callers need to have one first. Area is in content pixels at the
// current zoom, whether it covers everything or only what the viewport shows; Caption is left
// empty.
TExportView TTrieCanvas::ExportView(bool WholeDrawing) const
{
    if (!Shown)
        throw std::logic_error("no drawing to export");
    const QRectF area = WholeDrawing ? QRectF(QPointF(0, 0), TDrawingPainter::ContentSize(*Shown, Scale())) : VisibleContent();
    return {.Scale = Scale(), .Area = area, .FontScale = TextScale, .Legend = LegendVisible, .Explained = Explained,
            .Caption = {}, .Whole = WholeDrawing};
}

// Scale at zoom 1, with the text scale still in it.
double TTrieCanvas::ActualScale() const
{
    return UnitPixels * TextScale;
}
