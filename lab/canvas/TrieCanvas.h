// The drawing of a trie in a scrolling view: zoom, pan, marks, clicks, tooltips and export. It
// paints only what is in view, straight from the drawing's arrays.
#pragma once

#include "lab/canvas/DrawingExport.h"
#include "lab/canvas/DrawingMarks.h"
#include "lab/canvas/DrawingPainter.h"
#include "lab/drawing/TrieDrawing.h"

#include <QAbstractScrollArea>
#include <QPoint>

#include <cstdint>
#include <memory>

class TTrieCanvas : public QAbstractScrollArea {
    Q_OBJECT

public:
    using Index = TTrieDrawing::Index;
    using Mark = TMark;

    explicit TTrieCanvas(QWidget *Parent = nullptr);

    // Replaces what is shown, or tells that the drawing shown changed in place (the same one again),
    // keeping the zoom, or fitting it again while the view is fitted; none shows nothing.
    void SetDrawing(std::shared_ptr<const TTrieDrawing> Drawing);
    const TTrieDrawing *Drawing() const { return Shown.get(); }
    // Counts the drawings shown, a drawing changed in place included: what was said of its nodes is
    // of another once it changes.
    std::uint64_t DrawingVersion() const { return Version; }
    void SetMarks(TMarks Marks);
    const TMarks &Marks() const { return CurrentMarks; }
    // The node chosen, by a click, the keys or from the word list: the last one marked, when it is
    // marked as chosen; None otherwise.
    Index Chosen() const;
    void SetLegendVisible(bool Visible);
    // The marks the legend explains, and in what words: a query's unless told otherwise.
    void SetLegend(TLegend Legend);
    const TLegend &Legend() const { return Explained; }

    // 1 is 100 %.
    double Zoom() const { return ZoomFactor; }
    void SetZoom(double Zoom);
    // Since Fit to window and until the zoom is changed by hand, every drawing shown is fitted.
    // The window asks only TooLargeToFit; this is kept for checking the canvas alone.
    bool Fitted() const { return FitMode; }
    // The drawing shown is too large to fit readably: it is fitted at ReadableScale, its top in view.
    bool TooLargeToFit() const { return FitMode && FitClamped; }
    // The least pixels per unit Fit to window goes down to: each node still a shape of its own.
    static constexpr double ReadableScale = 2 * TDrawingPainter::ShapesScale;
    double FontScale() const { return TextScale; }
    // Pixels per unit of the drawing as shown.
    double Scale() const;
    // The drawn node's centre in the viewport's coordinates.
    QPointF ViewportPointOf(Index Node) const;
    // The drawn node under a point of the viewport, or TTrieDrawing::None.
    Index NodeAtViewport(QPoint Point) const;
    // What a node's tooltip says of it.
    QString ToolTipOf(Index Node) const;

    // What an export paints of the drawing as shown: the whole drawing or what is in view, at the
    // scale shown, with the marks and the legend as shown (DrawingExport.h). With no drawing
    // shown, std::logic_error.
    TExportView ExportView(bool WholeDrawing) const;
    // Pixels per unit at 100 %: the zoom of 1 with the font scale.
    double ActualScale() const;
    // The drawing shown, for work that may outlast the next one.
    std::shared_ptr<const TTrieDrawing> SharedDrawing() const { return Shown; }

public slots:
    void ZoomIn();
    void ZoomOut();
    void FitToWindow();
    void ActualSize();
    // Everything larger, for a projector: 1 is the normal size.
    void SetFontScale(double Scale);
    void CenterOn(Index Node);
    // Brings the node into view, centred, unless it is well inside the view already.
    void Follow(Index Node);
    // Chooses the node as a click on it does, and brings it into view.
    void Choose(Index Node);

signals:
    void NodeClicked(Index Node);
    // Each change of the zoom; nothing in the lab listens yet, the canvas's own checks do.
    void ZoomChanged(double Zoom);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void wheelEvent(QWheelEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;

private:
    // Zooms so that the content point under Anchor (viewport pixels) stays there.
    void ZoomAround(double Zoom, QPointF Anchor);
    // A zoom the user asked for: the view is no longer fitted.
    void ZoomByHand(double Zoom, QPointF Anchor);
    // Fits the drawing shown, both ways, down to ReadableScale; too large, its root's top in view.
    void Fit();
    void UpdateScrollBars();
    // Where the content's top left is in the viewport: centred while it is smaller.
    QPointF ContentOrigin() const;
    QRectF VisibleContent() const;
    // Tells of the node chosen by the user, a click, a key or a reader's action, and gives a reader's
    // keys to it once the window has marked it.
    void AnnounceChoice(Index Node);
    // A key that walks the nodes (Home chooses the start node; with a node chosen, the arrow keys),
    // taken; false for one that is not.
    bool Walk(const QKeyEvent &Event);
    double LimitedZoom(double Zoom) const;

    std::shared_ptr<const TTrieDrawing> Shown;
    std::uint64_t Version = 0;
    TMarks CurrentMarks;
    double ZoomFactor = 1;
    double TextScale = 1;
    bool LegendVisible = true;
    bool FitMode = false;
    bool FitClamped = false;
    TLegend Explained = TDrawingPainter::QueryLegend();
    QPoint PressedAt;
    QPoint DraggedTo;
    bool Pressed = false;
    bool Dragging = false;
};
