// The trie lab at its size limit, timed as a user meets it on texts of random words of 3 to 12
// letters (30, 10 and 1 MB): opening the file until its drawing is painted, a paste of 3.75 million
// short lines, Fit, "Only this subtree" switched off, and the step-by-step replay: on, End, steps
// back and forward (20 and 20, three times) with their repaints, the resident memory over them, Home
// and End, playing at 20 steps a second, off; a step key pressed as step mode starts; "Add word",
// "Delete word" and "Search" in the middle of the replay; presentation mode on and off with Fit on;
// step mode left with the edits in the middle of the replay; "Back to the text's trie" with step
// mode off and on. Beside each step the longest time the event loop went without its 1 ms timer.
// Run under QT_QPA_PLATFORM=offscreen, in a window of 1366 x 768.
#include "bench/LimitBench.h"
#include "tests/support/ProcessMemory.h"
#include "lab/window/LabTranslations.h"
#include "lab/window/StepController.h"
#include "lab/window/StepPanel.h"
#include "tests/lab/LabWindowParts.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

double Ms(const QElapsedTimer &Clock)
{
    return static_cast<double>(Clock.nsecsElapsed()) / 1e6;
}

// The resident set now, in MB.
double ResidentMb()
{
    return StatusBytes("VmRSS:") / (1024 * 1024);
}

// Lines of two random words of three letters: 8 bytes a line.
std::string ShortLinesText(std::size_t Lines)
{
    std::mt19937_64 engine(20240613);
    std::string text;
    text.reserve(Lines * 8);
    for (std::size_t n = 0; n < Lines; ++n) {
        for (int letter = 0; letter < 7; ++letter)
            text.push_back(letter == 3 ? ' ' : static_cast<char>('a' + engine() % 26));
        text.push_back('\n');
    }
    return text;
}

// Counts the paints of a widget.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget &Widget) { Widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *Event) override
    {
        Count += Event->type() == QEvent::Paint;
        return false;
    }
    int Count = 0;
};

bool Failed = false;

void Row(const std::string &What, double Ms, double StallMs, const std::string &Note = {})
{
    std::printf("| %s | %.0f | %.0f | %s |\n", What.c_str(), Ms, StallMs, Note.c_str());
    std::fflush(stdout);
}

std::string Format(const char *Pattern, double A, double B = 0, double C = 0)
{
    char text[200];
    std::snprintf(text, sizeof text, Pattern, A, B, C);
    return text;
}

// Runs Command, then the event loop until Done holds (at most Seconds); returns the time until then
// and the longest stall meanwhile.
std::pair<double, double> Until(const std::function<void()> &Command, const std::function<bool()> &Done,
                                int Seconds = 120)
{
    TStallWatch watch;
    QElapsedTimer clock;
    clock.start();
    Command();
    if (!QTest::qWaitFor(Done, Seconds * 1000)) {
        std::printf("(timed out)\n");
        Failed = true;
    }
    return {Ms(clock), watch.LongestMs()};
}

// The scene shown after Command, drawn and painted.
std::pair<double, double> UntilDrawn(TLabWindow &Window, TPaints &Paints, const std::function<void()> &Command)
{
    int shownAt = -1; // the paints before the scene was shown
    const QMetaObject::Connection connection =
        QObject::connect(&Window, &TLabWindow::SceneShown, [&] { shownAt = Paints.Count; });
    const auto done = [&] { return shownAt >= 0 && !Window.Building() && Paints.Count > shownAt; };
    const auto figures = Until(Command, done);
    QObject::disconnect(connection);
    return figures;
}

struct TStepFigures {
    std::vector<double> Work, Repaint;
    double Median(std::vector<double> Values) const
    {
        std::sort(Values.begin(), Values.end());
        return Values.empty() ? 0 : Values[Values.size() / 2];
    }
};

// Clicks Button Steps times, each click and the repaint after it timed alone.
void StepBy(TLabWindow &Window, QAbstractButton &Button, int Steps, TStepFigures &Figures)
{
    for (int n = 0; n < Steps; ++n) {
        QElapsedTimer clock;
        clock.start();
        Button.click();
        Figures.Work.push_back(Ms(clock));
        clock.restart();
        Parts(Window).Canvas->viewport()->repaint();
        Figures.Repaint.push_back(Ms(clock));
        QCoreApplication::processEvents();
    }
}

