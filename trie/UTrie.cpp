#include "UTrie.h"

#include "ULineFeed.h"

#include <algorithm>
#include <bit>
#include <vector>

void TTrietree::Clear()
{
    Store.Release();
}

bool TTrietree::AddWord(std::string Word)
{
    if (!IsWord(Word))
        return false;
    Store.Reserve(Word.size() + 1); // the root and every letter: no node moves during the walk
    TNode *p = &Store.At(Store.EnsureRoot());
    for (const char c : Word) // letters only, as IsWord found
        p = &Store.ChildMade(*p, LetterIndex(static_cast<unsigned char>(c)));
    ++p->Count;
    return true;
}

void TTrietree::AddLine(std::string_view Line)
{
    TLineFeed feed(*this, TLineFeed::Memory::None); // one line: remembering would not pay
    feed.Feed(Line);
    feed.EndLine();
}

std::int64_t TTrietree::RemoveWord(std::string_view Word, TRemoval How,
                                   const std::function<void(const TNodeVisit &)> &Removed)
{
    const auto follow = Follow(Word);
    if (!follow || follow->Matched != Word.size() || CountOf(follow->Node) == 0)
        return 0;
    // The nodes below the last one on the path that must stay whatever happens to the word: the
    // root, or one that ends another word or leads to more than one. Found before any change, so
    // that running out of memory here changes nothing.
    const TNodeId root = *Root();
    std::vector<TNodeId> chain;
    TNodeId keeper = root;
    TNodeId node = root;
    for (const char c : Word) {
        const TNode &at = NodeAt(node);
        if (node == root || at.Count != 0 || std::popcount(at.ChildMask()) > 1) {
            keeper = node;
            chain.clear();
        }
        node = Store.IndexOf(*at.GetChild(static_cast<unsigned char>(c)));
        chain.push_back(node);
    }
    TNode &end = Store.At(node);
    const std::int64_t taken = How == TRemoval::Whole ? end.Count : 1;
    end.Count -= taken;
    if (end.Count != 0 || end.ChildMask() != 0)
        return taken;
    const auto report = [&Removed](TNodeId Id, char Letter, std::size_t Depth) {
        if (Removed)
            Removed({Id, Letter, static_cast<std::uint32_t>(Depth), 0, 0});
    };
    for (std::size_t i = chain.size(); i-- > 0;) {
        report(chain[i], Word[Word.size() - chain.size() + i], Word.size() - chain.size() + i + 1);
        Store.Free(chain[i]);
    }
    TNode &top = Store.At(keeper);
    if (!chain.empty())
        top.SetChild(static_cast<unsigned char>(Word[Word.size() - chain.size()]), nullptr);
    if (keeper == root && top.Count == 0 && top.ChildMask() == 0) {
        report(root, 0, 0);
        Clear();
    }
    return taken;
}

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

void TTrietree::ListWords(TStrings &Lines) const
{
    Lines.clear();
    if (const TNode *top = Top())
        top->ListWords(Lines, std::string());
}

namespace {

// Passes the outline on to a view, counting the letters on the way; leaves the walk by throwing
// TStopped once the progress asks to stop, for the walk has no other way out.
class TMeteredView final : public TTreeView {
public:
    struct TStopped {};

    TMeteredView(TTreeView &View, const TProgress &Progress, std::uint64_t Letters)
        : View(View), Meter(Progress, Letters)
    {
    }

    void ClearItems() override { View.ClearItems(); }
    TTreeNode AddChild(TTreeNode Parent, std::string_view Text, std::int64_t Count) override
    {
        const TTreeNode item = View.AddChild(Parent, Text, Count);
        if (!Meter.Reached(++Letters))
            throw TStopped();
        return item;
    }
    TTreeNode AddChildFirst(TTreeNode Parent, std::string_view Text, std::int64_t Count) override
    {
        return View.AddChildFirst(Parent, Text, Count);
    }
    void FullExpand() override { View.FullExpand(); }

private:
    TTreeView &View;
    TProgressMeter Meter;
    std::uint64_t Letters = 0;
};

} // namespace

bool TTrietree::ShowInTreeView(TTreeView &View, const TProgress &Progress) const
{
    View.ClearItems();
    if (const TNode *top = Top()) {
        if (Progress) {
            TMeteredView metered(View, Progress, NodeCount() - 1); // a letter for every node but the root
            try {
                top->AddToTreeView(metered, TTreeNode::None);
            } catch (const TMeteredView::TStopped &) {
                return false;
            }
        } else {
            top->AddToTreeView(View, TTreeNode::None);
        }
    }
    if (Progress && !Progress(1.0))
        return false;
    View.FullExpand();
    return true;
}

static bool IsBlank(unsigned char c)
{
    return c <= 32;
}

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
    Word.assign(S.substr(std::min(start - 1, S.size()), Pos - start));
}
