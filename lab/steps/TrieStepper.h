// Replays how the trie of a text is built, one step at a time, forwards and back, and how words typed
// in go into it and out of it. Steps are made from the text as they are needed: only the word being
// replayed is held.
#pragma once

#include "TextWords.h"
#include "UTrie.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TStepKind : std::uint8_t {
    Walked,  // the letter's node was there already
    Created, // the letter's node was made
    Counted, // the word's count went from Was to Count
    Removed, // the node went: it led to no counted word any more
    Kept,    // the node stays: the job's Keeper still needs it
};

struct TStep {
    TStepKind Kind;
    std::size_t Depth; // letters of the job's word that spell the node: 0 for the root
    std::int64_t Was = 0;
    std::int64_t Count = 0;
};

enum class TJobKind : std::uint8_t { TextWord, Added, Deleted };

// One word's way into the trie or out of it, and what its steps need.
struct TJob {
    static constexpr std::size_t Typed = SIZE_MAX;

    TJobKind Kind;
    std::string Word;
    std::size_t At;        // where the word begins in the text; Typed for a typed word
    std::size_t Found = 0; // added: letters whose nodes were there; deleted: nodes that go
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
    explicit TTrieStepper(std::string Text);
    TTrieStepper(const TTrieStepper &) = delete;
    TTrieStepper &operator=(const TTrieStepper &) = delete;

    const std::string &Text() const { return Source; }
    const TTrietree &Trie() const { return Built; }

    // Each returns false, and changes nothing, where there is nothing to go to.
    bool Forward();
    bool Back();
    // To the end of this word, or of the next one when this one is done.
    bool WordForward();
    // To the end of the word before this one.
    bool WordBack();
    void ToStart();
    // The rest at once, a run of text through the line feed, not step by step.
    void ToEnd();
    bool AtStart() const { return !Current; }
    bool AtEnd() const;

    // A typed word goes in, or out with every node that then leads to no word, once the word being
    // replayed is done: its steps come next. The typed words that came after that point are
    // forgotten. False when Word is not letters only (Add) or not counted (Delete).
    bool Add(std::string Word);
    bool Delete(std::string Word);

    // The job being replayed, none at the start, and how many of its steps are done: at least one.
    const TJob *Job() const { return Current ? &*Current : nullptr; }
    std::size_t Done() const { return Applied; }

    // What changed in Trie() since the last call (since the replay began, the first time), which
    // starts the account anew.
    TTrieChange TakeChange();

private:
    struct TTypedJob {
        TJobKind Kind;
        std::string Word;
        std::size_t Anchor; // the Begin of the text word it comes after, or TextStart
        std::int64_t Was;   // deleted: the count it takes away
    };
    static constexpr std::size_t TextStart = SIZE_MAX;

    std::size_t Anchor() const { return LastText ? LastText->Begin : TextStart; }
    // Whether the next job is a typed word: one not entered yet that comes after the text so far.
    bool TypedComesNext() const;
    // The text word after the last one entered, the first at the start.
    std::optional<TTextWord> NextTextWord() const;
    TJob AddJob(TJobKind Kind, std::string Word, std::size_t At, bool Forwards) const;
    TJob DeleteJob(const TTypedJob &Typed, bool Forwards) const;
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
    // The current job's word changed the trie along its path; anything may have changed.
    void ChangedPath();
    void ChangedWhole();

    std::string Source;
    TTrietree Built;
    std::optional<TTextWord> LastText; // the last text word entered
    std::vector<TTypedJob> Typed;
    std::size_t TypedEntered = 0;
    std::optional<TJob> Current;
    std::optional<std::size_t> CurrentTyped; // the index in Typed of the current job, if typed
    std::size_t Applied = 0;
    TTrieChange Changed{.Whole = true, .Paths = {}}; // a new replay's trie is all new
};
