// Paints a TTrieDrawing, or the part of it in view, onto any QPainter: the widget, an image, an
// SVG file. Only rows and nodes in view are touched, and the detail follows the scale: letters
// and counts, then bare shapes, then dots that run into lines where a row is denser than a pixel.
#pragma once

#include "DrawingMarks.h"
#include "TrieDrawing.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

enum class TDetail { Full, Shapes, Dots };

// The marks a legend explains, each in its own words, in order; a word's end comes after them.
using TLegend = std::vector<std::pair<TMark, QString>>;

class TDrawingPainter {
    Q_DECLARE_TR_FUNCTIONS(TDrawingPainter)

public:
    using Index = TTrieDrawing::Index;

    // Empty space around the drawing, in units: above the root there is its label.
    static constexpr double MarginX = 1.0;
    static constexpr double MarginTop = 1.8;
    static constexpr double MarginBottom = 1.0;
    // Below these pixels per unit letters go (they would be smaller than 7 pixels), then shapes.
    static constexpr double FullDetailScale = 12.0;
    static constexpr double ShapesScale = 3.0;

    // Scale: pixels per unit.
    TDrawingPainter(const TTrieDrawing &Drawing, const TMarks &Marks, double Scale);

    static TDetail DetailAt(double Scale);
    // The whole drawing's size in pixels, margins included.
    static QSizeF ContentSize(const TTrieDrawing &Drawing, double Scale);
    QPointF CentreOf(Index Node) const;
    // A point of the content (pixels) in the drawing's units.
    QPointF ToUnits(QPointF Content) const;

    // Paints what lies in Area, in content pixels, with Painter's transform mapping content pixels
    // to its device. A node painted in full gets a translation of its own and is reported to
    // OnNode first, so that an SVG can group it.
    void Paint(QPainter &Painter, const QRectF &Area, const std::function<void(Index)> &OnNode = {}) const;
    // The legend of the marks a query sets: its path, where it stopped, what was chosen.
    static TLegend QueryLegend();
    static QSizeF LegendSize(double FontScale, const TLegend &Legend);
    // The legend of Legend's marks and of a word's end, in the bottom left corner of a device
    // DeviceHeight pixels tall.
    static void PaintLegend(QPainter &Painter, double DeviceHeight, double FontScale, const TLegend &Legend);

    // What the start node says of itself: the root, or the prefix a subtree starts at.
    static QString StartLabel(const TTrieDrawing &Drawing);

private:
    void PaintEdges(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1, double Width) const;
    void PaintShapes(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1,
                     const std::function<void(Index)> &OnNode) const;
    void PaintNode(QPainter &Painter, Index Node) const;
    void PaintDots(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1) const;
    const TMark *MarkOf(Index Node) const;

    const TTrieDrawing &Drawing;
    std::unordered_map<Index, TMark> Marks;
    double Scale;
    TDetail Detail;
    QFont LetterFont;
    QFont CountFont;
};
