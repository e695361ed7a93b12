// The step-by-step replay in the lab's window, which it reaches through TStepHost. While its panel is checked, the
// drawing, the statistics, the word list and the status line show the trie as it stands at the step, the query, the
// subtree and the compressed view work on it, and the word being added is marked in the text pane. The replay starts at
// the end of the trie shown; words added or deleted stay in the trie once the panel is unchecked, named as an edited
// trie, until the text's own trie is drawn again.
#pragma once

#include "lab/canvas/DrawingMarks.h"
#include "lab/drawing/TrieDrawing.h"
#include "lab/steps/TrieStepper.h"
#include "lab/window/PrefixAnswer.h"
#include "lab/window/StepHost.h"
#include "lab/window/StepView.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QKeySequence;
class QString;
class QWidget;
class TStepPanel;
struct TBuiltTrie;
struct TLabScene;

// The marks of the step just done: the path walked so far, the node just made, the word's end whose
// count changed, the node kept, where a search stopped.
TMarks StepMarks(const TTrieDrawing &Drawing, const TJob &Job, std::size_t Done);

class TStepController : public QObject {
    Q_OBJECT

public:
    // Connected to the window before its own handlers: a step's drawing follows the query and the
    // view's options before the window marks the query on it.
    TStepController(TStepHost &Window, TStepPanel &Steps);
    ~TStepController() override;

    // The step keys on the panel and on Drawing, the panel's tooltip naming StepMode, its own key.
    void TakeKeys(QWidget &Drawing, const QKeySequence &StepMode);

    // The replay: while the panel is checked, and after it while the trie it edited is shown.
    const TTrieStepper *Stepper() const { return Replay.get(); }
    bool Playing() const { return Player.isActive(); }
    // The replay has work under way off the window's thread, or step mode waits for the text's
    // trie: the keys that would change the replay wait meanwhile, and are taken once it is done.
    bool Working() const;
    // The replay's trie when Drawn is the drawing of it that the window displays, else none.
    const TTrietree *TrieOf(const TTrieDrawing *Drawn) const;
    // "Cancel build" while the replay's work runs: the work stops where it can, leaving step mode
    // as it was, and the keys that waited for it go. False where there is no such work.
    bool Cancel();

    // What the window tells of itself: its text changed, or how its capitals fold; its text's trie
    // shown anew; the query typed, or asked by Enter; the view's options changed; "Back to the
    // text's trie".
    void TextChanged();
    void SceneShown();
    void QueryChanged();
    void Search(const QString &Query);
    void OptionsChanged();
    void BackToText();

private:
    void Switch(bool On);
    void StartFrom(const std::shared_ptr<const TLabScene> &Scene);
    // Off the window's thread on a large text, the copies of the trie and of its drawing that the
    // first step would make, saying Then once done.
    void Prepare(const QString &Then);
    // The replay is let go.
    void Drop();
    // The replay is let go for the text's trie on its way, saying so and what it had edited.
    void Wait();
    // Shows the text's Scene again, saying Account.
    void ShowText(const std::shared_ptr<const TLabScene> &Scene, const QString &Account);
    // Runs a change of the replay; out of memory, it goes back to its start, and the result is false.
    bool Guarded(const std::function<void()> &Change);
    // Takes Step, and again past the empty word where it is not shown; false where it could not move.
    bool Move(bool (TTrieStepper::*Step)());
    void Do(bool (TTrieStepper::*Step)());
    void Home();
    void End();
    // Step mode left in the middle of an edited replay: its end, drawn off the window's thread on
    // a large text, stays as the edited trie.
    void Leave();
    // The work that makes the replay's end and its drawing, for End where Stepping (the trie
    // copied and the drawing the view's own, for the steps to change), else for Leave.
    TStepView::TWork Ending(bool Stepping) const;
    // Work on the replay: off the window's thread on a large text, the replay only read meanwhile,
    // saying While; Landed takes what it made. Cancel, where there is one, is what "Cancel build"
    // does meanwhile.
    void Work(const QString &While, TStepView::TWork Work, std::function<void(TStepView::TLanding &)> Landed,
              std::function<void()> Cancel = {});
    // The work under way let go.
    void Stop();
    // Keeps Command for when the work under way is done; false, and nothing kept, when none is.
    bool Later(std::function<void()> Command);
    // The commands that waited, in turn, as long as no work starts again.
    void Proceed();
    // Goes on with Stepper instead of the replay, which is let go.
    void Replace(std::unique_ptr<TTrieStepper> Stepper);
    void Tick();
    void Play(bool On);
    void Type(TJobKind Kind, const QString &Typed);
    // Shows the replay's trie as it stands, saying Status, or the step's narration when it is empty.
    void Show(const QString &Status = {});
    // The replay's drawing as the view's options ask, changed where the steps since changed the
    // trie; true when it is new or changed. A new drawing of a large text is made off the window's
    // thread, the replay shown again then, saying Status.
    bool Redraw(const QString &Status);
    void ShowFigures();
    // The words the list shows: those that begin with the query, in the trie as it stands.
    TPrefixAnswer Words() const;
    void MarkWord();
    // The pane's characters before the byte Bytes of the replay's text.
    std::size_t CharactersBefore(std::size_t Bytes);
    void ShowEdits();

    TStepHost &Host;
    TStepPanel &Panel;
    std::shared_ptr<TTrieStepper> Replay;    // shared with the work that reads it
    std::shared_ptr<const TLabScene> Origin; // the text's scene the replay began at: its trie and drawing
    bool KeptEdited = false;                 // the panel is unchecked, the edited trie shown
    TStepView View;
    QString Meanwhile;                          // what the status line says while the replay waits
    std::vector<std::function<void()>> Waiting; // the commands given meanwhile
    std::function<void()> Cancelled;            // what a cancel of the work under way does
    QTimer Player;
    bool UntilTypedDone = false; // playing a typed word's steps, then pausing
    std::size_t MarkedBytes = 0; // where the word marked last begins, in the replay's text and the pane
    std::size_t MarkedCharacters = 0;
};
