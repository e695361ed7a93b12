// The drawing walked by keys from the chosen node: Up to its parent, Down to its first child, Left
// and Right to its siblings; a walk past an edge stays where it is.
#pragma once

#include "lab/drawing/TrieDrawing.h"

#include <optional>

class QKeyEvent;

enum class TWalk { Parent, FirstChild, PreviousSibling, NextSibling };

// The walk that Event asks for, or none: arrow keys alone walk, with Shift they do not (they move
// the view).
std::optional<TWalk> WalkOfKey(const QKeyEvent &Event);

// The node that Walk reaches from Node; Node itself where there is none that way.
TTrieDrawing::Index Walked(const TTrieDrawing &Drawing, TTrieDrawing::Index Node, TWalk Walk);
