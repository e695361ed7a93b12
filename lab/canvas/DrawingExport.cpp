#include "lab/canvas/DrawingExport.h"

#include "lab/canvas/DrawingPainter.h"
#include "lab/canvas/SvgStream.h"
#include "text/FileSaveDevice.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

using Index = TTrieDrawing::Index;

// Pixels between the parts of a picture, at the normal text size.
constexpr double Inset = 8;
// A caption is at least this wide, at the normal text size: a narrow tree still gets a readable one.
constexpr double CaptionWidth = 320;
// Nodes written to reckon an SVG's size from, in runs spread over the drawing.
constexpr Index SampleRuns = 8;
constexpr Index SampleRun = 128;

// Progress every so many nodes: often enough for the box, rarely enough to cost nothing.
constexpr Index NodesAStep = 1024;

// Counts the nodes painted: tells Going now and then, and stops where it says so or where the
// file has failed.
class TNodeCount {
public:
    TNodeCount(std::size_t Nodes, TProgress Going, double Share, const TFileSaveDevice *File = nullptr)
        : Nodes(static_cast<double>(std::max<std::size_t>(Nodes, 1))), Going(std::move(Going)), Share(Share), File(File)
    {
    }

    bool Next()
    {
        if (++Painted % NodesAStep != 0)
            return true;
        return !(File && File->Failed()) && (!Going || Going(Share * std::min(1.0, static_cast<double>(Painted) / Nodes)));
    }

private:
    double Nodes;
    TProgress Going;
    double Share;
    const TFileSaveDevice *File;
    std::size_t Painted = 0;
};

// The drawing's part with Painter at the picture's top left; OnNode as TDrawingPainter's. Whole
// drawings go node by node, views by what is in them.
bool PaintContent(QPainter &Painter, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                  const TPictureLayout &Layout, const TDrawingPainter::TOnNode &OnNode)
{
    if (View.Area.isEmpty())
        return true;
    const TDrawingPainter painter(Drawing, Marks, View.Scale);
    Painter.save();
    Painter.translate(Layout.Drawing.topLeft() - View.Area.topLeft());
    bool going = true;
    if (View.Whole)
        going = painter.PaintNodes(Painter, 0, static_cast<Index>(Drawing.Size()), OnNode);
    else
        painter.Paint(Painter, View.Area, OnNode);
    Painter.restore();
    return going;
}

// The picture's white ground, then its parts, each as a group of its own in an SVG.
bool PaintPicture(QPainter &Painter, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                  const TPictureLayout &Layout, const TDrawingPainter::TOnNode &OnNode, TSvgStream *Svg)
{
    Painter.fillRect(QRectF(QPointF(0, 0), Layout.Size), Qt::white);
    if (!PaintContent(Painter, Drawing, Marks, View, Layout, OnNode))
        return false;
    if (!Layout.Legend.isEmpty()) {
        if (Svg)
            Svg->OpenGroup(QStringLiteral("legend"));
        TDrawingPainter::PaintLegendAt(Painter, Layout.Legend.topLeft(), View.FontScale, Layout.Explained);
    }
    if (!Layout.Caption.isEmpty()) {
        if (Svg)
            Svg->OpenGroup(QStringLiteral("caption"));
        TDrawingPainter::PaintCaption(Painter, Layout.Caption, View.FontScale, View.Caption);
    }
    if (Svg)
        Svg->CloseGroup();
    return true;
}

QSize Pixels(const TPictureLayout &Layout)
{
    return {static_cast<int>(WholePixels(Layout.Size.width())), static_cast<int>(WholePixels(Layout.Size.height()))};
}

// A node a group: opened as the node is reported, closed once a run of them is painted.
TDrawingPainter::TOnNode GroupedNodes(TSvgStream &Svg, TNodeCount &Count)
{
    return [&Svg, &Count](Index Node) {
        if (Node == TTrieDrawing::None) {
            Svg.CloseGroup();
            return true;
        }
        Svg.OpenGroup(QStringLiteral("node"), QStringLiteral("node-%1").arg(Node));
        return Count.Next();
    };
}

} // namespace

void PaintPicture(QPainter &Painter, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                  const TPictureLayout &Layout)
{
    PaintPicture(Painter, Drawing, Marks, View, Layout, {}, nullptr);
}

TExportView Scaled(TExportView View, double Factor)
{
    View.Scale *= Factor;
    View.Area = QRectF(View.Area.topLeft() * Factor, View.Area.size() * Factor);
    return View;
}

