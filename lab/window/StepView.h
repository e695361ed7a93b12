// The replayed trie as the window draws it: a step changes the drawing in place where it changed
// the trie (TTrieDrawing::FollowPath), and a jump that changes all of a large trie (End, Home)
// runs, with the drawing it then needs, off the window's thread.
#pragma once

#include "lab/canvas/TrieCanvas.h"
#include "lab/drawing/TrieDrawing.h"
#include "lab/steps/TrieStepper.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class TStepView : public QObject {
    Q_OBJECT

public:
    using TJump = void (TTrieStepper::*)();
    // Text bytes up to which a jump takes less than a frame or two of the window's time.
    static constexpr std::size_t JumpAtOnce = 256 * 1024;
    // Given the stepper back once it has jumped, on the window's thread: takes it by moving it
    // away, or leaves it. Out of memory, the jump took the stepper back to its start instead.
    using TLanded = std::function<void(std::unique_ptr<TTrieStepper> &Stepper, bool OutOfMemory)>;
    // What a drawing after a jump is to show: the view's query and options as they are asked now.
    struct TAsked {
        std::string Query;
        bool Subtree;
        bool Compressed;
        bool EmptyWord;
    };

    explicit TStepView(QObject *Parent = nullptr);
    ~TStepView() override;

    // Shows Drawing, drawn as Options ask elsewhere (the text's scene), which is never changed:
    // the first step that changes it changes a copy.
    void Show(std::shared_ptr<const TTrieDrawing> Drawing, TDrawingOptions Options);
    // Draws Trie as Options ask after Change: in place along the changed paths where the drawing
    // is plain, of the same start and no change reached that start, else anew. A drawing that
    // anyone but this view and Canvas still reads (an export off the window's thread) is changed
    // as a copy. True when the drawing changed, in place or for another.
    bool Update(const TTrietree &Trie, const TTrieChange &Change, TDrawingOptions Options, const TTrieCanvas &Canvas);
    void Reset();
    const std::shared_ptr<const TTrieDrawing> &Drawing() const { return Shown; }
    const TDrawingOptions &Options() const { return DrawnOptions; }

    // Jumps Stepper with Jump: at once for a small text, else on the thread pool with the drawing
    // of its trie as Asked made there too (the one shown, copied and changed as Update would, or
    // drawn anew), the stepper away from the window meanwhile. Landed gets it back; while Landed
    // runs, Land() shows the jump's drawing, the view's own to change.
    void Jump(std::unique_ptr<TTrieStepper> Stepper, TJump Jump, TAsked Asked, const TLanded &Landed);
    void Land();
    // A jump runs off the window's thread.
    bool Jumping() const { return Running != 0; }

    // What the status line says while a jump runs: to the end or the start, or the copy of the
    // trie shown before the first step changes it.
    static QString JumpingText();
    static QString CopyingText();

private:
    struct TJumped;

    // Whether Change, drawn as Drawn asked and now asked as Options, can be followed in place: a
    // plain drawing of the same start that no change reached.
    static bool Followable(const TDrawingOptions &Drawn, const TTrieChange &Change, const TDrawingOptions &Options);

    std::shared_ptr<const TTrieDrawing> Shown;
    std::shared_ptr<TTrieDrawing> Own; // Shown, when it is this view's to change
    TDrawingOptions DrawnOptions;
    std::shared_ptr<TJumped> Landing; // while Landed runs
    int Running = 0;
};
