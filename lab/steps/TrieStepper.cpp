/*
 * Replays the words of a text, mixed with typed additions, deletions and searches, into a trie,
 * forwards or backwards, by single steps or whole words. Stepping turns a word into a job worked
 * out from the trie as it stands, whose numbered steps Apply and Undo carry out; Applied counts
 * those done. LastText and TypedEntered tell how far the text and the typed jobs have been
 * entered, the current job included. Changes to one word go through Along, which keeps the
 * statistics and the pending paths in agreement, while ToStart and ToEnd change the trie in bulk
 * and mark all of it changed.
 */
#include "lab/steps/TrieStepper.h"

#include "trie/UWordFeed.h"

#include <algorithm>
#include <map>
#include <utility>

std::size_t TJob::Steps() const
{
    switch (Kind) {
    case TJobKind::TextWord:
    case TJobKind::Added:
        return Word.size() + 1;
    case TJobKind::Searched:
        return Found + 1;
    case TJobKind::Deleted:
        break;
    }
    // A word that counts nothing has a single step, a count from 0 to 0 that Apply and Undo pass
    // over.
    if (Was == 0)
        return 1;
    // The count, Found removals and a last step at the node that stays. Deleting "car" beside
    // "cat" has Found 1 and so 3 steps: count, remove the r, keep "ca". When the root goes too,
    // Found is length + 1 and no node is left to keep.
    return 1 + Found + (Found <= Word.size() ? 1 : 0);
}

TStep TJob::StepAt(std::size_t Index) const
{
    const std::size_t length = Word.size();
    switch (Kind) {
    case TJobKind::TextWord:
    case TJobKind::Added:
        if (Index < length)
            return {Index < Found ? TStepKind::Walked : TStepKind::Created, Index + 1};
        return {TStepKind::Counted, length, Was, Was + 1};
    case TJobKind::Searched:
        if (Index < Found)
            return {TStepKind::Walked, Index + 1};
        return Found < length ? TStep{TStepKind::Missing, Found + 1} : TStep{TStepKind::Answered, length};
    case TJobKind::Deleted:
        break;
    }
    if (Index == 0)
        return {TStepKind::Counted, length, Was, 0};
    // Nodes go from the deepest up: for a word of three letters, indexes 1, 2 and 3 give depths 3,
    // 2 and 1, and index 4, if the root goes as well, gives 0.
    if (Index <= Found)
        return {TStepKind::Removed, length + 1 - Index};
    return {TStepKind::Kept, length - Found};
}

TTrieStepper::TTrieStepper(std::string Text) : Source(std::move(Text)) {}

TTrieStepper::TTrieStepper(std::string Text, std::shared_ptr<const TTrietree> Whole,
                           const TTrieStatistics &WholeFigures)
    : Source(std::move(Text)), Borrowed(std::move(Whole)), LastText(LastWord(Source)), Tallied(WholeFigures),
      DepthsKnown(false)
{
    // This stepper starts at the end of the text, so its current job is the last word, already
    // done.
    EnterLastJob();
}

// Bulk and single changes get the trie to write to here. A borrowed trie is shared and const, so
// it is copied on the first write; a stepper that is merely read does not pay for the copy.
TTrietree &TTrieStepper::Changed()
{
    ++Changes;
    if (Borrowed) {
        Own->CopyFrom(*Borrowed);
        Borrowed.reset();
    }
    return *Own;
}

// Takes the path's nodes out of the statistics, makes the change and counts the path again. This
// is right only if the change touches nodes along Word alone, since the rest of the tally is left
// as it is. The whole word is passed even when a step changes a prefix of it, so that the steps of
// one word share one pending path.
template <typename Change> void TTrieStepper::Along(std::string_view Word, Change &&change)
{
    ChangedAlong(Word);
    const std::size_t before = TallyPath(Word, -1);
    change(Changed());
    const std::size_t after = TallyPath(Word, 1);
    // Not knowing how many nodes lie at each depth, the height that a deepest node took away with
    // it is found by a walk.
    if (!DepthsKnown && before == Tallied.Height && after != before)
        TallyAll();
}

