// The trie built from lines of text, and the word scanner that cuts lines into words.
#pragma once

#include "TStrings.h"
#include "TTreeView.h"
#include "UNode.h"
#include "UNodeStore.h"

#include <cstddef>
#include <string>
#include <string_view>

// The trie owns its nodes in one store and frees them all at once, without a walk or any memory of
// its own: taking apart a trie of a word of millions of letters cannot run out of memory.
class TTrietree final {
public:
    TTrietree() = default;
    TTrietree(const TTrietree &) = delete;
    TTrietree &operator=(const TTrietree &) = delete;

    void Clear();
    // Adds a trimmed word of letters only (the empty word counts in the root); false if refused.
    bool AddWord(std::string Word);
    // Adds every word of one line, and the empty word once when the line ends in a separator.
    void AddLine(std::string_view Line);
    void LoadFromLines(const TStrings &Lines);
    // Replaces Lines with one 'word-count' line per stored non-empty word, alphabetically.
    void ListWords(TStrings &Lines) const;
    // Replaces everything in View with the fully expanded outline of the trie.
    void ShowInTreeView(TTreeView &View) const;

    // Visits every counted word in byte order, the empty word first when it is counted; Word is a
    // buffer the walk reuses.
    template <typename Visit> void ForEachWord(std::string &Word, Visit &&visit) const
    {
        if (const TNode *top = Top())
            top->ForEachWord(Word, visit);
    }
    // The node of the empty word (the root), none while nothing was added. Adding to the trie may
    // move its nodes: a node pointer is good until the trie next changes.
    const TNode *Top() const { return Store.Top(); }
    // Bytes of node storage the trie holds.
    std::size_t StorageBytes() const { return Store.Bytes(); }

private:
    friend class TLineFeed;

    TNodeStore Store;
};

// Trims bytes 0..32 from both ends of S in place; true if what is left is letters only.
bool IsWord(std::string &S);

// Skips separators from the 1-based Pos, then reads the run of letters that follows into Word;
// Pos ends just after it.
void GetNextWord(std::string_view S, std::size_t &Pos, std::string &Word);
