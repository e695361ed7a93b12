#include "TrieStepper.h"

#include "ULineFeed.h"

#include <algorithm>
#include <utility>

std::size_t TJob::Steps() const
{
    if (Kind != TJobKind::Deleted)
        return Word.size() + 1;
    return 1 + Found + (Found <= Word.size() ? 1 : 0);
}

TStep TJob::StepAt(std::size_t Index) const
{
    const std::size_t length = Word.size();
    if (Kind != TJobKind::Deleted) {
        if (Index < length)
            return {Index < Found ? TStepKind::Walked : TStepKind::Created, Index + 1};
        return {TStepKind::Counted, length, Was, Was + 1};
    }
    if (Index == 0)
        return {TStepKind::Counted, length, Was, 0};
    if (Index <= Found)
        return {TStepKind::Removed, length + 1 - Index};
    return {TStepKind::Kept, length - Found};
}

TTrieStepper::TTrieStepper(std::string Text) : Source(std::move(Text)) {}

TJob TTrieStepper::AddJob(TJobKind Kind, std::string Word, std::size_t At, bool Forwards) const
{
    TJob job{Kind, std::move(Word), At, 0, 0, {}};
    const std::size_t length = job.Word.size();
    const auto follow = Built.Follow(job.Word);
    const bool there = follow && follow->Matched == length;
    // Going back into a job, it is done: its count includes it, and the nodes it made lead to it alone.
    job.Was = there ? Built.CountOf(follow->Node) - (Forwards ? 0 : 1) : 0;
    if (Forwards)
        job.Found = follow ? follow->Matched : 0;
    else
        job.Found = length - std::min(length, Built.PrunableWith(job.Word, job.Was));
    return job;
}

TJob TTrieStepper::DeleteJob(const TTypedJob &Typed, bool Forwards) const
{
    TJob job{TJobKind::Deleted, Typed.Word, TJob::Typed, 0, Typed.Was, {}};
    const std::size_t length = job.Word.size();
    if (Forwards) {
        job.Found = Built.PrunableWith(job.Word, 0);
    } else {
        const auto follow = Built.Follow(job.Word);
        job.Found = follow ? length - follow->Matched : length + 1;
    }
    if (job.Found > length)
        return job;
    const std::string kept = job.Word.substr(0, length - job.Found);
    Built.ForEachWordFrom(Built.Follow(kept)->Node, kept, [&](const std::string &word, std::int64_t) {
        if (word == job.Word)
            return true;
        job.Keeper = word;
        return false;
    });
    return job;
}

TJob TTrieStepper::TextJob(const TTextWord &Word, bool Forwards) const
{
    return AddJob(TJobKind::TextWord, Source.substr(Word.Begin, Word.End - Word.Begin), Word.Begin, Forwards);
}

TJob TTrieStepper::TypedJob(std::size_t Index, bool Forwards) const
{
    const TTypedJob &typed = Typed[Index];
    if (typed.Kind == TJobKind::Deleted)
        return DeleteJob(typed, Forwards);
    return AddJob(TJobKind::Added, typed.Word, TJob::Typed, Forwards);
}

bool TTrieStepper::NextJob()
{
    if (TypedComesNext()) {
        CurrentTyped = TypedEntered++;
        Current = TypedJob(*CurrentTyped, true);
    } else {
        const auto next = NextTextWord();
        if (!next)
            return false;
        LastText = next;
        CurrentTyped.reset();
        Current = TextJob(*next, true);
    }
    Applied = 0;
    return true;
}

void TTrieStepper::PreviousJob()
{
    if (CurrentTyped)
        --TypedEntered;
    else
        LastText = WordBefore(Source, *LastText);
    CurrentTyped.reset();
    Current.reset();
    Applied = 0;
    EnterLastJob();
}

void TTrieStepper::EnterLastJob()
{
    // A typed word that comes after the text so far is the later job.
    if (TypedEntered > 0 && Typed[TypedEntered - 1].Anchor == Anchor()) {
        CurrentTyped = TypedEntered - 1;
        Current = TypedJob(*CurrentTyped, false);
    } else if (LastText) {
        Current = TextJob(*LastText, false);
    } else {
        return;
    }
    Applied = Current->Steps();
}

void TTrieStepper::Apply(const TStep &Step)
{
    const std::string_view word = Current->Word;
    if (Step.Kind != TStepKind::Walked && Step.Kind != TStepKind::Kept)
        ChangedPath();
    switch (Step.Kind) {
    case TStepKind::Walked:
    case TStepKind::Kept:
        break;
    case TStepKind::Created:
        Built.ExtendPath(word.substr(0, Step.Depth));
        break;
    case TStepKind::Counted:
        Built.SetCount(Built.ExtendPath(word), Step.Count);
        break;
    case TStepKind::Removed:
        Built.PrunePath(word.substr(0, Step.Depth), 1);
        break;
    }
}

void TTrieStepper::Undo(const TStep &Step)
{
    const std::string_view word = Current->Word;
    if (Step.Kind != TStepKind::Walked && Step.Kind != TStepKind::Kept)
        ChangedPath();
    switch (Step.Kind) {
    case TStepKind::Walked:
    case TStepKind::Kept:
        break;
    case TStepKind::Created:
        // The first letter of the first word made the root with it.
        Built.PrunePath(word.substr(0, Step.Depth), Step.Depth == 1 ? 2 : 1);
        break;
    case TStepKind::Counted:
        Built.SetCount(Built.ExtendPath(word), Step.Was);
        if (word.empty())
            Built.PrunePath(word, 1); // the root, when the empty word made it
        break;
    case TStepKind::Removed:
        Built.ExtendPath(word.substr(0, Step.Depth));
        break;
    }
}

