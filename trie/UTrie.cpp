#include "UTrie.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

TTrietree::~TTrietree()
{
    Clear();
}

void TTrietree::Clear()
{
    TNodePtr old = std::move(Root);
    old.reset();
    Pool.Release();
}

TNode &TTrietree::EnsureRoot()
{
    if (!Root)
        Root = NewNode();
    return *Root;
}

bool TTrietree::AddWord(std::string Word)
{
    if (!IsWord(Word))
        return false;
    TNode *p = &EnsureRoot();
    for (const char c : Word) {
        const auto letter = static_cast<unsigned char>(c);
        if (!p->GetChild(letter))
            p->SetChild(letter, NewNode());
        p = p->GetChild(letter);
    }
    ++p->Count;
    return true;
}

void TTrietree::AddLine(std::string_view Line)
{
    TLineFeed feed(*this);
    feed.Feed(Line);
    feed.EndLine();
}

void TTrietree::LoadFromLines(const TStrings &Lines)
{
    Clear();
    TLineFeed feed(*this); // one feed for all lines, so that frequent words stay remembered
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        feed.Feed(Lines[i]);
        feed.EndLine();
    }
}

void TTrietree::ListWords(TStrings &Lines) const
{
    Lines.clear();
    if (Root)
        Root->ListWords(Lines, std::string());
}

void TTrietree::ShowInTreeView(TTreeView &View) const
{
    View.ClearItems();
    if (Root)
        Root->AddToTreeView(View, TTreeNode::None);
    View.FullExpand();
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

namespace {

std::size_t Hash(const unsigned char *begin, const unsigned char *end)
{
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (const unsigned char *p = begin; p != end; ++p)
        h = (h ^ *p) * 0x100000001B3u;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

} // namespace

TLineFeed::TLineFeed(TTrietree &Trie) : Trie(Trie) {}

TNode *TLineFeed::Walk(TNode *From, const unsigned char *Begin, const unsigned char *End)
{
    TNode *node = From;
    for (const unsigned char *p = Begin; p != End; ++p) {
        TNodePtr &link = node->Child[LetterIndex(*p)];
        if (!link)
            link = Trie.NewNode();
        node = link.get();
    }
    return node;
}

void TLineFeed::AddWhole(const unsigned char *Begin, const unsigned char *End)
{
    const auto length = static_cast<std::size_t>(End - Begin);
    if (length > sizeof(Remembered::Letters)) {
        ++Walk(&Trie.EnsureRoot(), Begin, End)->Count;
        return;
    }
    if (!Cache)
        Cache = std::make_unique<Remembered[]>(CacheSize);
    Remembered &entry = Cache[Hash(Begin, End) & (CacheSize - 1)];
    if (entry.Node && entry.Length == length && std::memcmp(entry.Letters, Begin, length) == 0) {
        ++entry.Node->Count;
        return;
    }
    entry.Node = Walk(&Trie.EnsureRoot(), Begin, End);
    entry.Length = static_cast<std::uint32_t>(length);
    std::memcpy(entry.Letters, Begin, length);
    ++entry.Node->Count;
}

void TLineFeed::Feed(std::string_view Piece)
{
    Scan<false>(Piece);
}

void TLineFeed::FeedText(std::string_view Piece)
{
    Scan<true>(Piece);
}

template <bool Breaks> void TLineFeed::Scan(std::string_view Piece)
{
    const auto *p = reinterpret_cast<const unsigned char *>(Piece.data());
    const unsigned char *const end = p + Piece.size();
    if (p == end)
        return;
    if (Breaks && AfterCR && *p == '\n')
        ++p; // the LF of a CR LF pair whose CR ended the line already
    AfterCR = false;
    if (Word) {
        const unsigned char *start = p;
        while (p != end && IsLetter(*p))
            ++p;
        Word = Walk(Word, start, p);
        if (p == end)
            return;
        ++Word->Count;
        Word = nullptr;
    }
    for (;;) {
        while (p != end && !IsLetter(*p)) {
            if (Breaks && (*p == '\r' || *p == '\n')) {
                EndLine();
                if (*p++ == '\r') {
                    if (p == end)
                        AfterCR = true;
                    else if (*p == '\n')
                        ++p;
                }
                continue;
            }
            LineEnd = Ending::Separator;
            ++p;
        }
        if (p == end)
            return;
        LineEnd = Ending::Letter;
        const unsigned char *start = p;
        while (p != end && IsLetter(*p))
            ++p;
        if (p == end) {
            Word = Walk(&Trie.EnsureRoot(), start, p); // the next piece may go on with it
            return;
        }
        AddWhole(start, p);
    }
}

void TLineFeed::EndLine()
{
    if (Word)
        ++Word->Count;
    else if (LineEnd == Ending::Separator)
        ++Trie.EnsureRoot().Count; // the line ends in a separator: the empty word
    Word = nullptr;
    LineEnd = Ending::Nothing;
}
