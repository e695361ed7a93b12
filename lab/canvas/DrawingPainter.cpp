/*
 * Turns a drawing's nodes, held in units, into pixels: CentreOf scales and shifts them, and
 * ToUnits takes a view back the other way to find the rows and nodes in it. The scale given at
 * construction fixes the detail, and with it the fonts and the way nodes are painted. Paint works
 * from a view and PaintNodes from a range of node numbers; both lay down edges first, then shapes,
 * then the start label, and restore the painter afterwards. Legend and caption are static and
 * apart from any drawing: each is measured and painted by the same fonts and proportions, so
 * changes must be made to both sides.
 */
#include "lab/canvas/DrawingPainter.h"

#include "lab/canvas/MarkStyle.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineF>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

using Index = TTrieDrawing::Index;

// Device pixels between the legend and the device's left and bottom edges.
constexpr double LegendInset = 8;
// The least height of a marked node's shape, where nodes are smaller: room for the shape to show.
constexpr double MarkPixels = 10;

const QColor EdgeColour(0x90, 0xa4, 0xae);
const QColor OutlineColour(0x37, 0x47, 0x4f);
const QColor FillColour(0xff, 0xff, 0xff);
const QColor WordEndFill(0xb0, 0xbe, 0xc5); // a word's end when there is no room for its double ring
const QColor LetterColour(0x21, 0x21, 0x21);
const QColor CountColour(0x4e, 0x34, 0x2e);

// A label too long for one node shows its start and an ellipsis.
QString ShownLabel(std::string_view Label)
{
    // Cut labels keep the length of the longest uncut one: were the limit 8, a label of 9 letters
    // would show 7 and the ellipsis. Latin-1 turns each byte into one character, so bytes and
    // letters count alike here.
    if (Label.size() <= drawing::MaxLabelLetters)
        return QString::fromLatin1(Label);
    return QString::fromLatin1(Label.data(), drawing::MaxLabelLetters - 1) + QChar(0x2026);
}

// The font's pixel size that keeps its widest letter within Advance pixels.
QFont FittedFont(QFont Font, double Height, double Advance)
{
    // Qt takes only pixel sizes above zero, hence the floor of 1 here and below.
    Font.setPixelSize(std::max(1, static_cast<int>(std::lround(Height))));
    const double widest = QFontMetricsF(Font).horizontalAdvance(QLatin1Char('m'));
    // Width is taken to grow in step with the pixel size, and the cast rounds down so as not to
    // exceed Advance. At size 12 with an "m" 8 pixels wide and an Advance of 6, the size becomes
    // 12 * 6 / 8 = 9.
    if (widest > Advance)
        Font.setPixelSize(std::max(1, static_cast<int>(Font.pixelSize() * Advance / widest)));
    return Font;
}

// The application's default font, sized in pixels rather than points, so that the size asked for
// does not hang on the device's resolution.
QFont TextFont(double Pixels)
{
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(Pixels))));
    return font;
}

// LegendSize measures with this font and PaintLegendAt draws with it; two different fonts would
// let text run out of the box.
QFont LegendFont(double FontScale)
{
    return TextFont(12 * FontScale);
}

// A caption reads before the legend: a little larger.
QFont CaptionFont(double FontScale)
{
    return TextFont(15 * FontScale);
}

