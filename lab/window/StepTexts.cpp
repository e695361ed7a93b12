/*
 * Puts the state of the replay into sentences for the status line. Narration() does the real work:
 * it reads the job at hand from the stepper, turns its last done steps into phrases one by one,
 * joins them, and adds a closing phrase at the end of the replay. The other functions return fixed
 * sentences, some around a word, a number of keys or the list that EditsOf() builds. Nothing is
 * stored here, so each call depends on its arguments and the language installed.
 */
#include "lab/window/StepTexts.h"

#include "lab/window/LabTexts.h"
#include "lab/window/PrefixAnswer.h"

#include <QStringList>

#include <algorithm>

namespace {

// A long word's steps: only the last ones are told.
constexpr std::size_t ToldSteps = 12;
// Edits named one by one; the rest are counted.
constexpr std::size_t NamedEdits = 4;

} // namespace

// The pane holds at most 32 MiB, so no count it makes comes near the int that Qt's plurals take.
QString StepTexts::Narration(const TTrieStepper &Stepper, bool EmptyWord)
{
    const TJob *job = Stepper.Job();
    // Without a job no word is at hand: at the end that means a text without words, told as in
    // Started(false), else the replay stands before its first step.
    if (!job)
        return Stepper.AtEnd() ? Started(false) : tr("Step by step: the trie is empty. Right or Space goes on");
    const QString word = QString::fromLatin1(job->Word);
    // Depth counts letters from 1, so depth 2 of «the» is its «h». Depth 0 is the root, which has
    // no letter: Removed and Kept handle it before they call this.
    const auto node = [&](const TStep &Step) { return QString(QLatin1Char(job->Word[Step.Depth - 1])); };
    const auto count = [&](std::int64_t Count) {
        return job->Word.empty() ? tr("the empty word now %n time(s)", "", static_cast<int>(Count))
                                 : tr("«%1» now %n time(s)", "", static_cast<int>(Count)).arg(word);
    };
    // What a search found at its last letter: the word and its count, or a prefix, and the words below.
    const auto found = [&] {
        const TPrefixAnswer answer = AnswerPrefix(Stepper.Trie(), job->Word, 0);
        const QString begins = tr("it begins %n distinct word(s)", "", static_cast<int>(answer.Distinct));
        // A word with a count of its own mentions the distinct words from two up, one without from
        // one up: count 3 and distinct 1 gives the count alone.
        if (answer.Count != 0) {
            const QString counted =
                tr("«%1» is a word, counted %n time(s)", "", static_cast<int>(answer.Count)).arg(word);
            return answer.Distinct > 1 ? LabTexts::Then(counted, begins) : counted;
        }
        const QString none = tr("«%1» is not a word").arg(word);
        return answer.Distinct != 0 ? LabTexts::Then(none, begins) : none;
    };
    const auto said = [&](const TStep &Step) -> QString {
        switch (Step.Kind) {
        case TStepKind::Walked:
            return tr("«%1» — exists").arg(node(Step));
        case TStepKind::Created:
            return tr("«%1» — new node").arg(node(Step));
        case TStepKind::Counted:
            // Counted also comes in a deletion, where Was, the count before it, tells a real
            // deletion from a word that was not there.
            if (job->Kind != TJobKind::Deleted)
                return count(Step.Count);
            if (Step.Was == 0)
                return tr("«%1» is not in the trie here: nothing to delete").arg(word);
            return tr("«%1» deleted: it was counted %n time(s)", "", static_cast<int>(Step.Was)).arg(word);
        case TStepKind::Removed:
            if (Step.Depth == 0)
                return tr("the root removed: no word is left");
            return tr("node «%1» removed: no word below it").arg(node(Step));
        case TStepKind::Kept: {
            const QString keeper = QString::fromLatin1(job->Keeper);
            // A keeper as long as the depth ends at this node: with keeper «the», depth 3 reads as
            // ends there and depth 2 as goes on below it.
            const bool own = job->Keeper.size() == Step.Depth;
            if (Step.Depth == 0)
                return own ? tr("the root stays: the empty word ends there")
                           : tr("the root stays: «%1» goes on below it").arg(keeper);
            return own ? tr("node «%1» stays: «%2» ends there").arg(node(Step), keeper)
                       : tr("node «%1» stays: «%2» goes on below it").arg(node(Step), keeper);
        }
        case TStepKind::Missing:
            // The prefix includes the missing letter: «then» stopped at depth 3 says that no word
            // begins with «the».
            return tr("«%1» — missing: no word begins with «%2»")
                .arg(node(Step), QString::fromLatin1(std::string_view(job->Word).substr(0, Step.Depth)));
        case TStepKind::Answered:
            return found();
        }
        return {};
    };
    const std::size_t done = Stepper.Done();
    // With 15 steps done the telling starts at index 3, with 5 at index 0; the min keeps the
    // unsigned subtraction from wrapping.
    const std::size_t first = done - std::min(done, ToldSteps);
    // The steps along the letters are listed with commas, a count after a semicolon; a deletion's
    // steps each after a semicolon.
    QString told = first != 0 ? QStringLiteral("…") : QString();
    // A line's empty word not shown is counted without a word: only the end of the replay is told.
    const bool hidden = job->Kind == TJobKind::TextWord && job->Word.empty() && !EmptyWord;
    for (std::size_t i = hidden ? done : first; i < done; ++i) {
        const TStep step = job->StepAt(i);
        const bool along = step.Kind == TStepKind::Walked || step.Kind == TStepKind::Created ||
                           step.Kind == TStepKind::Missing || step.Kind == TStepKind::Answered;
        // The very first step has nothing before it to be parted from; after the leading ellipsis
        // a separator is needed even for the first step told.
        if (i != first || first != 0)
            told += along ? QStringLiteral(", ") : QStringLiteral("; ");
        told += said(step);
    }
    if (job->Kind == TJobKind::Added)
        told = tr("Adding «%1»: %2").arg(word, told);
    else if (job->Kind == TJobKind::Searched)
        told = tr("Searching «%1»: %2").arg(word, told);
    if (Stepper.AtEnd()) {
        const QString finished = Stepper.Edits().empty()
                                     ? tr("the replay is done: the trie holds the whole text")
                                     : tr("the replay is done: the trie holds the whole text and the edits");
        told = told.isEmpty() ? finished : LabTexts::Then(told, finished);
    }
    // A sentence of its own, begun with a capital, whatever step comes first.
    if (!told.isEmpty())
        told[0] = told[0].toUpper();
    // Empty for a hidden empty word before the end of the replay, so a caller can get no text at
    // all.
    return told;
}

