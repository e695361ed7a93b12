// The lab's window as the step-by-step replay sees it: what it reads of the text and the view's
// options, and the places where it shows the replay's trie, so that the replay works no widget of
// the window itself.
#pragma once

#include "lab/canvas/DrawingMarks.h"
#include "lab/canvas/DrawingPainter.h"
#include "lab/drawing/TrieDrawing.h"
#include "lab/window/LabScene.h"
#include "lab/window/PrefixAnswer.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// What the query and the view's options ask of a trie's drawing, as read at one moment: a copy,
// so that a drawing made off the window's thread draws what was asked when it began.
struct TDrawingAsk {
    std::string Query;
    bool Subtree = false;
    bool Compressed = false;
    bool EmptyWord = false;

    TDrawingOptions For(const TTrietree &Trie) const
    {
        return DrawingOptions(Trie, Query, Subtree, Compressed, EmptyWord);
    }
};

class TStepHost {
public:
    // Words a query or a click lists at most.
    static constexpr std::size_t Listed = 1000;

    // The text as the trie reads it, its capitals folded where the window asks, and so a word typed.
    virtual std::string TextBytes() const = 0;
    virtual std::string TypedBytes(const QString &Typed) const = 0;
    virtual TDrawingAsk Asked() const = 0;

    // The text's own trie as shown, none until the first build is done, and whether a build is on
    // its way.
    virtual std::shared_ptr<const TLabScene> Scene() const = 0;
    virtual bool Building() const = 0;
    // Shows Scene, its drawing, figures and words, saying Account.
    virtual void Present(const std::shared_ptr<const TLabScene> &Scene, const QString &Account) = 0;

    // The drawing shown, and another shown in its place; the marks on it, following Followed into
    // view where there is one; the legend of those marks.
    virtual const TTrieDrawing *Drawn() const = 0;
    virtual void ShowDrawing(const std::shared_ptr<const TTrieDrawing> &Drawing) = 0;
    virtual void MarkDrawing(TMarks Marks, std::optional<TTrieDrawing::Index> Followed) = 0;
    virtual void ExplainMarks(TLegend Legend) = 0;
    // The keys go to the drawing, unless the step panel has them.
    virtual void FocusDrawing() = 0;
    // Marks Length characters of the text from Begin, in view; none where Length is 0.
    virtual void MarkText(int Begin, int Length) = 0;

    virtual void ShowStatistics(const TTrieStatistics &Statistics, const TDrawingOptions &Options) = 0;
    virtual void ListWords(const TPrefixAnswer &Answer) = 0;
    virtual QString Status() const = 0;
    virtual void Say(const QString &Text) = 0;
    // The edits of the trie shown, named where the status bar names an edited trie; none is empty.
    virtual void ShowEdits(const QString &Edits) = 0;

    // Work of the replay off the window's thread, shown as a build is, and cancelled as one where
    // it is Cancellable.
    virtual void ReplayWorking(bool Cancellable) = 0;
    virtual void ReplayProgress(int Permille) = 0;
    virtual void ReplayWorked() = 0;

protected:
    ~TStepHost() = default;
};
