/*
 * Turns button, key and timer events into moves of the stepper in Replay, after each of which Show
 * brings the drawing, figures, word list, marks and narration up to date in the window. Commands
 * that move the replay pass through Later first, which queues them while work runs or the text's
 * trie is awaited; Proceed takes them in order afterwards. Heavy work goes through Work, and its
 * landing handler puts the new stepper or drawing in place. StartFrom sets Replay and Origin
 * together and Drop clears both. KeptEdited tells an edited trie left on show from a replay being
 * stepped.
 */
#include "lab/window/StepController.h"

#include "lab/window/LabScene.h"
#include "lab/window/LabTexts.h"
#include "lab/window/StepPanel.h"
#include "lab/window/StepTexts.h"
#include "trie/Letters.h"

#include <QApplication>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <new>

// Done counts the steps taken, so the last one has index Done - 1; Done must be at least 1, as 0
// would wrap round.
TMarks StepMarks(const TTrieDrawing &Drawing, const TJob &Job, std::size_t Done)
{
    const TStep step = Job.StepAt(Done - 1);
    const std::string_view word = Job.Word;
    switch (step.Kind) {
    case TStepKind::Removed: // its parent is where the walk stands now
        // Removing the node of "cat" at depth 3 marks the path of "ca"; a removal at depth 0 has
        // no parent to mark.
        return step.Depth == 0 ? TMarks{} : PathMarks(Drawing, word.substr(0, step.Depth - 1), TMark::Path);
    case TStepKind::Missing:
        // The node at Depth is not there, so the path ends one letter short: "cat" missing at
        // depth 3 is marked along "ca".
        return PathMarks(Drawing, word.substr(0, step.Depth - 1), TMark::Path, true);
    case TStepKind::Counted:
        if (step.Was == step.Count) // a deletion of a word not there: nothing to show
            return {};
        break;
    case TStepKind::Walked:
    case TStepKind::Created:
    case TStepKind::Kept:
    case TStepKind::Answered:
        break;
    }
    TMarks marks = PathMarks(Drawing, word.substr(0, step.Depth), TMark::Path);
    // The line below needs a last mark to change, and a node merely walked keeps the plain path
    // mark.
    if (marks.empty() || step.Kind == TStepKind::Walked)
        return marks;
    // Counted, Kept and Answered steps share the Selected mark; only a new node gets its own.
    marks.back().second = step.Kind == TStepKind::Created ? TMark::Created : TMark::Selected;
    return marks;
}

// The panel is the QObject parent, and this object is the context of the connections below, so
// they end with the controller.
TStepController::TStepController(TStepHost &Window, TStepPanel &Steps) : QObject(&Steps), Host(Window), Panel(Steps)
{
    connect(&Panel, &QGroupBox::toggled, this, &TStepController::Switch);
    connect(Panel.ForwardButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::Forward); });
    connect(Panel.BackButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::Back); });
    connect(Panel.WordForwardButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::WordForward); });
    connect(Panel.WordBackButton, &QToolButton::clicked, this, [this] { Do(&TTrieStepper::WordBack); });
    connect(Panel.ToStartButton, &QToolButton::clicked, this, &TStepController::Home);
    connect(Panel.ToEndButton, &QToolButton::clicked, this, &TStepController::End);
    connect(&View, &TStepView::Progress, this, [this](int Permille) { Host.ReplayProgress(Permille); });
    connect(Panel.PlayButton, &QToolButton::toggled, this, &TStepController::Play);
    // The speed is in steps a second and must not be 0: at 4 the timer fires every 250 ms.
    const auto pace = [this] { Player.setInterval(static_cast<int>(std::lround(1000 / Panel.Speed()))); };
    connect(Panel.SpeedSlider, &QSlider::valueChanged, this, pace);
    // Sets the interval once by hand, since the slider tells only of later changes.
    pace();
    connect(&Player, &QTimer::timeout, this, &TStepController::Tick);
    connect(Panel.AddWordButton, &QPushButton::clicked, this, [this] { Type(TJobKind::Added, Panel.WordBox->text()); });
    connect(Panel.DeleteWordButton, &QPushButton::clicked, this,
            [this] { Type(TJobKind::Deleted, Panel.WordBox->text()); });
    connect(Panel.SearchWordButton, &QPushButton::clicked, this,
            [this] { Type(TJobKind::Searched, Panel.WordBox->text()); });
    connect(Panel.WordBox, &QLineEdit::returnPressed, this, [this] { Type(TJobKind::Added, Panel.WordBox->text()); });
    ShowEdits();
}

