/*
 * Runs one job at a time on the thread pool and tells its outcome by a signal. The job's progress,
 * result or exception goes through the promise to the watcher in Current, and Done turns the end
 * into Finished, Cancelled or Failed. A job stopped through Cancel, or replaced by Start, is cut
 * off from this object and emits nothing more.
 */
#include "lab/window/BackgroundWork.h"

#include "lab/window/LabTexts.h"
#include "lab/window/PromiseProgress.h"

#include <QPromise>
#include <QtConcurrent>

#include <exception>
#include <new>

TBackgroundWork::TBackgroundWork(QObject *Parent) : QObject(Parent) {}

TBackgroundWork::~TBackgroundWork()
{
    // The job owns everything it reads, so it may end after the window; it is told to end soon.
    Cancel();
}

void TBackgroundWork::Start(Job Work)
{
    Cancel();
    auto *watcher = new QFutureWatcher<Result>(this);
    Current = watcher;
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, &TBackgroundWork::Progress);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { Done(watcher); });
    watcher->setFuture(QtConcurrent::run([work = std::move(Work)](QPromise<Result> &promise) {
        const TProgress going = PromiseProgress(promise);
        try {
            if (Result scene = work(going))
                promise.addResult(std::move(scene));
        } catch (...) {
            promise.setException(std::current_exception());
        }
    }));
}

void TBackgroundWork::Cancel()
{
    if (!Current)
        return;
    Current->cancel();
    Drop();
}

void TBackgroundWork::Drop()
{
    // The watcher lives on until the event loop deletes it, so its signals are cut first.
    Current->disconnect(this);
    Current->deleteLater();
    Current = nullptr;
}

void TBackgroundWork::Done(QFutureWatcher<Result> *Watcher)
{
    if (Watcher != Current)
        return;
    // Drop comes before any signal, so that a slot finds Busy false and may call Start.
    QFuture<Result> future = Watcher->future();
    Drop();
    try {
        future.waitForFinished(); // at once: it has finished; raises what the job raised
    } catch (const std::bad_alloc &) {
        emit Failed(LabTexts::OutOfMemory());
        return;
    } catch (const std::exception &error) {
        emit Failed(QString::fromUtf8(error.what()));
        return;
    } catch (...) {
        emit Failed(LabTexts::UnknownError());
        return;
    }
    // No result means that the job returned none.
    if (future.resultCount() > 0)
        emit Finished(future.result());
    else
        emit Cancelled();
}
