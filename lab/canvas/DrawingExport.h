// Writes a drawing, whole or the part in view, as an SVG or PNG file painted as on screen, with its
// legend and a caption below it, never over it. Safe to run on any thread.
#pragma once

#include "lab/canvas/DrawingMarks.h"
#include "lab/canvas/DrawingPainter.h"
#include "lab/drawing/TrieDrawing.h"
#include "trie/TProgress.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// What to paint: the area of the content (pixels at Scale), then the legend and the caption.
struct TExportView {
    double Scale;
    QRectF Area;
    double FontScale = 1; // of the legend and the caption: 1 is the window's normal text
    bool Legend = true;
    TLegend Explained = TDrawingPainter::QueryLegend();
    QString Caption{}; // none when empty
    bool Whole = false; // Area is the whole drawing: an SVG then takes it node by node
};

// The same, Factor times as large.
TExportView Scaled(TExportView View, double Factor);

// Where the parts of a picture go, in its pixels: the area at the top, below it the legend on the
// left and the caption beside it, or below it where the picture is too narrow.
struct TPictureLayout {
    QSizeF Size;
    QRectF Drawing;
    QRectF Legend;  // empty without one
    QRectF Caption; // empty without one
    TLegend Explained; // the marks the legend lists: those in use
};
TPictureLayout LayOut(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View);

// What a PNG takes: at most this many pixels a side and in all, so that image viewers, browsers
// and slide programs open it (Qt itself reads no image of more than 256 MB).
constexpr double MaxPngSide = 16384;
constexpr double MaxPngPixels = 1 << 25;
// The whole pixels a picture of Pixels takes: none more for a rounding error, so that a picture
// asked 1000 pixels wide is not 1001.
qint64 WholePixels(double Pixels);
enum class TPngFit { Fits, TooLarge, TooSmall };
// Whether a PNG of View can be written: TooLarge past the sizes above; TooSmall for a whole drawing
// whose nodes would be dots, which show nothing of it.
TPngFit FitPng(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View);

// About how many bytes the SVG of a whole drawing takes: a sample of its nodes is written, the
// rest reckoned from them.
double SvgBytes(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View);

// Paints the picture laid out as Layout with its top left at the painter's origin, on a white ground.
void PaintPicture(QPainter &Painter, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                  const TPictureLayout &Layout);

// The picture as an image, a null one when its pixels find no room; none when Going stopped it.
std::optional<QImage> RenderDrawing(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                                    const TProgress &Going = {});
// Each writes the file whole or leaves it as it was (TFileSaveDevice), raising EFileError with the
// reason, or std::bad_alloc when the picture does not fit in memory. False when Going stopped it:
// the file is then as it was.
bool ExportDrawingPng(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                      const TProgress &Going = {});
// Each node painted in full is a group of class "node" with the id "node-" and its index; the
// legend is the group of class "legend", the caption that of class "caption".
bool ExportDrawingSvg(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                      const TProgress &Going = {});
