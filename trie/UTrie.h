// The trie built from lines of text, and the word scanner that cuts lines into words.
#pragma once

#include "trie/TProgress.h"
#include "trie/TStrings.h"
#include "trie/TTreeView.h"
#include "trie/UNode.h"
#include "trie/UNodeStore.h"
#include "trie/WordCursor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How far a prefix leads from the root: its first Matched letters are found, Node is the last node
// reached (the root when not even the first letter is).
struct TPrefixFollow {
    std::size_t Matched;
    TNodeId Node;
};

// How much of a word RemoveWord takes: every occurrence, or one (the step back of adding it).
enum class TRemoval { Whole, One };

// The trie of the text's words, with the operations the word counter is built on: AddWord, AddLine,
// LoadFromLines, ListWords and ShowInTreeView. Beside them stand two groups that only some users
// need: reading the trie node by node, for what presents it (the window's outline, the lab's
// drawing, query and statistics, trie-words' outline and graph), and changing it one node at a time,
// for the lab's step-by-step replay.
//
// The trie owns its nodes in one store and frees them all at once, without a walk or any memory of
// its own: taking apart a trie of a word of millions of letters cannot run out of memory.
class TTrietree final {
public:
    TTrietree() = default;
    TTrietree(const TTrietree &) = delete;
    TTrietree &operator=(const TTrietree &) = delete;

    // --- Building the trie and listing its words ---

    void Clear();
    // Adds a trimmed word of letters only (the empty word counts in the root); false if refused.
    bool AddWord(std::string Word);
    // Adds every word of one line, and the empty word once when the line ends in a separator;
    // without a table of frequent words, which one line would not fill.
    void AddLine(std::string_view Line);
    // Builds the trie of Lines anew. Progress, if any, hears of the bytes read; should it ask to
    // stop, the trie is left empty and the result is false.
    bool LoadFromLines(const TStrings &Lines, const TProgress &Progress = {});
    // Replaces Lines with one 'word-count' line per stored non-empty word, alphabetically.
    // Progress, if any, hears of the nodes walked; should it ask to stop, Lines is left empty and
    // the result is false.
    bool ListWords(TStrings &Lines, const TProgress &Progress = {}) const;
    // Replaces everything in View with the fully expanded outline of the trie. Progress, if any,
    // hears of the letters added; should it ask to stop, View holds the items added until then,
    // not expanded, for the caller to drop, and the result is false.
    bool ShowInTreeView(TTreeView &View, const TProgress &Progress = {}) const;
    // The same outline, its first letters' parts filled side by side on several threads (each
    // walked twice: counted, then filled); should Progress ask to stop, View is left empty.
    bool ShowInTreeViewParts(TTreeViewParts &View, const TProgress &Progress = {}) const;

    // --- Reading the trie, for what presents it ---

    // Visits every counted word in byte order, the empty word first when it is counted; Word is a
    // buffer the walk reuses.
    template <typename Visit> void ForEachWord(std::string &Word, Visit &&visit) const
    {
        if (const TNode *top = Top())
            top->ForEachWord(Word, visit);
    }

    // The one walk over a trie: Visitor::Enter(const TNodeVisit &) on the way down to each node,
    // pre-order, children in letter order, Visitor::Leave() once its subtree is done; no recursion.
    // Ids are good until the trie next changes.
    template <typename Visitor> void Walk(Visitor &&visitor) const
    {
        if (const auto root = Root())
            WalkFrom(*root, visitor);
    }
    // The same over the subtree of Start, which is reported with letter 0 and depth 0.
    template <typename Visitor> void WalkFrom(TNodeId Start, Visitor &&visitor) const
    {
        TSinkFor sink(visitor);
        NodeAt(Start).Walk(*Top(), sink);
    }
    // The root, none while nothing was added.
    std::optional<TNodeId> Root() const;
    // Follows Prefix from the root as far as it goes; none while the trie is empty.
    std::optional<TPrefixFollow> Follow(std::string_view Prefix) const;
    std::int64_t CountOf(TNodeId Node) const { return NodeAt(Node).Count; }
    // The child of Node under Letter, none when there is none.
    std::optional<TNodeId> ChildOf(TNodeId Node, char Letter) const;
    // Visits the counted words of Start's subtree in byte order, Start's own word first: Prefix is
    // Start's spelling, visit(const std::string &word, std::int64_t count) returns false to stop.
    template <typename Visit> void ForEachWordFrom(TNodeId Start, std::string Prefix, Visit &&visit) const
    {
        for (TWordCursor words(*this, Start, std::move(Prefix)); words.Next();)
            if (!visit(words.Word(), words.Count()))
                return;
    }
    // Nodes, the root included. A subtree that TNode::SetChild cuts off counts until Clear.
    std::size_t NodeCount() const { return Store.Size(); }
    static constexpr std::size_t NodeBytes = sizeof(TNode);