TStepController::~TStepController() = default;

void TStepController::Search(const QString &Query)
{
    if (Panel.isChecked())
        Type(TJobKind::Searched, Query);
}

void TStepController::OptionsChanged()
{
    if (TrieOf(Host.Drawn()))
        Show(KeptEdited ? StepTexts::EditedTrie(Replay->Edits()) : QString());
}

void TStepController::QueryChanged()
{
    // The query changes the drawing only where a subtree is asked for. Where Redraw returns false,
    // either nothing changed or work has begun, whose Show brings the figures later.
    if (TrieOf(Host.Drawn()) && Host.Asked().Subtree && Redraw({}))
        ShowFigures();
}

const TTrietree *TStepController::TrieOf(const TTrieDrawing *Drawn) const
{
    // Compares the drawings by address; the check of Drawn keeps a null one from matching a view
    // that has no drawing.
    return Replay && Drawn && Drawn == View.Drawing().get() ? &Replay->Trie() : nullptr;
}

bool TStepController::Working() const
{
    // A checked panel without a replay waits for a trie: commands queue up until SceneShown starts
    // a replay.
    return View.Working() || (Panel.isChecked() && !Replay);
}

void TStepController::TakeKeys(QWidget &Drawing, const QKeySequence &StepMode)
{
    const std::pair<QKeySequence, QAbstractButton *> keys[] = {
        {QKeySequence(Qt::Key_Space), Panel.PlayButton},
        {QKeySequence(Qt::Key_Right), Panel.ForwardButton},
        {QKeySequence(Qt::Key_Left), Panel.BackButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), Panel.WordForwardButton},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), Panel.WordBackButton},
        {QKeySequence(Qt::Key_Home), Panel.ToStartButton},
        {QKeySequence(Qt::Key_End), Panel.ToEndButton},
    };
    // On the panel and on the drawing: the keys step only while the replay runs.
    for (QWidget *scope : {static_cast<QWidget *>(&Panel), &Drawing}) {
        for (const auto &[key, button] : keys) {
            // A click at once, not an animated one: keys pressed in quick succession each take a step.
            auto *shortcut = new QShortcut(key, scope, button, &QAbstractButton::click, Qt::WidgetWithChildrenShortcut);
            // Only the toggled signal enables the shortcuts, so TakeKeys has to be called while
            // the panel is unchecked.
            shortcut->setEnabled(false);
            connect(&Panel, &QGroupBox::toggled, shortcut, &QShortcut::setEnabled);
        }
    }
    // The key is appended to the tooltip already there, so a second call would name it twice.
    for (const auto &[key, button] : keys)
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(), key.toString(QKeySequence::NativeText)));
    Panel.setToolTip(QStringLiteral("%1 (%2)").arg(Panel.toolTip(), StepMode.toString(QKeySequence::NativeText)));
}