// Adds (Sign 1) or takes away (Sign -1) what each node along Word gives to the statistics, and
// returns the depth of the deepest node met.
std::size_t TTrieStepper::TallyPath(std::string_view Word, int Sign)
{
    const TNode *node = Trie().Top();
    std::size_t depth = 0;
    for (; node; ++depth) {
        std::uint8_t children = 0;
        for (unsigned char letter = 'a'; letter <= 'z'; ++letter)
            children += node->GetChild(letter) != nullptr;
        Tally(Tallied, {0, 0, static_cast<std::uint32_t>(depth), node->Count, children}, Sign);
        if (DepthsKnown) {
            if (Depths.size() <= depth)
                Depths.resize(depth + 1);
            // For -1 the cast gives the largest std::size_t, and the unsigned sum wraps round: 3
            // becomes 2.
            Depths[depth] += static_cast<std::size_t>(static_cast<std::ptrdiff_t>(Sign));
        }
        if (depth == Word.size())
            break;
        node = node->GetChild(static_cast<unsigned char>(Word[depth]));
    }
    // If the loop broke off at the word's end, node is set and depth is its own; if it ran out of
    // nodes, depth is one too far. With no root this is 0 - 1, which wraps to SIZE_MAX.
    const std::size_t deepest = node ? depth : depth - 1; // SIZE_MAX: no node at all
    if (!DepthsKnown) {
        // Without the number of nodes per depth the height can only be raised here; lowering it is
        // left to Along.
        if (Sign > 0 && deepest != SIZE_MAX)
            Tallied.Height = std::max(Tallied.Height, deepest);
        return deepest;
    }
    // Empty depths at the end are dropped, so that the size less one is the height.
    while (!Depths.empty() && Depths.back() == 0)
        Depths.pop_back();
    Tallied.Height = Depths.empty() ? 0 : Depths.size() - 1;
    return deepest;
}

// Counts the whole trie anew, and with it the nodes at each depth. From then on TallyPath can
// lower the height without another walk.
void TTrieStepper::TallyAll()
{
    Tallied = {};
    Depths.clear();
    TVisitWith count{[this](const TNodeVisit &node) {
                         Tally(Tallied, node, 1);
                         if (Depths.size() <= node.Depth)
                             Depths.resize(node.Depth + 1);
                         ++Depths[node.Depth];
                     },
                     [] {}};
    Trie().Walk(count);
    Tallied.Height = Depths.empty() ? 0 : Depths.size() - 1;
    DepthsKnown = true;
}

TJob TTrieStepper::AddJob(TJobKind Kind, std::string Word, std::size_t At, bool Forwards) const
{
    const TTrietree &trie = Trie();
    TJob job{Kind, std::move(Word), At, 0, 0, {}};
    const std::size_t length = job.Word.size();
    const auto follow = trie.Follow(job.Word);
    const bool there = follow && follow->Matched == length;
    // Going back into a job, it is done: its count includes it, and the nodes it made lead to it alone.
    job.Was = there ? trie.CountOf(follow->Node) - (Forwards ? 0 : 1) : 0;
    // Found is how many letters already had nodes before the job. Forwards it is read from the
    // trie; backwards the job's own nodes are there too, so those that would go if the count fell
    // back to Was are taken off. Going back into "car" beside "cat", with count 1, Was is 0, one
    // node would go, and Found is 2. The minimum leaves out the root, which has no step of its
    // own.
    if (Forwards)
        job.Found = follow ? follow->Matched : 0;
    else
        job.Found = length - std::min(length, trie.PrunableWith(job.Word, job.Was));
    return job;
}

