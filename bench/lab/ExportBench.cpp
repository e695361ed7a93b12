// The trie lab's exports timed on large tries: the SVG of a whole drawing streamed to a file (its
// time, its bytes against the lab's estimate, the memory it takes above the drawing), the PNG's
// refusal, and the PDF of 100 steps at the end of a 1 MB text. Run under QT_QPA_PLATFORM=offscreen:
//
//     QT_QPA_PLATFORM=offscreen build/bench/bench-lab-export [--large] [--folder DIR]
#include "tests/support/ProcessMemory.h"
#include "lab/canvas/DrawingExport.h"
#include "lab/drawing/TrieDrawing.h"
#include "lab/window/StepsPdf.h"
#include "lab/window/TrieBuild.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Random words of 3 to 12 letters, a dozen a line: Words of them, or as many as make Bytes.
std::string RandomWords(std::size_t Words, std::size_t Bytes)
{
    std::mt19937_64 random(28);
    std::string text;
    for (std::size_t word = 1; Bytes ? text.size() < Bytes : word <= Words; ++word) {
        for (std::size_t n = 3 + random() % 10; n > 0; --n)
            text.push_back(static_cast<char>('a' + random() % 26));
        text.push_back(word % 12 != 0 ? ' ' : '\n');
    }
    return text;
}

std::string Dictionary()
{
    std::ifstream file("/usr/share/dict/words");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The word starts of Text, as the lab finds its words: runs of a..z.
std::vector<std::size_t> WordStarts(const std::string &Text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < Text.size(); ++i)
        if (Text[i] >= 'a' && Text[i] <= 'z' && (i == 0 || Text[i - 1] < 'a' || Text[i - 1] > 'z'))
            starts.push_back(i);
    return starts;
}

double MegaBytes(double Bytes)
{
    return Bytes / 1e6;
}

// Large: the 10 MB and 30 MB texts too, whose SVGs take gigabytes.
void Drawings(const QString &Folder, bool Large)
{
    struct TCase {
        const char *Name;
        std::function<std::string()> Text;
    };
    std::vector<TCase> cases = {
        {"/usr/share/dict/words", Dictionary},
        {"100,000 random words", [] { return RandomWords(100'000, 0); }},
        {"1 MB of random words", [] { return RandomWords(0, 1 << 20); }},
    };
    if (Large) {
        cases.push_back({"10 MB of random words", [] { return RandomWords(0, 10 << 20); }});
        cases.push_back({"30 MB of random words", [] { return RandomWords(0, 30 << 20); }});
    }
    std::printf("| text | nodes | size said, ms | SVG s | SVG MB | size said, MB | resident above the drawing's MB | resident peak "
                "while writing MB | PNG at 16,384 px |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (const TCase &c : cases) {
        const std::shared_ptr<const TBuiltTrie> built = BuildTrie(c.Text(), [](double) { return true; });
        const TTrieDrawing drawing = TTrieDrawing::Build(built->Trie, {});
        // As "Save drawing" writes an SVG: the whole drawing at 100 % with its legend.
        constexpr double Actual = 26;
        const TExportView view{.Scale = Actual, .Area = QRectF(QPointF(0, 0), TDrawingPainter::ContentSize(drawing, Actual)),
                               .FontScale = 1, .Legend = true, .Explained = TDrawingPainter::QueryLegend(), .Caption = {},
                               .Whole = true};
        QElapsedTimer said;
        said.start();
        const double estimate = SvgBytes(drawing, {}, view); // on the window's thread, before the dialog
        const double saidMs = said.nsecsElapsed() / 1e6;
        const QString path = Folder + QStringLiteral("/drawing.svg");
        if (!ResetPeak())
            std::fprintf(stderr, "the peak of the resident set cannot be reset: the memory column is the process's\n");
        const double before = StatusBytes("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        ExportDrawingSvg(path, drawing, {}, view);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double above = StatusBytes("VmHWM:") - before;
        const double bytes = static_cast<double>(QFileInfo(path).size());
        QFile::remove(path);
        const TExportView png = Scaled(view, 16384 / view.Area.width());
        const TPngFit fit = FitPng(drawing, {}, png);
        std::printf("| %s | %zu | %.0f | %.2f | %.1f | %.1f | %.2f | %.0f | %s |\n", c.Name, drawing.Size(), saidMs, seconds,
                    MegaBytes(bytes),
                    MegaBytes(estimate), MegaBytes(above), MegaBytes(StatusBytes("VmHWM:")),
                    fit == TPngFit::Fits       ? "written"
                    : fit == TPngFit::TooSmall ? "refused: nodes would be dots"
                                               : "refused: too large");
        std::fflush(stdout);
    }
}

void Steps(const QString &Folder)
{
    struct TCase {
        const char *Name;
        std::string Text;
    };
    std::string dictionary = Dictionary();
    dictionary.resize(std::min<std::size_t>(dictionary.size(), 1 << 20));
    const TCase cases[] = {
        {"1 MB of random words", RandomWords(0, 1 << 20)},
        {"the first 1 MB of /usr/share/dict/words", dictionary},
    };
    std::printf("\n| text | trie nodes | 100 steps from its last words: PDF s | pages | PDF MB |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const TCase &c : cases) {
        const std::vector<std::size_t> starts = WordStarts(c.Text);
        // Twenty words before the end: the largest trie the text makes, and steps enough after it.
        const std::size_t from = starts[starts.size() > 20 ? starts.size() - 20 : 0];
        const QString path = Folder + QStringLiteral("/steps.pdf");
        QElapsedTimer timer;
        timer.start();
        const TStepsToSave steps{.Text = c.Text, .From = TReplayPoint{from, 1}, .Pages = 100, .Legend = true, .Shown = {},
                                 .ShownNodes = 0};
        const std::optional<TStepsWritten> written = WriteStepsPdf(path, steps, {});
        const double seconds = timer.nsecsElapsed() / 1e9;
        const std::size_t nodes = BuildTrie(c.Text, [](double) { return true; })->Trie.NodeCount();
        std::printf("| %s | %zu | %.2f | %zu | %.1f |\n", c.Name, nodes, seconds, written ? written->Pages : 0,
                    MegaBytes(static_cast<double>(QFileInfo(path).size())));
        QFile::remove(path);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({QStringLiteral("large"), QStringLiteral("Also the SVGs of 10 MB and 30 MB of random words (gigabytes).")});
    options.addOption({QStringLiteral("folder"), QStringLiteral("Where the files are written (default: a temporary folder)."),
                       QStringLiteral("DIR")});
    options.process(application);
    QTemporaryDir temporary;
    const QString folder = options.isSet(QStringLiteral("folder")) ? options.value(QStringLiteral("folder")) : temporary.path();
    Drawings(folder, options.isSet(QStringLiteral("large")));
    Steps(folder);
    return 0;
}