// Entering resumes the replay still held, waits for a trie, or starts from the scene shown.
// Leaving keeps an edited trie on show; without edits the text's own scene comes back.
void TStepController::Switch(bool On)
{
    Play(false);
    Stop(); // the replay stays as it was before the work
    Host.ExplainMarks(On ? StepTexts::Legend() : TDrawingPainter::QueryLegend());
    if (On) {
        // The keys step where the replay is shown: from a menu or its key, the drawing takes them.
        if (QWidget *focus = QApplication::focusWidget(); !focus || !Panel.isAncestorOf(focus))
            Host.FocusDrawing();
        const std::shared_ptr<const TLabScene> scene = Host.Scene();
        if (Replay && !Host.Building()) {
            // The edited trie kept, or a replay that step mode left only to come back to.
            const bool resumed = std::exchange(KeptEdited, false);
            const QString status = resumed ? StepTexts::Resumed(Replay->Edits()) : StepTexts::StaysWhereItWas();
            Show(status);
            // Work started here replaces the status line with its own message, so Prepare gets the
            // status to say it again once the work has landed.
            Prepare(status);
            return;
        }
        // A replay still held while a build is under way gets here too; Wait drops it and names
        // its edits.
        if (!scene || Host.Building()) {
            Wait();
            return;
        }
        StartFrom(scene);
        return;
    }
    Host.MarkText(0, 0);
    // Commands queued for step mode are forgotten, or a later Proceed would carry them out with
    // the panel unchecked.
    Waiting.clear();
    if (Replay && !Replay->Edits().empty()) {
        Leave();
        return;
    }
    Drop();
    if (const std::shared_ptr<const TLabScene> scene = Host.Scene())
        ShowText(scene, StepTexts::TextTrie());
}

TStepView::TWork TStepController::Ending(bool Stepping) const
{
    // The shared pointers are captured by value, so the stepper and the scene outlive a Drop made
    // while the work runs, and asked stays as it was at the start.
    return [replay = std::shared_ptr<const TTrieStepper>(Replay), origin = Origin, asked = Host.Asked(),
            Stepping](TStepView::TLanding &Landing, const TProgress &Going) {
        // The text's trie with the edits, its drawing followed along them: nothing is fed or laid
        // out again.
        std::unique_ptr<TTrieStepper> ended =
            replay->Ended({origin->Built, &origin->Built->Trie}, origin->Built->Statistics);
        if (!Going(0.3))
            return;
        // Leave only shows the trie, which may go on borrowing; Prepare makes the copy if step
        // mode comes back.
        if (Stepping && ended->Borrows())
            ended->Unborrow(); // for the steps to change
        if (!Going(0.6))
            return;
        const TTrieChange change = ended->TakeChange();
        Landing.Options = asked.For(ended->Trie());
        // Edits that changed nothing leave the text's own drawing, which stays shown unless steps
        // are to change it.
        if (!Stepping && !change.Whole && change.Paths.empty() && SameDrawing(Landing.Options, origin->Options))
            Landing.Kept = origin->Drawing;
        else
            Landing.Made =
                TStepView::Drawn(ended->Trie(), change, origin->Drawing.get(), origin->Options, Landing.Options);
        // Handed over last, because the options and the drawing above are made from its trie.
        Landing.Stepper = std::move(ended);
    };
}

void TStepController::Leave()
{
    // At its end the replay already holds the edited trie and its drawing, so no work is needed.
    if (Replay->AtEnd()) {
        // Set before Show, which then marks the query's answer instead of a step and leaves the
        // step buttons alone.
        KeptEdited = true;
        Show(StepTexts::EditedTrie(Replay->Edits()));
        return;
    }
    // Cancelling checks the panel again, and its toggled signal runs Switch(true), which finds
    // Replay untouched: the end is made in another stepper and replaces it only on landing.
    Work(
        TStepView::LeavingText(), Ending(false),
        [this](TStepView::TLanding &Landing) {
            Replace(std::move(Landing.Stepper));
            View.Land(Landing);
            KeptEdited = true;
            Show(StepTexts::EditedTrie(Replay->Edits()));
        },
        [this] { Panel.setChecked(true); }); // step by step again, where the replay stands
}