// The rest of the job's steps at once: a word's letters take one walk, not one each.
void TTrieStepper::Finish()
{
    ChangedPath();
    const std::size_t steps = Current->Steps();
    if (Current->Kind != TJobKind::Deleted) {
        const TStep counted = Current->StepAt(steps - 1);
        Built.SetCount(Built.ExtendPath(Current->Word), counted.Count);
    } else {
        if (Applied == 0)
            Apply(Current->StepAt(0));
        const std::size_t first = std::max<std::size_t>(Applied, 1);
        if (first <= Current->Found)
            Built.PrunePath(std::string_view(Current->Word).substr(0, Current->StepAt(first).Depth),
                            Current->Found + 1 - first);
    }
    Applied = steps;
}

// Every step of the job done so far taken back at once.
void TTrieStepper::Unwind()
{
    ChangedPath();
    const std::string_view word = Current->Word;
    if (Current->Kind != TJobKind::Deleted) {
        if (Applied == Current->Steps())
            Built.SetCount(Built.ExtendPath(word), Current->Was);
        // What the job made leads to no counted word; all else does.
        Built.PrunePath(word.substr(0, std::min(Applied, word.size())), SIZE_MAX);
    } else if (Applied != 0) {
        Built.SetCount(Built.ExtendPath(word), Current->Was);
    }
    Applied = 0;
}

bool TTrieStepper::Forward()
{
    if ((!Current || Applied == Current->Steps()) && !NextJob())
        return false;
    Apply(Current->StepAt(Applied++));
    return true;
}

bool TTrieStepper::Back()
{
    if (!Current)
        return false;
    Undo(Current->StepAt(--Applied));
    if (Applied == 0)
        PreviousJob();
    return true;
}

bool TTrieStepper::WordForward()
{
    if ((!Current || Applied == Current->Steps()) && !NextJob())
        return false;
    Finish();
    return true;
}

bool TTrieStepper::WordBack()
{
    if (!Current)
        return false;
    Unwind();
    PreviousJob();
    return true;
}

void TTrieStepper::ToStart()
{
    ChangedWhole();
    Built.Clear();
    LastText.reset();
    TypedEntered = 0;
    Current.reset();
    CurrentTyped.reset();
    Applied = 0;
}

void TTrieStepper::Feed(std::size_t From, std::size_t To)
{
    if (From >= To)
        return;
    TLineFeed feed(Built);
    feed.FeedText(std::string_view(Source).substr(From, To - From));
    feed.EndLine();
}

void TTrieStepper::ToEnd()
{
    ChangedWhole();
    Settle();
    for (;;) {
        if (TypedComesNext()) {
            const TTypedJob &typed = Typed[TypedEntered++];
            if (typed.Kind == TJobKind::Deleted)
                Built.RemoveWord(typed.Word);
            else
                Built.AddWord(typed.Word);
            continue;
        }
        const std::size_t from = LastText ? After(Source, *LastText) : 0;
        if (TypedEntered == Typed.size()) {
            Feed(from, Source.size());
            if (const auto last = LastWord(Source))
                LastText = last;
            break;
        }
        // The text up to the word the next typed one comes after: that word ends its run.
        const TTextWord until = WordAt(Source, Typed[TypedEntered].Anchor);
        Feed(from, until.End);
        LastText = until;
    }
    // Back from the end goes into the last job as into any other.
    Current.reset();
    CurrentTyped.reset();
    Applied = 0;
    EnterLastJob();
}

void TTrieStepper::ChangedPath()
{
    // A few words' paths are followed one by one; past that, drawing anew is as quick.
    constexpr std::size_t MostPaths = 16;
    if (Changed.Whole || (!Changed.Paths.empty() && Changed.Paths.back() == Current->Word))
        return;
    if (Changed.Paths.size() == MostPaths)
        ChangedWhole();
    else
        Changed.Paths.push_back(Current->Word);
}

void TTrieStepper::ChangedWhole()
{
    Changed.Whole = true;
    Changed.Paths.clear();
}

TTrieChange TTrieStepper::TakeChange()
{
    return std::exchange(Changed, {});
}

bool TTrieStepper::AtEnd() const
{
    if (Current && Applied != Current->Steps())
        return false;
    if (TypedEntered < Typed.size())
        return false;
    return !NextTextWord();
}

bool TTrieStepper::TypedComesNext() const
{
    return TypedEntered < Typed.size() && Typed[TypedEntered].Anchor == Anchor();
}

std::optional<TTextWord> TTrieStepper::NextTextWord() const
{
    return LastText ? WordAfter(Source, *LastText) : FirstWord(Source);
}

// The word being replayed is done first: a typed word never goes in halfway through another.
void TTrieStepper::Settle()
{
    if (Current && Applied != Current->Steps())
        Finish();
}

bool TTrieStepper::Add(std::string Word)
{
    if (!IsWord(Word) || Word.empty())
        return false;
    Settle();
    Typed.resize(TypedEntered);
    Typed.push_back({TJobKind::Added, std::move(Word), Anchor(), 0});
    return true;
}

bool TTrieStepper::Delete(std::string Word)
{
    if (!IsWord(Word))
        return false;
    Settle();
    const auto follow = Built.Follow(Word);
    if (!follow || follow->Matched != Word.size() || Built.CountOf(follow->Node) == 0)
        return false;
    const std::int64_t was = Built.CountOf(follow->Node);
    Typed.resize(TypedEntered);
    Typed.push_back({TJobKind::Deleted, std::move(Word), Anchor(), was});
    return true;
}