// The replay at home, done with whatever it was doing off the window's thread.
bool Ready(const TLabWindow &Window)
{
    return Window.Stepping().Stepper() != nullptr && !Window.Stepping().Working() && !Window.Building();
}

// The replay's trie drawn, done with whatever it was doing off the window's thread.
bool ReplayDrawn(const TLabWindow &Window)
{
    return Ready(Window) && Window.Stepping().TrieOf(Parts(Window).Canvas->Drawing()) != nullptr;
}

// Types Word into the step panel, clicks Button, and times it until its steps have played at 20 a
// second.
void Typed(TLabWindow &Window, const std::string &Name, const QString &Word, QAbstractButton &Button)
{
    TStepPanel &panel = *Window.StepPanel();
    panel.WordBox->setText(Word);
    auto [typed, stall] =
        Until([&] { Button.click(); }, [&] { return Ready(Window) && !Window.Stepping().Playing(); }, 30);
    Row(Name + ": \"" + Button.text().remove('&').toStdString() + "\" «" + Word.toStdString() + "», its steps played",
        typed, stall, Window.Status().left(100).toStdString());
}

// Presentation mode on or off with Fit on, until the drawing is painted again.
void Present(TLabWindow &Window, TPaints &Paints, const std::string &Name, bool On)
{
    const int before = Paints.Count;
    auto [shown, stall] =
        Until([&] { Parts(Window).actionPresent->setChecked(On); }, [&] { return Paints.Count > before; }, 30);
    QTest::qWait(100);               // the window's new size settled, and painted
    const double stallAfter = stall; // the stall until the first paint
    Row(Name + (On ? ": presentation mode on (F5), Fit on" : ": presentation mode off (Esc), Fit on"), shown,
        stallAfter,
        Format("%.2f px a node after, fitted: ", Parts(Window).Canvas->Scale()) +
            (Parts(Window).Canvas->Fitted() ? "yes" : "no"));
}

