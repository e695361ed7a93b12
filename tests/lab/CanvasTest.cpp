/*
 * Drives a trie canvas offscreen with Qt Test and checks what it shows, exports and signals. Apart
 * from the last case, which paints straight to an image, the cases build a drawing from a word
 * list, give it to a canvas with a viewport of known size, and then call the canvas or send events
 * to its viewport. Expected places are asked of the drawing, its painter or the canvas, so changed
 * layout numbers need no new constants here. The drawing is set first in these cases, since marks,
 * fitting and centring refer to its nodes.
 */
#include "lab/canvas/DrawingExport.h"
#include "lab/canvas/DrawingPainter.h"
#include "lab/canvas/TrieCanvas.h"
#include "tests/lab/SvgFile.h"
#include "tests/lab/WordTries.h"
#include "tests/support/TestMount.h"
#include "text/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

using Index = TTrieDrawing::Index;

// The word trie is local and is gone when this returns, while the drawing lives on in the shared
// pointer, so a test may ask of the result only what the drawing can answer alone. A test that
// needs to grow the trie has to keep its own. EmptyWord is off by default, which leaves the root
// without a count.
std::shared_ptr<const TTrieDrawing> DrawingOf(const std::vector<std::string> &Words, bool Compressed = false,
                                              bool EmptyWord = false)
{
    const TWordTrie words = TrieOf(Words);
    return std::make_shared<const TTrieDrawing>(TTrieDrawing::Build(
        *words.Trie, {.Start = {}, .StartPrefix = {}, .Compressed = Compressed, .EmptyWord = EmptyWord}));
}

// "the" comes twice and so has the count 2, and "then" goes on below it, so a word ends in the
// middle of a path. Drawn plain this makes 11 nodes; compressed it makes 5: the root, "cat",
// "dog", "the" and "then".
const std::vector<std::string> Sentence{"the", "cat", "the", "dog", "then"};

// Exports what the canvas shows, at the scale shown, as the window's saves start from.
void Export(const TTrieCanvas &Canvas, const QString &Path, bool Png, bool Whole)
{
    // One view serves both formats, so an SVG and a PNG of the same canvas cover the same area at
    // the same scale.
    const TExportView view = Canvas.ExportView(Whole);
    if (Png)
        ExportDrawingPng(Path, *Canvas.Drawing(), Canvas.Marks(), view);
    else
        ExportDrawingSvg(Path, *Canvas.Drawing(), Canvas.Marks(), view);
}

// A canvas shown offscreen, its viewport 800 x 600.
struct TShownCanvas {
    // The canvas is larger than its viewport by whatever its frame and bars take up. Adding that
    // difference to 800 x 600 gives the viewport, not the widget, the wanted size; tests that
    // compare positions with the viewport rely on it.
    TShownCanvas()
    {
        Canvas.resize(Canvas.size() - Canvas.viewport()->size() + QSize(800, 600));
        Canvas.show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&Canvas);
    }
    TTrieCanvas Canvas;
};

} // namespace

