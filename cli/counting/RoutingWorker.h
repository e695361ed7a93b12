// One of several workers: routes the pieces it is given, or reads itself, to the workers that own
// their words, counting the common words where it meets them once they are known (CommonWords.h),
// and counts the words routed to it into its trie; at the end, the common words it owns, with every
// worker's counts of them.
#pragma once

#include "cli/counting/CommonWords.h"
#include "cli/counting/TrieBuilder.h"
#include "cli/counting/WordOwners.h"
#include "cli/counting/WordRouting.h"
#include "cli/input/InputPieces.h"
#include "cli/input/PieceQueue.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The owners of the words, cut among the workers that run from the first piece routed.
class SharedOwners {
public:
    const WordOwners &From(std::string_view Piece, unsigned Workers)
    {
        std::call_once(Once, [&] { Owners.emplace(SplitParts(Piece, Workers)); });
        return *Owners;
    }
    // The owners, if cut; once every piece has been routed.
    const WordOwners *Cut() const { return Owners ? &*Owners : nullptr; }

private:
    std::once_flag Once;
    std::optional<WordOwners> Owners;
};

// As a sink, it routes each piece the moment it is read, on the reading thread: its own.
class RoutingWorker final : public PieceSink {
public:
    RoutingWorker(PieceQueue &Queue, unsigned Index, SharedOwners &Owners, CommonCounts &Common, TrieBuilder &Builder)
        : Queue(Queue), Index(Index), Owners(Owners), Common(Common), Builder(Builder)
    {
        Spare.reserve(4); // more than the reader holds at once: giving one back never allocates
    }

    // Routes the pieces and counts the words that come from the queue until it ends; then counts
    // the common words it owns.
    void Finish();

    std::string Buffer() override;
    void Take(std::string Piece) override;
    void Recycle(std::string Unused) noexcept override;

private:
    // Takes the pieces the queue's reader reads and the words routed to it until the queue ends.
    void TakePieces();
    // Routes Piece: its texts are then in Routing.
    void Route(std::string_view Piece);
    void CountWords();

    PieceQueue &Queue;
    const unsigned Index;
    SharedOwners &Owners;
    CommonCounts &Common;
    TrieBuilder &Builder;
    std::optional<WordRouting> Routing;
    PieceQueue::Work Work;
    std::vector<std::string> Spare; // buffers of pieces it read, for the next
};
