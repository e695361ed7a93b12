// Replays how the trie of a text is built, one step at a time, forwards and back, and how words typed
// in go into it, out of it, or are searched for in it. Steps are made from the text as they are
// needed: only the word being replayed is held.
#pragma once

#include "lab/steps/TextWords.h"
#include "trie/TrieStatistics.h"
#include "trie/UTrie.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TStepKind : std::uint8_t {
    Walked,   // the letter's node was there already
    Created,  // the letter's node was made
    Counted,  // the word's count went from Was to Count (the same: a deleted word that was not there)
    Removed,  // the node went: it led to no counted word any more
    Kept,     // the node stays: the job's Keeper still needs it
    Missing,  // searched: the letter's node is not there, and the search ends
    Answered, // searched: every letter's node is there, the last one the word's
};

struct TStep {
    TStepKind Kind;
    std::size_t Depth; // letters of the job's word that spell the node: 0 for the root
    std::int64_t Was = 0;
    std::int64_t Count = 0;
};

enum class TJobKind : std::uint8_t { TextWord, Added, Deleted, Searched };

// One word's way into the trie, out of it or along it, and what its steps need.
struct TJob {
    static constexpr std::size_t Typed = SIZE_MAX;

    TJobKind Kind;
    std::string Word;
    std::size_t At;        // where the word begins in the text; Typed for a typed word
    std::size_t Found = 0; // added, searched: letters whose nodes were there; deleted: nodes that go
    std::int64_t Was = 0;  // the word's count before
    std::string Keeper;    // deleted: a word that keeps the deepest node left, below it or its own

    std::size_t Steps() const;
    TStep StepAt(std::size_t Index) const;
};

// What the moves of a replay changed in its trie since it was last asked: the nodes along the paths
// of some words (made, counted anew or taken away), or, after a jump, anything.
struct TTrieChange {
    bool Whole = false;
    std::vector<std::string> Paths; // each a word's letters from the root
};

class TTrieStepper {
public:
    // At the start: the empty trie.
    explicit TTrieStepper(std::string Text);
    // At the end, from Whole, the trie of Text, whose figures are WholeFigures; Whole is only read
    // until the first step changes the trie: the replay's trie is then a copy, with the same node ids.
    TTrieStepper(std::string Text, std::shared_ptr<const TTrietree> Whole, const TTrieStatistics &WholeFigures);
    TTrieStepper(const TTrieStepper &) = delete;
    TTrieStepper &operator=(const TTrieStepper &) = delete;

    const std::string &Text() const { return Source; }
    const TTrietree &Trie() const { return Borrowed ? *Borrowed : *Own; }
    // The trie is still the one given, only read: its first change copies it.
    bool Borrows() const { return Borrowed != nullptr; }
    // A copy of the trie whose nodes keep their ids, made on any thread while the replay stays as
    // it is, for Adopt to take: so that no step waits for the copy its first change would make.
    std::unique_ptr<TTrietree> TrieCopy() const;
    // Takes Copy, TrieCopy's of the replay as it stands, as the trie its steps change.
    void Adopt(std::unique_ptr<TTrietree> Copy);
    // The copy at once, on the thread that calls it.
    void Unborrow() { Changed(); }
    // Counts the changes of the trie: while it stays the same, so does the trie.
    std::uint64_t Version() const { return Changes; }
    // The figures of the trie as it stands, kept up step by step: a step counts the nodes along its
    // word, never the whole trie, but for the first change of a trie that was not made here.
    const TTrieStatistics &Figures() const { return Tallied; }

    // Each returns false, and changes nothing, where there is nothing to go to. Running out of
    // memory raises std::bad_alloc from any of them but ToStart, and then the replay is sound only
    // once ToStart has taken it back: ToStart never fails.
    bool Forward();
    bool Back();
    // To the end of this word, or of the next one when this one is done.
    bool WordForward();
    // To the end of the word before this one.
    bool WordBack();
    void ToStart();
    // The rest at once, a run of text through the word feed, not step by step.
    void ToEnd();
    // This replay at its start, as ToStart leaves it, the words typed kept; this one is only read.
    std::unique_ptr<TTrieStepper> Started() const;
    // This replay at its end, as ToEnd leaves it, made from Whole, the trie of the text, and its
    // figures WholeFigures, without feeding the text again or walking a trie: Whole is borrowed, and
    // only the words added or deleted are counted anew, so that only the nodes along them differ
    // from Whole's and TakeChange names their paths. This one is only read, on any thread.
    std::unique_ptr<TTrieStepper> Ended(std::shared_ptr<const TTrietree> Whole,
                                        const TTrieStatistics &WholeFigures) const;
    bool AtStart() const { return !Current; }
    bool AtEnd() const;