void TStepController::StartFrom(const std::shared_ptr<const TLabScene> &Scene)
{
    // This pointer points at the trie but shares ownership of the whole Built, which therefore
    // lives as long as the stepper borrows from it.
    const std::shared_ptr<const TTrietree> whole(Scene->Built, &Scene->Built->Trie);
    Replay = std::make_shared<TTrieStepper>(Host.TextBytes(), whole, Scene->Built->Statistics);
    Origin = Scene;
    KeptEdited = false;
    // Both counts start again at the beginning of the text; left from an earlier text, they would
    // put the marks of CharactersBefore in the wrong place.
    MarkedBytes = 0;
    MarkedCharacters = 0;
    // The scene's drawing is of the very trie the replay starts at.
    View.Show(Scene->Drawing, Scene->Options);
    ShowEdits();
    const QString started = StepTexts::Started(Replay->Job() != nullptr);
    Show(started);
    Prepare(started);
}

void TStepController::Prepare(const QString &Then)
{
    // On a small text the first step copies at once.
    const bool copy = Replay->Borrows();
    // The drawing needs copying only while the view shows one that it does not own, such as the
    // scene's.
    const bool draw = !View.Owns() && View.Drawing();
    // With nothing to copy, or a small text, the queued commands go on from here; otherwise Work
    // calls Proceed after landing.
    if (Replay->Text().size() <= TStepView::AtOnce || (!copy && !draw)) {
        Proceed();
        return;
    }
    Work(
        TStepView::CopyingText(),
        [replay = std::shared_ptr<const TTrieStepper>(Replay), drawing = View.Drawing(), options = View.Options(), copy,
         draw](TStepView::TLanding &Landing, const TProgress &Going) {
            if (copy)
                Landing.Copy = replay->TrieCopy();
            if (!draw || !Going(0.6))
                return;
            Landing.Made = std::make_shared<TTrieDrawing>(*drawing);
            Landing.Options = options;
        },
        [this, Then](TStepView::TLanding &Landing) {
            // The worker only reads the replay; its copy of the trie is put in here, once the work
            // is over.
            if (Landing.Copy)
                Replay->Adopt(std::move(Landing.Copy));
            View.Land(Landing);
            Show(Then);
        },
        [this] {
            // Unchecking runs Switch(false) at once, which sets the status line, so the
            // cancellation can be put in front of it only afterwards.
            Panel.setChecked(false);
            Host.Say(LabTexts::Then(StepTexts::StartCancelled(), Host.Status()));
        });
}

void TStepController::TextChanged()
{
    // Not stepping, the edited trie stays until the text's new trie is drawn.
    if (Panel.isChecked() && Replay)
        Wait();
}

void TStepController::Wait()
{
    // Read before Drop, which lets go of the replay that knows them.
    const StepTexts::TEdits edits = Replay ? Replay->Edits() : StepTexts::TEdits{};
    Drop();
    Host.Say(edits.empty() ? StepTexts::Waiting() : LabTexts::Then(StepTexts::LetGo(edits), StepTexts::Waiting()));
}

void TStepController::SceneShown()
{
    const std::shared_ptr<const TLabScene> scene = Host.Scene();
    // Another Built means the text was built anew and the replay is out of date; the same Built in
    // a new scene is only another drawing of it. Origin is set whenever Replay is.
    if (Replay && Origin->Built != scene->Built) {
        const StepTexts::TEdits edits = Replay->Edits();
        Drop();
        if (!edits.empty())
            Host.Say(LabTexts::Then(Host.Status(), StepTexts::LetGo(edits)));
    }
    if (Replay) { // the text's trie drawn again, as the replay began from it: the replay's view stays
        Show(KeptEdited ? StepTexts::EditedTrie(Replay->Edits()) : QString());
        return;
    }
    // This also ends a wait: StartFrom leads through Prepare to the commands queued meanwhile.
    if (Panel.isChecked() && !Host.Building())
        StartFrom(scene);
}

void TStepController::BackToText()
{
    if (!Replay)
        return;
    const StepTexts::TEdits edits = Replay->Edits();
    Drop();
    const std::shared_ptr<const TLabScene> scene = Host.Scene();
    if (!scene || Host.Building()) { // the text's trie is on its way
        Host.Say(StepTexts::LetGo(edits));
        return;
    }
    if (Panel.isChecked()) {
        StartFrom(scene);
        // StartFrom sets a status of its own, so the account of the lost edits is put before it
        // afterwards.
        Host.Say(LabTexts::Then(StepTexts::LetGo(edits), Host.Status()));
    } else {
        ShowText(scene, StepTexts::LetGo(edits));
    }
}

