// What the status line says of the step-by-step replay, in the lab's language.
#pragma once

#include "lab/canvas/DrawingPainter.h"
#include "lab/steps/TrieStepper.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class StepTexts {
    Q_DECLARE_TR_FUNCTIONS(StepTexts)

public:
    using TEdits = std::vector<std::pair<TJobKind, std::string>>;

    // The steps of the word at hand done so far, as «t» — exists, «e» — new node; «the» now 2 times,
    // and at the end of the replay that it is done. The empty word's count is told where EmptyWord.
    static QString Narration(const TTrieStepper &Stepper, bool EmptyWord);
    // What the drawing's colours mean while the replay shows it.
    static TLegend Legend();
    static QString NotAWord(const QString &Word);
    static QString NotInTrie(const QString &Word);

    // Step by step switched on: the replay stands at the end of the text shown, or of its edits.
    static QString Started(bool AnyWord);
    static QString Resumed(const TEdits &Edits);
    // Step by step again while it was being left: the replay where it stood.
    static QString StaysWhereItWas();
    static QString Waiting();
    // The keys pressed while the replay worked: taken once it is done, or not after a cancel.
    static QString Queued(int Keys);
    static QString NotTaken(int Keys);
    // A cancel of the copies step mode makes as it starts, and of End.
    static QString StartCancelled();
    static QString EndCancelled();
    // Step by step switched off: the text's trie, or the edited one, which stays.
    static QString TextTrie();
    static QString EditedTrie(const TEdits &Edits);
    // The status bar's mark of the edited trie, and what it holds.
    static QString Edited();
    static QString EditsOf(const TEdits &Edits);
    // The edits that a new trie of the text, or a changed text, leaves out.
    static QString LetGo(const TEdits &Edits);
    static QString OutOfMemory();
};
