// The step-by-step replay in the lab's window: while its panel is checked, the drawing, the
// statistics and the status line show the replayed trie, and the word being added is marked in the
// text pane.
#pragma once

#include "DrawingMarks.h"
#include "StepView.h"
#include "TrieStepper.h"

#include <QObject>
#include <QTimer>

#include <memory>

class TLabWindow;
class TStepPanel;

// The marks of the step just done: the path walked so far, the node just made, the word's end whose
// count changed, the node kept.
TMarks StepMarks(const TTrieDrawing &Drawing, const TJob &Job, std::size_t Done);

class TStepController : public QObject {
    Q_OBJECT

public:
    TStepController(TLabWindow &Window, TStepPanel &Panel);
    ~TStepController() override;

    // The replay, none while the panel is unchecked.
    const TTrieStepper *Stepper() const { return Replay.get(); }
    bool Playing() const { return Player.isActive(); }

private:
    void Switch(bool On);
    void Restart();
    void Do(bool (TTrieStepper::*Step)());
    // Home or End: off the window's thread on a large text, the replay away meanwhile.
    void Jump(TStepView::TJump To);
    void Tick();
    void Play(bool On);
    void Type(bool Adding);
    void Show();
    void MarkWord();
    void SetUpKeys();

    TLabWindow &Window;
    TStepPanel &Panel;
    std::unique_ptr<TTrieStepper> Replay;
    TStepView View;
    QTimer Player;
    bool UntilTypedDone = false; // playing a typed word's steps, then pausing
};