void Steps(TLabWindow &Window, TPaints &Paints, const std::string &Name)
{
    TStepPanel &panel = *Window.StepPanel();
    // The replay, away while it copies the trie for its steps, is back.
    auto [on, onStall] = Until([&] { panel.setChecked(true); }, [&] { return Ready(Window); });
    Row(Name + ": step by step on", on, onStall);
    // The replay is away from the window while it goes to the end off the window's thread.
    auto [end, endStall] = Until([&] { panel.ToEndButton->click(); }, [&] { return Ready(Window); });
    QElapsedTimer clock;
    clock.start();
    Parts(Window).Canvas->viewport()->repaint();
    Row(Name + ": End (the whole text)", end, endStall, Format("repaint %.1f ms", Ms(clock)));

    const int steps = 20;
    TStepFigures figures;
    const double before = ResidentMb();
    std::vector<double> resident;
    for (int round = 0; round < 3; ++round) {
        StepBy(Window, *panel.BackButton, steps, figures);
        StepBy(Window, *panel.ForwardButton, steps, figures);
        resident.push_back(ResidentMb());
    }
    const double slowestWork = *std::max_element(figures.Work.begin(), figures.Work.end());
    const double slowestRepaint = *std::max_element(figures.Repaint.begin(), figures.Repaint.end());
    Row(Name + ": a step back or forward, work", figures.Median(figures.Work), slowestWork,
        Format("slowest %.1f ms; goal <= 50 ms", slowestWork));
    Row(Name + ": a step's repaint", figures.Median(figures.Repaint), slowestRepaint,
        Format("slowest %.1f ms; goal <= 16 ms", slowestRepaint));
    Row(Name + ": resident memory over 3 x 40 steps", 0, 0,
        Format("%.0f MB, then %.0f, %.0f", before, resident[0], resident[2]) +
            Format(" MB after each round (%+.0f MB)", resident[2] - before));

    auto [home, homeStall] = Until([&] { panel.ToStartButton->click(); }, [&] { return Ready(Window); });
    Row(Name + ": Home (the empty trie)", home, homeStall);
    auto [whole, wholeStall] = Until([&] { panel.ToEndButton->click(); }, [&] { return Ready(Window); });
    Row(Name + ": End from the start", whole, wholeStall);

    // Back by words from the end, then played forward at 20 steps a second for 3 s.
    for (int word = 0; word < 40; ++word)
        panel.WordBackButton->click();
    panel.SpeedSlider->setValue(panel.SpeedSlider->maximum()); // 20 steps a second
    int taken = 0;
    const TTrieStepper *stepper = Window.Stepping().Stepper();
    auto state = std::make_pair(stepper->Job(), stepper->Done());
    QTimer sample;
    sample.setInterval(1);
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const auto now = std::make_pair(stepper->Job(), stepper->Done());
        taken += now != state;
        state = now;
    });
    sample.start();
    TStallWatch watch;
    panel.PlayButton->setChecked(true);
    QTest::qWait(3000);
    panel.PlayButton->setChecked(false);
    sample.stop();
    Row(Name + ": playing at 20 steps a second for 3 s", 3000, watch.LongestMs(), Format("%.0f steps of 60", taken));
    auto [off, offStall] = Until([&] { panel.setChecked(false); }, [&] { return !Window.Building(); });
    Row(Name + ": step by step off, no edits", off, offStall);

    // A step key pressed as step mode starts: taken once the replay is ready, or said why not.
    QString meanwhile;
    auto [keyed, keyedStall] = Until(
        [&] {
            panel.setChecked(true);
            QTest::keyClick(Parts(Window).Canvas, Qt::Key_Left);
            meanwhile = Window.Status();
        },
        [&] { return Ready(Window) && !Window.Stepping().Stepper()->AtEnd(); }, 30);
    Row(Name + ": step by step on, Left pressed at once, until its step is shown", keyed, keyedStall,
        "said meanwhile: " + meanwhile.left(90).toStdString());
    if (!QTest::qWaitFor([&] { return Ready(Window); }, 30000))
        Failed = true;

    // Edits in the middle of the replay.
    for (int word = 0; word < 40 && Ready(Window); ++word)
        panel.WordBackButton->click();
    const TJob *job = Ready(Window) ? Window.Stepping().Stepper()->Job() : nullptr;
    const QString present = job ? QString::fromStdString(job->Word) : QStringLiteral("abc");
    Typed(Window, Name, QStringLiteral("zzqxa"), *panel.AddWordButton);
    Typed(Window, Name, present, *panel.DeleteWordButton);
    Typed(Window, Name, present.left(2), *panel.SearchWordButton);

    Parts(Window).actionFitToWindow->trigger();
    Present(Window, Paints, Name, true);
    Present(Window, Paints, Name, false);
    Parts(Window).Canvas->ActualSize();

    for (int word = 0; word < 3 && Ready(Window); ++word)
        panel.WordBackButton->click();
    auto [edited, editedStall] = Until([&] { panel.setChecked(false); }, [&] { return ReplayDrawn(Window); });
    Row(Name + ": step by step off, edits in the middle of the replay: the edited trie drawn", edited, editedStall,
        Window.Status().left(90).toStdString());
    auto [text, textStall] =
        Until([&] { Parts(Window).actionTextTrie->trigger(); },
              [&] { return !Window.Building() && Parts(Window).Canvas->Drawing() == Window.Scene()->Drawing.get(); });
    Row(Name + ": \"Back to the text's trie\", step mode off", text, textStall);

    Until([&] { panel.setChecked(true); }, [&] { return Ready(Window); });
    Typed(Window, Name, QStringLiteral("zzqxb"), *panel.AddWordButton);
    auto [back, backStall] = Until([&] { Parts(Window).actionTextTrie->trigger(); }, [&] { return Ready(Window); });
    Row(Name + ": \"Back to the text's trie\" while stepping, until the replay is ready", back, backStall);
    auto [last, lastStall] = Until([&] { panel.setChecked(false); }, [&] { return !Window.Building(); });
    Row(Name + ": step by step off", last, lastStall);
}

// A window of 1366 x 768, shown and done with its first build; none when it is not.
std::unique_ptr<TLabWindow> IdleWindow()
{
    auto window = std::make_unique<TLabWindow>();
    window->resize(1366, 768);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()) || !QTest::qWaitFor([&] { return !window->Building(); })) {
        Failed = true;
        return nullptr;
    }
    return window;
}

