/*
 * Keeps a trie of words over 'a'..'z' whose nodes sit in one store and go by index, since growing
 * the store may move them all. Single words go in through ExtendPath, while lines go through a
 * TLineFeed, whose held-back counts reach the nodes only when it is destroyed. Removal finds the
 * whole path first, lowers the count at its end, then prunes upwards the nodes that lead to no
 * word. Listing and the view in parts handle each first letter's subtree separately and put the
 * results in letter order. A walk that must stop early throws a private type, caught by the method
 * that began it.
 */
#include "trie/UTrie.h"

#include "trie/TopSubtrees.h"
#include "trie/ULineFeed.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <functional>
#include <iterator>

// Gives up the storage of all nodes, so every id handed out before is void. The next word added
// makes a new root through EnsureRoot.
void TTrietree::Clear()
{
    Store.Release();
}

// Takes Word by value because IsWord trims it in place. A string of blanks trims to the empty
// word, which is counted at the root.
bool TTrietree::AddWord(std::string Word)
{
    if (!IsWord(Word))
        return false;
    ++Store.At(ExtendPath(Word)).Count; // letters only, as IsWord found
    return true;
}

void TTrietree::AddLine(std::string_view Line)
{
    TLineFeed feed(*this, TLineFeed::Memory::None); // one line: remembering would not pay
    feed.Feed(Line);
    feed.EndLine();
}

// Returns how many occurrences were taken, 0 if the word is not counted here. With a count of 3,
// TRemoval::Whole returns 3, while any other removal returns 1 and leaves 2, at which Prune stops
// at once.
std::int64_t TTrietree::RemoveWord(std::string_view Word, TRemoval How,
                                   const std::function<void(const TNodeVisit &)> &Removed)
{
    // The path is found before any change, so that running out of memory here changes nothing.
    const std::vector<TNodeId> path = PathOf(Word);
    if (path.empty() || CountOf(path.back()) == 0)
        return 0;
    TNode &end = Store.At(path.back());
    const std::int64_t taken = How == TRemoval::Whole ? end.Count : 1;
    end.Count -= taken;
    Prune(path, Word, path.size(), Removed);
    return taken;
}

// Prefix must hold only letters, for nothing here checks them. Returns an index rather than the
// pointer, which a later growth could leave dangling.
TNodeId TTrietree::ExtendPath(std::string_view Prefix)
{
    Store.Reserve(Prefix.size() + 1); // the root and every letter: no node moves during the walk
    TNode *p = &Store.At(Store.EnsureRoot());
    for (const char c : Prefix)
        p = &Store.ChildMade(*p, LetterIndex(static_cast<unsigned char>(c)));
    return Store.IndexOf(*p);
}

std::size_t TTrietree::PrunePath(std::string_view Prefix, std::size_t Most,
                                 const std::function<void(const TNodeVisit &)> &Removed)
{
    return Prune(PathOf(Prefix), Prefix, Most, Removed);
}

// Tells how many nodes Prune could take from the bottom of Word's path if its end node had the
// given Count, changing nothing. With "car" and "cart" stored, "cart" and 0 give 1: the node of
// 't' could go, but that of 'r' ends a word. The root is included when everything below it could
// go.
std::size_t TTrietree::PrunableWith(std::string_view Word, std::int64_t Count) const
{
    const std::vector<TNodeId> path = PathOf(Word);
    std::size_t prunable = 0;
    for (std::size_t depth = path.size(); depth-- > 0; ++prunable) {
        const TNode &node = NodeAt(path[depth]);
        const bool bottom = depth + 1 == path.size();
        const int others = std::popcount(node.ChildMask()) - (bottom ? 0 : 1); // besides the path's own
        // The count passed in replaces only the end node's own; nodes higher up are judged by what
        // they hold.
        if ((bottom ? Count : node.Count) != 0 || others != 0)
            break;
    }
    return prunable;
}

