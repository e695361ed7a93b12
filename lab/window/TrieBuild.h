// Building the trie of the pane's text, in pieces, so that a build can report progress and stop.
#pragma once

#include "trie/TProgress.h"
#include "trie/TrieStatistics.h"
#include "trie/UTrie.h"

#include <memory>
#include <string_view>

// A trie with its statistics, made once and then only read, from any thread.
struct TBuiltTrie {
    TTrietree Trie;
    TTrieStatistics Statistics;
};

// The trie of Text's lines (broken by LF, CR or CR LF); none when Progress stopped it.
std::shared_ptr<const TBuiltTrie> BuildTrie(std::string_view Text, const TProgress &Progress);