// Breaks the text into lines of Width and stacks them from y = 0. Both CaptionSize and
// PaintCaption come through here, so the same width gives the same wrapping rules to the measured
// and the painted text.
void LayOutCaption(QTextLayout &Layout, double Width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Layout.setTextOption(option);
    Layout.beginLayout();
    double y = 0;
    // createLine gives an invalid line once the text is used up. The width must be set before the
    // height is read, as it decides what text the line holds.
    for (QTextLine line = Layout.createLine(); line.isValid(); line = Layout.createLine()) {
        line.setLineWidth(Width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    Layout.endLayout();
}

// The first node of [First, End) whose centre lies at X or to its right.
Index FirstFrom(const TTrieDrawing &Drawing, Index First, Index End, double X)
{
    // A binary search, so X must not fall from First to End. With nodes at 1, 3, 5 and 8 and X =
    // 4, it tests 5, then 3, and returns the third node. It returns End when all lie to the left,
    // and First for an empty range.
    Index count = End - First;
    while (count > 0) {
        const Index step = count / 2;
        if (Drawing.X(First + step) < X) {
            First += step + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    return First;
}

} // namespace

// The drawing is held by reference and must outlive the painter; the marks are copied into a map
// by node.
TDrawingPainter::TDrawingPainter(const TTrieDrawing &Drawing, const TMarks &Marks, double Scale)
    : Drawing(Drawing), Scale(Scale), Detail(DetailAt(Scale))
{
    // Nodes beyond the drawing are dropped here, so later code can ask for the depth and place of
    // each marked node unchecked. For a node marked twice the greater enum value wins: Path and
    // Selected give Selected, in whichever order they come.
    for (const auto &[node, mark] : Marks)
        if (node < Drawing.Size()) {
            auto [at, added] = this->Marks.emplace(node, mark);
            if (!added)
                at->second = std::max(at->second, mark);
        }
    // Letters and counts are drawn in full detail only, so the fonts stay at their defaults
    // otherwise. At Scale 20 the heights asked for are 12 pixels for letters and 9 for counts,
    // less where the advance is too narrow.
    if (Detail == TDetail::Full) {
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        LetterFont = FittedFont(fixed, 0.6 * Scale, 0.95 * drawing::LetterAdvance * Scale);
        CountFont = FittedFont(fixed, 0.45 * Scale, 0.95 * drawing::DigitAdvance * Scale);
    }
}

// The thresholds belong to the finer detail: 12 is Full, 3 up to just under 12 is Shapes, anything
// less is Dots.
TDetail TDrawingPainter::DetailAt(double Scale)
{
    return Scale >= FullDetailScale ? TDetail::Full : Scale >= ShapesScale ? TDetail::Shapes : TDetail::Dots;
}

QSizeF TDrawingPainter::ContentSize(const TTrieDrawing &Drawing, double Scale)
{
    // The distance between the first and last row's centres is one row less than the number of
    // rows. Raising the number to 1 first keeps the unsigned subtraction from wrapping round for
    // an empty drawing, which then takes its margins alone.
    const double rows = static_cast<double>(std::max<std::size_t>(Drawing.Rows(), 1) - 1);
    return {(Drawing.Width() + 2 * MarginX) * Scale, (rows * drawing::RowHeight + MarginTop + MarginBottom) * Scale};
}

QPointF TDrawingPainter::CentreOf(Index Node) const
{
    return {(Drawing.X(Node) + MarginX) * Scale,
            (static_cast<double>(Drawing.DepthOf(Node)) * drawing::RowHeight + MarginTop) * Scale};
}

// The inverse of CentreOf's mapping: the root's row is at y = 0 in units, and the margins lie at
// negative coordinates. A change to the margins or the scale in one must be made in the other.
QPointF TDrawingPainter::ToUnits(QPointF Content) const
{
    return {Content.x() / Scale - MarginX, Content.y() / Scale - MarginTop};
}

// The pointer leads into the painter's own map, which is not changed after construction, so it
// holds as long as the painter does.
const TMark *TDrawingPainter::MarkOf(Index Node) const
{
    const auto mark = Marks.find(Node);
    return mark != Marks.end() ? &mark->second : nullptr;
}

QString TDrawingPainter::StartLabel(const TTrieDrawing &Drawing)
{
    if (Drawing.StartPrefix().empty())
        return tr("root");
    return QStringLiteral("\u00ab%1\u00bb").arg(ShownLabel(Drawing.StartPrefix()));
}

// The area is turned into units once, and rows and columns are then picked in units. An area
// wholly below the last row's shapes or above the top margin paints nothing.
void TDrawingPainter::Paint(QPainter &Painter, const QRectF &Area, const TOnNode &OnNode) const
{
    if (Drawing.Size() == 0)
        return;
    const QPointF topLeft = ToUnits(Area.topLeft()), bottomRight = ToUnits(Area.bottomRight());
    const double lastRow = static_cast<double>(Drawing.Rows() - 1);
    const double half = drawing::NodeDiameter / 2;
    if (topLeft.y() > lastRow * drawing::RowHeight + half || bottomRight.y() < -MarginTop)
        return;
    // rows as far as y reaches, clamped to the drawing's
    const auto rowOf = [&](double Y) { return static_cast<std::size_t>(std::clamp(Y / drawing::RowHeight, 0.0, lastRow)); };
    // The first row is the first whose shapes reach down to the top of the view, the last the one
    // whose shapes begin by its bottom. Were rows 2 apart and half 0.5, a top at 3 would give
    // ceil(1.25) = 2, as row 1 ends at 2.5. Edges start from the row at or above the top instead,
    // since they cross the gap between rows.
    const std::size_t firstRow = rowOf(std::ceil((topLeft.y() - half) / drawing::RowHeight) * drawing::RowHeight);
    const std::size_t endRow = rowOf(bottomRight.y() + half) + 1;

    Painter.save();
    // the edges below a row reach down to the next one
    PaintEdges(Painter, rowOf(topLeft.y()), rowOf(bottomRight.y()), topLeft.x(), bottomRight.x(), Area.width());
    if (Detail == TDetail::Dots)
        PaintDots(Painter, firstRow, endRow, topLeft.x(), bottomRight.x());
    else
        PaintShapes(Painter, firstRow, endRow, topLeft.x(), bottomRight.x(), OnNode);
    if (firstRow == 0)
        PaintStartLabel(Painter);
    Painter.restore();
}

bool TDrawingPainter::PaintNodes(QPainter &Painter, Index First, Index End, const TOnNode &OnNode) const
{
    // Nodes a run: their edges and shapes in a few hundred kilobytes.
    constexpr Index Run = 4096;
    // An End past the last node is cut back, so a caller may step through the numbering in fixed
    // strides.
    End = std::min<Index>(End, static_cast<Index>(Drawing.Size()));
    Painter.save();
    // Each node's translation is built on this transform, the one that the caller set, and not on
    // the last node's.
    const QTransform base = Painter.transform();
    bool going = true;
    for (Index from = First; from < End && going; from += Run) {
        const Index to = std::min<Index>(End, from + Run);
        QVector<QLineF> lines, marked;
        // Node 0 has no parent and so no edge. The edges of a run go down before its shapes; with
        // 5000 nodes the runs are 0 to 4095 and 4096 to 4999, and a parent may well lie in an
        // earlier run.
        for (Index child = std::max<Index>(from, 1); child < to; ++child)
            AddEdge(child, lines, marked);
        DrawEdges(Painter, lines, marked);
        going = PaintRun(Painter, from, to, base, OnNode);
    }
    if (going && First == 0 && End > 0)
        PaintStartLabel(Painter);
    Painter.restore();
    return going;
}

// The box ends 0.7 units above the root's centre and begins 1.6 above it, inside the top margin of
// 1.8. At Scale 20 that is from 32 to 14 pixels above the centre, 240 wide, with the text set
// against the bottom.
void TDrawingPainter::PaintStartLabel(QPainter &Painter) const
{
    if (Detail != TDetail::Full)
        return;
    const QPointF root = CentreOf(0);
    QFont font = LetterFont;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.5 * Scale))));
    Painter.setFont(font);
    Painter.setPen(LetterColour);
    const double width = 12 * Scale;
    Painter.drawText(QRectF(root.x() - width / 2, root.y() - 1.6 * Scale, width, 0.9 * Scale),
                     Qt::AlignHCenter | Qt::AlignBottom, StartLabel(Drawing));
}

