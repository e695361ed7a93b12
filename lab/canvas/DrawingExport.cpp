#include "DrawingExport.h"

#include "DrawingPainter.h"
#include "FileSave.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace {

using Index = TTrieDrawing::Index;

// Paints the view onto a device of the area's size; returns the nodes painted in full, in order.
std::vector<Index> PaintView(QPainter &Painter, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    std::vector<Index> painted;
    const QSizeF size = View.Area.size();
    Painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    Painter.translate(-View.Area.topLeft());
    TDrawingPainter(Drawing, Marks, View.Scale).Paint(Painter, View.Area, [&painted](Index Node) { painted.push_back(Node); });
    Painter.resetTransform();
    if (View.Legend)
        TDrawingPainter::PaintLegend(Painter, size.height(), View.FontScale, View.Explained);
    return painted;
}

// The translation of a group's transform="matrix(a,b,c,d,dx,dy)", if it has one.
std::optional<QPointF> TranslationOf(const QXmlStreamAttributes &Attributes)
{
    QStringView matrix = Attributes.value(QLatin1String("transform"));
    if (!matrix.startsWith(QLatin1String("matrix(")) || !matrix.endsWith(QLatin1Char(')')))
        return std::nullopt;
    const QList<QStringView> numbers = matrix.mid(7, matrix.size() - 8).split(QLatin1Char(','));
    if (numbers.size() != 6)
        return std::nullopt;
    return QPointF(numbers[4].toDouble(), numbers[5].toDouble());
}

// The generator writes a group for each change of the painter's state. Each node is painted under
// a translation to its centre, in a known order: the groups with that translation are wrapped in
// one group of the node's own.
QByteArray GroupNodes(const QByteArray &Svg, const std::vector<QPointF> &Centres, const std::vector<Index> &Nodes)
{
    QByteArray grouped;
    QXmlStreamReader reader(Svg);
    QXmlStreamWriter writer(&grouped);
    int depth = 0;
    std::size_t next = 0;            // the painted node to look for
    bool inNode = false;
    const auto near = [](QPointF a, QPointF b) {
        const double tolerance = std::max(0.01, 1e-5 * std::max(std::abs(b.x()), std::abs(b.y())));
        return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
    };
    const auto endNode = [&] {
        if (inNode)
            writer.writeEndElement();
        inNode = false;
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 3 && reader.name() == QLatin1String("g")) {
                const std::optional<QPointF> at = TranslationOf(reader.attributes());
                const bool same = inNode && at && near(*at, Centres[next - 1]);
                if (!same) {
                    endNode();
                    if (at && next < Centres.size() && near(*at, Centres[next])) {
                        writer.writeStartElement(reader.namespaceUri().toString(), QStringLiteral("g"));
                        writer.writeAttribute(QStringLiteral("class"), QStringLiteral("node"));
                        writer.writeAttribute(QStringLiteral("id"), QStringLiteral("node-%1").arg(Nodes[next]));
                        inNode = true;
                        ++next;
                    }
                }
            }
        } else if (reader.isEndElement()) {
            if (depth == 2)
                endNode();
            --depth;
        }
        writer.writeCurrentToken(reader);
    }
    return reader.hasError() ? Svg : grouped;
}

void Save(const QString &Path, const QByteArray &Bytes)
{
    TFileSave file(Path);
    file.Write(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    file.Commit();
}

} // namespace

QImage RenderDrawing(const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    QImage image(View.Area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    PaintView(painter, Drawing, Marks, View);
    return image;
}

void ExportDrawingPng(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    const QImage image = RenderDrawing(Drawing, Marks, View);
    if (image.isNull())
        throw std::bad_alloc(); // no room for its pixels
    // Encoded in memory first: on a write that fails, Qt's PNG writer jumps out of its own code,
    // past what it must free.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG"))
        throw std::bad_alloc(); // a buffer refuses nothing else
    Save(Path, png.data());
}

void ExportDrawingSvg(const QString &Path, const TTrieDrawing &Drawing, const TMarks &Marks, const TExportView &View)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size = View.Area.size().toSize();
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(TDrawingPainter::StartLabel(Drawing));
    std::vector<Index> nodes;
    {
        QPainter painter;
        if (!painter.begin(&generator))
            throw std::bad_alloc(); // a generator on a buffer fails only for want of memory
        nodes = PaintView(painter, Drawing, Marks, View);
    }
    const TDrawingPainter geometry(Drawing, Marks, View.Scale);
    std::vector<QPointF> centres;
    centres.reserve(nodes.size());
    for (const Index node : nodes)
        centres.push_back(geometry.CentreOf(node) - View.Area.topLeft());
    Save(Path, GroupNodes(buffer.data(), centres, nodes));
}
