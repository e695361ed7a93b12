// "Save steps": the steps of a text's replay as a PDF, a page a step, each with the drawing of the
// trie as it stands after the step, marked as the window marks it, and the step's narration as its
// caption. Runs on any thread: the text is replayed by a stepper of its own.
#pragma once

#include "lab/canvas/DrawingExport.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

// A step of a replay: Done steps of the text word that begins at At.
struct TReplayPoint {
    std::size_t At;
    std::size_t Done;
};

struct TStepsToSave {
    std::string Text;                 // as the stepper takes it
    std::optional<TReplayPoint> From; // the first page's step; none: the replay's first step
    std::size_t Pages = 1;            // at most: the replay may end before
    bool Legend = true;
    bool EmptyWord = false;           // the empty word drawn and its steps paged, as the window shows it
    // The window's replay at this step had this many nodes; a page of that step with other nodes
    // shows that the window's trie holds more than the text, the words typed in.
    std::optional<TReplayPoint> Shown;
    std::size_t ShownNodes = 0;
};

struct TStepsWritten {
    std::size_t Pages = 0;
    bool OtherThanShown = false; // the step shown, replayed from the text, has another trie
};

// Writes the PDF whole, or leaves the file as it was when Going stops it (none then); where the
// replay has no step at From, writes nothing and says no pages. Raises EFileError and
// std::bad_alloc as a save does.
std::optional<TStepsWritten> WriteStepsPdf(const QString &Path, const TStepsToSave &Steps, const TProgress &Going);
