#include "StepView.h"

#include "LabScene.h"
#include "TrieStatistics.h"

#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>
#include <new>

namespace {

// Text bytes up to which a jump takes less than a frame or two of the window's time.
constexpr std::size_t JumpAtOnce = 256 * 1024;

} // namespace

struct TStepView::TJumped {
    std::unique_ptr<TTrieStepper> Stepper;
    TTrieDrawing Drawing;
    TDrawingOptions Options;
    bool OutOfMemory = false;
};

TStepView::TStepView(QObject *Parent) : QObject(Parent) {}

TStepView::~TStepView() = default;

QString TStepView::JumpingText()
{
    return tr("Step by step: drawing the trie of the whole text…");
}

void TStepView::Show(std::shared_ptr<const TTrieDrawing> Drawing, TDrawingOptions Options)
{
    Shown = std::move(Drawing);
    Own.reset();
    DrawnOptions = std::move(Options);
}

void TStepView::Reset()
{
    Show(nullptr, {});
}

bool TStepView::Update(const TTrietree &Trie, const TTrieChange &Change, TDrawingOptions Options)
{
    const bool same = Shown && SameDrawing(Options, DrawnOptions);
    if (same && !Change.Whole && Change.Paths.empty())
        return false;
    // A change at the start node or above it may have taken the start away.
    const bool followed = same && !Change.Whole && !Options.Compressed &&
                          std::all_of(Change.Paths.begin(), Change.Paths.end(), [&](const std::string &Path) {
                              return Path.size() > Options.StartPrefix.size() || !Options.Start;
                          });
    if (!followed) {
        Own = std::make_shared<TTrieDrawing>(TTrieDrawing::Build(Trie, Options));
    } else if (!Own) {
        Own = std::make_shared<TTrieDrawing>(*Shown); // the scene's own stays as it is
    }
    if (followed)
        for (const std::string &path : Change.Paths)
            Own->FollowPath(Trie, path);
    Shown = Own;
    DrawnOptions = std::move(Options);
    return true;
}

void TStepView::Jump(std::unique_ptr<TTrieStepper> Stepper, TJump Jump, TAsked Asked, const TLanded &Landed)
{
    auto jumped = std::make_shared<TJumped>();
    jumped->Stepper = std::move(Stepper);
    const auto move = [jumped, Jump, Asked = std::move(Asked)] {
        TTrieStepper &stepper = *jumped->Stepper;
        try {
            (stepper.*Jump)();
            jumped->Options = DrawingOptions(stepper.Trie(), Asked.Query, Asked.Subtree, Asked.Compressed);
            jumped->Drawing = TTrieDrawing::Build(stepper.Trie(), jumped->Options);
            stepper.TakeChange(); // drawn here
        } catch (const std::bad_alloc &) {
            jumped->Drawing = {};
            stepper.ToStart();
            jumped->OutOfMemory = true;
        }
        return jumped;
    };
    const auto land = [this, Landed](const std::shared_ptr<TJumped> &Jumped) {
        Landing = Jumped;
        std::unique_ptr<TTrieStepper> stepper = std::move(Jumped->Stepper);
        Landed(stepper, Jumped->OutOfMemory);
        Landing.reset();
        LetGo(std::shared_ptr<TTrieStepper>(std::move(stepper))); // a replay begun anew has no use for it
    };
    if (jumped->Stepper->Text().size() <= JumpAtOnce) {
        land(move());
        return;
    }
    auto *watcher = new QFutureWatcher<std::shared_ptr<TJumped>>(this);
    ++Running;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, land] {
        --Running;
        watcher->deleteLater();
        land(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(move));
}

void TStepView::Land()
{
    if (!Landing || Landing->OutOfMemory)
        return;
    Own = std::make_shared<TTrieDrawing>(std::move(Landing->Drawing));
    Shown = Own;
    DrawnOptions = std::move(Landing->Options);
}
