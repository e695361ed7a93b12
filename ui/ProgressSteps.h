// The long steps of a window's command, run off the window's thread, with their progress shown and
// a way to cancel them. How a command uses it:
//
//     const bool done = Progress->Run([&](TProgressSteps::TReport &Report) {
//         if (!trie->LoadFromLines(lines, Report.Step(Texts::BuildingTrie())))
//             return false;
//         return trie->ShowInTreeView(outline, Report.Step(Texts::FillingOutline()));
//     });
//     if (!done)
//         return; // cancelled: the command changes nothing
//
// - Work runs on a worker thread while the window's thread waits. Work touches no widget and
//   nothing the window's thread may change: it builds new data, which the command takes over only
//   once Run returns true. A Work that needs the panes' contents is handed a copy.
// - Report.Step(Label) starts a step and gives the progress (trie/TProgress.h) that the model's
//   operation takes; Work passes the model's result on. Each step starts at 0.
// - As long as Run has run for less than ShowAfter, the window's thread just waits, as for a command
//   without progress: nothing is delivered, so nothing else can be chosen. Once it runs longer,
//   whichever step it is in, a progress dialog with the step's label and a Cancel button comes up
//   and stays until Run returns; the window then only paints, and gets no input. The dialog is not
//   modal, since Qt drops the window manager's close of a window that a modal dialog blocks: Run
//   keeps the input from the window itself.
// - Cancel asks Work to stop at its next report and waits for it, delivering nothing meanwhile;
//   Run then returns false, whatever Work returned. Closing the window while Run runs cancels too,
//   and the window closes once the command that called Run is over.
// - An exception of Work is thrown again by Run, on the window's thread.
#pragma once

#include "trie/TProgress.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

class QProgressDialog;
class QWidget;

class TProgressSteps : public QObject {
    Q_OBJECT

public:
    explicit TProgressSteps(QWidget &Window);
    ~TProgressSteps() override;

    // What Work reports through; shared between the two threads.
    class TReport {
    public:
        // Starts the next step, named Label; the progress returned is good until the next step.
        TProgress Step(const QString &Label);

    private:
        friend TProgressSteps;
        explicit TReport(TProgressSteps &Steps) : Steps(Steps) {}
        TProgressSteps &Steps;
    };
    using TWork = std::function<bool(TReport &Report)>;

    // Runs Work to its end or until cancelled; true if it ran to its end and returned true.
    bool Run(const TWork &Work);

    // How long Run runs before its progress shows: a shorter step never flashes a box.
    std::chrono::milliseconds ShowAfter{500};

signals:
    // A step started, heard on the window's thread before Run returns: the dialog's label then.
    // The window needs it not; it is how a driver of the window acts at a given step.
    void StepStarted(const QString &Label);
    // The dialog came into view.
    void Shown(QProgressDialog *Dialog);

protected:
    bool eventFilter(QObject *Receiver, QEvent *Event) override;

private:
    using Clock = std::chrono::steady_clock;

    void ShowDialog();
    void Cancel();
    QString CurrentLabel();

    QWidget &Window;
    class TDialog;
    TDialog *Dialog = nullptr; // while shown
    std::atomic<bool> Stop{false};
    bool CloseAfter = false; // the window was closed while Run ran
    std::atomic<int> Permille{0};
    std::mutex LabelLock;
    QString Label; // of the current step, under LabelLock
};
