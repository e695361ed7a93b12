// Text made for many parts at once by several threads, written out in the order of the parts,
// with at most a set number of bytes waiting.
#pragma once

#include "cli/common/Options.h"
#include "cli/print/Output.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Writes the texts of parts in order, dropping each group head after the first, up to a number of
// lines.
class PartWriter {
public:
    PartWriter(Output &Out, std::size_t GroupHead, std::uint64_t Lines = Options::AllLines)
        : Out(Out), GroupHead(GroupHead), LinesLeft(Lines)
    {
    }
    // Parts come in order; a text may end inside a line, which the next text of the part goes on.
    void Write(std::size_t Part, std::string_view Text);
    // The lines asked for are written: the rest is not.
    bool Full() const { return LinesLeft == 0; }

private:
    Output &Out;
    const std::size_t GroupHead;
    std::uint64_t LinesLeft;
    std::size_t LastPart = NoPart;
    std::size_t LastGroup = NoPart;
    static constexpr std::size_t NoPart = static_cast<std::size_t>(-1);
};

class OrderedOutput {
public:
    // Every part that has text starts it with GroupHead bytes that it shares with the parts of its
    // group (Partition::GroupOf) before it; only the first part of a group to have text keeps them.
    // Past the first Lines lines, the writing stops.
    OrderedOutput(Output &Out, std::size_t Parts, std::size_t Budget, std::size_t GroupHead,
                  std::uint64_t Lines = Options::AllLines);

    // For the threads that make the text: the next text of a part (see PartWriter); it waits while
    // the budget is spent, unless Part is the one being written and has no text waiting. Throws
    // once writing has stopped.
    void Put(std::size_t Part, std::string Text);
    void Done(std::size_t Part);
    // Stops everything with a maker's error, the first one kept.
    void Fail(std::exception_ptr Error);

    // On the writing thread: writes every part in order, and rethrows a maker's error. Should
    // writing fail, or the lines asked for be written, the makers are stopped first.
    void WriteAll();

private:
    struct Slot {
        std::deque<std::string> Texts;
        bool Done = false;
    };
    class StopOnExit;

    void WritePart(std::size_t Part);

    PartWriter Writer;
    const std::size_t Budget;
    std::mutex Guard;
    std::condition_variable Changed;
    std::vector<Slot> Slots;
    std::size_t Writing = 0; // the part being written
    std::size_t Waiting = 0; // bytes put and not yet written
    bool Stopped = false;
    std::exception_ptr Failed;
};
