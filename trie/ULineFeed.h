// Feeds lines of text into a trie in pieces of any size: the fast way to build one.
#pragma once

#include "UTrie.h"
#include "UWordFeed.h"

// Adds the words of lines that arrive in pieces, exactly as AddLine would add each whole line; a
// word may span pieces. While a feed lives, only it may change the trie, and the counts of
// frequent words reach the trie when it goes: read the trie after that.
class TLineFeed : public TWordFeed {
public:
    explicit TLineFeed(TTrietree &Trie, Memory Remember = Memory::FrequentWords, const TFeedLimits &Limits = {})
        : TWordFeed(Trie.Store, Remember, Limits)
    {
    }
};
