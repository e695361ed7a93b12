#include "cli/counting/RoutingWorker.h"

#include <utility>

void RoutingWorker::CountWords()
{
    for (std::string &words : Work.Words) {
        Builder.CountRouted(words);
        Work.Spent.push_back(std::move(words));
    }
    Work.Words.clear();
}

template <typename Deliver> void RoutingWorker::Route(std::string_view Piece, Deliver &&deliver)
{
    if (!Routing)
        Routing.emplace(Owners.From(Piece, Queue.WorkerCount()), Queue.WorkerCount(), Common, Index);
    Routing->Route(Piece);
    while (!Queue.Reserve(Index, Routing->RoutedBytes(), Work))
        CountWords();
    deliver(Routing->Routed());
    CountWords(); // those that came with the room
}

void RoutingWorker::TakePieces()
{
    for (;;) {
        Queue.Next(Index, Work);
        if (Work.Ends)
            return;
        CountWords();
        if (Work.Routes)
            Route(Work.Piece, [this](std::vector<std::string> &texts) { Queue.Deliver(texts, std::move(Work.Piece)); });
    }
}

void RoutingWorker::Finish()
{
    for (;;) {
        Queue.Next(Index, Work);
        if (Work.Ends)
            break;
        CountWords();
    }
    // Every piece has been routed, so that every count of the common words is in; unless the
    // count failed, and the other workers may still be at theirs.
    if (const WordOwners *owners = Owners.Cut(); owners && !Queue.Error())
        Common.Sum(*owners, Index, [this](const unsigned char *letters, std::size_t length, std::int64_t count) {
            Builder.CountWord(letters, length, count);
        });
    Builder.Finish(); // the counts held apart reach the trie on the worker's own thread
}

std::string RoutingWorker::Buffer()
{
    if (Spare.empty())
        return {};
    std::string buffer = std::move(Spare.back());
    Spare.pop_back();
    return buffer;
}

void RoutingWorker::Take(std::string Piece)
{
    Route(Piece, [this](std::vector<std::string> &texts) { Queue.DeliverOwn(texts); });
    Spare.push_back(std::move(Piece));
}

void RoutingWorker::Recycle(std::string Unused) noexcept
{
    Spare.push_back(std::move(Unused));
}