void TStepController::ShowText(const std::shared_ptr<const TLabScene> &Scene, const QString &Account)
{
    Host.Present(Scene, Account);
    // A query answers of the trie shown, after what happened to it.
    if (Host.Status() != Account)
        Host.Say(LabTexts::Then(Account, Host.Status()));
}

// Also called with no replay at hand. The queue in Waiting is left alone, so commands given during
// a wait reach the next replay.
void TStepController::Drop()
{
    // Work under way is cancelled first, so that its result does not land on a replay that is
    // gone.
    Stop();
    Play(false);
    LetGo(std::exchange(Replay, nullptr));
    LetGo(std::exchange(Origin, nullptr));
    KeptEdited = false;
    View.Reset();
    Host.MarkText(0, 0);
    ShowEdits();
}

bool TStepController::Guarded(const std::function<void()> &Change)
{
    // False here as well as after a failure, so Tick stops playing in both cases.
    if (!Replay)
        return false;
    try {
        Change();
        return true;
    } catch (const std::bad_alloc &) {
        Play(false);
        // A change broken off halfway gives no state to go on from, so the replay goes back to its
        // start; exceptions other than bad_alloc pass through.
        Replay->ToStart();
        Show(StepTexts::OutOfMemory());
        return false;
    }
}

bool TStepController::Move(bool (TTrieStepper::*Step)())
{
    if (!(Replay.get()->*Step)())
        return false;
    // Where the empty word is not shown, its count is no step of its own: the replay goes on past it.
    const auto hidden = [this] {
        const TJob *job = Replay->Job();
        return job && job->Kind == TJobKind::TextWord && job->Word.empty() && !Host.Asked().EmptyWord;
    };
    // Stops when the job is one to show or the stepper can go no further. The first step did move,
    // so the result is true even at either end.
    while (hidden() && (Replay.get()->*Step)()) {
    }
    return true;
}

void TStepController::Do(bool (TTrieStepper::*Step)())
{
    // The queued copy calls Do again from Proceed, when no work is under way and Later lets it
    // through.
    if (Later([this, Step] { Do(Step); }))
        return;
    Guarded([&] {
        if (Move(Step))
            Show();
    });
}

void TStepController::Home()
{
    if (Later([this] { Home(); }))
        return;
    Play(false);
    Guarded([this] {
        Replace(Replay->Started());
        View.Reset(); // the empty trie, drawn anew
        Show();
    });
}

void TStepController::End()
{
    if (Later([this] { End(); }))
        return;
    if (!Replay)
        return;
    // Ending builds a separate stepper, so a cancelled jump leaves the replay at the step where it
    // stood.
    Work(
        TStepView::JumpingText(), Ending(true),
        [this](TStepView::TLanding &Landing) {
            Replace(std::move(Landing.Stepper));
            View.Land(Landing);
            Show();
        },
        [this] { Show(StepTexts::EndCancelled()); });
}

void TStepController::Work(const QString &While, TStepView::TWork Work,
                           std::function<void(TStepView::TLanding &)> Landed, std::function<void()> Cancel)
{
    Play(false);
    // Set before Run, because on a small text the work may land inside that call, and landing
    // clears it.
    Cancelled = std::move(Cancel);
    View.Run(Replay->Text().size() > TStepView::AtOnce, std::move(Work), [this, Landed](TStepView::TLanding &Landing) {
        Host.ReplayWorked();
        // Cleared before Landed runs, as Landed may start further work that sets a cancel action
        // of its own.
        Cancelled = {};
        if (Landing.OutOfMemory) {
            if (!Panel.isChecked()) { // leaving: the edits cannot be kept
                const StepTexts::TEdits edits = Replay->Edits();
                Drop();
                if (const std::shared_ptr<const TLabScene> scene = Host.Scene())
                    ShowText(scene, LabTexts::Then(StepTexts::OutOfMemory(), StepTexts::LetGo(edits)));
                // Nothing waits at this point: Switch emptied the queue when step mode was left.
                return;
            }
            Replay->ToStart();
            View.Reset();
            Show(StepTexts::OutOfMemory());
        } else {
            Landed(Landing);
        }
        // If Landed has begun new work through Show, Proceed leaves the queue as it is until that
        // is done.
        Proceed();
    });
    // Work that has landed already needs no progress display, and its handler has set the status
    // line.
    if (!View.Working())
        return;
    Meanwhile = While;
    Host.ReplayWorking(Cancelled != nullptr);
    Host.Say(While);
}

