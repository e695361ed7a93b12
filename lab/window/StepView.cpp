#include "lab/window/StepView.h"

#include "lab/window/LabScene.h"

#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>
#include <new>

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

QString TStepView::CopyingText()
{
    return tr("Step by step: copying the trie shown, for the steps to change…");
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

bool TStepView::Followable(const TDrawingOptions &Drawn, const TTrieChange &Change, const TDrawingOptions &Options)
{
    // A change at the start node or above it may have taken the start away.
    return SameDrawing(Options, Drawn) && !Change.Whole && !Options.Compressed &&
           std::all_of(Change.Paths.begin(), Change.Paths.end(), [&](const std::string &Path) {
               return !Options.Start || Path.size() > Options.StartPrefix.size();
           });
}

bool TStepView::Update(const TTrietree &Trie, const TTrieChange &Change, TDrawingOptions Options,
                       const TTrieCanvas &Canvas)
{
    if (Shown && SameDrawing(Options, DrawnOptions) && !Change.Whole && Change.Paths.empty())
        return false;
    if (Shown && Followable(DrawnOptions, Change, Options)) {
        // This view holds its own twice, as Shown and Own, and the canvas once while it shows it.
        const long readers = 2 + (Canvas.Drawing() == Own.get() ? 1 : 0);
        if (!Own || Own.use_count() > readers)
            Own = std::make_shared<TTrieDrawing>(*Shown); // the scene's, or an export's, stays as it is
        for (const std::string &path : Change.Paths)
            Own->FollowPath(Trie, path);
    } else {
        Own = std::make_shared<TTrieDrawing>(TTrieDrawing::Build(Trie, Options));
    }
    Shown = Own;
    DrawnOptions = std::move(Options);
    return true;
}

void TStepView::Jump(std::unique_ptr<TTrieStepper> Stepper, TJump Jump, TAsked Asked, const TLanded &Landed)
{
    auto jumped = std::make_shared<TJumped>();
    jumped->Stepper = std::move(Stepper);
    // Read on the thread pool, as the canvas reads it meanwhile: nothing changes it while the
    // replay is away.
    const auto move = [jumped, Jump, Asked = std::move(Asked), shown = Shown, drawn = DrawnOptions] {
        TTrieStepper &stepper = *jumped->Stepper;
        try {
            (stepper.*Jump)();
            const TTrieChange change = stepper.TakeChange();
            jumped->Options =
                DrawingOptions(stepper.Trie(), Asked.Query, Asked.Subtree, Asked.Compressed, Asked.EmptyWord);
            if (shown && Followable(drawn, change, jumped->Options)) {
                jumped->Drawing = *shown;
                for (const std::string &path : change.Paths)
                    jumped->Drawing.FollowPath(stepper.Trie(), path);
            } else {
                jumped->Drawing = TTrieDrawing::Build(stepper.Trie(), jumped->Options);
            }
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
