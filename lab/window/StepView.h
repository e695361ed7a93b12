// The replayed trie as the window draws it: a step changes the drawing in place where it changed
// the trie (TTrieDrawing::FollowPath), and work that would hold the window on a large text (the
// copies step mode makes as it starts, End, a drawing made anew, the end of an edited replay) runs
// off the window's thread, reading the replay, which stays as it is meanwhile.
#pragma once

#include "lab/drawing/TrieDrawing.h"
#include "lab/steps/TrieStepper.h"
#include "trie/TProgress.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

template <typename T> class QFutureWatcher;

class TStepView : public QObject {
    Q_OBJECT

public:
    // Text bytes up to which such work takes less than a frame or two of the window's time, and
    // runs at once.
    static constexpr std::size_t AtOnce = 256 * 1024;

    // What work brings back to the window's thread, each part when it made it.
    struct TLanding {
        std::unique_ptr<TTrieStepper> Stepper;    // a replay to go on with instead of the one read
        std::unique_ptr<TTrietree> Copy;          // the replay's trie copied, for it to adopt
        std::shared_ptr<TTrieDrawing> Made;       // a drawing, the view's own to change
        std::shared_ptr<const TTrieDrawing> Kept; // or one shown elsewhere too, never changed
        TDrawingOptions Options;                  // what Made or Kept draw
        bool OutOfMemory = false;
    };
    // Fills Landing, telling Going how far it has come (0..1); stops early when Going says so.
    using TWork = std::function<void(TLanding &Landing, const TProgress &Going)>;
    using TLanded = std::function<void(TLanding &Landing)>;

    explicit TStepView(QObject *Parent = nullptr);
    ~TStepView() override;

    // Shows Drawing, drawn as Options ask elsewhere (the text's scene), which is never changed:
    // the first step that changes it changes a copy.
    void Show(std::shared_ptr<const TTrieDrawing> Drawing, TDrawingOptions Options);
    // Shows Drawing as the view's own, changed in place by the steps.
    void Take(std::shared_ptr<TTrieDrawing> Drawing, TDrawingOptions Options);
    // Shows what work made: the drawing it made or kept, if any.
    void Land(TLanding &Landing);
    // Whether Trie after Change, drawn as Options ask, is the drawing shown, or can be changed in
    // place from it: plain, of the same start, where no change reached that start.
    bool Follows(const TTrieChange &Change, const TDrawingOptions &Options) const;
    // Draws Trie as Options ask after Change: in place along the changed paths where Follows,
    // else anew, Displayed being the drawing the window displays. A drawing that anyone but this view
    // and the window still reads (the text's scene, an export off the window's thread) is changed as
    // a copy. True when the drawing changed, in place or for another.
    bool Update(const TTrietree &Trie, const TTrieChange &Change, TDrawingOptions Options,
                const TTrieDrawing *Displayed);
    void Reset();
    const std::shared_ptr<const TTrieDrawing> &Drawing() const { return Shown; }
    const TDrawingOptions &Options() const { return DrawnOptions; }
    // The drawing shown is the view's own, made for the steps to change.
    bool Owns() const { return Own != nullptr; }

    // The drawing of Trie after Change as Options ask: From (drawn as FromOptions ask) copied and
    // changed in place where it can be, else made anew. On any thread.
    static std::shared_ptr<TTrieDrawing> Drawn(const TTrietree &Trie, const TTrieChange &Change,
                                               const TTrieDrawing *From, const TDrawingOptions &FromOptions,
                                               const TDrawingOptions &Options);

    // Runs Work on the thread pool, or at once where Large is false; Landed gets what it made back
    // on the window's thread, unless Cancel came first. One work at a time: none runs meanwhile.
    void Run(bool Large, TWork Work, TLanded Landed);
    // The work under way ends now; what it makes is let go.
    void Cancel();
    bool Working() const { return Running != nullptr; }

    // What the status line says while work runs: the copies step mode makes as it starts, a
    // drawing made anew, the trie to the end of the text, or the edited trie that stays after it.
    static QString CopyingText();
    static QString DrawingText();
    static QString JumpingText();
    static QString LeavingText();

signals:
    // How far the work under way has come, in thousandths.
    void Progress(int Permille);

private:
    using TWatcher = QFutureWatcher<std::shared_ptr<TLanding>>;

    // Whether Change, drawn as Drawn asked and now asked as Options, can be followed in place.
    static bool Followable(const TDrawingOptions &Drawn, const TTrieChange &Change, const TDrawingOptions &Options);

    std::shared_ptr<const TTrieDrawing> Shown;
    std::shared_ptr<TTrieDrawing> Own; // Shown, when it is this view's to change
    TDrawingOptions DrawnOptions;
    TWatcher *Running = nullptr; // a child of this view
};