TPictureLayout LayOut(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    TPictureLayout layout;
    const double inset = Inset * View.FontScale;
    const QSizeF area = View.Area.size();
    layout.Drawing = QRectF(QPointF(0, 0), area);
    double width = area.width();
    double bottom = area.height();
    QPointF caption(inset, area.height() + inset);
    if (View.Legend && Drawing.Size() != 0) {
        layout.Explained = TDrawingPainter(Drawing, Marks, View.Scale).InUse(View.Explained);
        const QSizeF legend = TDrawingPainter::LegendSize(View.FontScale, layout.Explained);
        layout.Legend = QRectF(QPointF(inset, area.height() + inset), legend);
        width = std::max(width, legend.width() + 2 * inset);
        bottom = layout.Legend.bottom() + inset;
        // Beside the legend where a caption has room enough, else below it.
        if (width - legend.width() - 3 * inset >= std::max(0.4 * width, CaptionWidth * View.FontScale))
            caption.setX(layout.Legend.right() + inset);
        else
            caption.setY(layout.Legend.bottom() + inset);
    }
    if (!View.Caption.isEmpty()) {
        width = std::max(width, CaptionWidth * View.FontScale + 2 * inset);
        const double room = width - caption.x() - inset;
        const QSizeF size = TDrawingPainter::CaptionSize(View.Caption, View.FontScale, room);
        layout.Caption = QRectF(caption, QSizeF(room, size.height()));
        bottom = std::max(bottom, layout.Caption.bottom() + inset);
    }
    layout.Size = QSizeF(width, bottom);
    return layout;
}

qint64 WholePixels(double Pixels)
{
    return static_cast<qint64>(std::ceil(Pixels - 1e-6));
}

TPngFit FitPng(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    const QSizeF size = LayOut(Drawing, Marks, View).Size;
    const double width = static_cast<double>(WholePixels(size.width())), height = static_cast<double>(WholePixels(size.height()));
    if (width > MaxPngSide || height > MaxPngSide || width * height > MaxPngPixels)
        return TPngFit::TooLarge;
    if (View.Whole && TDrawingPainter::DetailAt(View.Scale) == TDetail::Dots)
        return TPngFit::TooSmall;
    return TPngFit::Fits;
}

double SvgBytes(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    const TPictureLayout layout = LayOut(Drawing, Marks, View);
    QBuffer sample;
    sample.open(QIODevice::WriteOnly);
    TSvgStream svg(sample, layout.Size, TDrawingPainter::Title(Drawing), View.Caption);
    QPainter painter(&svg);
    TExportView frame = View;
    frame.Area = QRectF(); // all but the nodes
    PaintPicture(painter, Drawing, Marks, frame, layout, {}, &svg);
    const double around = static_cast<double>(sample.size());
    const TDrawingPainter nodes(Drawing, Marks, View.Scale);
    const auto size = static_cast<Index>(Drawing.Size());
    Index sampled = 0;
    for (Index run = 0; run < SampleRuns && sampled < size; ++run) {
        const Index first = size <= SampleRuns * SampleRun ? run * SampleRun : size / SampleRuns * run;
        const Index end = std::min(size, first + SampleRun);
        if (first >= end)
            break;
        TNodeCount count(0, {}, 0);
        nodes.PaintNodes(painter, first, end, GroupedNodes(svg, count));
        sampled += end - first;
    }
    const double perNode = sampled == 0 ? 0 : (static_cast<double>(sample.size()) - around) / sampled;
    return around + perNode * static_cast<double>(size);
}

std::optional<QImage> RenderDrawing(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                                    const TProgress &Going)
{
    const TPictureLayout layout = LayOut(Drawing, Marks, View);
    QImage image(Pixels(layout), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    TNodeCount count(Drawing.Size(), Going, 1);
    QPainter painter(&image);
    if (!PaintPicture(painter, Drawing, Marks, View, layout,
                      [&count](Index Node) { return Node == TTrieDrawing::None || count.Next(); }, nullptr))
        return std::nullopt;
    return image;
}

bool ExportDrawingPng(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                      const TProgress &Going)
{
    TFileSaveDevice file(Path);
    // Painting is most of the work; the encoding, which tells nothing, the rest.
    const std::optional<QImage> image =
        RenderDrawing(Drawing, Marks, View, [&Going](double Done) { return !Going || Going(0.8 * Done); });
    if (!image || (Going && !Going(0.8)))
        return false;
    if (image->isNull())
        throw std::bad_alloc(); // no room for its pixels
    if (!image->save(&file, "PNG"))
        throw std::bad_alloc(); // a device that takes every write refuses nothing else
    file.Commit();
    return true;
}

bool ExportDrawingSvg(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View,
                      const TProgress &Going)
{
    TFileSaveDevice file(Path);
    const TPictureLayout layout = LayOut(Drawing, Marks, View);
    TSvgStream svg(file, layout.Size, TDrawingPainter::Title(Drawing), View.Caption);
    TNodeCount count(Drawing.Size(), Going, 1, &file);
    {
        QPainter painter(&svg);
        if (!PaintPicture(painter, Drawing, Marks, View, layout, GroupedNodes(svg, count), &svg)) {
            if (file.Failed())
                file.Commit(); // raises why
            return false;
        }
    }
    file.Commit();
    return true;
}
