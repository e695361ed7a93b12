/*
 * Translates QPainter calls into SVG elements and sends them straight to the output device.
 * TSvgStream is the device a painter is opened on; its engine gets begin, then state changes and
 * shapes as they are painted, then end. The engine remembers the latest pen, brush and transform,
 * and writes them out in full on each shape. Groups are opened and closed through the stream
 * between shapes, and only while a painter is active, since begin writes the root element and end
 * closes it.
 */
#include "lab/canvas/SvgStream.h"

#include <QFont>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <QXmlStreamWriter>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Ties points to pixels, here and in metric: a font of 12 points is 12 * 96 / 72 = 16 pixels.
constexpr int Dpi = 96;

// Hundredths of a pixel are finer than any viewer shows; the zeros after the point go.
void Append(std::string &Text, double Value)
{
    char digits[32];
    // Rounding comes first so that -0.001 turns into a zero, which is then written as 0 and not as
    // -0. to_chars ignores the locale, so the decimal sign is a point, as SVG needs.
    const double rounded = std::round(Value * 100) / 100;
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, rounded == 0 ? 0.0 : rounded,
                                            std::chars_format::fixed, 2);
    const char *last = end;
    // Two decimals are written, so the loop stops at the point at the latest and leaves the zeros
    // of whole numbers alone: 100.00 becomes 100, and 2.50 becomes 2.5.
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    Text.append(digits, static_cast<std::size_t>(last - digits));
}

QString Number(double Value)
{
    std::string text;
    Append(text, Value);
    return QString::fromLatin1(text);
}

// The alpha is left out of the name; for a fill, Start writes it as an attribute of its own.
QString Colour(const QColor &Colour)
{
    return Colour.name(QColor::HexRgb);
}

} // namespace

