#include "cli/input/PieceQueue.h"

#include <stdexcept>

PieceQueue::PieceQueue(std::size_t Buffers) : Buffers(Buffers)
{
    // Giving a buffer back then never allocates, and so cannot fail.
    Free.reserve(Buffers);
    Waiting.reserve(Buffers);
}

std::string PieceQueue::Buffer()
{
    std::unique_lock lock(Guard);
    // A buffer is free, waits to be counted, is being counted or is with the reader: once none
    // waits and none is counted, only the reader could give one back.
    const auto readerHoldsAll = [this] { return Made == Buffers && Free.empty() && Waiting.empty() && Busy == 0; };
    Changed.wait(lock, [&] { return Failed || !Free.empty() || Made < Buffers || readerHoldsAll(); });
    ThrowIfFailed();
    if (readerHoldsAll())
        throw std::logic_error("the reader of the input holds every buffer");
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
    ++Busy;
    return piece;
}

void PieceQueue::Recycle(std::string Unused) noexcept
{
    {
        const std::lock_guard lock(Guard);
        Free.push_back(std::move(Unused));
    }
    Changed.notify_all();
}

void PieceQueue::Counted(std::string Used) noexcept
{
    {
        const std::lock_guard lock(Guard);
        --Busy;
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
