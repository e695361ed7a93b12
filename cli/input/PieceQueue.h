// The pieces between the thread that reads the input and the workers that count them, with a
// fixed number of buffers going round, so that reading never runs far ahead of counting.
#pragma once

#include "cli/input/InputPieces.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class PieceQueue final : public PieceSink {
public:
    explicit PieceQueue(std::size_t Buffers);

    // For the reader; both rethrow a worker's failure, which ends the reading. Buffer throws
    // std::logic_error when the reader holds every buffer: none could ever come back.
    std::string Buffer() override;
    void Take(std::string Piece) override;
    void Recycle(std::string Unused) noexcept override;
    // No more pieces will come.
    void Close();

    // For the workers: the next piece, none once the queue is closed and empty or has failed.
    std::optional<std::string> Pop();
    // A worker is done with a piece: its buffer goes round again.
    void Counted(std::string Used) noexcept;
    // Stops the queue with a worker's error, the first one kept.
    void Fail(std::exception_ptr Error);
    // The first worker's error, if any.
    std::exception_ptr Error();

private:
    void ThrowIfFailed() const;

    const std::size_t Buffers;
    std::mutex Guard;
    std::condition_variable Changed;
    std::vector<std::string> Waiting;
    std::vector<std::string> Free;
    std::size_t Made = 0;
    std::size_t Busy = 0; // pieces the workers have taken and not given back
    bool Closed = false;
    std::exception_ptr Failed;
};