// An XML writer takes attributes only right after an element's start, so the draw methods build
// their path data first, call Start, and add the geometry before anything else is written.
class TSvgEngine : public QPaintEngine {
public:
    // Nothing is written yet: the output starts with begin. Output is held by pointer and must
    // outlive the painting.
    TSvgEngine(QIODevice &Output, QSizeF Size, const QString &Title, const QString &Description)
        // What a drawing needs; patterns, perspective and compositions are none of it.
        : QPaintEngine(AllFeatures & ~(PatternBrush | PerspectiveTransform | ConicalGradientFill | PorterDuff)),
          Xml(&Output), Size(Size), Title(Title), Description(Description)
    {
    }

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    // Leaves the root element open, so that what is painted next lands inside it.
    bool begin(QPaintDevice *) override
    {
        Xml.writeStartDocument();
        Xml.writeStartElement(QStringLiteral("svg"));
        Xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        Xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        Xml.writeAttribute(QStringLiteral("width"), Number(Size.width()));
        Xml.writeAttribute(QStringLiteral("height"), Number(Size.height()));
        // A view box of the same size as the picture makes one SVG unit one pixel, so painter
        // coordinates go out unscaled.
        Xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(Number(Size.width()), Number(Size.height())));
        Xml.writeTextElement(QStringLiteral("title"), Title);
        if (!Description.isEmpty())
            Xml.writeTextElement(QStringLiteral("desc"), Description);
        return true;
    }

    bool end() override
    {
        // writeEndElement closes the innermost open element, so a group still open has to go
        // before the root.
        CloseGroup();
        Xml.writeEndElement();
        Xml.writeEndDocument();
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    // The painter reports only what has changed; a field whose flag is not set keeps its earlier
    // value.
    void updateState(const QPaintEngineState &State) override
    {
        const DirtyFlags dirty = State.state();
        if (dirty & DirtyPen)
            Pen = State.pen();
        if (dirty & DirtyBrush)
            Brush = State.brush();
        if (dirty & DirtyFont)
            Font = State.font();
        if (dirty & DirtyTransform)
            Transform = State.transform();
        if (dirty & DirtyHints)
            Antialiased = State.renderHints() & QPainter::Antialiasing;
        if (dirty & DirtyOpacity)
            Opacity = State.opacity();
    }

    void drawPath(const QPainterPath &Path) override
    {
        std::string data;
        for (int i = 0; i < Path.elementCount(); ++i) {
            const QPainterPath::Element element = Path.elementAt(i);
            // A Bezier curve arrives as one CurveTo element and two data elements. Only the first
            // gets a letter, the others a space, which gives C1 2 3 4 5 6.
            switch (element.type) {
            case QPainterPath::MoveToElement: data += 'M'; break;
            case QPainterPath::LineToElement: data += 'L'; break;
            case QPainterPath::CurveToElement: data += 'C'; break;
            case QPainterPath::CurveToDataElement: data += ' '; break;
            }
            Point(data, element);
        }
        Start("path", true);
        Xml.writeAttribute(QStringLiteral("d"), QString::fromLatin1(data));
        // SVG fills by the nonzero rule unless told otherwise; without a fill the rule has no
        // effect and is left out.
        if (Path.fillRule() == Qt::OddEvenFill && Brush.style() != Qt::NoBrush)
            Xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
    }

    void drawPolygon(const QPointF *Points, int Count, PolygonDrawMode Mode) override
    {
        std::string data;
        for (int i = 0; i < Count; ++i) {
            data += i == 0 ? 'M' : 'L';
            Point(data, Points[i]);
        }
        // A polyline stays open and unfilled; the other modes are closed back to their first
        // point.
        if (Mode != PolylineMode)
            data += 'Z';
        Start("path", Mode != PolylineMode);
        Xml.writeAttribute(QStringLiteral("d"), QString::fromLatin1(data));
        if (Mode == OddEvenMode && Brush.style() != Qt::NoBrush)
            Xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
    }

    // A run of lines is one path: a row's edges are one element, not thousands.
    void drawLines(const QLineF *Lines, int Count) override
    {
        // Lines have no fill, so without a pen there would be nothing to see.
        if (Count == 0 || Pen.style() == Qt::NoPen)
            return;
        std::string data;
        for (int i = 0; i < Count; ++i) {
            data += 'M';
            Point(data, Lines[i].p1());
            data += 'L';
            Point(data, Lines[i].p2());
        }
        Start("path", false);
        Xml.writeAttribute(QStringLiteral("d"), QString::fromLatin1(data));
    }

    // The rectangles become closed subpaths of one element: one of 10 by 10 at the origin is M0
    // 0L10 0L10 10L0 10Z. Written as corners, they go through the same mapping as other paths.
    void drawRects(const QRectF *Rects, int Count) override
    {
        if (Count == 0)
            return;
        std::string data;
        for (int i = 0; i < Count; ++i) {
            const QRectF &rect = Rects[i];
            data += 'M';
            Point(data, rect.topLeft());
            for (const QPointF corner : {rect.topRight(), rect.bottomRight(), rect.bottomLeft()}) {
                data += 'L';
                Point(data, corner);
            }
            data += 'Z';
        }
        Start("path", true);
        Xml.writeAttribute(QStringLiteral("d"), QString::fromLatin1(data));
    }

    void drawEllipse(const QRectF &Rect) override
    {
        Start("ellipse", true);
        const QPointF centre = Mapped(Rect.center());
        Xml.writeAttribute(QStringLiteral("cx"), Number(centre.x()));
        Xml.writeAttribute(QStringLiteral("cy"), Number(centre.y()));
        // The radii need no mapping: a translation does not change them, and any other transform
        // is written on the element and scales them there.
        Xml.writeAttribute(QStringLiteral("rx"), Number(Rect.width() / 2));
        Xml.writeAttribute(QStringLiteral("ry"), Number(Rect.height() / 2));
    }

    // Glyphs are filled with the pen's colour, as a painter draws text with its pen; the brush
    // plays no part. At lies on the baseline, which is also what x and y mean in SVG.
    void drawTextItem(const QPointF &At, const QTextItem &Item) override
    {
        if (Pen.style() == Qt::NoPen)
            return;
        const QPointF at = Mapped(At);
        Xml.writeStartElement(QStringLiteral("text"));
        Xml.writeAttribute(QStringLiteral("x"), Number(at.x()));
        Xml.writeAttribute(QStringLiteral("y"), Number(at.y()));
        const QFont font = Item.font();
        // A font sized in points has a pixel size of -1, so its points are converted.
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * Dpi / 72;
        // The generic family comes last, for a viewer that lacks the font itself.
        Xml.writeAttribute(QStringLiteral("font-family"),
                           font.family() + (font.fixedPitch() ? QStringLiteral(", monospace") : QStringLiteral(", sans-serif")));
        Xml.writeAttribute(QStringLiteral("font-size"), Number(pixels));
        // Weights are reduced to two: DemiBold and heavier become bold, lighter ones keep SVG's
        // normal.
        if (font.weight() >= QFont::DemiBold)
            Xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        if (font.italic())
            Xml.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
        Xml.writeAttribute(QStringLiteral("fill"), Colour(Pen.color()));
        Common();
        Xml.writeCharacters(Item.text());
        Xml.writeEndElement();
    }

    // Nothing of a drawing is a pixmap.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    // Groups never nest: the one before is closed first. An empty Id is left out, since an id
    // attribute may not be empty.
    void OpenGroup(const QString &Class, const QString &Id)
    {
        CloseGroup();
        Xml.writeStartElement(QStringLiteral("g"));
        Xml.writeAttribute(QStringLiteral("class"), Class);
        if (!Id.isEmpty())
            Xml.writeAttribute(QStringLiteral("id"), Id);
        InGroup = true;
    }

    // Does nothing when no group is open, so OpenGroup and end can call it without asking.
    void CloseGroup()
    {
        if (InGroup)
            Xml.writeEndElement();
        InGroup = false;
    }

private:
    // Under a mere translation, as every node is painted, the points are moved; under any other
    // transform the element carries it.
    bool Translated() const { return Transform.type() <= QTransform::TxTranslate; }

    // With a translation of (100, 50) the point (3, 4) becomes (103, 54). Under a scale or
    // rotation it stays as it is and Common writes the matrix. Both ask Translated, so an offset
    // is applied exactly once.
    QPointF Mapped(QPointF Point) const
    {
        return Translated() ? Point + QPointF(Transform.dx(), Transform.dy()) : Point;
    }

    // Writes no separator in front: the caller has just added a command letter or a space.
    void Point(std::string &Data, QPointF At) const
    {
        const QPointF at = Mapped(At);
        Append(Data, at.x());
        Data += ' ';
        Append(Data, at.y());
    }

    // The element, then its paint: a fill unless Fillable is false, the pen's stroke.
    void Start(const char *Element, bool Fillable)
    {
        // The tag stays open for attributes until the next element or text is written, which is
        // why callers can add theirs after Start returns.
        Xml.writeEmptyElement(QLatin1String(Element));
        if (Fillable && Brush.style() != Qt::NoBrush) {
            Xml.writeAttribute(QStringLiteral("fill"), Colour(Brush.color()));
            if (Brush.color().alpha() != 255)
                Xml.writeAttribute(QStringLiteral("fill-opacity"), Number(Brush.color().alphaF()));
        } else {
            // This has to be said, as SVG fills a shape in black by default.
            Xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        }
        if (Pen.style() != Qt::NoPen) {
            Xml.writeAttribute(QStringLiteral("stroke"), Colour(Pen.color()));
            // A pen of width 0 is a thin line to Qt but no line at all to SVG, so the width is at
            // least 1.
            Xml.writeAttribute(QStringLiteral("stroke-width"), Number(std::max(1.0, Pen.widthF())));
            // Qt's own pen ends and joins, which SVG's defaults are not
            if (Pen.capStyle() != Qt::FlatCap)
                Xml.writeAttribute(QStringLiteral("stroke-linecap"),
                                   Pen.capStyle() == Qt::RoundCap ? QStringLiteral("round") : QStringLiteral("square"));
            if (Pen.joinStyle() != Qt::MiterJoin)
                Xml.writeAttribute(QStringLiteral("stroke-linejoin"),
                                   Pen.joinStyle() == Qt::RoundJoin ? QStringLiteral("round") : QStringLiteral("bevel"));
        }
        Common();
    }

    // Attributes shared by shapes and text; each is written only where it differs from SVG's
    // default, which keeps big files smaller. The matrix has the same order in both systems: m11,
    // m12, m21, m22, then the offsets.
    void Common()
    {
        if (!Translated()) {
            Xml.writeAttribute(QStringLiteral("transform"),
                               QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
                                   .arg(Number(Transform.m11()), Number(Transform.m12()), Number(Transform.m21()),
                                        Number(Transform.m22()), Number(Transform.dx()), Number(Transform.dy())));
        }
        if (!Antialiased)
            Xml.writeAttribute(QStringLiteral("shape-rendering"), QStringLiteral("crispEdges"));
        if (Opacity < 1)
            Xml.writeAttribute(QStringLiteral("opacity"), Number(Opacity));
    }

    QXmlStreamWriter Xml;
    QSizeF Size;
    QString Title;
    QString Description;
    // The painter's state as updateState last received it; the draw methods read it and never
    // change it.
    QPen Pen;
    QBrush Brush;
    QFont Font;
    QTransform Transform;
    bool Antialiased = false;
    double Opacity = 1;
    // True between the start and the end of a group; at most one is open.
    bool InGroup = false;
};