// The saved pages take their legend from here too, so a changed meaning changes on paper as well.
TLegend StepTexts::Legend()
{
    return {{TMark::Path, tr("Path walked so far")},
            {TMark::Created, tr("Node just made")},
            {TMark::Selected, tr("Node whose count changed, that stays, or where the word was found")},
            {TMark::Stopped, tr("Where the search found no node")}};
}

QString StepTexts::NotAWord(const QString &Word)
{
    return tr("«%1» is not a word of the letters a to z").arg(Word);
}

QString StepTexts::NotInTrie(const QString &Word)
{
    return tr("«%1» is not in the trie: nothing to delete").arg(Word);
}

QString StepTexts::Started(bool AnyWord)
{
    if (!AnyWord)
        return tr("Step by step: the text has no words yet. Type a text, or add a word below");
    return tr("Step by step: the trie of the whole text, as drawn, at the end of its replay. Space replays it "
              "from the empty trie, Left steps back");
}

QString StepTexts::Resumed(const TEdits &Edits)
{
    return tr("Step by step: the edited trie (%1), at the end of its replay. Left steps back through the edits, "
              "Space replays it all from the empty trie")
        .arg(EditsOf(Edits));
}

QString StepTexts::StaysWhereItWas()
{
    return tr("Step by step: the replay stays where it stood");
}

QString StepTexts::Waiting()
{
    return tr("Step by step: the replay starts once the text's trie is drawn");
}

QString StepTexts::Queued(int Keys)
{
    return tr("%n key(s) pressed meanwhile, taken once it is done", "", Keys);
}

QString StepTexts::NotTaken(int Keys)
{
    return tr("%n key(s) pressed meanwhile not taken", "", Keys);
}

QString StepTexts::StartCancelled()
{
    return tr("Step by step cancelled");
}

QString StepTexts::EndCancelled()
{
    return tr("End cancelled: the replay stays where it stood");
}

QString StepTexts::TextTrie()
{
    return tr("Step by step off: the trie of the whole text");
}

QString StepTexts::EditedTrie(const TEdits &Edits)
{
    return tr("The edited trie stays: %1. View, Back to the text's trie draws the text's own").arg(EditsOf(Edits));
}

QString StepTexts::Edited()
{
    return tr("Edited trie");
}

// Six edits give the first four by name, in the list's order, and then a count of 2 more. An empty
// list gives an empty string.
QString StepTexts::EditsOf(const TEdits &Edits)
{
    QStringList named;
    for (std::size_t i = 0; i < std::min(Edits.size(), NamedEdits); ++i) {
        const QString word = QString::fromLatin1(Edits[i].second);
        named << (Edits[i].first == TJobKind::Deleted ? tr("«%1» deleted").arg(word) : tr("«%1» added").arg(word));
    }
    const QString listed = named.join(QStringLiteral(", "));
    // Returning here also keeps the subtraction below from wrapping when there are fewer edits
    // than NamedEdits.
    if (Edits.size() <= NamedEdits)
        return listed;
    return tr("%1 and %n more", "", static_cast<int>(Edits.size() - NamedEdits)).arg(listed);
}

// Names the edits it is passed, so the caller has to ask before it clears its list.
QString StepTexts::LetGo(const TEdits &Edits)
{
    return tr("The trie is the text's again, without the edits: %1").arg(EditsOf(Edits));
}

QString StepTexts::OutOfMemory()
{
    return tr("Out of memory: the replay went back to its start");
}