// Element i is the node reached after i letters, so a full path has one element more than Prefix
// has letters. The result is empty both when the trie is empty and when some letter has no node,
// never a partial path.
std::vector<TNodeId> TTrietree::PathOf(std::string_view Prefix) const
{
    std::vector<TNodeId> path;
    const TNode *node = Top();
    if (!node)
        return path;
    path.reserve(Prefix.size() + 1);
    path.push_back(Store.IndexOf(*node));
    for (const char c : Prefix) {
        node = node->GetChild(static_cast<unsigned char>(c));
        if (!node)
            return {};
        path.push_back(Store.IndexOf(*node));
    }
    return path;
}

// Takes nodes from the end of Path upwards while they have neither count nor children, at most
// Most of them, and returns how many went. An empty Path takes none.
std::size_t TTrietree::Prune(const std::vector<TNodeId> &Path, std::string_view Prefix, std::size_t Most,
                             const std::function<void(const TNodeVisit &)> &Removed)
{
    const auto leadsNowhere = [this](TNodeId Node) {
        const TNode &at = NodeAt(Node);
        return at.Count == 0 && at.ChildMask() == 0;
    };
    const auto report = [&Removed](TNodeId Id, char Letter, std::size_t Depth) {
        if (Removed)
            Removed({Id, Letter, static_cast<std::uint32_t>(Depth), 0, 0});
    };
    std::size_t taken = 0;
    std::size_t depth = Path.size();
    for (; depth > 1 && taken < Most && leadsNowhere(Path[depth - 1]); --depth, ++taken) {
        // Path[depth - 1] hangs under letter depth - 2 of Prefix: for "cart" the path has 5 nodes,
        // and Path[4] hangs from Path[3] under Prefix[3], 't'.
        const char letter = Prefix[depth - 2];
        report(Path[depth - 1], letter, depth - 1);
        // Unlinking comes before freeing, since a free slot's Count is reused to chain the free
        // slots and no link may lead there. It also lets the parent pass leadsNowhere on the next
        // round.
        Store.At(Path[depth - 2]).SetChild(static_cast<unsigned char>(letter), nullptr);
        Store.Free(Path[depth - 1]);
    }
    // Once the root has neither count nor children, no other node is left, so the whole store is
    // released instead of freeing one slot.
    if (depth == 1 && taken < Most && leadsNowhere(Path[0])) {
        report(Path[0], 0, 0);
        Clear();
        ++taken;
    }
    return taken;
}

// Replaces whatever the trie held. A stop asked for by Progress leaves it empty, not half loaded.
bool TTrietree::LoadFromLines(const TStrings &Lines, const TProgress &Progress)
{
    Clear();
    std::uint64_t total = 0;
    for (const std::string &line : Lines)
        total += line.size() + 1; // an empty line is work too
    TProgressMeter meter(Progress, total);
    bool stopped = false;
    {
        // One feed for all lines, so that frequent words stay remembered.
        TLineFeed feed(*this);
        std::uint64_t done = 0;
        for (std::size_t i = 0; i < Lines.size() && !stopped; ++i) {
            feed.Feed(Lines[i]);
            feed.EndLine();
            done += Lines[i].size() + 1;
            stopped = !meter.Reached(done);
        }
    }
    // The feed's block has ended by now, so the counts it held back are in the nodes before the
    // trie is cleared or handed over as complete.
    if (stopped || !meter.Finished()) {
        Clear();
        return false;
    }
    return true;
}

std::optional<TNodeId> TTrietree::Root() const
{
    if (!Top())
        return std::nullopt;
    return Store.IndexOf(*Top());
}

std::optional<TNodeId> TTrietree::ChildOf(TNodeId Node, char Letter) const
{
    const TNode *child = NodeAt(Node).GetChild(static_cast<unsigned char>(Letter));
    if (!child)
        return std::nullopt;
    return Store.IndexOf(*child);
}

// Goes down as far as the letters lead and reports where it got to: with only "cart" stored, "cab"
// gives 2 letters matched and the node of "ca". Only an empty trie gives no result; a first letter
// that fails gives 0 and the root.
std::optional<TPrefixFollow> TTrietree::Follow(std::string_view Prefix) const
{
    const TNode *node = Top();
    if (!node)
        return std::nullopt;
    std::size_t matched = 0;
    for (; matched < Prefix.size(); ++matched) {
        const TNode *next = node->GetChild(static_cast<unsigned char>(Prefix[matched]));
        if (!next)
            break;
        node = next;
    }
    return TPrefixFollow{matched, Store.IndexOf(*node)};
}

