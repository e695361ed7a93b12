// How each mark looks: a colour of its own and, so that it reads without colour too (in grey, on a
// black-and-white handout, to a colour-blind student), a shape of its own. A node on the path keeps
// its round shape with a heavy line; one chosen, counted or kept is square; one just made has
// pointed ends; where a search stopped, an octagon, as a stop sign, with a bar below it: the walk
// goes no further down.
#pragma once

#include "lab/canvas/DrawingMarks.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QBrush;
class QPainter;
class QPen;

struct TMarkColours {
    QColor Stroke;
    QColor Fill;
};

TMarkColours ColoursOf(TMark Mark);

// The outline of a node's body in Box: a plain node's (Mark none) and a path's have round ends, a
// circle in a square box.
QPainterPath MarkOutline(const QRectF &Box, const TMark *Mark);

// Strokes and fills the outline in Box with the painter's pen and brush; a plain or path node's as
// an ellipse or a rounded box, as a picture's reader expects them.
void DrawOutline(QPainter &Painter, const QRectF &Box, const TMark *Mark);

// A node's body: its outline with Pen and Brush, and for a stop its bar below, Pen's width thick.
void PaintBody(QPainter &Painter, const QRectF &Box, const TMark *Mark, const QPen &Pen, const QBrush &Brush);
