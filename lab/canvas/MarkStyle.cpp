/*
 * Gives each mark its colours and builds the outline a node is painted with. PaintBody is the
 * whole job: it sets pen and brush, has DrawOutline draw the shape and adds the bar for a stop.
 * DrawOutline takes the painter's own ellipse or rounded box for round shapes and a path from
 * MarkOutline for the rest. Lengths scale with the box's height, so a shape keeps its look at any
 * zoom.
 */
#include "lab/canvas/MarkStyle.h"

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace {

// Of the box's height: a square's corners, a point's reach (long enough to show on a small shape,
// short enough to leave a letter room), an octagon's cut corners (a regular octagon's in a square),
// and the stop's bar, how far below and how wide either side.
constexpr double SquareCorner = 0.18;
constexpr double PointReach = 0.34;
constexpr double OctagonCut = 0.29;
constexpr double BarBelow = 0.28;
constexpr double BarHalf = 0.38;

// The reach is capped at half the width, or the two ends would cross: a box 10 wide and 40 high
// wants 13.6, gets 5 and becomes a diamond.
QPolygonF Pointed(const QRectF &Box)
{
    const double reach = std::min(PointReach * Box.height(), Box.width() / 2);
    const double middle = Box.center().y();
    return QPolygonF({{Box.left(), middle}, {Box.left() + reach, Box.top()}, {Box.right() - reach, Box.top()},
                      {Box.right(), middle}, {Box.right() - reach, Box.bottom()}, {Box.left() + reach, Box.bottom()},
                      {Box.left(), middle}});
}

QPolygonF Octagon(const QRectF &Box)
{
    const double cut = std::min(OctagonCut * Box.height(), Box.width() / 2);
    return QPolygonF({{Box.left() + cut, Box.top()}, {Box.right() - cut, Box.top()}, {Box.right(), Box.top() + cut},
                      {Box.right(), Box.bottom() - cut}, {Box.right() - cut, Box.bottom()}, {Box.left() + cut, Box.bottom()},
                      {Box.left(), Box.bottom() - cut}, {Box.left(), Box.top() + cut}, {Box.left() + cut, Box.top()}});
}

// No mark counts as round, so callers may dereference Mark once this has returned false.
bool Round(const TMark *Mark)
{
    return !Mark || *Mark == TMark::Path;
}

} // namespace

TMarkColours ColoursOf(TMark Mark)
{
    switch (Mark) {
    case TMark::Path:
        return {QColor(0x15, 0x65, 0xc0), QColor(0xbb, 0xde, 0xfb)};
    case TMark::Stopped:
        return {QColor(0xc6, 0x28, 0x28), QColor(0xff, 0xcd, 0xd2)};
    case TMark::Created:
        return {QColor(0x2e, 0x7d, 0x32), QColor(0xc8, 0xe6, 0xc9)};
    // Selected takes the colours after the switch, which also serve as the function's last return.
    case TMark::Selected:
        break;
    }
    return {QColor(0xef, 0x6c, 0x00), QColor(0xff, 0xe0, 0xb2)};
}

QPainterPath MarkOutline(const QRectF &Box, const TMark *Mark)
{
    QPainterPath outline;
    if (Round(Mark)) {
        outline.addRoundedRect(Box, Box.height() / 2, Box.height() / 2);
        return outline;
    }
    switch (*Mark) {
    case TMark::Selected:
        outline.addRoundedRect(Box, SquareCorner * Box.height(), SquareCorner * Box.height());
        break;
    case TMark::Created:
        outline.addPolygon(Pointed(Box));
        break;
    case TMark::Stopped:
        outline.addPolygon(Octagon(Box));
        break;
    case TMark::Path:
        break;
    }
    // addPolygon leaves its subpath open even where the last point repeats the first; closing it
    // gives that corner a proper join.
    outline.closeSubpath();
    return outline;
}

void DrawOutline(QPainter &Painter, const QRectF &Box, const TMark *Mark)
{
    if (!Round(Mark))
        Painter.drawPath(MarkOutline(Box, Mark));
    else if (Box.width() <= Box.height())
        Painter.drawEllipse(Box);
    else
        Painter.drawRoundedRect(Box, Box.height() / 2, Box.height() / 2);
}

void PaintBody(QPainter &Painter, const QRectF &Box, const TMark *Mark, const QPen &Pen, const QBrush &Brush)
{
    Painter.setPen(Pen);
    Painter.setBrush(Brush);
    DrawOutline(Painter, Box, Mark);
    if (!Mark || *Mark != TMark::Stopped)
        return;
    // The bar lies outside Box: at a height of 20 it runs 5.6 below the bottom and 7.6 to either
    // side of the centre.
    const double y = Box.bottom() + BarBelow * Box.height();
    const double half = BarHalf * Box.height();
    QPen bar = Pen;
    // A pen of width 2 gives a bar of 3; a pen of width 0 still gives 1.5.
    bar.setWidthF(std::max(1.5, 1.5 * Pen.widthF()));
    bar.setCapStyle(Qt::FlatCap);
    Painter.setPen(bar);
    Painter.drawLine(QLineF(Box.center().x() - half, y, Box.center().x() + half, y));
}
