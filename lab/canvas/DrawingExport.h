// Writes a drawing, whole or the part in view, as an SVG or PNG file painted as on screen.
#pragma once

#include "DrawingMarks.h"
#include "DrawingPainter.h"
#include "TrieDrawing.h"

#include <QImage>
#include <QRectF>
#include <QString>

// What to paint: the area of the content (pixels at Scale), and the legend over its bottom left.
struct TExportView {
    double Scale;
    QRectF Area;
    double FontScale = 1;
    bool Legend = true;
    TLegend Explained = TDrawingPainter::QueryLegend();
};

QImage RenderDrawing(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View);
// Each writes the file whole or leaves it as it was (TFileSave), raising EFileError with the
// reason, or std::bad_alloc when the picture does not fit in memory.
void ExportDrawingPng(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View);
// Each node painted in full is a group of class "node" with the id "node-" and its index.
void ExportDrawingSvg(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View);