void TDrawingPainter::PaintEdges(QPainter &Painter, std::size_t FirstRow, std::size_t LastRow, double X0, double X1,
                                 double Width) const
{
    // Rows closer than two pixels show as rows alone.
    if (drawing::RowHeight * Scale < 2 || Drawing.Rows() < 2)
        return;
    QVector<QLineF> lines, marked;
    for (std::size_t depth = FirstRow; depth <= LastRow && depth + 1 < Drawing.Rows(); ++depth) {
        // The span is of children, one row below depth, which is why the loop stops before the
        // last row.
        const TTrieDrawing::TRange span = Drawing.EdgeSpan(depth, X0, X1);
        // More edges than pixels: one edge per pixel column of the children is all that shows.
        const bool thin = span.End - span.First > 2 * Width;
        // In a thinned row the next child is the first in a later pixel column, sought in units.
        // At Scale 2 a child at pixel 7.3 leads to column 8, which is 8 / 2 - 1 = 3 units. The
        // search begins at child + 1, so the loop moves on even when nodes share a place.
        for (Index child = span.First; child < span.End;) {
            AddEdge(child, lines, marked);
            child = thin ? std::max(child + 1, FirstFrom(Drawing, child + 1, span.End,
                                                         (std::floor(CentreOf(child).x()) + 1) / Scale - MarginX))
                         : child + 1;
        }
    }
    DrawEdges(Painter, lines, marked);
}

