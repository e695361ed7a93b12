// The lab's pictures offscreen: the SVG a slide program takes as is, its legend and caption beside
// the tree and never over it, the PNGs refused where no one could open or read them, the size an
// SVG is said to have, the view after Fit, and the PDF of a replay's steps.
#include "lab/canvas/DrawingExport.h"
#include "lab/canvas/TrieCanvas.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepsPdf.h"
#include "tests/lab/PdfFile.h"
#include "tests/lab/SvgFile.h"
#include "tests/lab/WordTries.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

using Index = TTrieDrawing::Index;

std::shared_ptr<const TTrieDrawing> DrawingOf(const std::vector<std::string> &Words, TDrawingOptions Options = {})
{
    const TWordTrie words = TrieOf(Words);
    if (!Options.StartPrefix.empty())
        Options.Start = words.Trie->Follow(Options.StartPrefix)->Node;
    return std::make_shared<const TTrieDrawing>(TTrieDrawing::Build(*words.Trie, Options));
}

const std::vector<std::string> Sentence{"the", "cat", "the", "dog", "then"};

// The whole drawing at Scale pixels a unit, with the query's legend.
TExportView Whole(const TTrieDrawing &Drawing, double Scale = 26, QString Caption = {})
{
    return {.Scale = Scale, .Area = QRectF(QPointF(0, 0), TDrawingPainter::ContentSize(Drawing, Scale)), .FontScale = 1,
            .Legend = true, .Explained = TDrawingPainter::QueryLegend(), .Caption = std::move(Caption), .Whole = true};
}

// None for no letters.
TMarks PathOf(const TTrieDrawing &Drawing, std::string_view Letters, TMark Mark = TMark::Path)
{
    TMarks marks;
    if (!Letters.empty())
        for (const Index node : Drawing.PathOf(Letters).Nodes)
            marks.emplace_back(node, Mark);
    return marks;
}

