// The replayed trie as the window draws it: a step changes the drawing in place where it changed
// the trie (TTrieDrawing::FollowPath), and a jump that changes all of a large trie (End, Home)
// runs, with the drawing it then needs, off the window's thread.
#pragma once

#include "TrieDrawing.h"
#include "TrieStepper.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class TStepView : public QObject {
    Q_OBJECT

public:
    using TJump = void (TTrieStepper::*)();
    // Given the stepper back once it has jumped, on the window's thread: takes it by moving it
    // away, or leaves it. Out of memory, the jump took the stepper back to its start instead.
    using TLanded = std::function<void(std::unique_ptr<TTrieStepper> &Stepper, bool OutOfMemory)>;
    // What a drawing after a jump is to show: the view's query and options as they are asked now.
    struct TAsked {
        std::string Query;
        bool Subtree;
        bool Compressed;
    };

    explicit TStepView(QObject *Parent = nullptr);
    ~TStepView() override;

    // Shows Drawing, drawn as Options ask elsewhere (the text's scene), which is never changed:
    // the first step that changes it changes a copy.
    void Show(std::shared_ptr<const TTrieDrawing> Drawing, TDrawingOptions Options);
    // Draws Trie as Options ask after Change: in place along the changed paths where the drawing
    // is plain, of the same start and no change reached that start, else anew. True when the
    // drawing changed, in place or for another.
    bool Update(const TTrietree &Trie, const TTrieChange &Change, TDrawingOptions Options);
    void Reset();
    const std::shared_ptr<const TTrieDrawing> &Drawing() const { return Shown; }
    const TDrawingOptions &Options() const { return DrawnOptions; }

    // Jumps Stepper with Jump: at once for a small text, else on the thread pool with the drawing
    // of its trie as Asked made there too, the stepper away from the window meanwhile. Landed gets
    // it back; while Landed runs, Land() shows the jump's drawing.
    void Jump(std::unique_ptr<TTrieStepper> Stepper, TJump Jump, TAsked Asked, const TLanded &Landed);
    void Land();
    // A jump runs off the window's thread.
    bool Jumping() const { return Running != 0; }

    // What the status line says while a jump runs.
    static QString JumpingText();

private:
    struct TJumped;

    std::shared_ptr<const TTrieDrawing> Shown;
    std::shared_ptr<TTrieDrawing> Own; // Shown, when it is this view's to change
    TDrawingOptions DrawnOptions;
    std::shared_ptr<TJumped> Landing; // while Landed runs
    int Running = 0;
};
