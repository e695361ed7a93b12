// What the window shows of one text: its trie, and the drawing of the trie or of a part of it.
#pragma once

#include "TrieBuild.h"

#include <memory>

class TTrieDrawing;

struct TLabScene {
    std::shared_ptr<const TBuiltTrie> Built;
    std::shared_ptr<const TTrieDrawing> Drawing;
};