// A word of so many letters of a: a drawing that is all height.
std::string Letters(std::size_t Count)
{
    return std::string(Count, 'a');
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    // A plain <svg> in the default namespace, titled with what it shows, its caption as its
    // description.
    void theSvgIsPlainAndSaysWhatItShows_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<QString>("title");
        QTest::newRow("the whole trie") << "" << false << "Trie of 4 words in 11 nodes";
        QTest::newRow("compressed") << "" << true << "Compressed trie of 4 words in 5 nodes";
        QTest::newRow("a subtree") << "th" << false << "Subtree «th» of a trie: 2 words in 3 nodes";
    }
    void theSvgIsPlainAndSaysWhatItShows()
    {
        QFETCH(QString, start);
        QFETCH(bool, compressed);
        QFETCH(QString, title);
        const auto drawing = DrawingOf(Sentence, {.Start = {}, .StartPrefix = start.toStdString(), .Compressed = compressed});
        QTemporaryDir folder;
        const QString path = folder.filePath("trie.svg");
        const QString caption = QStringLiteral("«th» is not a word & begins <2> words");
        QVERIFY(ExportDrawingSvg(path, *drawing, {}, Whole(*drawing, 26, caption)));
        const TSvg svg = ReadSvg(path);
        QVERIFY2(svg.Error.isEmpty(), qPrintable(svg.Error));
        QCOMPARE(svg.Root, QStringLiteral("svg"));
        QCOMPARE(svg.Prefix, QString());
        QCOMPARE(svg.Namespace, QStringLiteral("http://www.w3.org/2000/svg"));
        QCOMPARE(svg.Title, title);
        QCOMPARE(svg.Description, caption);
        QCOMPARE(svg.Texts.value("caption").simplified(), caption);
        QCOMPARE(svg.Boxes.value("node").size(), static_cast<qsizetype>(drawing->Size()));
    }

    // The legend and the caption lie below or beside the tree, inside the picture: no node is
    // under them, and their text is all there. The legend lists only the marks in use.
    void theLegendAndTheCaptionCoverNoNode_data()
    {
        QTest::addColumn<std::vector<std::string>>("words");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("caption");
        const QString narration =
            QStringLiteral("«t» — exists, «h» — exists, «e» — exists, «n» — new node; «then» now 1 time");
        QTest::newRow("a small trie, whole") << Sentence << "th" << true << QString();
        QTest::newRow("wide and low, a caption") << RandomWords(3, 400, 26, 3) << "ab" << true << narration;
        QTest::newRow("one deep word, a caption") << std::vector<std::string>{Letters(40)} << "aaa" << true << narration;
        QTest::newRow("nodes in the bottom left corner") << RandomWords(4, 60, 3, 6) << "" << true << QString();
        QTest::newRow("the view") << RandomWords(5, 3000, 4, 9) << "aa" << false << narration.repeated(6);
    }
    void theLegendAndTheCaptionCoverNoNode()
    {
        QFETCH(std::vector<std::string>, words);
        QFETCH(QString, marked);
        QFETCH(bool, whole);
        QFETCH(QString, caption);
        const auto drawing = DrawingOf(words);
        TExportView view = Whole(*drawing, 26, caption);
        if (!whole) {
            const QPointF root = TDrawingPainter(*drawing, {}, 26).CentreOf(0);
            view.Area = QRectF(root.x() - 400, 0, 800, 600);
            view.Whole = false;
        }
        QTemporaryDir folder;
        const QString path = folder.filePath("trie.svg");
        QVERIFY(ExportDrawingSvg(path, *drawing, PathOf(*drawing, marked.toStdString()), view));
        const TSvg svg = ReadSvg(path);
        QVERIFY2(svg.Error.isEmpty(), qPrintable(svg.Error));
        const QRectF picture(QPointF(0, 0), svg.Size);
        QCOMPARE(svg.Boxes.value("legend").size(), 1);
        QCOMPARE(svg.Boxes.value("caption").size(), caption.isEmpty() ? 0 : 1);
        const QList<QRectF> nodes = svg.Boxes.value("node");
        QVERIFY(!nodes.isEmpty());
        for (const QString part : {"legend", "caption"}) {
            for (const QRectF &box : svg.Boxes.value(part)) {
                QVERIFY2(picture.contains(box), qPrintable(part));
                for (qsizetype node = 0; node < nodes.size(); ++node)
                    QVERIFY2(!box.intersects(nodes[node]), qPrintable(QStringLiteral("%1 over node %2").arg(part).arg(node)));
            }
        }
        if (!caption.isEmpty())
            QCOMPARE(svg.Texts.value("caption").remove(' '), QString(caption).remove(' '));
        const QString legend = svg.Texts.value("legend");
        QCOMPARE(legend.contains("Path of the prefix"), !marked.isEmpty());
        QVERIFY(!legend.contains("Selected") && !legend.contains("Where the search stopped"));
        QVERIFY(legend.contains("A word ends here"));
    }

    // A PNG no viewer opens, or whose nodes would be dots, is refused before a pixel is painted.
    void aPngIsRefusedWhereNoOneCouldReadIt_data()
    {
        QTest::addColumn<std::vector<std::string>>("words");
        QTest::addColumn<double>("width"); // pixels of the drawing's part, 0 for 100 %
        QTest::addColumn<int>("fit");
        QTest::newRow("a small trie on a slide") << Sentence << 1920.0 << static_cast<int>(TPngFit::Fits);
        QTest::newRow("a trie just as wide as a PNG takes") << RandomWords(12, 1500, 26, 8) << 16384.0
                                                           << static_cast<int>(TPngFit::Fits);
        QTest::newRow("a wide trie at 100 %") << RandomWords(6, 20000, 26, 8) << 0.0 << static_cast<int>(TPngFit::TooLarge);
        QTest::newRow("a wide trie at the widest PNG") << RandomWords(6, 20000, 26, 8) << 16384.0
                                                       << static_cast<int>(TPngFit::TooSmall);
        QTest::newRow("a deep trie at 100 %") << std::vector<std::string>{Letters(400)} << 0.0
                                              << static_cast<int>(TPngFit::TooLarge);
        // 140 chains of 130 letters: some 7,000 pixels a side, which a PNG takes, but not both
        std::vector<std::string> chains;
        for (int i = 0; i < 140; ++i)
            chains.push_back(std::string{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)} +
                             std::string(130, 'z'));
        QTest::newRow("more pixels in all than a PNG takes") << chains << 0.0 << static_cast<int>(TPngFit::TooLarge);
    }
    void aPngIsRefusedWhereNoOneCouldReadIt()
    {
        QFETCH(std::vector<std::string>, words);
        QFETCH(double, width);
        QFETCH(int, fit);
        const auto drawing = DrawingOf(words);
        TExportView view = Whole(*drawing);
        if (width != 0)
            view = Scaled(view, width / view.Area.width());
        QCOMPARE(static_cast<int>(FitPng(*drawing, {}, view)), fit);
        if (fit != static_cast<int>(TPngFit::Fits))
            return;
        QTemporaryDir folder;
        QVERIFY(ExportDrawingPng(folder.filePath("trie.png"), *drawing, {}, view));
        QCOMPARE(QImage(folder.filePath("trie.png")).width(), static_cast<int>(width));
    }

    // What the lab says an SVG would take is near what it takes.
    void theSvgsSizeIsKnownBeforeItIsWritten_data()
    {
        QTest::addColumn<std::vector<std::string>>("words");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("random words") << RandomWords(8, 5000, 26, 9) << false;
        QTest::newRow("shared prefixes, compressed") << RandomWords(9, 5000, 4, 12) << true;
        QTest::newRow("a handful") << Sentence << false;
    }
    void theSvgsSizeIsKnownBeforeItIsWritten()
    {
        QFETCH(std::vector<std::string>, words);
        QFETCH(bool, compressed);
        const auto drawing = DrawingOf(words, {.Start = {}, .StartPrefix = {}, .Compressed = compressed});
        const TExportView view = Whole(*drawing);
        QTemporaryDir folder;
        QVERIFY(ExportDrawingSvg(folder.filePath("trie.svg"), *drawing, {}, view));
        const double written = static_cast<double>(QFileInfo(folder.filePath("trie.svg")).size());
        const double said = SvgBytes(*drawing, {}, view);
        QVERIFY2(said > 0.85 * written && said < 1.15 * written,
                 qPrintable(QStringLiteral("%1 said, %2 written").arg(said).arg(written)));
    }

    // An export told to stop leaves the file as it was.
    void aStoppedExportLeavesTheFileAsItWas()
    {
        const auto drawing = DrawingOf(RandomWords(10, 20000, 26, 8));
        QTemporaryDir folder;
        const QString path = folder.filePath("trie.svg");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        int asked = 0;
        QVERIFY(!ExportDrawingSvg(path, *drawing, {}, Whole(*drawing), [&](double) { return ++asked < 3; }));
        QCOMPARE(asked, 3);
        QVERIFY(!ExportDrawingPng(path, *drawing, {}, Scaled(Whole(*drawing), 0.2), [](double) { return false; }));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"trie.svg"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // After Fit, the drawing stands clear of the legend's corner.
    void fitLeavesTheLegendsCornerFree_data()
    {
        QTest::addColumn<std::vector<std::string>>("words");
        // A deep first branch, and beside it as many words of a letter as make the drawing as wide
        // as the view: its deepest node lies in the bottom left corner.
        std::vector<std::string> comb{Letters(10)};
        for (char letter = 'b'; letter <= 'r'; ++letter)
            comb.emplace_back(1, letter);
        QTest::newRow("a deep branch on the left") << comb;
        QTest::newRow("random") << RandomWords(4, 60, 3, 6);
    }
    void fitLeavesTheLegendsCornerFree()
    {
        QFETCH(std::vector<std::string>, words);
        TTrieCanvas canvas;
        canvas.resize(canvas.size() - canvas.viewport()->size() + QSize(800, 600));
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const auto drawing = DrawingOf(words);
        canvas.SetDrawing(drawing);
        canvas.FitToWindow();
        const QSizeF room = TDrawingPainter::LegendRoom(canvas.FontScale(), canvas.Legend());
        const QRectF corner(QPointF(0, canvas.viewport()->height() - room.height()), room);
        for (Index node = 0; node < drawing->Size(); ++node) {
            const QPointF at = canvas.ViewportPointOf(node);
            const drawing::TExtents extents = drawing->Extents(node);
            const double scale = canvas.Scale();
            const QRectF box(at.x() - extents.Left * scale, at.y() - scale / 2, (extents.Left + extents.Right) * scale, scale);
            QVERIFY2(!corner.intersects(box), qPrintable(QStringLiteral("node %1 under the legend").arg(node)));
        }
    }

    // A page a step, from where asked to where asked or to the replay's end, each with the step's
    // narration; no page, and no file, where the replay has no such step.
    void theStepsPdfHasAPageAStepWithItsNarration_data()
    {
        QTest::addColumn<int>("from"); // the first page's word, -1 for the replay's first step
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("first"); // the first page's narration
        QTest::addColumn<QString>("last");
        // "the cat the": the 4 steps of each word
        QTest::newRow("from the start") << -1 << 0 << 3 << 3 << "«t» — new node"
                                        << "«t» — new node, «h» — new node, «e» — new node";
        QTest::newRow("one word") << 4 << 1 << 4 << 4 << "«c» — new node"
                                  << "«c» — new node, «a» — new node, «t» — new node; «cat» now 1 time";
        QTest::newRow("past the replay's end") << 8 << 2 << 100 << 3 << "«t» — exists, «h» — exists"
                                               << "«t» — exists, «h» — exists, «e» — exists; «the» now 2 times";
        QTest::newRow("no word there") << 20 << 1 << 5 << 0 << "" << "";
    }
    void theStepsPdfHasAPageAStepWithItsNarration()
    {
        QFETCH(int, from);
        QFETCH(int, done);
        QFETCH(int, pages);
        QFETCH(int, written);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QTemporaryDir folder;
        const QString path = folder.filePath("steps.pdf");
        TStepsToSave steps{.Text = "the cat the", .From = {}, .Pages = static_cast<std::size_t>(pages), .Legend = true,
                           .Shown = {}, .ShownNodes = 0};
        if (from >= 0)
            steps.From = TReplayPoint{static_cast<std::size_t>(from), static_cast<std::size_t>(done)};
        const std::optional<TStepsWritten> made = WriteStepsPdf(path, steps, {});
        QVERIFY(made);
        QCOMPARE(made->Pages, static_cast<std::size_t>(written));
        QCOMPARE(QFileInfo::exists(path), written != 0);
        if (written == 0)
            return;
        if (!CanReadPdf())
            QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QString amiss = PdfAmiss(path, written, first, last);
        QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
    }

    // A line's full stop adds the empty word: a page of its own only where the window shows it.
    void theStepsPdfPagesTheEmptyWordOnlyWhereShown()
    {
        if (!CanReadPdf())
            QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
        QTemporaryDir folder;
        for (const bool shown : {false, true}) {
            const QString path = folder.filePath(shown ? "shown.pdf" : "hidden.pdf");
            const TStepsToSave steps{.Text = "the cat.\nthe", .From = {}, .Pages = 9, .Legend = false,
                                     .EmptyWord = shown, .Shown = {}, .ShownNodes = 0};
            const std::optional<TStepsWritten> made = WriteStepsPdf(path, steps, {});
            QVERIFY(made && made->Pages == 9);
            const QString amiss = PdfAmiss(path, 9, "«t» — new node", shown ? "The empty word now 1 time" : "«t» — exists");
            QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
        }
    }
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The English plural forms, as the program loads them.
    TLabTranslations english(application, QLocale(QLocale::English, QLocale::UnitedStates));
    ExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExportTest.moc"
