// The trie built from lines of text, and the word scanner that cuts lines into words.
#pragma once

#include "TStrings.h"
#include "TTreeView.h"
#include "UNode.h"
#include "UNodePool.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Nodes that the trie makes live in its pool: a node taken out of the trie must not outlive it.
class TTrietree final {
public:
    TTrietree() = default;
    ~TTrietree(); // Destroy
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

    TNode &EnsureRoot();
    // A new node from the trie's own storage.
    TNodePtr NewNode() { return Pool.New(); }

private:
    TNodePool Pool; // declared before Root, so that the nodes go before their storage

public:
    TNodePtr Root;
};

// Trims bytes 0..32 from both ends of S in place; true if what is left is letters only.
bool IsWord(std::string &S);

// Skips separators from the 1-based Pos, then reads the run of letters that follows into Word;
// Pos ends just after it.
void GetNextWord(std::string_view S, std::size_t &Pos, std::string &Word);

// Adds the words of lines that arrive in pieces, exactly as AddLine would add each whole line; a
// word may span pieces. While a feed lives, only it may change the trie, and the counts of
// frequent words reach the trie when it goes: read the trie after that.
class TLineFeed {
public:
    enum class Memory { FrequentWords, None };
    explicit TLineFeed(TTrietree &Trie, Memory Remember = Memory::FrequentWords);
    ~TLineFeed(); // the counts it holds back reach the trie
    TLineFeed(const TLineFeed &) = delete;
    TLineFeed &operator=(const TLineFeed &) = delete;

    // The next piece of the current line; CR and LF in it are separators like any other.
    void Feed(std::string_view Piece);
    // The next piece of a text whose lines break at CR LF, a lone CR or a lone LF; a CR LF pair may
    // span pieces.
    void FeedText(std::string_view Piece);
    // Ends the current line.
    void EndLine();

private:
    // Frequent words are counted without walking the trie, and without touching their nodes,
    // which lie all over memory: a word's hash leads to an entry that holds its end node and the
    // count not yet added to it. Words of up to 16 letters are remembered, as two 64-bit keys with
    // zeros after the last letter (no letter is zero, so the keys tell the length too). An entry
    // is 32 bytes, so that it never straddles two cache lines.
    struct Remembered {
        std::uint64_t Key[2] = {0, 0};
        TNode *Node = nullptr;
        std::int64_t Pending = 0;
    };
    static constexpr std::size_t RememberedLetters = 16;
    // 8 MiB: on real prose and on Zipf-drawn words a smaller table misses often enough that the
    // walks it then needs cost more than the table (measured with 2^12 to 2^18 entries).
    static constexpr std::size_t CacheSize = std::size_t{1} << 18;
    static constexpr std::size_t Ways = 2;

    template <bool Breaks> void Scan(std::string_view Piece);
    template <bool Breaks> const unsigned char *CountBlocks(const unsigned char *p, const unsigned char *End);
    // Readable is the end of the piece: how far bytes may be read past the word.
    void AddWhole(const unsigned char *Begin, const unsigned char *End, const unsigned char *Readable);
    void AddOther(const unsigned char *Begin, const unsigned char *End);
    // The entries a key may be held in: a set of Ways entries, one cache line.
    Remembered *SetOf(const std::uint64_t (&Key)[2]);
    static Remembered *Find(Remembered *Set, const std::uint64_t (&Key)[2]);
    // Adds the counts held back to the trie and stops remembering.
    void Forget();
    TNode *Walk(TNode *From, const unsigned char *Begin, const unsigned char *End);

    TTrietree &Trie;
    TNode *Word = nullptr; // the node of a word that may go on in the next piece
    enum class Ending { Nothing, Letter, Separator } LineEnd = Ending::Nothing; // the line so far
    bool AfterCR = false; // the text's last byte was a CR, whose LF may come next
    struct FreeCache {
        void operator()(Remembered *Entries) const;
    };
    std::unique_ptr<Remembered[], FreeCache> Cache;
    static constexpr std::uint64_t MissesPerReview = 1 << 16;
    std::uint64_t Hits = 0;
    std::uint64_t Misses = 0;
};
