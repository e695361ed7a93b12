/*
 * Turns the replay's progress into one translated line: Narration takes the stepper's current job,
 * words its latest done steps by their kind and joins them, or returns a hint when there is no
 * job. The legend and the two refusals are built without looking at the replay.
 */
#include "StepTexts.h"

#include "TrieStepper.h"

#include <QStringList>

#include <algorithm>

namespace {

// A long word's steps: only the last ones are told.
constexpr std::size_t ToldSteps = 12;

QString Latin(std::string_view Letters)
{
    return QString::fromLatin1(Letters.data(), static_cast<qsizetype>(Letters.size()));
}

} // namespace

// The pane holds at most 32 MiB, so no count it makes comes near the int that Qt's plurals take.
QString StepTexts::Narration(const TTrieStepper &Stepper)
{
    const TJob *job = Stepper.Job();
    if (!job)
        return tr("Step by step: the trie is empty. Right or Space goes on");
    const QString word = Latin(job->Word);
    // Depth counts letters from 1, so depth 1 names Word[0]. Depth 0, the root, would index before
    // the word: the removed and kept cases return before calling this, and walked and created
    // steps must be at least 1 deep.
    const auto node = [&](const TStep &Step) { return QString(QLatin1Char(job->Word[Step.Depth - 1])); };
    const auto count = [&](std::int64_t Count) {
        return job->Word.empty() ? tr("the empty word now %n time(s)", "", static_cast<int>(Count))
                                 : tr("«%1» now %n time(s)", "", static_cast<int>(Count)).arg(word);
    };
    const auto said = [&](const TStep &Step) -> QString {
        switch (Step.Kind) {
        case TStepKind::Walked:
            return tr("'%1' — exists").arg(node(Step));
        case TStepKind::Created:
            return tr("'%1' — new node").arg(node(Step));
        case TStepKind::Counted:
            if (job->Kind == TJobKind::Deleted)
                return tr("«%1» deleted: it was counted %n time(s)", "", static_cast<int>(Step.Was)).arg(word);
            return count(Step.Count);
        case TStepKind::Removed:
            if (Step.Depth == 0)
                return tr("the root removed: no word is left");
            return tr("node '%1' removed: no word below it").arg(node(Step));
        case TStepKind::Kept: {
            const QString keeper = Latin(job->Keeper);
            // The keeper is the word that holds the node in place. With keeper "the", a node at
            // depth 3 is where it ends, while one at depth 2 only leads to it.
            const bool own = job->Keeper.size() == Step.Depth;
            if (Step.Depth == 0)
                return own ? tr("the root stays: the empty word ends there")
                           : tr("the root stays: «%1» goes on below it").arg(keeper);
            return own ? tr("node '%1' stays: «%2» ends there").arg(node(Step), keeper)
                       : tr("node '%1' stays: «%2» goes on below it").arg(node(Step), keeper);
        }
        }
        return {};
    };
    const std::size_t done = Stepper.Done();
    // The minimum keeps the unsigned subtraction from wrapping: 5 steps done start at 0, while 20
    // start at 8 and tell steps 8 to 19.
    const std::size_t first = done - std::min(done, ToldSteps);
    // Letters are listed with commas, the word's count after a semicolon; a deletion's steps each
    // after a semicolon.
    QString told = first != 0 ? QStringLiteral("…") : QString();
    for (std::size_t i = first; i < done; ++i) {
        const TStep step = job->StepAt(i);
        const bool letter = step.Kind == TStepKind::Walked || step.Kind == TStepKind::Created;
        // The very first step of a word has nothing before it, but when earlier steps were cut the
        // first one told still needs a separator after the ellipsis.
        if (i != first || first != 0)
            told += letter ? QStringLiteral(", ") : QStringLiteral("; ");
        told += said(step);
    }
    if (job->Kind == TJobKind::Added)
        return tr("Adding «%1»: %2").arg(word, told);
    return told;
}

TLegend StepTexts::Legend()
{
    return {{TMark::Path, tr("Path walked so far")},
            {TMark::Created, tr("Node just made")},
            {TMark::Selected, tr("Count changed, or node kept")}};
}

QString StepTexts::NotAWord(const QString &Word)
{
    return tr("«%1» is not a word of the letters a to z").arg(Word);
}

QString StepTexts::NotInTrie(const QString &Word)
{
    return tr("«%1» is not in the trie: nothing to delete").arg(Word);
}