// Child must have a parent. The edge runs from the bottom of the parent's shape to the top of the
// child's, and any two kinds of mark at its ends make it a marked one.
void TDrawingPainter::AddEdge(Index Child, QVector<QLineF> &Lines, QVector<QLineF> &Marked) const
{
    // Shapes cover the ends of their edges; dots are too small to.
    const double half = Detail == TDetail::Dots ? 0 : drawing::NodeDiameter / 2 * Scale;
    const Index parent = Drawing.ParentOf(Child);
    const QPointF from = CentreOf(parent), to = CentreOf(Child);
    (MarkOf(Child) && MarkOf(parent) ? Marked : Lines).append(QLineF(from.x(), from.y() + half, to.x(), to.y() - half));
}

void TDrawingPainter::DrawEdges(QPainter &Painter, const QVector<QLineF> &Lines, const QVector<QLineF> &Marked) const
{
    Painter.setRenderHint(QPainter::Antialiasing, Detail != TDetail::Dots);
    Painter.setPen(QPen(EdgeColour, std::max(1.0, 0.06 * Scale)));
    Painter.drawLines(Lines);
    Painter.setPen(QPen(ColoursOf(TMark::Path).Stroke, std::max(2.0, 0.14 * Scale)));
    Painter.drawLines(Marked);
}

void TDrawingPainter::PaintShapes(QPainter &Painter, std::size_t FirstRow, std::size_t EndRow, double X0, double X1,
                                  const TOnNode &OnNode) const
{
    const QTransform base = Painter.transform();
    for (std::size_t depth = FirstRow; depth < EndRow; ++depth) {
        const TTrieDrawing::TRange span = Drawing.RowSpan(depth, X0, X1);
        // Each row is a run of its own, so OnNode hears None at the end of every row that has
        // nodes in view. Once it answers false, the remaining rows are left out.
        if (!PaintRun(Painter, span.First, span.End, base, OnNode))
            return;
    }
}

// OnNode is asked before each node, and a false leaves that node unpainted. None is still sent
// after a stop, so that a group opened for the node before can be closed; an empty run sends
// nothing. A false answer to None also counts as a stop.
bool TDrawingPainter::PaintRun(QPainter &Painter, Index First, Index End, const QTransform &Base, const TOnNode &OnNode) const
{
    Painter.setRenderHint(QPainter::Antialiasing);
    bool going = true;
    for (Index node = First; node < End && going; ++node) {
        going = !OnNode || OnNode(node);
        if (!going)
            break;
        const QPointF centre = CentreOf(node);
        // The node is moved to its centre first and Base applied after, so PaintNode can draw
        // around the origin.
        Painter.setTransform(QTransform::fromTranslate(centre.x(), centre.y()) * Base);
        PaintNode(Painter, node);
    }
    Painter.setTransform(Base);
    const bool ended = !OnNode || First >= End || OnNode(TTrieDrawing::None);
    return going && ended;
}

