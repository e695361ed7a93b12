// The lab's window timed as a user meets it: a text pasted until its drawing is painted, and a
// prefix typed into the query until its answer, path and words are shown. Run under
// QT_QPA_PLATFORM=offscreen; the median of the runs is reported.
#include "lab/window/LabTranslations.h"
#include "tests/lab/LabWindowParts.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Words drawn by Zipf's law from a vocabulary of random words, as in prose: few frequent short
// words, many rare long ones.
QString Prose(std::size_t Words, std::size_t Vocabulary, unsigned Seed)
{
    std::mt19937 random(Seed);
    std::vector<QString> vocabulary(Vocabulary);
    for (std::size_t i = 0; i < Vocabulary; ++i) {
        const int length = 2 + static_cast<int>(std::log2(static_cast<double>(i + 2))) +
                           std::uniform_int_distribution<int>(0, 2)(random);
        for (int j = 0; j < length; ++j)
            vocabulary[i] += QChar('a' + std::uniform_int_distribution<int>(0, 25)(random));
    }
    std::vector<double> weights(Vocabulary);
    for (std::size_t i = 0; i < Vocabulary; ++i)
        weights[i] = 1.0 / static_cast<double>(i + 1);
    std::discrete_distribution<std::size_t> zipf(weights.begin(), weights.end());
    QString text;
    for (std::size_t i = 0; i < Words; ++i) {
        text += vocabulary[zipf(random)];
        text += (i + 1) % 12 == 0 ? QChar('\n') : QChar(' ');
    }
    return text;
}

// Waits for the canvas to paint once more, the drawing then on the screen.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget &Viewport) { Viewport.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int Paints = 0;
};

struct TFigures {
    std::vector<double> Values;
    void Add(double Value) { Values.push_back(Value); }
    double Median()
    {
        std::sort(Values.begin(), Values.end());
        return Values[Values.size() / 2];
    }
    double Min() const { return *std::min_element(Values.begin(), Values.end()); }
    double Max() const { return *std::max_element(Values.begin(), Values.end()); }
};

void Report(const char *What, TFigures &Figures, const char *Goal)
{
    std::printf("| %s | %.1f | %.1f | %.1f | %s |\n", What, Figures.Median(), Figures.Min(), Figures.Max(), Goal);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English));
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"runs", "Repetitions (default 5).", "N", "5"});
    options.addOption({"words", "Words of the pasted text (default 100000).", "N", "100000"});
    options.process(application);
    const int runs = options.value("runs").toInt();
    const auto words = options.value("words").toULongLong();
    const QString text = Prose(words, 20000, 18);
    std::printf("A text of %llu words, %lld bytes; %d runs, each in a fresh window of 1366 x 768.\n\n",
                static_cast<unsigned long long>(words), static_cast<long long>(text.toUtf8().size()), runs);

    TFigures pasted, built, shown, queried;
    for (int run = 0; run < runs; ++run) {
        TLabWindow window;
        window.resize(1366, 768);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([&] { return !window.Building(); }))
            return 1;
        PaintWatch paints(*Parts(window).Canvas->viewport());
        QApplication::clipboard()->setText(text);
        Parts(window).TextPane->setFocus();

        QElapsedTimer clock;
        clock.start();
        Parts(window).TextPane->paste();
        pasted.Add(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (!QTest::qWaitFor([&] { return !window.Building(); }, 30000))
            return 1;
        built.Add(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        const int before = paints.Paints;
        if (!QTest::qWaitFor([&] { return paints.Paints > before; }, 5000))
            return 1;
        shown.Add(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        // The answer, the path and the words follow each key at once, on the window's thread.
        Parts(window).QueryBox->setFocus();
        for (const char *letter : {"t", "h", "e"}) {
            clock.restart();
            QTest::keyClicks(Parts(window).QueryBox, letter);
            queried.Add(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("run %d: «%s» lists %d words; %s\n", run + 1, qPrintable(Parts(window).QueryBox->text()),
                    Parts(window).WordList->count(), qPrintable(window.Status()));
    }
    std::printf("| step | median ms | min ms | max ms | goal |\n|---|---:|---:|---:|---|\n");
    Report("paste: the text in the pane", pasted, "");
    Report("the trie built and its drawing laid out", built, "");
    Report("the drawing painted (from the paste)", shown,
           shown.Median() <= 500 ? "<= 500 ms: met" : "<= 500 ms: missed");
    Report("a letter typed into the query: answer, words, path", queried, "");
    return 0;
}
