// The words and counts of texts as the window's own trie counts them, line by line: what the
// tool's stages must add up to.
#pragma once

#include "trie/ULineFeed.h"
#include "trie/UTrie.h"

#include <string>
#include <vector>

// Each piece's last line ends with it if EachOnItsOwn; the empty word comes last as "(empty)-N".
inline std::vector<std::string> WordsOf(const std::vector<std::string> &Pieces, bool EachOnItsOwn,
                                        const std::vector<std::string> &LongWords = {})
{
    TTrietree trie;
    for (const std::string &word : LongWords)
        trie.AddWord(word);
    {
        TLineFeed feed(trie);
        for (const std::string &piece : Pieces) {
            feed.FeedText(piece);
            if (EachOnItsOwn)
                feed.EndLine();
        }
        feed.EndLine();
    }
    std::vector<std::string> lines;
    trie.ListWords(lines);
    if (trie.Top() && trie.Top()->Count != 0)
        lines.push_back("(empty)-" + std::to_string(trie.Top()->Count));
    return lines;
}
