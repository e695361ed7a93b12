#include "StepView.h"

#include "LabScene.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

// Text bytes up to which a jump takes less than a frame or two of the window's time.
constexpr std::size_t JumpAtOnce = 256 * 1024;

} // namespace

struct TStepView::TJumped {
    std::unique_ptr<TTrieStepper> Stepper;
    TTrieDrawing Drawing;
    TTrieStatistics Statistics;
};

TStepView::TStepView(QObject *Parent) : QObject(Parent) {}

TStepView::~TStepView() = default;

QString TStepView::JumpingText()
{
    return tr("Step by step: drawing the trie of the whole text…");
}

void TStepView::Follow(TTrieStepper &Stepper)
{
    const TTrieChange change = Stepper.TakeChange();
    if (!change.Whole) {
        for (const std::string &path : change.Paths)
            Live.FollowPath(Stepper.Trie(), path);
    } else if (Landing && LandingFor == &Stepper) {
        Live.Replace(std::move(Landing->Drawing), Landing->Statistics);
    } else {
        Live.Redraw(Stepper.Trie());
    }
}

void TStepView::Jump(std::unique_ptr<TTrieStepper> Stepper, TJump Jump, const TLanded &Landed)
{
    if (Stepper->Text().size() <= JumpAtOnce) {
        ((*Stepper).*Jump)();
        Landed(Stepper);
        return;
    }
    auto jumped = std::make_shared<TJumped>();
    jumped->Stepper = std::move(Stepper);
    auto *watcher = new QFutureWatcher<std::shared_ptr<TJumped>>(this);
    ++Running;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, Landed] {
        --Running;
        watcher->deleteLater();
        Landing = watcher->result();
        LandingFor = Landing->Stepper.get();
        std::unique_ptr<TTrieStepper> stepper = std::move(Landing->Stepper);
        Landed(stepper);
        Landing.reset();
        LandingFor = nullptr;
        LetGo(std::shared_ptr<TTrieStepper>(std::move(stepper))); // a replay begun anew has no use for it
    });
    watcher->setFuture(QtConcurrent::run([jumped, Jump] {
        TTrieStepper &stepper = *jumped->Stepper;
        (stepper.*Jump)();
        jumped->Drawing = TTrieDrawing::Build(stepper.Trie(), {});
        jumped->Statistics = ::Statistics(stepper.Trie());
        return jumped;
    }));
}
