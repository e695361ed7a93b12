#include "cli/input/PieceQueue.h"

#include <stdexcept>

PieceQueue::PieceQueue(std::size_t Buffers, unsigned Workers) : Buffers(Buffers), Workers(Workers)
{
    // Giving a buffer back then never allocates, and so cannot fail.
    Free.reserve(Buffers);
}

void PieceQueue::SetWorkers(unsigned Started)
{
    const std::lock_guard lock(Guard);
    Workers = Started;
}

unsigned PieceQueue::WorkerCount()
{
    const std::lock_guard lock(Guard);
    return Workers;
}

std::string PieceQueue::Buffer()
{
    std::unique_lock lock(Guard);
    // A buffer is free, with a piece not yet counted by every worker, or with the reader: once no
    // piece is left, only the reader could give one back.
    const auto readerHoldsAll = [this] { return Made == Buffers && Free.empty() && Pieces.empty(); };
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
        Pieces.push_back({std::move(Piece), Workers});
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

const std::string *PieceQueue::Piece(std::size_t Number)
{
    std::unique_lock lock(Guard);
    Changed.wait(lock, [&] { return Failed || Closed || Number < First + Pieces.size(); });
    if (Failed || Number >= First + Pieces.size())
        return nullptr;
    return &Pieces[Number - First].Bytes; // a deque keeps its elements in place as it grows
}

void PieceQueue::Recycle(std::string Unused) noexcept
{
    {
        const std::lock_guard lock(Guard);
        Free.push_back(std::move(Unused));
    }
    Changed.notify_all();
}

void PieceQueue::Counted(std::size_t Number) noexcept
{
    bool freed = false;
    {
        const std::lock_guard lock(Guard);
        --Pieces[Number - First].Left;
        while (!Pieces.empty() && Pieces.front().Left == 0) {
            Free.push_back(std::move(Pieces.front().Bytes));
            Pieces.pop_front();
            ++First;
            freed = true;
        }
    }
    if (freed)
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