    // A typed word goes in, goes out with every node that then leads to no word, or is searched for,
    // once the word being replayed is done: its steps come next, before those of the words typed
    // after this point, which stay. False when Word is not letters (Add, Search: nor empty) or not
    // counted (Delete). A deleted word takes away the count it has when its steps come.
    bool Add(std::string Word);
    bool Delete(std::string Word);
    bool Search(std::string Word);
    // The words added and deleted, in the order they come: the trie at the end is the text's with them.
    std::vector<std::pair<TJobKind, std::string>> Edits() const;

    // The job being replayed, none at the start, and how many of its steps are done: at least one.
    const TJob *Job() const { return Current ? &*Current : nullptr; }
    std::size_t Done() const { return Applied; }

    // What changed in Trie() since the last call, or since the replay began, which starts the
    // account anew.
    TTrieChange TakeChange();

private:
    struct TTypedJob {
        TJobKind Kind;
        std::string Word;
        std::size_t Anchor; // the Begin of the text word it comes after, or TextStart
        std::int64_t Was;   // deleted: the count it takes away, as of its last steps forwards
    };
    static constexpr std::size_t TextStart = SIZE_MAX;

    // The trie to change: the borrowed one copied first.
    TTrietree &Changed();
    // Runs Change on the trie to change, which changes only nodes along Word, and counts them again.
    template <typename Change> void Along(std::string_view Word, Change &&change);
    // Tells Tally of the nodes along Word that the trie holds, Sign times; the depth of the deepest
    // of them, SIZE_MAX for none.
    std::size_t TallyPath(std::string_view Word, int Sign);
    // Counts every node afresh.
    void TallyAll();
    std::size_t Anchor() const { return LastText ? LastText->Begin : TextStart; }
    // Whether the next job is a typed word: one not entered yet that comes after the text so far.
    bool TypedComesNext() const;
    // The text word after the last one entered, the first at the start.
    std::optional<TTextWord> NextTextWord() const;
    TJob AddJob(TJobKind Kind, std::string Word, std::size_t At, bool Forwards) const;
    TJob DeleteJob(const TTypedJob &Typed, bool Forwards) const;
    TJob SearchJob(const TTypedJob &Typed) const;
    TJob TextJob(const TTextWord &Word, bool Forwards) const;
    TJob TypedJob(std::size_t Index, bool Forwards) const;
    // Enters the job after this one at its start; false at the end.
    bool NextJob();
    // Enters the job before this one, which is undone, at its end; none at the start.
    void PreviousJob();
    // The job that put the latest change, entered with all its steps applied; none at the start.
    void EnterLastJob();
    void Apply(const TStep &Step);
    void Undo(const TStep &Step);
    void Finish();
    void Unwind();
    void Feed(std::size_t From, std::size_t To);
    void Settle();
    bool Type(TJobKind Kind, std::string Word, std::int64_t Was);
    // The trie changed along Word's path; anything may have changed.
    void ChangedAlong(std::string_view Word);
    void ChangedWhole();

    std::string Source;
    std::shared_ptr<const TTrietree> Borrowed; // the trie until it first changes
    std::unique_ptr<TTrietree> Own = std::make_unique<TTrietree>();
    std::optional<TTextWord> LastText; // the last text word entered
    std::vector<TTypedJob> Typed;
    std::size_t TypedEntered = 0;
    std::optional<TJob> Current;
    std::optional<std::size_t> CurrentTyped; // the index in Typed of the current job, if typed
    std::size_t Applied = 0;
    std::uint64_t Changes = 0;
    TTrieChange Pending; // since TakeChange was last called
    TTrieStatistics Tallied;
    std::vector<std::size_t> Depths; // nodes at each depth, down to the deepest one
    bool DepthsKnown = true;         // false for a trie not made here, until it is walked
};