TJob TTrieStepper::DeleteJob(const TTypedJob &Typed, bool Forwards) const
{
    const TTrietree &trie = Trie();
    TJob job{TJobKind::Deleted, Typed.Word, TJob::Typed, 0, Typed.Was, {}};
    const std::size_t length = job.Word.size();
    if (Forwards) {
        // What the word counts now: words typed before it may have changed that since it was typed.
        const auto follow = trie.Follow(job.Word);
        job.Was = follow && follow->Matched == length ? trie.CountOf(follow->Node) : 0;
        if (job.Was == 0)
            return job;
        job.Found = trie.PrunableWith(job.Word, 0);
    } else {
        // Backwards the count is gone from the trie, so Was comes from the typed job, where
        // NextJob, ToEnd or Ended stored it.
        if (job.Was == 0)
            return job;
        const auto follow = trie.Follow(job.Word);
        // The nodes already taken away are the letters that can no longer be followed, plus the
        // root if nothing can be followed at all.
        job.Found = follow ? length - follow->Matched : length + 1;
    }
    if (job.Found > length)
        return job;
    const std::string kept = job.Word.substr(0, length - job.Found);
    // Looks below the lowest node that stays for a word that explains why it stays. The deleted
    // word itself is skipped, because going forwards it is still in the trie: for "car" beside
    // "cart", Found is 0 and the keeper is "cart".
    trie.ForEachWordFrom(trie.Follow(kept)->Node, kept, [&](const std::string &word, std::int64_t) {
        if (word == job.Word)
            return true;
        job.Keeper = word;
        return false;
    });
    return job;
}

TJob TTrieStepper::SearchJob(const TTypedJob &Typed) const
{
    const auto follow = Trie().Follow(Typed.Word);
    return {TJobKind::Searched, Typed.Word, TJob::Typed, follow ? follow->Matched : 0, 0, {}};
}

TJob TTrieStepper::TextJob(const TTextWord &Word, bool Forwards) const
{
    return AddJob(TJobKind::TextWord, Source.substr(Word.Begin, Word.End - Word.Begin), Word.Begin, Forwards);
}

TJob TTrieStepper::TypedJob(std::size_t Index, bool Forwards) const
{
    const TTypedJob &typed = Typed[Index];
    switch (typed.Kind) {
    case TJobKind::Deleted:
        return DeleteJob(typed, Forwards);
    case TJobKind::Searched:
        return SearchJob(typed);
    case TJobKind::TextWord:
    case TJobKind::Added:
        break;
    }
    return AddJob(TJobKind::Added, typed.Word, TJob::Typed, Forwards);
}

