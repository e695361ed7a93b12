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
// word may span pieces. While a feed lives, only it may change the trie.
class TLineFeed {
public:
    explicit TLineFeed(TTrietree &Trie);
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
    // Frequent words are counted without walking the trie: a word's hash leads to its end node,
    // checked against the word's letters.
    struct Remembered {
        TNode *Node = nullptr;
        std::uint32_t Length = 0;
        char Letters[20];
    };
    static constexpr std::size_t CacheSize = std::size_t{1} << 14;

    template <bool Breaks> void Scan(std::string_view Piece);
    void AddWhole(const unsigned char *Begin, const unsigned char *End);
    TNode *Walk(TNode *From, const unsigned char *Begin, const unsigned char *End);

    TTrietree &Trie;
    TNode *Word = nullptr; // the node of a word that may go on in the next piece
    enum class Ending { Nothing, Letter, Separator } LineEnd = Ending::Nothing; // the line so far
    bool AfterCR = false; // the text's last byte was a CR, whose LF may come next
    std::unique_ptr<Remembered[]> Cache;
};
