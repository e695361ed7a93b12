/*
 * Runs an export on the thread pool beside a progress box that shows only if the export outlasts
 * BoxAfter milliseconds. Progress goes from the promise through the watcher to Box, and the box's
 * cancel goes back to the watcher. Done clears both and emits Ended. Start replaces Current and
 * Box without ending a run under way, so it needs Busy to be false.
 */
#include "lab/window/ExportRun.h"

#include "lab/window/LabTexts.h"
#include "lab/window/PromiseProgress.h"

#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent>

#include <climits>

namespace {

// An export shows its progress once it has run this long.
constexpr int BoxAfter = 500;

} // namespace

TExportRun::TExportRun(QWidget &Window) : Window(Window)
{
    ShowBox.setSingleShot(true);
    ShowBox.setInterval(BoxAfter);
    connect(&ShowBox, &QTimer::timeout, this, [this] {
        if (Box)
            Box->show();
    });
}

TExportRun::~TExportRun()
{
    if (Current)
        Current->cancel();
}

void TExportRun::Start(const QString &Label, const QString &Cancelled, Job Work)
{
    this->Cancelled = Cancelled;
    auto *watcher = new QFutureWatcher<QString>(this);
    Current = watcher;
    Box = new QProgressDialog(Label, LabTexts::CancelExport(), 0, ProgressPermille, &Window);
    Box->setWindowTitle(Window.windowTitle());
    // Box must not hide or reset itself at full progress: it stays until Done.
    Box->setAutoClose(false);
    Box->setAutoReset(false);
    Box->setMinimumDuration(INT_MAX); // shown by this run's own timer
    // This only asks the job to stop; Current stays set until the job has returned and Done runs.
    connect(Box, &QProgressDialog::canceled, watcher, &QFutureWatcherBase::cancel);
    connect(watcher, &QFutureWatcherBase::progressValueChanged, Box, &QProgressDialog::setValue);
    connect(watcher, &QFutureWatcherBase::finished, this, &TExportRun::Done);
    watcher->setFuture(QtConcurrent::run(
        [work = std::move(Work)](QPromise<QString> &promise) { promise.addResult(work(PromiseProgress(promise))); }));
    ShowBox.start();
}

void TExportRun::Done()
{
    const QFuture<QString> future = Current->future();
    Current->deleteLater();
    Current = nullptr;
    ShowBox.stop();
    Box->deleteLater();
    Box = nullptr;
    // A cancelled future drops what its job says.
    emit Ended(future.resultCount() > 0 ? future.resultAt(0) : Cancelled);
}