void AtSize(const QString &Folder, std::size_t Megabytes, bool WithSteps)
{
    const std::string text = RandomWordsText(Megabytes * 1'000'000);
    const QString path = QDir(Folder).filePath(QStringLiteral("random-%1.txt").arg(Megabytes));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        return;
    file.close();
    const std::string name = std::to_string(Megabytes) + " MB";

    const std::unique_ptr<TLabWindow> shown = IdleWindow();
    if (!shown)
        return;
    TLabWindow &window = *shown;
    TPaints paints(*Parts(window).Canvas->viewport());
    QElapsedTimer call;
    double returned = 0;
    auto [open, openStall] = UntilDrawn(window, paints, [&] {
        call.start();
        window.OpenFile(path);
        returned = Ms(call);
    });
    Row(name + ": open until drawn", open, openStall, Format("Open returns after %.0f ms", returned));

    QElapsedTimer clock;
    clock.start();
    Parts(window).actionFitToWindow->trigger();
    const double fit = Ms(clock);
    clock.restart();
    Parts(window).Canvas->viewport()->repaint();
    Row(name + ": Fit to window", fit, fit,
        Format("repaint %.1f ms, %.2f px a node", Ms(clock), Parts(window).Canvas->Scale()) + " " +
            window.Status().toStdString());
    Parts(window).Canvas->ActualSize();

    Parts(window).QueryBox->setText(QStringLiteral("ab"));
    UntilDrawn(window, paints, [&] { Parts(window).OnlySubtree->setChecked(true); });
    auto [off, offStall] = UntilDrawn(window, paints, [&] { Parts(window).OnlySubtree->setChecked(false); });
    Row(name + ": \"Only this subtree\" off", off, offStall);
    Parts(window).QueryBox->clear();
    if (WithSteps)
        Steps(window, paints, name);
    // The same file again: the trie and drawings of the first are let go meanwhile.
    auto [again, againStall] = UntilDrawn(window, paints, [&] { window.OpenFile(path); });
    Row(name + ": open again, the text before let go", again, againStall);
}

void Paste(std::size_t Lines)
{
    const std::string text = ShortLinesText(Lines);
    const std::unique_ptr<TLabWindow> shown = IdleWindow();
    if (!shown)
        return;
    TLabWindow &window = *shown;
    TPaints paints(*Parts(window).Canvas->viewport());
    QApplication::clipboard()->setText(QString::fromLatin1(text));
    Parts(window).TextPane->setFocus();
    QElapsedTimer call;
    double returned = 0;
    auto [pasted, stall] = UntilDrawn(window, paints, [&] {
        call.start();
        Parts(window).TextPane->paste();
        returned = Ms(call);
    });
    Row(Format("paste of %.2f M lines of 8 bytes until drawn", static_cast<double>(Lines) / 1e6), pasted, stall,
        Format("the paste returns after %.0f ms", returned));
}

QtMessageHandler QtDefaultHandler = nullptr;

// The offscreen platform warns whenever a window's size hints change; that would bury the table.
void QuietHandler(QtMsgType Type, const QMessageLogContext &Context, const QString &Message)
{
    if (!Message.contains(QLatin1String("propagateSizeHints")))
        QtDefaultHandler(Type, Context, Message);
}

} // namespace

int main(int argc, char **argv)
{
    QtDefaultHandler = qInstallMessageHandler(QuietHandler);
    QApplication application(argc, argv);
    TLabTranslations english(application, QLocale(QLocale::English));
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"mb", "Sizes of the texts, in 10^6 bytes (default 1,10,30).", "LIST", "1,10,30"});
    options.addOption({"steps", "Sizes of the texts to step through (default 1,10,30).", "LIST", "1,10,30"});
    options.addOption({"paste-lines", "Lines of the pasted text (default 3750000; 0 leaves it out).", "N", "3750000"});
    options.process(application);
    QTemporaryDir folder;
    std::printf("| step | ms | longest stall ms | note |\n|---|---:|---:|---|\n");
    const QStringList stepped = options.value("steps").split(',');
    for (const QString &size : options.value("mb").split(','))
        AtSize(folder.path(), size.toULongLong(), stepped.contains(size));
    if (const auto lines = options.value("paste-lines").toULongLong(); lines > 0)
        Paste(lines);
    return Failed ? 1 : 0;
}
