// The input pane's steps on one long line, timed in the window: the line put in as an open puts
// it, a letter typed at its end, and the line inserted into an empty pane as a paste inserts it.
// Each step is timed past the pane's caps, whose line cap these figures set. A line with no break
// opportunity is laid out in time that grows with the square of its length.
#include "tests/support/WindowDriver.h"
#include "text/Cp1251.h"
#include "ui/TMemo.h"
#include "ui/Unitmain.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Runs Step, then lets the pane lay out and paint what it shows; the milliseconds it all took.
double Time(TMemo &pane, const std::function<void()> &Step)
{
    QElapsedTimer clock;
    clock.start();
    Step();
    QCoreApplication::processEvents();
    pane.viewport()->repaint();
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// What a long line is made of: the kinds that lay out differently.
enum class Kind { Words, OneWord, CyrillicWord, AnyBytes, PastedDevanagari };

const char *Name(Kind kind)
{
    switch (kind) {
    case Kind::Words: return "words of 1-12 letters";
    case Kind::OneWord: return "one word of 'w'";
    case Kind::CyrillicWord: return "one Cyrillic word";
    case Kind::AnyBytes: return "random bytes but breaks";
    case Kind::PastedDevanagari: return "one Devanagari word (pasted)";
    }
    return "";
}

// The line as the pane holds it: Size characters.
QString Line(std::size_t size, Kind kind)
{
    const auto count = static_cast<qsizetype>(size);
    if (kind == Kind::OneWord)
        return QString(count, 'w');
    if (kind == Kind::CyrillicWord)
        return QString(count, QChar(0x0436));
    if (kind == Kind::PastedDevanagari) // a script that this system's fonts lack: each letter falls back
        return QString(count, QChar(0x0915));
    std::mt19937 random(7);
    std::string line;
    line.reserve(size);
    if (kind == Kind::AnyBytes) {
        std::uniform_int_distribution<int> byte(1, 255);
        while (line.size() < size)
            if (const int b = byte(random); b != '\r' && b != '\n')
                line.push_back(static_cast<char>(b));
        return Cp1251::Decode(line);
    }
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(1, 12);
    while (line.size() < size) {
        if (!line.empty())
            line.push_back(' ');
        for (int n = length(random); n > 0 && line.size() < size; --n)
            line.push_back(static_cast<char>(letter(random)));
    }
    line.resize(size);
    return Cp1251::Decode(line);
}

struct Steps {
    double Open = 0, Key = 0, Paste = 0;
    double Worst() const { return std::max({Open, Key, Paste}); }
};

Steps Measure(const QString &line)
{
    Steps steps;
    {
        auto window = OpenWindow();
        TMemo &pane = *window->Memo_in();
        steps.Open = Time(pane, [&] { pane.setPlainText(line); });
        if (pane.document()->characterCount() != line.size() + 1)
            qFatal("the line of %lld characters was not put in whole", static_cast<long long>(line.size()));
        QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
        steps.Key = Time(pane, [&] { QTest::keyClick(&pane, Qt::Key_A); });
    }
    {
        auto window = OpenWindow();
        TMemo &pane = *window->Memo_in();
        steps.Paste = Time(pane, [&] { pane.insertPlainText(line); });
        if (pane.document()->characterCount() != line.size() + 1)
            qFatal("the line of %lld characters was not inserted whole", static_cast<long long>(line.size()));
    }
    return steps;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the input pane's steps on one long line."));
    parser.addHelpOption();
    const QCommandLineOption kibOption(QStringLiteral("kib"),
                                       QStringLiteral("line lengths in KiB, comma-separated (default 16,...,1024)"),
                                       QStringLiteral("list"), QStringLiteral("16,32,64,128,256,512,1024"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("runs of each, the worst counts"),
                                        QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption stopOption(QStringLiteral("stop-ms"),
                                        QStringLiteral("no longer lines of a kind once a step took this long"),
                                        QStringLiteral("ms"), QStringLiteral("5000"));
    parser.addOptions({kibOption, runsOption, stopOption});
    parser.process(application);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const double stopMs = parser.value(stopOption).toDouble();

    std::printf("## bench-memo\n\nQt %s, platform %s; the worst of %d runs, in ms, each step until the pane is painted.\n\n",
                qVersion(), qPrintable(QGuiApplication::platformName()), runs);
    std::printf("| line | kind | open | key at the end | paste |\n|---:|---|---:|---:|---:|\n");
    for (const Kind kind : {Kind::Words, Kind::AnyBytes, Kind::OneWord, Kind::CyrillicWord, Kind::PastedDevanagari}) {
        for (const QString &kib : parser.value(kibOption).split(',')) {
            const std::size_t size = kib.toULongLong() << 10;
            Steps worst;
            for (int run = 0; run < runs; ++run) {
                const Steps steps = Measure(Line(size, kind));
                worst = {std::max(worst.Open, steps.Open), std::max(worst.Key, steps.Key),
                         std::max(worst.Paste, steps.Paste)};
            }
            std::printf("| %s KiB | %s | %.0f | %.0f | %.0f |\n", qPrintable(kib), Name(kind),
                        worst.Open, worst.Key, worst.Paste);
            std::fflush(stdout);
            if (worst.Worst() > stopMs)
                break;
        }
    }
    return 0;
}
