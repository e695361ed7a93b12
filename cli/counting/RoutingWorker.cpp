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

void RoutingWorker::Route(std::string_view Piece)
{
    if (!Routing)
        Routing.emplace(Owners.From(Piece, Queue.WorkerCount()), Queue.WorkerCount(), Common, Index);
    Routing->Route(Piece);
}

void RoutingWorker::TakePieces()
{
    for (;;) {
        Queue.Next(Index, Work);
        if (Work.Ends)
            return;
        CountWords();
        if (!Work.Routes)
            continue;
        Route(Work.Piece);
        while (!Queue.Reserve(Index, Routing->RoutedBytes(), Work))
            CountWords();
        Queue.Deliver(Routing->Routed(), std::move(Work.Piece));
        CountWords(); // those that came with the room
    }
}

void RoutingWorker::Finish()
{
    TakePieces(); // where the workers read, only words come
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
    Route(Piece);
    while (!Queue.Reserve(Index, Routing->RoutedBytes(), Work, &Routing->Routed()))
        CountWords();
    CountWords(); // those that came with the room
    Spare.push_back(std::move(Piece));
}

void RoutingWorker::Recycle(std::string Unused) noexcept
{
    Spare.push_back(std::move(Unused));
}
