/*
 * Starts the work on a second thread and waits in a local event loop: first without user input,
 * until the work ends or BoxAfter passes, then, if the work still runs, with the box shown.
 * Leaving the inner block joins the thread, so failure can then be read without a lock.
 */
#include "ProgressStep.h"

#include "BusyCursor.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

bool RunWithProgress(QWidget &Parent, const QString &Label, const std::function<void()> &Work,
                     std::chrono::milliseconds BoxAfter)
{
    const BusyCursor busy;
    QEventLoop waiting;
    QProgressDialog box(Label, QProgressDialog::tr("Cancel"), 0, 0, &Parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.setAutoReset(false);
    box.setAutoClose(false);
    box.reset(); // reset() hides it until it is wanted
    std::atomic<bool> done = false;
    std::exception_ptr failure;
    bool cancelled = false;
    QObject::connect(&box, &QProgressDialog::canceled, &waiting, [&] {
        cancelled = true;
        waiting.quit();
    });
    {
        std::jthread worker([&] {
            try {
                Work();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
            // Posted, because quit() has to run on the window's thread. done is set before it, so
            // a first wait ended by this call brings up no box.
            QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
        });
        QTimer::singleShot(BoxAfter, &waiting, &QEventLoop::quit);
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
        if (!done) {
            box.setValue(0);
            box.show();
            waiting.exec();
        }
    } // after a cancel the work runs on to its end here
    if (failure)
        std::rethrow_exception(failure);
    return !cancelled;
}