namespace {

// Units a walker does between two reports, of Total for all: together a few reports for each one
// that the progress passes on (TProgressMeter).
std::uint64_t ReportEvery(std::uint64_t Total)
{
    // The added 1 keeps the interval above zero for small tries: 100 nodes give 1, 10000 give 3.
    return Total / 4096 + 1;
}

void AppendLine(TStrings &lines, const std::string &word, std::int64_t count)
{
    std::string &line = lines.emplace_back(word); // most fit in the string itself
    // A 64-bit count takes at most 20 characters, sign included, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, std::end(digits), count).ptr;
    line.push_back('-');
    line.append(digits, end);
}

} // namespace

// Lines is filled only after every walk has finished, so a stopped listing leaves it empty.
bool TTrietree::ListWords(TStrings &Lines, const TProgress &Progress) const
{
    Lines.clear();
    if (!Top())
        return !Progress || Progress(1.0);
    struct TStopped {}; // the walk has no other way out
    TSharedProgress progress(Progress, NodeCount());
    // Each first letter's words apart, on threads side by side, then joined in letter order.
    std::vector<TStrings> parts(TopSubtreeCount(*this));
    ForEachTopSubtree(*this, [&](std::size_t index, char letter, TNodeId child) {
        // Each call writes only to its own element of a vector already at full size, so the
        // threads need no lock.
        TStrings &lines = parts[index];
        std::string word(1, letter);
        TWalkerProgress walked(progress, ReportEvery(NodeCount()));
        TVisitWith words{[&](const TNodeVisit &node) {
                             if (!walked.Walked())
                                 throw TStopped();
                             // The subtree's top node comes at depth 0 without its letter, so word
                             // starts with that letter and the leave step never removes it.
                             if (node.Depth != 0)
                                 word.push_back(node.Letter);
                             if (node.Count != 0)
                                 AppendLine(lines, word, node.Count);
                         },
                         [&word] {
                             if (word.size() > 1)
                                 word.pop_back();
                         }};
        try {
            WalkFrom(child, words);
            walked.Flush();
        } catch (const TStopped &) {
        }
    });
    if (!progress.Finished())
        return false;
    std::size_t count = 0;
    for (const TStrings &part : parts)
        count += part.size();
    Lines.reserve(count);
    for (TStrings &part : parts) {
        std::move(part.begin(), part.end(), std::back_inserter(Lines));
        // Frees each part's array as soon as its strings have moved, which keeps the peak memory
        // down.
        TStrings().swap(part);
    }
    return true;
}

namespace {

// Passes the outline on to a view, its letters counted to a walker's progress; leaves the walk by
// throwing TStopped once the progress asks to stop, for the walk has no other way out.
class TMeteredView final : public TTreeView {
public:
    struct TStopped {};

    TMeteredView(TTreeView &View, TWalkerProgress &Progress) : View(View), Progress(Progress) {}

    void ClearItems() override { View.ClearItems(); }
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) override
    {
        const TTreeNode item = View.AddChild(Parent, Text, Count);
        if (!Progress.Walked())
            throw TStopped();
        return item;
    }
    // Not metered: the "." items that come this way mark a count on a node whose letter is already
    // counted.
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) override
    {
        return View.AddChildFirst(Parent, Text, Count);
    }
    void FullExpand() override { View.FullExpand(); }

private:
    TTreeView &View;
    TWalkerProgress &Progress;
};

} // namespace

// A stop returns false with the items added so far still in the view and without expanding it.
bool TTrietree::ShowInTreeView(TTreeView &View, const TProgress &Progress) const
{
    View.ClearItems();
    if (const TNode *top = Top()) {
        if (Progress) {
            TSharedProgress progress(Progress, NodeCount() - 1); // a letter for every node but the root
            TWalkerProgress letters(progress, ReportEvery(NodeCount()));
            TMeteredView metered(View, letters);
            try {
                top->AddToTreeView(metered, TTreeNode::None);
            } catch (const TMeteredView::TStopped &) {
                return false;
            }
            if (!letters.Flush())
                return false;
        } else {
            top->AddToTreeView(View, TTreeNode::None);
        }
    }
    if (Progress && !Progress(1.0))
        return false;
    View.FullExpand();
    return true;
}

