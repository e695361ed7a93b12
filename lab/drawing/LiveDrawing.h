// The drawing of a whole trie that a replay changes a few nodes at a time, with the trie's
// statistics: both follow each change where it happened, so that a step costs what it changed.
#pragma once

#include "TrieDrawing.h"
#include "TrieStatistics.h"

#include <memory>
#include <string_view>

class TLiveDrawing {
public:
    TLiveDrawing();

    // Agrees with Trie again after a change of the nodes along Path alone (TTrieDrawing::FollowPath).
    void FollowPath(const TTrietree &Trie, std::string_view Path);
    // Agrees with Trie again, whatever changed: drawn and counted anew.
    void Redraw(const TTrietree &Trie);
    // Takes a drawing of the whole trie and its statistics made elsewhere, off the window's thread.
    void Replace(TTrieDrawing Drawing, const TTrieStatistics &Statistics);

    // The same drawing throughout, changed in place: a view of it stays a view of the replay.
    std::shared_ptr<const TTrieDrawing> Drawing() const { return Shown; }
    const TTrieStatistics &Statistics() const { return Figures; }

private:
    std::shared_ptr<TTrieDrawing> Shown;
    TTrieStatistics Figures;
};
