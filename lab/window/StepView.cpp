/*
 * Keeps the drawing of the replayed trie in step with the trie and runs heavy work off the
 * window's thread. Shown is the drawing to display; Own is set to the same drawing when the steps
 * may change it in place. Update() follows the changed paths where Followable() allows and builds
 * anew where not. Run() hands large work to the thread pool and its landing back to the window's
 * thread, where Land() can show the drawing in it; Cancel() drops the one work under way.
 */
#include "lab/window/StepView.h"

#include "lab/window/LabScene.h"
#include "lab/window/PromiseProgress.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent>

#include <algorithm>
#include <new>

TStepView::TStepView(QObject *Parent) : QObject(Parent) {}

TStepView::~TStepView()
{
    Cancel();
}

QString TStepView::CopyingText()
{
    return tr("Step by step: copying the trie shown, for the steps to change…");
}

QString TStepView::DrawingText()
{
    return tr("Step by step: drawing the trie…");
}

QString TStepView::JumpingText()
{
    return tr("Step by step: drawing the trie of the whole text…");
}

QString TStepView::LeavingText()
{
    return tr("Step by step off: drawing the edited trie, which stays…");
}

void TStepView::Show(std::shared_ptr<const TTrieDrawing> Drawing, TDrawingOptions Options)
{
    LetGo(std::exchange(Shown, std::move(Drawing)));
    LetGo(std::exchange(Own, nullptr));
    DrawnOptions = std::move(Options);
}

void TStepView::Take(std::shared_ptr<TTrieDrawing> Drawing, TDrawingOptions Options)
{
    // Show() clears Own, so Own can be set only after it.
    Show(Drawing, std::move(Options));
    Own = std::move(Drawing);
}

void TStepView::Land(TLanding &Landing)
{
    if (Landing.Made)
        Take(std::move(Landing.Made), std::move(Landing.Options));
    else if (Landing.Kept)
        Show(std::move(Landing.Kept), std::move(Landing.Options));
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
               // With start prefix «th» a change at «the» can be followed, one at «th» or «t»
               // cannot. Only lengths are compared, so a short path in another branch also forces
               // a new drawing.
               return !Options.Start || Path.size() > Options.StartPrefix.size();
           });
}

bool TStepView::Follows(const TTrieChange &Change, const TDrawingOptions &Options) const
{
    if (!Shown)
        return false;
    // An unchanged trie under the same options needs no following, so this holds for a compressed
    // drawing too, which Followable() refuses.
    return (SameDrawing(Options, DrawnOptions) && !Change.Whole && Change.Paths.empty()) ||
           Followable(DrawnOptions, Change, Options);
}

std::shared_ptr<TTrieDrawing> TStepView::Drawn(const TTrietree &Trie, const TTrieChange &Change,
                                               const TTrieDrawing *From, const TDrawingOptions &FromOptions,
                                               const TDrawingOptions &Options)
{
    if (!From || !Followable(FromOptions, Change, Options))
        return std::make_shared<TTrieDrawing>(TTrieDrawing::Build(Trie, Options));
    auto drawing = std::make_shared<TTrieDrawing>(*From);
    for (const std::string &path : Change.Paths)
        drawing->FollowPath(Trie, path);
    return drawing;
}

bool TStepView::Update(const TTrietree &Trie, const TTrieChange &Change, TDrawingOptions Options,
                       const TTrieDrawing *Displayed)
{
    if (Shown && SameDrawing(Options, DrawnOptions) && !Change.Whole && Change.Paths.empty())
        return false;
    if (Shown && Followable(DrawnOptions, Change, Options)) {
        // This view holds its own twice, as Shown and Own, and the window once while it displays it.
        const long readers = 2 + (Displayed == Own.get() ? 1 : 0);
        // Two holders, or three while the window displays it, allow a change in place; one more
        // means someone else reads it, and a copy becomes Own.
        if (!Own || Own.use_count() > readers)
            Own = std::make_shared<TTrieDrawing>(*Shown); // the scene's, or an export's, stays as it is
        for (const std::string &path : Change.Paths)
            Own->FollowPath(Trie, path);
        Shown = Own;
    } else {
        Take(std::make_shared<TTrieDrawing>(TTrieDrawing::Build(Trie, Options)), Options);
    }
    DrawnOptions = std::move(Options);
    return true;
}

namespace {

// What Work makes, or what running out of memory leaves.
std::shared_ptr<TStepView::TLanding> Made(const TStepView::TWork &Work, const TProgress &Going)
{
    auto landing = std::make_shared<TStepView::TLanding>();
    try {
        Work(*landing, Going);
    } catch (const std::bad_alloc &) {
        // A fresh landing drops whatever parts were made before memory ran out, so the flag comes
        // alone.
        landing = std::make_shared<TStepView::TLanding>();
        landing->OutOfMemory = true;
    }
    return landing;
}

} // namespace

void TStepView::Run(bool Large, TWork Work, TLanded Landed)
{
    Cancel();
    if (!Large) {
        // At once means that Landed has run before Run() returns, with no Progress signal on the
        // way.
        Landed(*Made(Work, [](double) { return true; }));
        return;
    }
    auto *watcher = new TWatcher(this);
    Running = watcher;
    connect(watcher, &TWatcher::progressValueChanged, this, &TStepView::Progress);
    connect(watcher, &TWatcher::finished, this, [this, watcher, Landed] {
        if (watcher != Running)
            return;
        // Cleared before Landed is called, so that Landed may start the next work through Run().
        Running = nullptr;
        const std::shared_ptr<TLanding> landing = watcher->result();
        watcher->deleteLater();
        Landed(*landing);
        // What the window did not take (the replay it went on from, a copy) goes on the thread pool.
        LetGo(std::make_shared<TLanding>(std::move(*landing)));
    });
    watcher->setFuture(QtConcurrent::run([work = std::move(Work)](QPromise<std::shared_ptr<TLanding>> &Promise) {
        Promise.addResult(Made(work, PromiseProgress(Promise)));
    }));
}

void TStepView::Cancel()
{
    if (!Running)
        return;
    // Disconnected first, so a cancelled work never lands. The cancel does not wait: the work may
    // run on for a while, and what it reads must last until it ends.
    Running->disconnect(this);
    Running->cancel();
    // What the work makes is let go where it ends, on the thread pool, never here.
    QThreadPool::globalInstance()->start([future = Running->future()]() mutable { future.waitForFinished(); });
    // Drops the watcher's hold on the result, so that the pool's task above can be the one to
    // release it.
    Running->setFuture({});
    Running->deleteLater();
    Running = nullptr;
}