TSvgStream::TSvgStream(QIODevice &Output, QSizeF Size, const QString &Title, const QString &Description)
    : Size(Size), Engine(std::make_unique<TSvgEngine>(Output, Size, Title, Description))
{
}

// Defined here, where TSvgEngine is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TSvgStream::~TSvgStream() = default;

// The stream keeps ownership, and each call returns the same engine. A stream serves one painting,
// since a second begin would write another document start to the same output.
QPaintEngine *TSvgStream::paintEngine() const
{
    return Engine.get();
}

void TSvgStream::OpenGroup(const QString &Class, const QString &Id)
{
    Engine->OpenGroup(Class, Id);
}

void TSvgStream::CloseGroup()
{
    Engine->CloseGroup();
}

// Sizes are whole numbers here, so they are rounded up and no edge is lost: a width of 100.2 is
// reported as 101.
int TSvgStream::metric(PaintDeviceMetric Metric) const
{
    switch (Metric) {
    case PdmWidth: return static_cast<int>(std::ceil(Size.width()));
    case PdmHeight: return static_cast<int>(std::ceil(Size.height()));
    case PdmWidthMM: return static_cast<int>(std::ceil(Size.width() * 25.4 / Dpi));
    case PdmHeightMM: return static_cast<int>(std::ceil(Size.height() * 25.4 / Dpi));
    case PdmNumColors: return 0xffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return Dpi;
    case PdmDevicePixelRatio: return 1;
    // The ratio 1 in Qt's fixed-point form.
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(Metric);
}
