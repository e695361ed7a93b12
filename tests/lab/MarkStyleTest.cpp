// The marks read without colour: every two of them, painted in grey, differ in their shapes, on the
// drawing at each level of detail and in the legend.
#include "lab/canvas/DrawingPainter.h"
#include "tests/lab/WordTries.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using Index = TTrieDrawing::Index;
using TKind = std::optional<TMark>; // none: a node without a mark

// Grey levels apart that a photocopy keeps: antialiasing and near colours differ by less.
constexpr int Contrast = 48;

QString NameOf(TKind Kind)
{
    if (!Kind)
        return QStringLiteral("none");
    switch (*Kind) {
    case TMark::Path: return QStringLiteral("path");
    case TMark::Stopped: return QStringLiteral("stopped");
    case TMark::Selected: return QStringLiteral("selected");
    case TMark::Created: return QStringLiteral("created");
    }
    return {};
}

const TKind Kinds[] = {std::nullopt, TMark::Path, TMark::Stopped, TMark::Selected, TMark::Created};

QImage Grey(const QSize &Size, const std::function<void(QPainter &)> &Paint)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The drawing of "ab ac" with its node Marked as Kind, at Scale pixels per unit, in grey.
QImage Marked(const TTrieDrawing &Drawing, Index Marked, TKind Kind, double Scale)
{
    const TMarks marks = Kind ? TMarks{{Marked, *Kind}} : TMarks{};
    const QSizeF size = TDrawingPainter::ContentSize(Drawing, Scale);
    // Room around it for a mark larger than its dot.
    constexpr int room = 10;
    return Grey(QSize(static_cast<int>(std::ceil(size.width())) + 2 * room, static_cast<int>(std::ceil(size.height())) + 2 * room),
                [&](QPainter &painter) {
                    painter.translate(room, room);
                    TDrawingPainter(Drawing, marks, Scale).Paint(painter, QRectF(QPointF(), size));
                });
}

QImage Legend(TMark Mark)
{
    return Grey(QSize(240, 60), [&](QPainter &painter) {
        TDrawingPainter::PaintLegend(painter, 60, 1, {{Mark, QStringLiteral("a mark")}});
    });
}

// Pixels whose greys lie Contrast or more apart.
int Unlike(const QImage &A, const QImage &B)
{
    int unlike = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            unlike += std::abs(qGray(A.pixel(x, y)) - qGray(B.pixel(x, y))) >= Contrast;
    return unlike;
}

} // namespace

class MarkStyleTest : public QObject {
    Q_OBJECT

private slots:
    void everyTwoMarksDifferInGrey_data();
    void everyTwoMarksDifferInGrey();
    void everyTwoLegendEntriesDifferInGrey();
};

void MarkStyleTest::everyTwoMarksDifferInGrey_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pixels");
    // Letters, bare shapes, dots: the least that the two shapes differ by at each.
    QTest::newRow("full detail") << 26.0 << 20;
    QTest::newRow("shapes") << 6.0 << 3;
    QTest::newRow("dots") << 1.0 << 4;
}

void MarkStyleTest::everyTwoMarksDifferInGrey()
{
    QFETCH(double, scale);
    QFETCH(int, pixels);
    const TWordTrie words = TrieOf({"ab", "ac"});
    const TTrieDrawing drawing = TTrieDrawing::Build(*words.Trie, {});
    for (const Index node : {Index{1}, Index{2}}) { // a letter on the way, and a word's end
        for (const TKind a : Kinds)
            for (const TKind b : Kinds) {
                if (a >= b)
                    continue;
                const int unlike = Unlike(Marked(drawing, node, a, scale), Marked(drawing, node, b, scale));
                QVERIFY2(unlike >= pixels, qPrintable(QStringLiteral("%1 and %2 at node %3: %4 pixels apart")
                                                          .arg(NameOf(a), NameOf(b))
                                                          .arg(node)
                                                          .arg(unlike)));
            }
    }
}

void MarkStyleTest::everyTwoLegendEntriesDifferInGrey()
{
    for (const TKind a : Kinds)
        for (const TKind b : Kinds) {
            if (!a || a >= b)
                continue;
            const int unlike = Unlike(Legend(*a), Legend(*b));
            QVERIFY2(unlike >= 10, qPrintable(QStringLiteral("%1 and %2: %3 pixels apart").arg(NameOf(a), NameOf(b)).arg(unlike)));
        }
}

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    MarkStyleTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "MarkStyleTest.moc"