void TDrawingPainter::PaintNode(QPainter &Painter, Index Node) const
{
    const std::string_view label = Drawing.Label(Node);
    const std::int64_t count = Drawing.Count(Node);
    const TMark *mark = MarkOf(Node);
    // A marked node stays large enough for its shape to be told, however small the others.
    const double grown = mark ? std::max(1.0, MarkPixels / (drawing::NodeDiameter * Scale)) : 1.0;
    const double height = drawing::NodeDiameter * Scale * grown;
    const double width = drawing::BodyWidth(label.size()) * Scale * grown;
    // A pen's line lies half on each side of its path, so the body is inset by half the line to
    // keep the stroke within the node's size.
    const auto box = [&](double Inset) {
        return QRectF(-width / 2 + Inset, -height / 2 + Inset, width - 2 * Inset, height - 2 * Inset);
    };
    const TMarkColours colours = mark ? ColoursOf(*mark) : TMarkColours{OutlineColour, FillColour};
    // A mark's line is heavier, however small the node: what tells a path from the rest without its colour.
    const double line = mark ? std::max(2.0, 0.12 * Scale) : std::max(1.0, 0.06 * Scale);
    PaintBody(Painter, box(line / 2), mark, QPen(colours.Stroke, line),
              Detail == TDetail::Shapes && count != 0 && !mark ? WordEndFill : colours.Fill);
    if (Detail != TDetail::Full)
        return;
    // The second ring of a word's end lies inside the first by the outer line and a gap. At Scale
    // 20 an unmarked node has a line of 1.2 pixels, so its inner ring is inset by 1.2 + 2 = 3.2.
    if (count != 0) {
        Painter.setBrush(Qt::NoBrush);
        Painter.setPen(QPen(colours.Stroke, std::max(1.0, 0.06 * Scale)));
        DrawOutline(Painter, box(line + 0.1 * Scale), mark);
    }
    if (!label.empty()) {
        Painter.setFont(LetterFont);
        Painter.setPen(LetterColour);
        Painter.drawText(QRectF(-width / 2, -height / 2, width, height), Qt::AlignCenter, ShownLabel(label));
    }
    if (count != 0) {
        Painter.setFont(CountFont);
        Painter.setPen(CountColour);
        // The count stands outside the body, to its right, in a width reckoned from its digits.
        const double left = width / 2 + drawing::CountGap * Scale;
        Painter.drawText(QRectF(left, -height / 2, drawing::CountWidth(count) * Scale, height),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(count));
    }
}

void TDrawingPainter::PaintDots(QPainter &Painter, std::size_t FirstRow, std::size_t EndRow, double X0, double X1) const
{
    // A dot is at least one pixel wide, so a node does not vanish at tiny scales.
    const double dot = std::max(1.0, drawing::NodeDiameter * Scale);
    QVector<QRectF> runs;
    for (std::size_t depth = FirstRow; depth < EndRow; ++depth) {
        const TTrieDrawing::TRange span = Drawing.RowSpan(depth, X0, X1);
        if (span.Empty())
            continue;
        const double y = CentreOf(span.First).y();
        // Jump from pixel column to pixel column: a row of a million nodes costs what the view is wide.
        double runLeft = 0, runRight = -1;
        // Dots no more than a pixel apart join into one rectangle. With dots of 1 pixel at 5, 6.2
        // and 9, the first run spans 4.5 to 5.5, the second dot begins at 5.7 and stretches it to
        // 6.7, and the third begins at 8.5 and opens a new run. The starting runRight of -1 stands
        // for no run yet, which the inner test keeps from being added.
        for (Index node = span.First; node < span.End;) {
            const double x = CentreOf(node).x();
            const double left = x - dot / 2;
            if (left > runRight + 1) {
                if (runRight >= runLeft)
                    runs.append(QRectF(runLeft, y - dot / 2, runRight - runLeft, dot));
                runLeft = left;
            }
            runRight = std::max(runRight, x + dot / 2);
            node = std::max(node + 1, FirstFrom(Drawing, node + 1, span.End, (std::floor(x) + 1) / Scale - MarginX));
        }
        // The loop adds a run only when the next one opens, so the row's last run is added here.
        runs.append(QRectF(runLeft, y - dot / 2, runRight - runLeft, dot));
    }
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(OutlineColour);
    Painter.drawRects(runs);
    // Marks stay in sight however small the drawing, each in its shape, large enough to tell.
    const double markDot = std::max(MarkPixels, dot);
    Painter.setRenderHint(QPainter::Antialiasing);
    // Marks come from the map and not from the thinned rows, so a marked node whose column was
    // jumped over still shows. They are painted after the dots, to lie on top; only their row is
    // tested against the view, not their column.
    for (const auto &[node, mark] : Marks) {
        const std::size_t depth = Drawing.DepthOf(node);
        if (depth < FirstRow || depth >= EndRow)
            continue;
        const QPointF centre = CentreOf(node);
        const QColor colour = ColoursOf(mark).Stroke;
        PaintBody(Painter, QRectF(centre.x() - markDot / 2, centre.y() - markDot / 2, markDot, markDot), &mark,
                  QPen(colour, 1), colour);
    }
}

