#include "ui/ProgressSteps.h"

#include "ui/Texts.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <future>
#include <memory>

namespace {

constexpr std::chrono::milliseconds Poll{10};
constexpr int Scale = 1000; // the progress bar counts permille

} // namespace

// A progress dialog that stays while the work it watches comes to its stop: the window behind it
// must not take input before the command is over. Cancel, Escape and closing only ask to cancel.
// Its button never takes the focus, so that a space or Return typed meanwhile presses nothing.
class TProgressSteps::TDialog final : public QProgressDialog {
public:
    TDialog(const QString &Label, QWidget &Window) : QProgressDialog(Label, QString(), 0, Scale, &Window)
    {
        auto *cancel = new QPushButton(Texts::Cancel(), this);
        cancel->setFocusPolicy(Qt::NoFocus);
        cancel->setAutoDefault(false);
        setCancelButton(cancel);
        disconnect(this, &QProgressDialog::canceled, nullptr, nullptr); // its own cancel() would hide it
        setBar(Bar = new QProgressBar(this));
        Bar->setRange(0, Scale);
        setWindowTitle(Window.windowTitle());
        setAutoClose(false);
        setAutoReset(false);
    }
    // Unlike setValue, never delivers events.
    void Show(const QString &Label, int Value)
    {
        setLabelText(Label);
        Bar->setValue(Value);
    }
    void reject() override { emit canceled(); }
    // Whether Receiver is the dialog, a part of it, or its window.
    bool Holds(const QObject *Receiver) const
    {
        for (const QObject *part = Receiver; part; part = part->parent())
            if (part == this)
                return true;
        return Receiver == static_cast<const QObject *>(windowHandle());
    }

protected:
    void closeEvent(QCloseEvent *Event) override
    {
        Event->ignore();
        emit canceled();
    }

private:
    QProgressBar *Bar;
};

namespace {

// What a person's hands send: keys, pointer and wheel, shortcuts, typed text and drops.
bool IsInput(const QEvent &Event)
{
    switch (Event.type()) {
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return Event.isInputEvent();
    }
}

} // namespace

TProgressSteps::TProgressSteps(QWidget &Window) : Window(Window) {}

TProgressSteps::~TProgressSteps() = default;

TProgress TProgressSteps::TReport::Step(const QString &Label)
{
    TProgressSteps &steps = Steps;
    {
        const std::lock_guard lock(steps.LabelLock);
        steps.Label = Label;
    }
    steps.Permille = 0;
    // Heard by the window's thread when it next delivers, and at the latest before Run returns.
    QMetaObject::invokeMethod(
        &steps, [&steps, Label] { emit steps.StepStarted(Label); }, Qt::QueuedConnection);
    return [&steps](double Done) {
        steps.Permille = static_cast<int>(Done * Scale);
        return !steps.Stop.load();
    };
}

QString TProgressSteps::CurrentLabel()
{
    const std::lock_guard lock(LabelLock);
    return Label;
}

bool TProgressSteps::Run(const TWork &Work)
{
    CloseAfter = false;
    QCoreApplication::instance()->installEventFilter(this);
    const auto unfiltered = qScopeGuard([this] {
        QCoreApplication::instance()->removeEventFilter(this);
        if (CloseAfter) // once the command that runs this step is over
            QMetaObject::invokeMethod(&Window, &QWidget::close, Qt::QueuedConnection);
    });
    Stop = false;
    Permille = 0;
    const Clock::time_point start = Clock::now();
    TReport report(*this);
    std::future<bool> done = std::async(std::launch::async, [&Work, &report] { return Work(report); });
    // Should anything below throw, the worker is told to stop and awaited before its data goes.
    const auto awaited = qScopeGuard([&done] {
        if (done.valid())
            done.wait();
    });
    const auto stopping = qScopeGuard([this] { Stop = true; });
    const auto closing = qScopeGuard([this] {
        if (Dialog) {
            QGuiApplication::restoreOverrideCursor();
            delete Dialog;
            Dialog = nullptr;
        }
    });
    const auto ready = [&done] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; };

    // Until the command runs long, the window's thread waits as in any command: however its steps
    // come, never longer than ShowAfter.
    for (;;) {
        const Clock::duration ran = Clock::now() - start;
        if (ran >= ShowAfter) {
            ShowDialog();
            break;
        }
        if (done.wait_for(std::min<Clock::duration>(Poll, ShowAfter - ran)) == std::future_status::ready)
            break;
    }
    if (Dialog) {
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(Poll);
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (ready() || Stop)
                loop.quit();
            else if (Dialog)
                Dialog->Show(CurrentLabel(), Permille.load());
        });
        connect(Dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
        poll.start();
        if (!ready() && !Stop)
            loop.exec();
    }
    done.wait(); // after Cancel, nothing is delivered while Work comes to its stop
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    const bool cancelled = Stop;
    const bool result = done.get();
    return !cancelled && result;
}

void TProgressSteps::ShowDialog()
{
    auto dialog = std::make_unique<TDialog>(CurrentLabel(), Window);
    connect(dialog.get(), &QProgressDialog::canceled, this, &TProgressSteps::Cancel);
    dialog->Show(CurrentLabel(), Permille.load());
    dialog->adjustSize(); // its own showing would, not a plain show()
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor); // the Cancel button is there to be pressed
    Dialog = dialog.release(); // Run deletes it
    Dialog->show();
    emit Shown(Dialog);
}

void TProgressSteps::Cancel()
{
    Stop = true;
}

bool TProgressSteps::eventFilter(QObject *Receiver, QEvent *Event)
{
    // A close of the window (its frame's, the session's) while a step runs stops the step.
    if (Receiver == &Window && Event->type() == QEvent::Close) {
        Event->ignore();
        CloseAfter = true;
        Cancel();
        return true;
    }
    if (!Dialog)
        return false;
    if (Receiver == &Window && Event->type() == QEvent::WindowActivate)
        Dialog->activateWindow(); // a click on the window gives the keys back to the dialog
    // As a modal dialog would: nothing but the dialog takes input while it shows.
    return IsInput(*Event) && !Dialog->Holds(Receiver);
}