// Qt Test runs each private slot as a case and takes a slot with the same name and the ending
// _data as the source of its rows. Every case makes its own canvas, so no zoom, mark or scroll
// position passes from one to the next.
class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void SvgHoldsOneNodeGroupPerDrawnNodeWithItsMark_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<bool>("whole");
        QTest::newRow("plain, whole") << false << true;
        QTest::newRow("compressed, whole") << true << true;
        QTest::newRow("plain, in view") << false << false;
    }
    void SvgHoldsOneNodeGroupPerDrawnNodeWithItsMark()
    {
        QFETCH(bool, compressed);
        QFETCH(bool, whole);
        TShownCanvas shown;
        const auto drawing = DrawingOf(Sentence, compressed);
        shown.Canvas.SetDrawing(drawing);
        // In the plain drawing this path is the root, "t" and "th". In the compressed one it is
        // the root and "the", because "th" ends inside that node's label and the node still
        // belongs to the path.
        const TTrieDrawing::TPath path = drawing->PathOf("th");
        TMarks marks;
        for (const Index node : path.Nodes)
            marks.emplace_back(node, TMark::Path);
        // The last node of a path is the deepest one reached, here the end of "cat". It shares
        // only the root with the path to "th", so no node gets two marks and each colour can be
        // checked by itself.
        const Index cat = drawing->PathOf("cat").Nodes.back();
        marks.emplace_back(cat, TMark::Selected);
        shown.Canvas.SetMarks(marks);
        QTemporaryDir folder;
        const QString file = folder.filePath("drawing.svg");
        QVERIFY_THROWS_NO_EXCEPTION(Export(shown.Canvas, file, false, whole));

        const TSvg svg = ReadSvg(file);
        QVERIFY2(svg.Error.isEmpty(), qPrintable(svg.Error));
        const QMap<QString, QString> &groups = svg.Attributes;
        QCOMPARE(groups.size(), static_cast<qsizetype>(drawing->Size())); // the small drawing is all in view
        // Each colour is compared with whether the node should have it, so a mark painted on a
        // wrong node fails just as a missing one does.
        for (Index node = 0; node < drawing->Size(); ++node) {
            const QString id = QStringLiteral("node-%1").arg(node);
            QVERIFY2(groups.contains(id), qPrintable(id));
            const bool onPath = std::find(path.Nodes.begin(), path.Nodes.end(), node) != path.Nodes.end();
            QCOMPARE(groups[id].contains(QLatin1String("#1565c0")), onPath);
            QCOMPARE(groups[id].contains(QLatin1String("#ef6c00")), node == cat);
        }
    }

    // Checks sizes with bounds, since the legend adds to the picture, and colours by picking
    // single pixels at places the painter works out.
    void PngHasTheDrawingsSizeAndItsColours()
    {
        TShownCanvas shown;
        const auto drawing = DrawingOf(Sentence);
        shown.Canvas.SetDrawing(drawing);
        const Index th = drawing->PathOf("th").Nodes.back();
        shown.Canvas.SetMarks({{th, TMark::Selected}});
        QTemporaryDir folder;
        const QString whole = folder.filePath("whole.png"), view = folder.filePath("view.png");
        QVERIFY_THROWS_NO_EXCEPTION(Export(shown.Canvas, whole, true, true));
        QVERIFY_THROWS_NO_EXCEPTION(Export(shown.Canvas, view, true, false));

        // the drawing at the top, the legend below it
        const QImage image(whole);
        // The content size covers the drawing without the legend. The image must therefore be
        // strictly higher than it, while its width need only be no smaller.
        const QSizeF content = TDrawingPainter::ContentSize(*drawing, shown.Canvas.Scale());
        QVERIFY(image.width() >= content.width() && image.height() > content.height());
        QVERIFY(QImage(view).width() >= shown.Canvas.viewport()->width() &&
                QImage(view).height() > shown.Canvas.viewport()->height());
        // inside the selected node, left of its letter: the selection's fill
        const QPointF centre = TDrawingPainter(*drawing, {}, shown.Canvas.Scale()).CentreOf(th);
        // The offset is in drawing units and grows with the scale: at 50 pixels a unit it would be
        // 16 pixels. That stays inside the node and clear of the letter's ink, which would change
        // the colour read.
        const QPoint inside = (centre - QPointF(0.32 * shown.Canvas.Scale(), 0)).toPoint();
        QCOMPARE(image.pixelColor(inside), QColor(0xff, 0xe0, 0xb2));
        // This is the node for "d" alone, which carries no mark. White at the same spot shows that
        // the fill above comes from the selection and not from nodes in general.
        const Index dog = drawing->PathOf("d").Nodes.back();
        const QPointF other = TDrawingPainter(*drawing, {}, shown.Canvas.Scale()).CentreOf(dog);
        QCOMPARE(image.pixelColor((other - QPointF(0.32 * shown.Canvas.Scale(), 0)).toPoint()), QColor(Qt::white));
    }

    // An export that cannot be written whole says why and leaves no part of a file behind, and one
    // onto a name that is no regular file writes nothing there.
    void AnExportThatFailsSaysWhyAndLeavesNoHalfFile_data()
    {
        QTest::addColumn<bool>("png");
        QTest::addColumn<bool>("fullDisk");
        // Both formats meet both kinds of failure, four rows in all, as each format has its own
        // export function.
        for (const bool png : {false, true}) {
            QTest::newRow(png ? "PNG, full disk" : "SVG, full disk") << png << true;
            QTest::newRow(png ? "PNG, named pipe" : "SVG, named pipe") << png << false;
        }
    }
    void AnExportThatFailsSaysWhyAndLeavesNoHalfFile()
    {
        QFETCH(bool, png);
        QFETCH(bool, fullDisk);
        TShownCanvas shown;
        shown.Canvas.SetDrawing(DrawingOf(RandomWords(8, 300, 6, 7))); // tens of kilobytes either way
        QTemporaryDir folder;
        // Declared after the folder and so destroyed before it: the mount point lies inside the
        // folder and has to be released before the folder is removed. It stays empty for the pipe
        // rows.
        std::optional<TestMount> disk;
        QString path = folder.filePath("drawing");
        QString reason = "It is a named pipe, not a regular file";
        if (fullDisk) {
            disk.emplace(folder.filePath("small"), "size=64k");
            // Where the system does not allow the mount the row is skipped with the reason, as
            // nothing can then be said about a full disk.
            if (!disk->Mounted)
                QSKIP(qPrintable(disk->Refusal));
            QFile filler(disk->Folder + "/filler");
            // All but one page: the export's first 4 KiB fit, the rest does not.
            QVERIFY(filler.open(QIODevice::WriteOnly) && filler.write(QByteArray(60 << 10, 'f')) == 60 << 10);
            // Closing flushes the buffered bytes, so the space is really taken before the export
            // begins.
            filler.close();
            path = disk->Folder + "/drawing";
            reason = std::strerror(ENOSPC);
        } else {
            // Opening a pipe for writing waits until somebody reads from it, and nobody does here.
            // The export has to recognise the pipe before such an open, or this row would hang.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
        }
        // The System filter makes the listing include the pipe, which is no regular file. Taken
        // before the export, the list also holds the filler on the small disk, so the comparison
        // below notices files added and files lost.
        const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        try {
            Export(shown.Canvas, path, png, true);
            QFAIL("the export was reported as written");
        } catch (const EFileError &error) {
            QCOMPARE(error.Reason(), reason);
        }
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
        // The listing compares names only. A pipe replaced by a regular file of the same name
        // would pass it, so the kind of the entry is checked as well.
        if (!fullDisk)
            QVERIFY(QFileInfo(path).isFile() == false && QFileInfo::exists(path));
    }

    void FitShowsEveryNodeAndClicksHitThem_data()
    {
        QTest::addColumn<int>("zoomSteps"); // after fitting: + in, - out
        QTest::newRow("fitted") << 0;
        QTest::newRow("zoomed in") << 3;
        QTest::newRow("zoomed out") << -2;
    }
    void FitShowsEveryNodeAndClicksHitThem()
    {
        // The sign gives the direction and the size the number of steps: -2 means two calls of
        // ZoomOut after fitting.
        QFETCH(int, zoomSteps);
        TShownCanvas shown;
        const auto drawing = DrawingOf(RandomWords(5, 40, 4, 5));
        shown.Canvas.SetDrawing(drawing);
        shown.Canvas.FitToWindow();
        const QSizeF fitted = TDrawingPainter::ContentSize(*drawing, shown.Canvas.Scale());
        const QSize room = shown.Canvas.viewport()->size();
        // Fitted means that neither side overflows the viewport and at least one side fills it,
        // each within a pixel for rounding. The first check alone would also accept a drawing
        // shown far too small.
        QVERIFY(fitted.width() <= room.width() + 1 && fitted.height() <= room.height() + 1);
        QVERIFY(fitted.width() >= room.width() - 1 || fitted.height() >= room.height() - 1);
        for (int step = 0; step < std::abs(zoomSteps); ++step)
            zoomSteps > 0 ? shown.Canvas.ZoomIn() : shown.Canvas.ZoomOut();

        QSignalSpy clicked(&shown.Canvas, &TTrieCanvas::NodeClicked);
        int tried = 0;
        // Every third node keeps the number of clicks down and still reaches through the rows.
        // Zoomed in, the drawing outgrows the viewport, so each node is centred first; fitted or
        // zoomed out, it must be in view without help.
        for (Index node = 0; node < drawing->Size(); node += 3) {
            if (zoomSteps > 0)
                shown.Canvas.CenterOn(node);
            const QPoint at = shown.Canvas.ViewportPointOf(node).toPoint();
            if (!shown.Canvas.viewport()->rect().contains(at))
                QFAIL(qPrintable(QStringLiteral("node %1 is out of view").arg(node)));
            QCOMPARE(shown.Canvas.NodeAtViewport(at), node);
            QTest::mouseClick(shown.Canvas.viewport(), Qt::LeftButton, {}, at);
            // The count goes up by exactly one for each click, so a click that signals twice fails
            // here as well as one that does not signal.
            QCOMPARE(clicked.size(), ++tried);
            QCOMPARE(clicked.last().at(0).value<Index>(), node);
        }
        // between the root and its children there is nothing to click
        const QPointF root = shown.Canvas.ViewportPointOf(0);
        // Half a row below the root's centre only edges can pass. The signal count must stay where
        // the loop left it.
        const QPoint below = (root + QPointF(0, drawing::RowHeight / 2 * shown.Canvas.Scale())).toPoint();
        QTest::mouseClick(shown.Canvas.viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(clicked.size(), tried);
    }

    // Once fitted, the view stays fitted as its drawing changes and the window is resized, until
    // the zoom is changed by hand; a drawing too wide is shown from its root at a readable size.
    void FittedViewFollowsItsDrawingUntilZoomedByHand()
    {
        TShownCanvas shown;
        // Reads drawing, scale and viewport anew at each call, because the steps below change all
        // three.
        const auto fits = [&] {
            const QSizeF content = TDrawingPainter::ContentSize(*shown.Canvas.Drawing(), shown.Canvas.Scale());
            const QSize room = shown.Canvas.viewport()->size();
            return content.width() <= room.width() + 1 && content.height() <= room.height() + 1 &&
                   (content.width() >= room.width() - 1 || content.height() >= room.height() - 1);
        };
        shown.Canvas.SetLegendVisible(false); // the whole view is the drawing's
        const TWordTrie words = TrieOf(RandomWords(9, 20, 4, 5));
        // The trie is kept here and the drawing is not const, so both can grow. The canvas shares
        // this same object and is handed it again after each change, which must make it fit anew
        // although the pointer has not changed.
        const auto drawing = std::make_shared<TTrieDrawing>(TTrieDrawing::Build(*words.Trie, {}));
        shown.Canvas.SetDrawing(drawing);
        shown.Canvas.FitToWindow();
        QVERIFY(fits() && shown.Canvas.Fitted() && !shown.Canvas.TooLargeToFit());
        // "abcdabcd" has eight letters where the random words have at most five, so the first step
        // adds rows and the fit has to follow in height too.
        for (const char *word : {"abcdabcd", "dddd", "ccca", "bab"}) { // the same drawing, grown in place
            // The order matters: FollowPath reads the changed path from the trie, and the canvas
            // can fit only a drawing that is already up to date.
            words.Trie->AddWord(word);
            drawing->FollowPath(*words.Trie, word);
            shown.Canvas.SetDrawing(drawing);
            QVERIFY2(fits(), word);
        }
        // The viewport gets wider and lower at once, so a fit that looked at one side only would
        // overflow or leave room.
        shown.Canvas.resize(shown.Canvas.size() + QSize(300, -200));
        QVERIFY(fits());
        shown.Canvas.ZoomIn();
        QVERIFY(!shown.Canvas.Fitted());
        const double zoomed = shown.Canvas.Scale();
        shown.Canvas.SetDrawing(DrawingOf(Sentence));
        QCOMPARE(shown.Canvas.Scale(), zoomed);

        // Words over 26 letters spread so wide that a true fit would be unreadable. The scale
        // stops at ReadableScale, and the root is centred across and kept below the top edge so
        // that the reader has a place to start.
        const auto wide = DrawingOf(RandomWords(10, 5000, 26, 6));
        shown.Canvas.SetDrawing(wide);
        shown.Canvas.FitToWindow();
        QVERIFY(shown.Canvas.TooLargeToFit());
        QCOMPARE(shown.Canvas.Scale(), TTrieCanvas::ReadableScale);
        QVERIFY(TDrawingPainter::DetailAt(shown.Canvas.Scale()) != TDetail::Dots);
        const QPointF root = shown.Canvas.ViewportPointOf(0);
        QVERIFY(std::abs(root.x() - shown.Canvas.viewport()->width() / 2.0) < 1 && root.y() > 0);
    }

    void ControlWheelZoomsAroundThePointer()
    {
        TShownCanvas shown;
        const auto drawing = DrawingOf(RandomWords(6, 400, 3, 30)); // taller than the view
        shown.Canvas.SetDrawing(drawing);
        shown.Canvas.ActualSize();
        // The third node of the row at depth 3. Being away from the drawing's top edge, it leaves
        // room to scroll, without which the point under the pointer could not be held.
        const Index node = drawing->Row(3).First + 2;
        shown.Canvas.CenterOn(node);
        const QPointF before = shown.Canvas.ViewportPointOf(node);
        const QPointF pointer = before + QPointF(120, 40);
        QSignalSpy zoomed(&shown.Canvas, &TTrieCanvas::ZoomChanged);
        // Wheel angles count 120 for a notch, so 240 is two notches and the zoom becomes 1.25 *
        // 1.25 = 1.5625. One event gives one signal, however many notches it carries.
        QWheelEvent wheel(pointer, shown.Canvas.viewport()->mapToGlobal(pointer), {}, QPoint(0, 240), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown.Canvas.viewport(), &wheel);
        QCOMPARE(zoomed.size(), 1);
        QVERIFY(qAbs(shown.Canvas.Zoom() - 1.25 * 1.25) < 1e-9);
        // the point under the pointer stays, so the node moves away from it by the zoom
        const QPointF after = shown.Canvas.ViewportPointOf(node);
        // The node starts 120 left of the pointer and 40 above it, so it should end 187.5 left and
        // 62.5 above. Two pixels are allowed because scroll bars hold whole numbers.
        QVERIFY(qAbs((after - pointer).x() - (before - pointer).x() * 1.5625) < 2);
        QVERIFY(qAbs((after - pointer).y() - (before - pointer).y() * 1.5625) < 2);

        // The keys use the same factor: one step out from 1.5625 gives 1.25, the zero key gives
        // exactly 1, and one step in gives 1.25 again.
        QTest::keyClick(&shown.Canvas, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(qAbs(shown.Canvas.Zoom() - 1.25) < 1e-9);
        QTest::keyClick(&shown.Canvas, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(shown.Canvas.Zoom(), 1.0);
        QTest::keyClick(&shown.Canvas, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(qAbs(shown.Canvas.Zoom() - 1.25) < 1e-9);
    }

    void DragPansAndDoesNotClick()
    {
        TShownCanvas shown;
        shown.Canvas.SetDrawing(DrawingOf(RandomWords(7, 2000, 6, 7)));
        shown.Canvas.ActualSize();
        shown.Canvas.CenterOn(0);
        QScrollBar *across = shown.Canvas.horizontalScrollBar();
        const int start = across->value();
        QSignalSpy clicked(&shown.Canvas, &TTrieCanvas::NodeClicked);
        QWidget *view = shown.Canvas.viewport();
        const QPoint from = shown.Canvas.ViewportPointOf(0).toPoint();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // The moves name the left button as held, which is what tells a drag from a pointer
        // passing over. Ten moves of 10 pixels add up to 100.
        for (int step = 1; step <= 10; ++step) {
            QMouseEvent move(QEvent::MouseMove, from + QPoint(10 * step, 0), view->mapToGlobal(from + QPoint(10 * step, 0)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(100, 0));
        // The content follows the pointer, so dragging right lowers the scroll value. The press
        // was on the root, yet no click may be signalled, or every pan that begins on a node would
        // select it.
        QCOMPARE(across->value(), start - 100);
        QCOMPARE(clicked.size(), 0);
        QTest::keyClick(&shown.Canvas, Qt::Key_Right);
        QCOMPARE(across->value(), start - 100 + across->singleStep());
    }

    void ToolTipsNameTheWordAndExplainTheRootsCount()
    {
        TShownCanvas shown;
        const std::vector<std::string> words{"the", "", "the", "cat", ""};
        auto drawing = DrawingOf(words, false, true);
        shown.Canvas.SetDrawing(drawing);
        shown.Canvas.ActualSize();
        // Sends the help event itself instead of waiting for the pointer to rest, then reads the
        // text shown.
        const auto tipAt = [&](Index Node) {
            const QPoint at = shown.Canvas.ViewportPointOf(Node).toPoint();
            QHelpEvent help(QEvent::ToolTip, at, shown.Canvas.viewport()->mapToGlobal(at));
            QApplication::sendEvent(shown.Canvas.viewport(), &help);
            return QToolTip::text();
        };
        const QString root = tipAt(0);
        QVERIFY2(root.contains(QLatin1String("empty word")) && root.contains(QLatin1String("2")) &&
                     root.contains(QLatin1String("separator")),
                 qPrintable(root));
        // Where the empty word is not shown, the root is no word's end in its tooltip either.
        shown.Canvas.SetDrawing(DrawingOf(words));
        QCOMPARE(tipAt(0), QStringLiteral("The root, where every word begins: it holds no letter."));
        // The indices come from the earlier drawing. They still hold, because both were built from
        // the same words and differ only in whether the root shows a count.
        QCOMPARE(tipAt(drawing->PathOf("the").Nodes.back()), QStringLiteral("\u00abthe\u00bb is a word; its count: 2"));
        QCOMPARE(tipAt(drawing->PathOf("th").Nodes.back()), QStringLiteral("\u00abth\u00bb is not a word; words go on below it"));
    }

    // Every zoom from the whole drawing down to single letters paints something, in every detail.
    void EveryZoomPaintsTheDrawing()
    {
        const TWordTrie words = TrieOf(RandomWords(8, 20000, 26, 8));
        const TTrieDrawing drawing = TTrieDrawing::Build(*words.Trie, {});
        // Width grows in step with scale, so dividing 800 by the width at scale 1 gives the scale
        // at which the drawing is 800 pixels wide.
        const double fit = 800 / TDrawingPainter::ContentSize(drawing, 1).width();
        for (double scale = fit; scale < 60; scale *= 2.5) {
            const QPointF root = TDrawingPainter(drawing, {}, scale).CentreOf(0);
            // Puts the root 400 pixels from the left and 100 from the top, so at each scale the
            // picture contains at least one node.
            const QRectF area(root - QPointF(400, 100), QSizeF(800, 600));
            const QImage image = *RenderDrawing(drawing, {}, {scale, area, 1, false});
            QCOMPARE(image.size(), QSize(800, 600));
            // Counts the pixels that are not white. More than 100 of the 480,000 must be inked,
            // which a blank picture or a few stray dots would not reach.
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inked += image.pixel(x, y) != qRgb(255, 255, 255);
            QVERIFY2(inked > 100, qPrintable(QStringLiteral("scale %1: %2 pixels").arg(scale).arg(inked)));
        }
    }
};

// Supplies main with an application object, which widgets need. The moc output is included after
// it because the class is declared in a source file and not in a header.
QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
