// What trie-words prints: the list of 'word-count' lines, the outline of the trie (--tree), or the
// trie as a Graphviz graph (--dot).
#pragma once

enum class Format { List, Outline, Dot };
