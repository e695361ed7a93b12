// Cuts a byte stream into lines at CR LF, a lone CR or a lone LF, and feeds them to a trie.
#pragma once

#include "UTrie.h"

#include <string_view>

class LineSplitter {
public:
    explicit LineSplitter(TTrietree &Trie) : Feed(Trie) {}

    // Takes the next block of the stream; a line or a CR LF pair may span blocks.
    void Take(std::string_view Block);
    // The end of the stream ends its last line.
    void Finish();

private:
    TLineFeed Feed;
    bool AfterCR = false;
};