// Enters the next job with none of its steps done. Typed jobs that belong after the current text
// word come before the next text word. At the end it returns false and leaves the finished job in
// place, so that Back can still go into it.
bool TTrieStepper::NextJob()
{
    if (TypedComesNext()) {
        CurrentTyped = TypedEntered++;
        Current = TypedJob(*CurrentTyped, true);
        // Kept for the way back, when the trie no longer shows what a deletion took away.
        Typed[*CurrentTyped].Was = Current->Was;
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

// Expects the current job to be wholly undone in the trie. It takes the job off the progress marks
// and then enters the one before it as finished; if there is none, Current stays empty, which is
// the start.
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
    // The job entered is already in the trie, so all its steps count as done. A job has at least
    // one step, which is why Back may undo step Applied - 1 whenever there is a current job.
    Applied = Current->Steps();
}

void TTrieStepper::Apply(const TStep &Step)
{
    const std::string_view word = Current->Word;
    switch (Step.Kind) {
    case TStepKind::Walked:
    case TStepKind::Kept:
    case TStepKind::Missing:
    case TStepKind::Answered:
        break;
    case TStepKind::Created:
        // The prefix up to Depth has all its nodes but the last, so this makes one node, and the
        // root too for the very first letter.
        Along(word, [&](TTrietree &trie) { trie.ExtendPath(word.substr(0, Step.Depth)); });
        break;
    case TStepKind::Counted:
        if (Step.Count != Step.Was)
            Along(word, [&](TTrietree &trie) { trie.SetCount(trie.ExtendPath(word), Step.Count); });
        break;
    case TStepKind::Removed:
        // Removes the node at Depth and, by the limit of 1, none above it: those have steps of
        // their own.
        Along(word, [&](TTrietree &trie) { trie.PrunePath(word.substr(0, Step.Depth), 1); });
        break;
    }
}

void TTrieStepper::Undo(const TStep &Step)
{
    const std::string_view word = Current->Word;
    switch (Step.Kind) {
    case TStepKind::Walked:
    case TStepKind::Kept:
    case TStepKind::Missing:
    case TStepKind::Answered:
        break;
    case TStepKind::Created:
        // The first letter of the first word made the root with it.
        Along(word, [&](TTrietree &trie) { trie.PrunePath(word.substr(0, Step.Depth), Step.Depth == 1 ? 2 : 1); });
        break;
    case TStepKind::Counted:
        if (Step.Count == Step.Was)
            break;
        Along(word, [&](TTrietree &trie) {
            // The path is whole again at this point, as later removals have been undone first;
            // ExtendPath serves to reach the node.
            trie.SetCount(trie.ExtendPath(word), Step.Was);
            if (word.empty())
                trie.PrunePath(word, 1); // the root, when the empty word made it
        });
        break;
    case TStepKind::Removed:
        Along(word, [&](TTrietree &trie) { trie.ExtendPath(word.substr(0, Step.Depth)); });
        break;
    }
}

// The rest of the job's steps at once: a word's letters take one walk, not one each.
void TTrieStepper::Finish()
{
    const std::size_t steps = Current->Steps();
    const std::string_view word = Current->Word;
    switch (Current->Kind) {
    case TJobKind::TextWord:
    case TJobKind::Added:
        // Works from whatever step the job has reached: nodes already made are kept, and the count
        // is set to its final value rather than raised.
        Along(word, [&](TTrietree &trie) { trie.SetCount(trie.ExtendPath(word), Current->StepAt(steps - 1).Count); });
        break;
    case TJobKind::Deleted: {
        if (Applied == 0)
            Apply(Current->StepAt(0));
        // Applied is the index of the next step, and the removals are steps 1 to Found. With Found
        // 3 and Applied 2, pruning starts one letter above the word's end and takes the 2 nodes
        // that are left.
        const std::size_t first = std::max<std::size_t>(Applied, 1);
        if (Current->Was != 0 && first <= Current->Found)
            Along(word, [&](TTrietree &trie) {
                trie.PrunePath(word.substr(0, Current->StepAt(first).Depth), Current->Found + 1 - first);
            });
        break;
    }
    case TJobKind::Searched:
        break;
    }
    Applied = steps;
}

// Every step of the job done so far taken back at once.
void TTrieStepper::Unwind()
{
    const std::string_view word = Current->Word;
    switch (Current->Kind) {
    case TJobKind::TextWord:
    case TJobKind::Added:
        Along(word, [&](TTrietree &trie) {
            // The count is reset only if its step, the job's last, was done. It must come before
            // the pruning, as a node that still counts a word would stay.
            if (Applied == Current->Steps())
                trie.SetCount(trie.ExtendPath(word), Current->Was);
            // What the job made leads to no counted word; all else does.
            trie.PrunePath(word.substr(0, std::min(Applied, word.size())), SIZE_MAX);
        });
        break;
    case TJobKind::Deleted:
        // Extending the path brings back whatever nodes had been removed by then, so one call
        // undoes a deletion from any step.
        if (Applied != 0 && Current->Was != 0)
            Along(word, [&](TTrietree &trie) { trie.SetCount(trie.ExtendPath(word), Current->Was); });
        break;
    case TJobKind::Searched:
        break;
    }
    Applied = 0;
}

bool TTrieStepper::Forward()
{
    // A new job is entered only when the current one is done. NextJob leaves Applied at 0, and the
    // step made next brings it to 1, so a job is not left entered with no step done.
    if ((!Current || Applied == Current->Steps()) && !NextJob())
        return false;
    Apply(Current->StepAt(Applied));
    ++Applied;
    return true;
}

bool TTrieStepper::Back()
{
    if (!Current)
        return false;
    Undo(Current->StepAt(Applied - 1));
    // Undoing the first step leaves this job altogether, and the job before it becomes the
    // current, finished one.
    if (--Applied == 0)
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

// The typed jobs are kept but none counts as entered, so they are replayed again in their places.
void TTrieStepper::ToStart()
{
    // Counted here and not through Changed, which would copy a borrowed trie just to clear it.
    ++Changes;
    ChangedWhole();
    Borrowed.reset();
    Own->Clear();
    Tallied = {};
    Depths.clear();
    DepthsKnown = true;
    LastText.reset();
    TypedEntered = 0;
    Current.reset();
    CurrentTyped.reset();
    Applied = 0;
}

void TTrieStepper::Feed(std::size_t From, std::size_t To)
{
    // Returning early on an empty range also spares a borrowed trie its copy.
    if (From >= To)
        return;
    TWordFeed feed(Changed());
    feed.FeedText(std::string_view(Source).substr(From, To - From));
    // The ranges that ToEnd passes stop at the end of a word or of the text, so ending the line
    // here cuts no word in two.
    feed.EndLine();
}

void TTrieStepper::ToEnd()
{
    if (AtEnd())
        return;
    Settle();
    ChangedWhole();
    for (;;) {
        if (TypedComesNext()) {
            TTypedJob &typed = Typed[TypedEntered++];
            // A bulk run enters no jobs, so the count that a deletion takes away is stored here
            // for going back over it later.
            if (typed.Kind == TJobKind::Deleted)
                typed.Was = Changed().RemoveWord(typed.Word);
            else if (typed.Kind == TJobKind::Added)
                Changed().AddWord(typed.Word);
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
        // Makes the next typed job's anchor the current one, so the next round takes it in. For
        // "one two six" with a word typed after "two", the text is fed from 0 to 7, then comes the
        // typed word, then the text from 7 to 11.
        LastText = until;
    }
    // The loop changed the trie without tallying, so the statistics are made anew before the last
    // job is entered.
    TallyAll();
    // Back from the end goes into the last job as into any other.
    Current.reset();
    CurrentTyped.reset();
    Applied = 0;
    EnterLastJob();
}

std::unique_ptr<TTrietree> TTrieStepper::TrieCopy() const
{
    auto copy = std::make_unique<TTrietree>();
    copy->CopyFrom(Trie());
    return copy;
}

// Neither the statistics nor the pending changes are touched, so Copy must hold the same words as
// the present trie. Afterwards Changed has nothing left to copy.
void TTrieStepper::Adopt(std::unique_ptr<TTrietree> Copy)
{
    Own = std::move(Copy);
    Borrowed.reset();
}

std::unique_ptr<TTrieStepper> TTrieStepper::Started() const
{
    auto started = std::make_unique<TTrieStepper>(Source);
    started->Typed = Typed;
    return started;
}

std::unique_ptr<TTrieStepper> TTrieStepper::Ended(std::shared_ptr<const TTrietree> Whole,
                                                  const TTrieStatistics &WholeFigures) const
{
    // Whole and WholeFigures describe the text alone. The typed words are then worked in by
    // correcting the final count of each word they name, without a replay.
    auto ended = std::make_unique<TTrieStepper>(Source, Whole, WholeFigures);
    ended->Typed = Typed;
    ended->TypedEntered = Typed.size();
    // A typed word's count at the end: without a deletion, the text's and its additions; with one,
    // what comes after its last deletion, of the text and typed.
    struct TFate {
        std::int64_t Count = 0;
        bool Deleted = false;
        std::vector<std::size_t> Met; // where the text has it, for a deleted word
        std::size_t Counted = 0;      // of Met, those counted so far
    };
    std::map<std::string, TFate, std::less<>> fates;
    bool deletions = false;
    for (const TTypedJob &typed : Typed)
        if (typed.Kind == TJobKind::Added || typed.Kind == TJobKind::Deleted) {
            const bool deleted = typed.Kind == TJobKind::Deleted;
            fates[typed.Word].Deleted |= deleted;
            deletions |= deleted;
        }
    const std::string_view text = Source;
    // The text is gone through only if something was deleted, as without deletions the order of
    // words does not affect the counts. Going forwards leaves Met in ascending order, which the
    // binary search below needs.
    if (deletions)
        for (auto word = FirstWord(text); word; word = WordAfter(text, *word))
            if (const auto fate = fates.find(text.substr(word->Begin, word->End - word->Begin));
                fate != fates.end() && fate->second.Deleted)
                fate->second.Met.push_back(word->Begin);
    for (TTypedJob &typed : ended->Typed) {
        if (typed.Kind == TJobKind::Searched)
            continue;
        TFate &fate = fates.find(typed.Word)->second;
        if (fate.Deleted && typed.Anchor != TextStart) { // the text up to the word it comes after
            const auto upTo = std::upper_bound(fate.Met.begin(), fate.Met.end(), typed.Anchor) - fate.Met.begin();
            // Adds the occurrences between the word's previous typed job and this one. For "cat
            // cat" with "cat" deleted after the first, Met is {0, 4} and the anchor 0, so the
            // count is 1, which becomes the deletion's Was.
            fate.Count += static_cast<std::int64_t>(static_cast<std::size_t>(upTo) - fate.Counted);
            fate.Counted = static_cast<std::size_t>(upTo);
        }
        if (typed.Kind == TJobKind::Added) {
            ++fate.Count;
        } else {
            typed.Was = fate.Count;
            fate.Count = 0;
        }
    }
    for (const auto &[word, fate] : fates) {
        const auto follow = Whole->Follow(word);
        const std::int64_t had = follow && follow->Matched == word.size() ? Whole->CountOf(follow->Node) : 0;
        // For a deleted word, what has gathered since its last typed job plus the occurrences
        // still to come: 0 + (2 - 1) = 1 in the example above. Any other word has its count in the
        // text plus its additions.
        const std::int64_t count = fate.Deleted ? fate.Count + static_cast<std::int64_t>(fate.Met.size() - fate.Counted)
                                                : had + fate.Count;
        if (count == had)
            continue;
        ended->Along(word, [&](TTrietree &trie) {
            if (count != 0)
                trie.SetCount(trie.ExtendPath(word), count);
            else
                trie.RemoveWord(word);
        });
    }
    // The constructor entered the last text word before the typed jobs and corrections were in
    // place, so the last job is worked out again.
    ended->Current.reset();
    ended->CurrentTyped.reset();
    ended->Applied = 0;
    ended->EnterLastJob();
    return ended;
}

void TTrieStepper::ChangedAlong(std::string_view Word)
{
    // A few words' paths are followed one by one; past that, drawing anew is as quick.
    constexpr std::size_t MostPaths = 16;
    // Steps of one word follow each other, so comparing with the last path is enough to record
    // them once. After a whole change, single paths add nothing until the change is taken.
    if (Pending.Whole || (!Pending.Paths.empty() && Pending.Paths.back() == Word))
        return;
    if (Pending.Paths.size() == MostPaths)
        ChangedWhole();
    else
        Pending.Paths.emplace_back(Word);
}

void TTrieStepper::ChangedWhole()
{
    Pending.Whole = true;
    Pending.Paths.clear();
}

// Hands over what has changed since the last call and starts collecting afresh.
TTrieChange TTrieStepper::TakeChange()
{
    return std::exchange(Pending, {});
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

bool TTrieStepper::Type(TJobKind Kind, std::string Word, std::int64_t Was)
{
    // Finishing the current job comes first, so that the new one is worked out from a trie between
    // two words.
    Settle();
    // Placed before the typed jobs not yet entered, so it is the next to be replayed; it does not
    // change the trie yet. Those already entered keep their indexes, and CurrentTyped with them.
    Typed.insert(Typed.begin() + static_cast<std::ptrdiff_t>(TypedEntered), {Kind, std::move(Word), Anchor(), Was});
    return true;
}

bool TTrieStepper::Add(std::string Word)
{
    if (!IsWord(Word) || Word.empty())
        return false;
    return Type(TJobKind::Added, std::move(Word), 0);
}

bool TTrieStepper::Delete(std::string Word)
{
    if (!IsWord(Word))
        return false;
    // The count is looked up after this, because the job being finished may be the one that adds
    // or removes this very word. The job stays finished even when the deletion is then refused.
    Settle();
    const auto follow = Trie().Follow(Word);
    if (!follow || follow->Matched != Word.size() || Trie().CountOf(follow->Node) == 0)
        return false;
    const std::int64_t was = Trie().CountOf(follow->Node);
    return Type(TJobKind::Deleted, std::move(Word), was);
}

bool TTrieStepper::Search(std::string Word)
{
    if (!IsWord(Word) || Word.empty())
        return false;
    return Type(TJobKind::Searched, std::move(Word), 0);
}

// Lists the additions and deletions in replay order, whether entered yet or not; searches are left
// out because they do not change the trie.
std::vector<std::pair<TJobKind, std::string>> TTrieStepper::Edits() const
{
    std::vector<std::pair<TJobKind, std::string>> edits;
    for (const TTypedJob &typed : Typed)
        if (typed.Kind == TJobKind::Added || typed.Kind == TJobKind::Deleted)
            edits.emplace_back(typed.Kind, typed.Word);
    return edits;
}