void TStepController::Stop()
{
    if (!View.Working())
        return;
    View.Cancel();
    Cancelled = {};
    Host.ReplayWorked();
}

bool TStepController::Cancel()
{
    if (!View.Working() || !Cancelled)
        return false;
    // Taken out before Stop, which clears Cancelled.
    const std::function<void()> cancelled = std::exchange(Cancelled, {});
    Stop();
    // Emptied before the cancel action runs, since that may toggle the panel and reach Proceed,
    // which would carry out the commands just given up.
    const std::size_t waited = std::exchange(Waiting, {}).size();
    cancelled();
    if (waited != 0)
        Host.Say(LabTexts::Then(Host.Status(), StepTexts::NotTaken(static_cast<int>(waited))));
    return true;
}

bool TStepController::Later(std::function<void()> Command)
{
    if (!Working())
        return false;
    Waiting.push_back(std::move(Command));
    // Without a replay Meanwhile may be left from earlier work, so the message for an awaited trie
    // is used. The number includes the command just added.
    Host.Say(
        LabTexts::Then(Replay ? Meanwhile : StepTexts::Waiting(), StepTexts::Queued(static_cast<int>(Waiting.size()))));
    return true;
}

void TStepController::Proceed()
{
    // Working is asked again each time: a queued jump to the end of a large text holds back the
    // commands behind it.
    while (!Waiting.empty() && !Working()) {
        // Moved out and erased before the call, because the command may add to Waiting or come
        // back into Proceed.
        const std::function<void()> next = std::move(Waiting.front());
        Waiting.erase(Waiting.begin());
        next();
    }
}

void TStepController::Replace(std::unique_ptr<TTrieStepper> Stepper)
{
    // Replay already points at the new stepper when the old one is let go; work still reading the
    // old one holds its own share. Origin stays, as the text is the same.
    LetGo(std::exchange(Replay, std::shared_ptr<TTrieStepper>(std::move(Stepper))));
}

void TStepController::Play(bool On)
{
    if (On && Later([this] { Play(true); })) {
        // Signals are blocked so that unchecking the button does not call Play(false); the queued
        // Play(true) checks it again when its turn comes.
        const QSignalBlocker quiet(Panel.PlayButton);
        Panel.PlayButton->setChecked(false);
        return;
    }
    if (!On) {
        Player.stop();
        // Cleared with every pause, so that a later play is not cut short at the end of a typed
        // word.
        UntilTypedDone = false;
    } else if (Replay && !Player.isActive()) {
        // At the end, playing replays it all again.
        if (Replay->AtEnd())
            Guarded([this] {
                Replay->ToStart();
                Show();
            });
        Player.start();
    }
    const QSignalBlocker quiet(Panel.PlayButton);
    // The button follows the timer, not On: asked to play without a replay, it goes back to
    // unchecked.
    Panel.PlayButton->setChecked(Player.isActive());
    Panel.ShowPlaying(Player.isActive());
}