bool TTrietree::ShowInTreeViewParts(TTreeViewParts &View, const TProgress &Progress) const
{
    const TNode *top = Top();
    if (!top) {
        View.BeginParts({});
        View.EndParts(true);
        return !Progress || Progress(1.0);
    }
    // Each first letter's items counted, then each written into the room that makes: a node walked
    // twice.
    TSharedProgress progress(Progress, 2 * NodeCount());
    const std::uint64_t every = ReportEvery(2 * NodeCount());
    std::vector<std::size_t> items(TopSubtreeCount(*this));
    struct TStopped {};
    ForEachTopSubtree(*this, [&](std::size_t index, char, TNodeId child) {
        TWalkerProgress walked(progress, every);
        std::size_t count = 0;
        TVisitWith counting{[&](const TNodeVisit &node) {
                                if (!walked.Walked())
                                    throw TStopped();
                                // With "ca" and "cat" stored, the subtree of 'c' makes 5 items:
                                // 'c', 'a' with its ".", and 't' with its ".".
                                count += node.Count != 0 ? 2 : 1; // a letter, and a "." below it
                            },
                            [] {}};
        try {
            WalkFrom(child, counting);
            walked.Flush();
        } catch (const TStopped &) {
        }
        items[index] = count;
    });
    const bool emptyWord = top->Count != 0; // a top-level "." first, a part of its own
    if (emptyWord)
        items.insert(items.begin(), 1);
    // BeginParts is paired with EndParts even after a stop, then with no parts at all.
    View.BeginParts(progress.Stopped() ? std::vector<std::size_t>{} : items);
    if (progress.Stopped()) {
        View.EndParts(false);
        return false;
    }
    if (emptyWord)
        View.Part(0).AddChildFirst(TTreeNode::None, ".", top->Count);
    ForEachTopSubtree(*this, [&](std::size_t index, char letter, TNodeId child) {
        TWalkerProgress letters(progress, every);
        // The part for the empty word comes first, so it shifts each subtree's part up by one.
        TMeteredView part(View.Part(index + (emptyWord ? 1 : 0)), letters);
        const TNode &node = NodeAt(child);
        try {
            // AddToTreeView gives its start node no item of its own, only a "." if counted, so the
            // first letter's item is made here and passed as the parent.
            node.AddToTreeView(part, part.AddChild(TTreeNode::None, std::string_view(&letter, 1), node.Count));
            letters.Flush();
        } catch (const TMeteredView::TStopped &) {
        }
    });
    const bool whole = progress.Finished();
    View.EndParts(whole);
    return whole;
}

static bool IsBlank(unsigned char c)
{
    return c <= 32;
}

// Trims S even when the answer is false. "  cat " becomes "cat" and passes, "a b" fails, and
// blanks alone become the empty string, which passes.
bool IsWord(std::string &S)
{
    std::size_t first = 0;
    std::size_t last = S.size();
    while (first < last && IsBlank(static_cast<unsigned char>(S[first])))
        ++first;
    while (last > first && IsBlank(static_cast<unsigned char>(S[last - 1])))
        --last;
    S = S.substr(first, last - first);
    for (const char c : S)
        if (!IsLetter(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Pos counts from 1, and 0 is taken as 1. In "ab, cd" a call from 1 gives "ab" and leaves Pos at
// 3, the next gives "cd" and leaves 7, and the one after gives an empty Word, which tells the
// caller that no words are left.
void GetNextWord(std::string_view S, std::size_t &Pos, std::string &Word)
{
    Word.clear();
    if (Pos == 0)
        Pos = 1;
    while (Pos <= S.size() && !IsLetter(static_cast<unsigned char>(S[Pos - 1])))
        ++Pos;
    const std::size_t start = Pos;
    while (Pos <= S.size() && IsLetter(static_cast<unsigned char>(S[Pos - 1])))
        ++Pos;
    // The min keeps substr from throwing when Pos came in beyond the end of S.
    Word.assign(S.substr(std::min(start - 1, S.size()), Pos - start));
}
