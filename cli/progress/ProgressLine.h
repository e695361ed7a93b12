// The progress line of a count on standard error, drawn a few times a second by a thread of its
// own from the bytes the reader has counted, and erased before anything else is written there.
#pragma once

#include "cli/common/Options.h"
#include "system/EndingSignals.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stop_token>
#include <thread>

class ProgressLine {
public:
    // Draws from the start when the options ask for the line; by default only on a terminal that
    // is not where the words are typed, and once the count has lasted a second, so that a short
    // count never flashes one.
    explicit ProgressLine(const Options &Given);
    ~ProgressLine() { Erase(); }
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    // Where the reader adds the bytes it reads; null when no line will be drawn.
    std::atomic<std::uint64_t> *BytesRead() { return Drawer.joinable() ? &Read : nullptr; }
    // The input is read: from now on the line says the words are being merged and written. It is
    // erased instead when they go to a terminal, or a note may come on standard error meanwhile.
    void Writing();
    // Stops drawing and takes the line back, leaving the cursor at the start of an empty line.
    // Until then, a signal that ends the program (Ctrl-C, kill) takes the line back first.
    void Erase() noexcept;

private:
    using Clock = std::chrono::steady_clock;
    void Draw(std::stop_token Stop, std::chrono::milliseconds Delay);
    // Writes Text over the line, or blanks it; false if standard error can no longer be written,
    // or the program is being ended by a signal.
    bool Show(const std::string &Text);
    bool Blank() noexcept;
    void EraseOnEndingSignals();
    void RestoreEndingSignals() noexcept;

    const Clock::time_point Start = Clock::now();
    std::optional<std::uint64_t> Total; // the drawer's once it starts
    const bool NotesMayFollow; // the --dot graph's warning, written while it is printed
    std::atomic<std::uint64_t> Read{0};
    std::atomic<bool> Reading{true};
    std::optional<std::array<struct sigaction, std::size(Sys::EndingSignals)>> Replaced; // the actions before ours
    std::jthread Drawer; // last: it starts with the rest ready
};
