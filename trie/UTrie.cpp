#include "UTrie.h"

#include "ULineFeed.h"

#include <algorithm>
#include <bit>

void TTrietree::Clear()
{
    Store.Release();
}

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

std::size_t TTrietree::PrunableWith(std::string_view Word, std::int64_t Count) const
{
    const std::vector<TNodeId> path = PathOf(Word);
    std::size_t prunable = 0;
    for (std::size_t depth = path.size(); depth-- > 0; ++prunable) {
        const TNode &node = NodeAt(path[depth]);
        const bool bottom = depth + 1 == path.size();
        const int others = std::popcount(node.ChildMask()) - (bottom ? 0 : 1); // besides the path's own
        if ((bottom ? Count : node.Count) != 0 || others != 0)
            break;
    }
    return prunable;
}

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
        const char letter = Prefix[depth - 2];
        report(Path[depth - 1], letter, depth - 1);
        Store.At(Path[depth - 2]).SetChild(static_cast<unsigned char>(letter), nullptr);
        Store.Free(Path[depth - 1]);
    }
    if (depth == 1 && taken < Most && leadsNowhere(Path[0])) {
        report(Path[0], 0, 0);
        Clear();
        ++taken;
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

std::optional<TNodeId> TTrietree::ChildOf(TNodeId Node, char Letter) const
{
    const TNode *child = NodeAt(Node).GetChild(static_cast<unsigned char>(Letter));
    if (!child)
        return std::nullopt;
    return Store.IndexOf(*child);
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
