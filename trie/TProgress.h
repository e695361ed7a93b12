// How a long operation of the model tells how far it has come, and learns that it should stop.
#pragma once

#include <cstdint>
#include <functional>

// Called with the fraction done, from 0 to 1, never smaller than the one before; returns false to
// stop the operation. May be called on any thread the operation runs on.
using TProgress = std::function<bool(double Done)>;

// Turns units of work done into calls of a progress, about a thousand over the whole operation, so
// that reporting costs nothing next to the work.
class TProgressMeter {
public:
    TProgressMeter(const TProgress &Progress, std::uint64_t Total)
        : Progress(Progress), Total(Total == 0 ? 1 : Total), Step(this->Total / Reports + 1)
    {
    }

    // Done units so far, never fewer than before; false once the progress asked to stop.
    bool Reached(std::uint64_t Done)
    {
        if (!Progress || Done < Next)
            return true;
        Next = Done + Step;
        return Progress(Done >= Total ? 1.0 : static_cast<double>(Done) / static_cast<double>(Total));
    }
    // The whole operation is done; false if the progress asked to stop even so.
    bool Finished() { return !Progress || Progress(1.0); }

private:
    static constexpr std::uint64_t Reports = 1000;
    const TProgress &Progress;
    std::uint64_t Total;
    std::uint64_t Step;
    std::uint64_t Next = 0;
};
