// The replayed trie as the window shows it: its drawing and statistics follow each move where it
// changed the trie, and a jump that changes all of a large trie (End, Home) runs, with the drawing
// it then needs, off the window's thread.
#pragma once

#include "LiveDrawing.h"
#include "TrieStepper.h"

#include <QObject>

#include <functional>
#include <memory>

class TStepView : public QObject {
    Q_OBJECT

public:
    using TJump = void (TTrieStepper::*)();
    // Given the stepper back once it has jumped: takes it by moving it away, or leaves it.
    using TLanded = std::function<void(std::unique_ptr<TTrieStepper> &Stepper)>;

    explicit TStepView(QObject *Parent = nullptr);
    ~TStepView() override;

    // After any move of Stepper: its trie as drawn and counted now.
    void Follow(TTrieStepper &Stepper);
    // Jumps Stepper with Jump: at once for a small text, else on the thread pool with the drawing
    // of its trie made there too, the stepper away from the window meanwhile. Landed gets it back,
    // on the window's thread; if it takes it, it shows it with Follow at once. A stepper not taken
    // is let go off the window's thread.
    void Jump(std::unique_ptr<TTrieStepper> Stepper, TJump Jump, const TLanded &Landed);
    // A jump runs off the window's thread.
    bool Jumping() const { return Running != 0; }

    std::shared_ptr<const TTrieDrawing> Drawing() const { return Live.Drawing(); }
    const TTrieStatistics &Statistics() const { return Live.Statistics(); }

    // What the status line says while a jump runs.
    static QString JumpingText();

private:
    struct TJumped;

    TLiveDrawing Live;
    // The drawing made with the jump, taken by Follow of that stepper while Landed runs.
    std::shared_ptr<TJumped> Landing;
    const TTrieStepper *LandingFor = nullptr;
    int Running = 0;
};