    // The node of the empty word (the root), none while nothing was added. Adding to the trie may
    // move its nodes: a node pointer is good until the trie next changes.
    const TNode *Top() const { return Store.Top(); }
    // Bytes of node storage the trie holds.
    std::size_t StorageBytes() const { return Store.Bytes(); }

    // --- Changing the trie a node at a time, for the lab's step-by-step replay ---
    // Each change undoes another exactly. Between them the trie may hold nodes that lead to no
    // counted word.

    // Becomes a copy of Other whose nodes have Other's ids, so that what was found in one holds for
    // the other; std::bad_alloc leaves this trie empty.
    void CopyFrom(const TTrietree &Other) { Store.CopyFrom(Other.Store); }
    // Takes occurrences of Word away, then every node that no longer leads to a counted word, from
    // the bottom up, each reported to Removed just before it goes (count and children 0 by then);
    // the root goes too once nothing is left. Returns the occurrences taken: 0, and the trie
    // unchanged, when Word is not counted. The trie is then the one its remaining words build.
    std::int64_t RemoveWord(std::string_view Word, TRemoval How = TRemoval::Whole,
                            const std::function<void(const TNodeVisit &)> &Removed = {});
    // The node of Prefix (letters only), it and the nodes above it made when missing, counting nothing.
    TNodeId ExtendPath(std::string_view Prefix);
    // Takes away, from the bottom up, at most Most nodes of Prefix's path that end no word and have
    // no children, each reported to Removed just before it goes; the root counts as one and goes last,
    // only when nothing is left. Returns the nodes taken: 0 when Prefix is not all in the trie.
    std::size_t PrunePath(std::string_view Prefix, std::size_t Most,
                          const std::function<void(const TNodeVisit &)> &Removed = {});
    // The nodes at the bottom of Word's path that would lead to no counted word were Word's count
    // Count: what PrunePath would then take (the root among them when nothing would be left).
    std::size_t PrunableWith(std::string_view Word, std::int64_t Count) const;
    // Sets how often the word ending at Node occurs (0 or more); no node comes or goes.
    void SetCount(TNodeId Node, std::int64_t Count) { Store.At(Node).Count = Count; }

private:
    friend class TWordFeed;
    friend TWordCursor;

    const TNode &NodeAt(TNodeId Node) const { return Store.At(Node); }
    // The nodes of Prefix's path from the root, none when Prefix is not all in the trie.
    std::vector<TNodeId> PathOf(std::string_view Prefix) const;
    // PrunePath along a Path that PathOf found for Prefix.
    std::size_t Prune(const std::vector<TNodeId> &Path, std::string_view Prefix, std::size_t Most,
                      const std::function<void(const TNodeVisit &)> &Removed);

    TNodeStore Store;
};

// Trims bytes 0..32 from both ends of S in place; true if what is left is letters only: a word.
bool IsWord(std::string &S);

// Skips separators from the 1-based Pos, then reads the run of letters that follows into Word;
// Pos ends just after it. The word rule one word at a time, written plainly: the line feed keeps
// the same rule 64 bytes at a time.
void GetNextWord(std::string_view S, std::size_t &Pos, std::string &Word);
