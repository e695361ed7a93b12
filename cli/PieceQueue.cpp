/*
 * Passes pieces from a reader to the workers and the emptied buffers back: Buffer, Take, Pop,
 * Recycle. Guard covers the shared state. Since at most Buffers strings are made, a reader that
 * runs ahead blocks in Buffer until one is recycled. Close lets Pop drain what waits and then
 * return nothing; Fail makes waiting calls give up at once.
 */
#include "PieceQueue.h"

std::string PieceQueue::Buffer()
{
    std::unique_lock lock(Guard);
    Changed.wait(lock, [this] { return Failed || !Free.empty() || Made < Buffers; });
    ThrowIfFailed();
    if (Free.empty()) {
        ++Made;
        return {};
    }
    std::string buffer = std::move(Free.back());
    Free.pop_back();
    return buffer;
}

void PieceQueue::Take(std::string Piece)
{
    {
        const std::lock_guard lock(Guard);
        ThrowIfFailed();
        Waiting.push_back(std::move(Piece));
    }
    // Readers and workers wait on the same condition, so waking a single thread could pick one
    // that this change does not help.
    Changed.notify_all();
}

void PieceQueue::Close()
{
    {
        const std::lock_guard lock(Guard);
        Closed = true;
    }
    Changed.notify_all();
}

std::optional<std::string> PieceQueue::Pop()
{
    std::unique_lock lock(Guard);
    Changed.wait(lock, [this] { return Failed || Closed || !Waiting.empty(); });
    if (Failed || Waiting.empty())
        return std::nullopt;
    std::string piece = std::move(Waiting.back()); // any order will do: counts add up alike
    Waiting.pop_back();
    return piece;
}

void PieceQueue::Recycle(std::string Used)
{
    {
        const std::lock_guard lock(Guard);
        Free.push_back(std::move(Used));
    }
    Changed.notify_all();
}

void PieceQueue::Fail(std::exception_ptr Error)
{
    {
        const std::lock_guard lock(Guard);
        if (!Failed)
            Failed = Error;
    }
    Changed.notify_all();
}

std::exception_ptr PieceQueue::Error()
{
    const std::lock_guard lock(Guard);
    return Failed;
}

void PieceQueue::ThrowIfFailed() const
{
    if (Failed)
        std::rethrow_exception(Failed);
}
