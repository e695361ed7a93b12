// Paints a TTrieDrawing, or the part of it in view, onto any QPainter: the widget, an image, an
// SVG file. Only rows and nodes in view are touched, and the detail follows the scale: letters
// and counts, then bare shapes, then dots that run into lines where a row is denser than a pixel.
#pragma once

#include "lab/canvas/DrawingMarks.h"
#include "lab/drawing/TrieDrawing.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTransform>
#include <QVector>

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

    // Told of each node painted in full before it is painted, and with None once a run of them is
    // painted, so that an SVG can group a node's shapes; false stops the painting.
    using TOnNode = std::function<bool(Index Node)>;

    // Paints what lies in Area, in content pixels, with Painter's transform mapping content pixels
    // to its device. A node painted in full gets a translation of its own.
    void Paint(QPainter &Painter, const QRectF &Area, const TOnNode &OnNode = {}) const;
    // Paints the nodes First to End of the numbering (rows top down, each left to right) and the
    // edges up to them, whatever the view, a run of nodes at a time: what a painter holds stays
    // that of one run, however large the drawing. The start node brings its label. False when
    // OnNode stopped it.
    bool PaintNodes(QPainter &Painter, Index First, Index End, const TOnNode &OnNode) const;

    // The legend of the marks a query sets: its path, where it stopped, what was chosen.
    static TLegend QueryLegend();
    // Of Legend, the marks this painter shows on some node.
    TLegend InUse(const TLegend &Legend) const;
    static QSizeF LegendSize(double FontScale, const TLegend &Legend);
    // What the legend's corner takes of a view: its size with the space around it.
    static QSizeF LegendRoom(double FontScale, const TLegend &Legend);
    // The legend of Legend's marks and of a word's end, in the bottom left corner of a device
    // DeviceHeight pixels tall.
    static void PaintLegend(QPainter &Painter, double DeviceHeight, double FontScale, const TLegend &Legend);
    // The same with its top left corner at TopLeft.
    static void PaintLegendAt(QPainter &Painter, QPointF TopLeft, double FontScale, const TLegend &Legend);

    // The box a caption takes at most Width wide, its lines broken between words (inside a word only
    // where it alone is wider), and the caption painted so in Box.
    static QSizeF CaptionSize(const QString &Text, double FontScale, double Width);
    static void PaintCaption(QPainter &Painter, const QRectF &Box, double FontScale, const QString &Text);

    // What the start node says of itself: the root, or the prefix a subtree starts at.
    static QString StartLabel(const TTrieDrawing &Drawing);
    // What the drawing shows, in a few words, for a picture's title: the trie or its part, its words
    // and nodes.
    static QString Title(const TTrieDrawing &Drawing);

private:
    void PaintEdges(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1, double Width) const;
    // The edge up to Child, into Marked when both its ends are marked.
    void AddEdge(Index Child, QVector<QLineF> &Lines, QVector<QLineF> &Marked) const;
    void DrawEdges(QPainter &Painter, const QVector<QLineF> &Lines, const QVector<QLineF> &Marked) const;
    void PaintShapes(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1,
                     const TOnNode &OnNode) const;
    // The nodes First to End, each under its own translation from Base; false when OnNode stopped it.
    bool PaintRun(QPainter &Painter, Index First, Index End, const QTransform &Base, const TOnNode &OnNode) const;
    void PaintNode(QPainter &Painter, Index Node) const;
    void PaintStartLabel(QPainter &Painter) const;
    void PaintDots(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1) const;
    const TMark *MarkOf(Index Node) const;

    const TTrieDrawing &Drawing;
    std::unordered_map<Index, TMark> Marks;
    double Scale;
    TDetail Detail;
    QFont LetterFont;
    QFont CountFont;
};