// Created has no entry here: a caller that sets that mark must bring a legend of its own to have
// it explained.
TLegend TDrawingPainter::QueryLegend()
{
    return {{TMark::Path, tr("Path of the prefix")},
            {TMark::Stopped, tr("Where the search stopped")},
            {TMark::Selected, tr("Selected")}};
}

namespace {

// One source for the text that LegendSize measures and PaintLegendAt draws, translated in the
// painter's context.
QString WordEndEntry()
{
    return TDrawingPainter::tr("A word ends here; its count beside it");
}

} // namespace

// The order of Legend is kept. A node counts only for the mark it shows: if every Path node is
// also Selected, the Path entry is left out.
TLegend TDrawingPainter::InUse(const TLegend &Legend) const
{
    TLegend used;
    for (const auto &entry : Legend)
        if (std::any_of(Marks.begin(), Marks.end(), [&](const auto &marked) { return marked.second == entry.first; }))
            used.push_back(entry);
    return used;
}

QString TDrawingPainter::Title(const TTrieDrawing &Drawing)
{
    if (Drawing.Size() == 0)
        return tr("An empty trie");
    // The words as the statistics count them: the root's count, the empty word's, is drawn only
    // where the empty word is shown.
    std::size_t ends = 0;
    // This visits every node, so the cost grows with the drawing; a word is a node whose count is
    // not zero.
    for (Index node = 0; node < Drawing.Size(); ++node)
        ends += Drawing.Count(node) != 0;
    // A drawing holds far fewer words than the int that Qt's plurals take.
    const auto words = static_cast<int>(ends);
    // Qt puts the number of words in for %Ln and picks the plural by it; the number of nodes is
    // plain text to it and is formatted for the locale here.
    const QString nodes = QLocale().toString(static_cast<qint64>(Drawing.Size()));
    if (Drawing.StartPrefix().empty()) {
        return Drawing.Compressed() ? tr("Compressed trie of %Ln word(s) in %1 nodes", "", words).arg(nodes)
                                    : tr("Trie of %Ln word(s) in %1 nodes", "", words).arg(nodes);
    }
    const QString start = StartLabel(Drawing);
    // Both values go into one call of arg, which does not search the inserted text again: a prefix
    // that itself holds "%2" stays as it is.
    return Drawing.Compressed() ? tr("Compressed subtree %1 of a trie: %Ln word(s) in %2 nodes", "", words).arg(start, nodes)
                                : tr("Subtree %1 of a trie: %Ln word(s) in %2 nodes", "", words).arg(start, nodes);
}