void TStepController::Tick()
{
    if (View.Working()) // the step waits for the drawing
        return;
    bool moved = false;
    // Guarded is true even when Move found no step left, so moved is kept apart; playing ends on
    // either.
    if (!Guarded([&] {
            moved = Move(&TTrieStepper::Forward);
            if (moved)
                Show();
        }) ||
        !moved) {
        Play(false);
        return;
    }
    const TJob &job = *Replay->Job();
    // A typed word of five steps pauses the play once the fifth is done; words of the text never
    // do, as their At is a place in the text.
    if (UntilTypedDone && job.At == TJob::Typed && Replay->Done() == job.Steps())
        Play(false);
}

void TStepController::Type(TJobKind Kind, const QString &Typed)
{
    // Without a replay a word is still taken while a trie is awaited, and then queued below.
    if (!Replay && !Working())
        return;
    const QString typed = Typed.trimmed();
    std::string word = Host.TypedBytes(typed);
    // Checked before queueing, so a bad word is refused at once. Bytes of UTF-8 beyond ASCII are
    // negative where char is signed, hence the cast.
    const bool letters = !word.empty() && std::all_of(word.begin(), word.end(),
                                                      [](char c) { return IsLetter(static_cast<unsigned char>(c)); });
    if (!letters) {
        Host.Say(StepTexts::NotAWord(typed));
        return;
    }
    // The text as typed is queued, not the bytes, so the window's folding of capitals is applied
    // as it stands when the command runs.
    if (Later([this, Kind, Typed] { Type(Kind, Typed); }))
        return;
    Guarded([&] {
        const bool taken = Kind == TJobKind::Added     ? Replay->Add(std::move(word))
                           : Kind == TJobKind::Deleted ? Replay->Delete(std::move(word))
                                                       : Replay->Search(std::move(word));
        if (!taken) {
            Show(StepTexts::NotInTrie(typed)); // the word at hand was done first
            return;
        }
        ShowEdits();
        Show();
        // Set after Show, which may start work and so call Play(false), clearing the flag; in that
        // case Later queues the Play(true) below.
        UntilTypedDone = true;
        Play(true);
    });
}

bool TStepController::Redraw(const QString &Status)
{
    if (View.Working()) // shown again once the work is done
        return false;
    const TTrietree &trie = Replay->Trie();
    TDrawingOptions options = Host.Asked().For(trie);
    const TTrieChange change = Replay->TakeChange();
    // A large text is drawn from scratch on a worker only when the view cannot follow the change;
    // small ones are updated here in any case.
    if (!View.Follows(change, options) && Replay->Text().size() > TStepView::AtOnce) {
        Work(
            TStepView::DrawingText(),
            [replay = std::shared_ptr<const TTrieStepper>(Replay), options](TStepView::TLanding &Landing,
                                                                            const TProgress &) {
                Landing.Made = std::make_shared<TTrieDrawing>(TTrieDrawing::Build(replay->Trie(), options));
                Landing.Options = options;
            },
            [this, Status](TStepView::TLanding &Landing) {
                View.Land(Landing);
                Show(Status);
            });
        return false;
    }
    const bool changed = View.Update(trie, change, std::move(options), Host.Drawn());
    // An unchanged drawing is still handed over when the window displays another, such as the
    // text's own.
    if (!changed && Host.Drawn() == View.Drawing().get())
        return false;
    Host.ShowDrawing(View.Drawing()); // in place or another: shown again either way
    return true;
}

void TStepController::ShowFigures()
{
    // The replay keeps the whole trie's figures as it steps; a subtree's are walked.
    const TDrawingOptions &options = View.Options();
    Host.ShowStatistics(options.Start ? Statistics(Replay->Trie(), options.Start) : Replay->Figures(), options);
}

TPrefixAnswer TStepController::Words() const
{
    const TTrietree &trie = Replay->Trie();
    const std::string query = Host.Asked().Query;
    // With no query the answer is the whole trie's, taken from the figures the replay keeps. An
    // empty trie has no root and goes the way of a prefix.
    if (const std::optional<TNodeId> root = trie.Root(); root && query.empty())
        return AnswerNode(trie, *root, {}, TStepHost::Listed, Replay->Figures(), View.Options().EmptyWord);
    return AnswerPrefix(trie, query, TStepHost::Listed, View.Options().EmptyWord);
}

