// The lab's own texts, word for word, in one place: English sources, translated by Qt's tools.
#pragma once

#include "lab/window/PrefixAnswer.h"
#include "lab/window/TextCaps.h"

#include <QCoreApplication>
#include <QString>

class LabTexts {
    Q_DECLARE_TR_FUNCTIONS(LabTexts)

public:
    // The status line's account of a query of at least one letter.
    static QString Answer(const TPrefixAnswer &Answer);
    // The status line's account of a node clicked in the drawing, or a word chosen from the list.
    static QString NodeAnswer(const TPrefixAnswer &Answer);
    // A word of the list as word-count; the empty word, where it is shown, by name.
    static QString ListedWord(const QString &Word, qint64 Count);
    static QString MoreWords(qint64 More);

    // Two pieces of news at once: what was done, then what followed.
    static QString Then(const QString &First, const QString &Second);
    static QString Ready();
    static QString Building();
    static QString Built(qint64 Words, qint64 Nodes, qint64 Milliseconds);
    // Of a text whose trie is its root alone: why, and what a word is.
    static QString NoWords();
    // What a word is here, and the empty word, in a student's words.
    static QString WordRule();
    static QString EmptyWordRule();
    static QString Cancelled();
    static QString BuildFailed(const QString &Reason);
    static QString OutOfMemory();
    static QString UnknownError();

    // Fit to window stopped at the smallest readable size.
    static QString TooLargeToFit();

    static QString Opening(const QString &Path);
    static QString OpenCancelled();
    static QString Opened(const QString &Path, bool Utf8);
    static QString CutAtZero(const QString &Path);
    static QString TooLarge(const QString &Path);
    static QString LineTooLong(const QString &Path);
    static QString OpenFailed(const QString &Reason);
    // An edit of the text pane refused: a paste or a drop when Pasted, else a key.
    static QString EditRefused(TextCaps::TPassed Cap, bool Pasted);
    static QString Saved(const QString &Path);
    static QString SaveFailed(const QString &Path, const QString &Reason);
    static QString NothingToSave();
    static QString NotSaved(const QString &Reason);

    // The exports: what they write, how large it would be, and what they refuse.
    static QString SavingDrawing();
    static QString CancelExport();
    static QString SavingSteps();
    static QString SaveCancelled(const QString &Path);
    static QString StepsSaved(const QString &Path, qint64 Pages);
    static QString PngTooLarge(double Width, double Height);
    static QString PngTooSmall(double Width, double NodePixels);
    static QString DataSize(double Bytes);
    // The dialog's account of a picture: the PNG's size, or Refused when it says why there is none,
    // and the SVG's bytes when known (more than none).
    static QString PictureEstimate(double Width, double Height, double SvgBytes, const QString &Refused);
    static QString PngRefused(const QString &Reason);
    static QString LargeSvg(qint64 Nodes, double Bytes);
    // What is offered instead of a drawing too large: the view, or the subtree below Prefix when
    // there is one, otherwise how to get one.
    static QString InsteadOfWhole(const QString &Prefix);
    static QString SaveViewInstead();
    static QString SaveSubtreeInstead(const QString &Prefix);
    static QString SaveAllTheSame();
    static QString NoStepsToSave();
    static QString NoStepsThere();
    static QString StepsSaveFailed(const QString &Path, const QString &Reason);
    static QString StepsTitle();
    static QString PdfFilter();
    static QString WordAtHand(const QString &Word, qint64 Steps);
    static QString TypedWordAtHand(const QString &Word);
    static QString StepOfWord(const QString &Word, qint64 Step, qint64 Steps);
    static QString StepsWithoutTyped();

    static QString OpenTitle();
    static QString TextFilter();
    static QString SaveTitle(bool WholeDrawing);
    static QString SvgFilter();
    static QString PngFilter();

    static QString Number(qint64 Value);
    // Text with every run of more than LongestWord characters without a space cut in its middle,
    // as its start and end around an ellipsis: a word of thousands of letters stays readable.
    static QString ShortWords(const QString &Text);
    static constexpr qsizetype LongestWord = 48;
    // The statistics' title: of the whole trie, or of the subtree drawn below a prefix.
    static QString Statistics();
    static QString StatisticsBelow(const QString &Prefix);
    static QString LettersInNodes(qint64 Letters, qint64 Nodes);
    static QString TrieBytes(qint64 Nodes, qint64 NodeBytes);
    // What the bytes of one node are made of.
    static QString NodeBytes();
    static QString Bytes(qint64 Bytes);
    static QString CompressedNodes(qint64 Compressed, qint64 Nodes);

    static QString About();

private:
    // The caps, in the words of the messages that name them.
    static QString TextCap();
    static QString LineCap();
    static QString Occurrences(qint64 Count);
    // That the node or prefix at hand begins Count distinct words, as a clause of its own.
    static QString BeginsWords(qint64 Count);
};