// The box fits its widest entry and one line more than there are marks, for the word's end. With a
// font height of 15 a line is 21, so three marks give 4 * 21 + 8.4 = 92.4 pixels. PaintLegendAt
// places its rows by the same factors.
QSizeF TDrawingPainter::LegendSize(double FontScale, const TLegend &Legend)
{
    const QFontMetricsF metrics(LegendFont(FontScale));
    const double line = metrics.height() * 1.4;
    double text = metrics.horizontalAdvance(WordEndEntry());
    for (const auto &[mark, entry] : Legend)
        text = std::max(text, metrics.horizontalAdvance(entry));
    return {line * 1.6 + text + line * 0.5, line * static_cast<double>(Legend.size() + 1) + line * 0.4};
}

QSizeF TDrawingPainter::LegendRoom(double FontScale, const TLegend &Legend)
{
    return LegendSize(FontScale, Legend) + QSizeF(2 * LegendInset, 2 * LegendInset);
}

void TDrawingPainter::PaintLegend(QPainter &Painter, double DeviceHeight, double FontScale, const TLegend &Legend)
{
    const QSizeF size = LegendSize(FontScale, Legend);
    // Measured up from the bottom edge: a legend 92.4 pixels tall on a device of 600 has its top
    // at 600 - 92.4 - 8 = 499.6.
    PaintLegendAt(Painter, QPointF(LegendInset, DeviceHeight - size.height() - LegendInset), FontScale, Legend);
}

void TDrawingPainter::PaintLegendAt(QPainter &Painter, QPointF TopLeft, double FontScale, const TLegend &Legend)
{
    const QFont font = LegendFont(FontScale);
    const QFontMetricsF metrics(font);
    const double line = metrics.height() * 1.4;
    const QSizeF size = LegendSize(FontScale, Legend);
    const QPointF corner = TopLeft;
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setFont(font);
    Painter.setPen(QPen(EdgeColour, 1));
    Painter.setBrush(QColor(255, 255, 255, 230));
    Painter.drawRoundedRect(QRectF(corner, size), 4, 4);
    const double swatch = line * 0.6;
    // Half of the 0.4 line that LegendSize adds to the height goes above the first entry, the rest
    // below the last.
    double y = corner.y() + line * 0.2;
    // Writing the text also moves y to the next line, so an entry's swatch must be drawn before
    // its text.
    const auto entry = [&](const QString &Text) {
        Painter.setPen(LetterColour);
        Painter.drawText(QRectF(corner.x() + line * 1.3, y, size.width(), line), Qt::AlignLeft | Qt::AlignVCenter, Text);
        y += line;
    };
    const auto circle = [&](double Inset) {
        return QRectF(corner.x() + line * 0.4 + Inset, y + (line - swatch) / 2 + Inset, swatch - 2 * Inset, swatch - 2 * Inset);
    };
    for (const auto &[mark, text] : Legend) {
        const TMarkColours colours = ColoursOf(mark);
        PaintBody(Painter, circle(1), &mark, QPen(colours.Stroke, 2), colours.Fill);
        entry(text);
    }
    // The word's end shows as on an unmarked node in full detail, two rings one inside the other;
    // the brush is taken off so that the inner one does not fill.
    Painter.setPen(QPen(OutlineColour, 1));
    Painter.setBrush(FillColour);
    Painter.drawEllipse(circle(1));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawEllipse(circle(swatch * 0.22));
    entry(WordEndEntry());
    Painter.restore();
}

QSizeF TDrawingPainter::CaptionSize(const QString &Text, double FontScale, double Width)
{
    QTextLayout layout(Text, CaptionFont(FontScale));
    LayOutCaption(layout, Width);
    return layout.boundingRect().size();
}

// Box should be as wide as the Width its size was measured for, or the lines may break elsewhere
// and need another height. Nothing here clips the text to Box.
void TDrawingPainter::PaintCaption(QPainter &Painter, const QRectF &Box, double FontScale, const QString &Text)
{
    QTextLayout layout(Text, CaptionFont(FontScale), Painter.device());
    LayOutCaption(layout, Box.width());
    Painter.save();
    Painter.setPen(LetterColour);
    layout.draw(&Painter, Box.topLeft());
    Painter.restore();
}
