// The pieces between the thread that reads the input and the workers that count them, with a
// fixed number of buffers going round, so that reading never runs far ahead of counting. Every
// worker reads every piece (each counts the words it owns); a buffer goes round again once all
// of them are done with it.
#pragma once

#include "cli/input/InputPieces.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

class PieceQueue final : public PieceSink {
public:
    PieceQueue(std::size_t Buffers, unsigned Workers);
    // Fewer workers than planned read the pieces, when no more could start; before the first piece.
    void SetWorkers(unsigned Started);
    unsigned WorkerCount();

    // For the reader; both rethrow a worker's failure, which ends the reading. Buffer throws
    // std::logic_error when the reader holds every buffer: none could ever come back.
    std::string Buffer() override;
    void Take(std::string Piece) override;
    void Recycle(std::string Unused) noexcept override;
    // No more pieces will come.
    void Close();

    // For the workers, each of which goes through the pieces by their numbers from 0: piece
    // Number, once it has come; none once the queue is closed and has no more, or has failed.
    // Good until the worker calls Counted(Number).
    const std::string *Piece(std::size_t Number);
    // A worker is done with piece Number.
    void Counted(std::size_t Number) noexcept;
    // Stops the queue with a worker's error, the first one kept.
    void Fail(std::exception_ptr Error);
    // The first worker's error, if any.
    std::exception_ptr Error();

private:
    void ThrowIfFailed() const;

    struct Shared {
        std::string Bytes;
        unsigned Left; // workers not done with it yet
    };
    const std::size_t Buffers;
    unsigned Workers;
    std::mutex Guard;
    std::condition_variable Changed;
    std::deque<Shared> Pieces; // in the order they came, from the one numbered First on
    std::size_t First = 0;
    std::vector<std::string> Free;
    std::size_t Made = 0;
    bool Closed = false;
    std::exception_ptr Failed;
};
