// The step-by-step replay in the lab's window. While its panel is checked, the drawing, the
// statistics, the word list and the status line show the trie as it stands at the step, the query,
// the subtree and the compressed view work on it, and the word being added is marked in the text
// pane. The replay starts at the end of the trie shown; words added or deleted stay in the trie
// once the panel is unchecked, named as an edited trie, until the text's own trie is drawn again.
#pragma once

#include "lab/canvas/DrawingMarks.h"
#include "lab/drawing/TrieDrawing.h"
#include "lab/steps/TrieStepper.h"
#include "lab/window/PrefixAnswer.h"
#include "lab/window/StepView.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QString;
class QToolButton;
class TLabWindow;
class TStepPanel;
struct TBuiltTrie;
struct TLabScene;

// The marks of the step just done: the path walked so far, the node just made, the word's end whose
// count changed, the node kept, where a search stopped.
TMarks StepMarks(const TTrieDrawing &Drawing, const TJob &Job, std::size_t Done);

class TStepController : public QObject {
    Q_OBJECT

public:
    // Made before the window connects its own handlers: a step's drawing follows the query and the
    // view's options before the window marks the query on it.
    TStepController(TLabWindow &LabWindow, TStepPanel &Steps);
    ~TStepController() override;

    // The replay: while the panel is checked, and after it while the trie it edited is shown.
    const TTrieStepper *Stepper() const { return Replay.get(); }
    bool Playing() const { return Player.isActive(); }
    // The replay's trie when Drawn is the drawing of it that the canvas shows, else none.
    const TTrietree *TrieOf(const TTrieDrawing *Drawn) const;

private:
    void Switch(bool On);
    void StartFrom(const std::shared_ptr<const TLabScene> &Scene);
    void TextChanged();
    void SceneShown();
    void BackToText();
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
    // Home, End, or the copies the first step would make: off the window's thread on a large
    // text, the replay away meanwhile saying While, then shown saying Then (the narration if empty).
    void Jump(TStepView::TJump To, const QString &While, const QString &Then = {});
    void Tick();
    void Play(bool On);
    void Type(TJobKind Kind, const QString &Typed);
    // Shows the replay's trie as it stands, saying Status, or the step's narration when it is empty.
    void Show(const QString &Status = {});
    // The replay's drawing as the view's options ask, changed where the steps since changed the
    // trie; true when it is new or changed.
    bool Redraw();
    void ShowFigures();
    // The words the list shows: those that begin with the query, in the trie as it stands.
    TPrefixAnswer Words() const;
    void MarkWord();
    // The pane's characters before the byte Bytes of the replay's text.
    std::size_t CharactersBefore(std::size_t Bytes);
    void ShowEdits();
    void SetUpKeys();

    TLabWindow &Window;
    TStepPanel &Panel;
    std::unique_ptr<TTrieStepper> Replay;
    std::weak_ptr<const TBuiltTrie> From; // the text's trie the replay began at, to tell it from a new one
    bool KeptEdited = false;          // the panel is unchecked, the edited trie shown
    TStepView View;
    QTimer Player;
    bool UntilTypedDone = false; // playing a typed word's steps, then pausing
    std::size_t MarkedBytes = 0; // where the word marked last begins, in the replay's text and the pane
    std::size_t MarkedCharacters = 0;
    QLabel *EditedLabel;
    QToolButton *BackToTextButton;
};