void TStepController::Show(const QString &Status)
{
    Redraw(Status);
    // Reached when Redraw has just started work as well as when work was already running.
    if (View.Working()) { // the drawing is on its way: all is shown again once it is there
        Host.Say(Meanwhile);
        return;
    }
    ShowFigures();
    const TPrefixAnswer words = Words();
    Host.ListWords(words);
    const TJob *job = Replay->Job();
    const TTrieDrawing &drawing = *View.Drawing();
    // A kept trie shows the query's answer, a replay the step just done; without a job nothing is
    // marked.
    TMarks marks = KeptEdited ? AnswerMarks(drawing, words) : job ? StepMarks(drawing, *job, Replay->Done()) : TMarks{};
    // The node walked or made in view.
    const std::optional<TTrieDrawing::Index> followed =
        !KeptEdited && !marks.empty() ? std::optional(marks.back().first) : std::nullopt;
    Host.MarkDrawing(std::move(marks), followed);
    Host.Say(Status.isEmpty() ? StepTexts::Narration(*Replay, Host.Asked().EmptyWord) : Status);
    // Outside step mode the text mark and the step buttons stay as they are.
    if (KeptEdited)
        return;
    MarkWord();
    const bool start = Replay->AtStart();
    const bool end = Replay->AtEnd();
    for (QWidget *back : {static_cast<QWidget *>(Panel.ToStartButton), static_cast<QWidget *>(Panel.WordBackButton),
                          static_cast<QWidget *>(Panel.BackButton)})
        back->setEnabled(!start);
    for (QWidget *forward :
         {static_cast<QWidget *>(Panel.ForwardButton), static_cast<QWidget *>(Panel.WordForwardButton),
          static_cast<QWidget *>(Panel.ToEndButton)})
        forward->setEnabled(!end);
}

void TStepController::MarkWord()
{
    const TJob *job = Replay->Job();
    // A typed word has no place in the text. The word's length in bytes serves as its length in
    // characters, since its letters take one byte each.
    if (job && job->At != TJob::Typed && !job->Word.empty())
        Host.MarkText(static_cast<int>(CharactersBefore(job->At)), static_cast<int>(job->Word.size()));
    else
        Host.MarkText(0, 0);
}

// The replay's text is the pane's in UTF-8, and a word begins at a letter a–z, where a character
// begins too: the characters are counted from the word marked last, so that a step counts only
// the text between two words, not all the text before them.
std::size_t TStepController::CharactersBefore(std::size_t Bytes)
{
    const std::string_view text = Replay->Text();
    // UTF-16 units, as the pane counts: one a character, two for one past the basic plane.
    const auto units = [](std::string_view Utf8) {
        std::size_t count = 0;
        for (const char c : Utf8) {
            const auto byte = static_cast<unsigned char>(c);
            // Continuation bytes count nothing and a lead byte from 0xf0 counts two: "é" (c3 a9)
            // gives 1, and a four-byte character gives 1 + 1 = 2.
            count += ((byte & 0xc0) != 0x80 ? 1 : 0) + (byte >= 0xf0 ? 1 : 0);
        }
        return count;
    };
    // Going from byte 4 to 10 adds the units of bytes 4 to 9, and going back subtracts the same
    // ones. Both offsets must lie where a character begins, or the count would drift.
    if (Bytes >= MarkedBytes)
        MarkedCharacters += units(text.substr(MarkedBytes, Bytes - MarkedBytes));
    else
        MarkedCharacters -= units(text.substr(Bytes, MarkedBytes - Bytes));
    // Both members change together, as the next call counts from this pair.
    MarkedBytes = Bytes;
    return MarkedCharacters;
}

void TStepController::ShowEdits()
{
    const StepTexts::TEdits edits = Replay ? Replay->Edits() : StepTexts::TEdits{};
    Host.ShowEdits(edits.empty() ? QString() : StepTexts::EditsOf(edits));
}
