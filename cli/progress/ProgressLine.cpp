#include "cli/progress/ProgressLine.h"

#include "cli/progress/InputSize.h"
#include "cli/progress/ProgressText.h"
#include "system/FileIo.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto Period = 250ms;
constexpr std::size_t ColumnsUnknown = 80; // standard error is not a terminal, or does not say

std::size_t Columns()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return ColumnsUnknown;
}

// The line as a handler of the ending signals sees it: a handler can reach nothing but what lives
// as long as the program, and there is one standard error, so one line.
struct LineOnScreen {
    std::atomic<std::size_t> Shown{0}; // columns the line takes now
    std::atomic<bool> Writing{false};  // a thread writes it, with the ending signals held
    std::atomic<bool> Ending{false};   // a handler takes it back: nothing may be drawn any more
};
LineOnScreen Line;

// One write of the line. The handler never runs on the thread that writes, and on another thread
// it waits for the write to end: the blanks it writes come after the whole line, not inside it.
class LineWrite {
public:
    LineWrite() noexcept { Line.Writing = true; }
    ~LineWrite() { Line.Writing = false; }
    LineWrite(const LineWrite &) = delete;
    LineWrite &operator=(const LineWrite &) = delete;
    bool Allowed() const noexcept { return !Line.Ending; }

private:
    const Sys::EndingSignalsHeld Held; // before the line is marked, and after it is let go
};

bool WriteRaw(const char *Bytes, std::size_t Size) noexcept
{
    while (Size != 0) {
        const ssize_t done = ::write(STDERR_FILENO, Bytes, Size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        Bytes += done;
        Size -= static_cast<std::size_t>(done);
    }
    return true;
}

// Blanks over Columns and the cursor back at the start. Nothing is allocated and nothing thrown:
// this runs on the way to saying that memory ran out, and in a signal handler.
bool BlankColumns(std::size_t Columns) noexcept
{
    static constexpr std::string_view Spaces = "                                ";
    if (Columns == 0)
        return true;
    if (!WriteRaw("\r", 1))
        return false;
    for (std::size_t left = Columns; left != 0;) {
        const std::size_t now = std::min(left, Spaces.size());
        if (!WriteRaw(Spaces.data(), now))
            return false;
        left -= now;
    }
    return WriteRaw("\r", 1);
}

// Takes the line back, then lets the signal end the program as it would have.
extern "C" void EraseAndEnd(int Signal)
{
    Line.Ending = true;
    while (Line.Writing)
        ::sched_yield();
    BlankColumns(Line.Shown);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(Signal, &plain, nullptr);
    ::raise(Signal); // held until the handler returns, then ends the program
}

} // namespace

ProgressLine::ProgressLine(const Options &Given)
    : NotesMayFollow(Given.Kind == Format::Dot)
{
    const bool asked = Given.Progress == Options::ProgressAlways;
    // Words typed on the terminal are read as the user types them: a line drawn there would
    // write over them.
    const bool typed = std::ranges::count(Given.Files, "-") != 0 && ::isatty(STDIN_FILENO);
    // A merge writes its words as it reads the lists: on the same terminal, the line would come
    // between them.
    const bool mixed = Given.Merge && ::isatty(STDOUT_FILENO);
    if (!asked && (Given.Progress == Options::ProgressNever || !::isatty(STDERR_FILENO) || typed || mixed))
        return;
    Total = InputSize(Given.Files); // looked up only for a line that may be drawn
    EraseOnEndingSignals();
    try {
        Drawer = std::jthread([this, delay = asked ? 0ms : 1000ms](std::stop_token stop) { Draw(stop, delay); });
    } catch (const std::system_error &) {
        RestoreEndingSignals(); // no thread for the line: the count goes on without it
    }
}

void ProgressLine::EraseOnEndingSignals()
{
    struct sigaction ours {};
    ours.sa_handler = EraseAndEnd;
    ours.sa_mask = Sys::EndingSignalSet(); // one handler at a time on a thread
    auto &before = Replaced.emplace();
    for (std::size_t i = 0; i < before.size(); ++i) {
        ::sigaction(Sys::EndingSignals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN) // as under nohup: ignored it stays
            ::sigaction(Sys::EndingSignals[i], &ours, nullptr);
    }
}

void ProgressLine::RestoreEndingSignals() noexcept
{
    if (!Replaced)
        return;
    for (std::size_t i = 0; i < Replaced->size(); ++i)
        ::sigaction(Sys::EndingSignals[i], &(*Replaced)[i], nullptr);
    Replaced.reset();
}

void ProgressLine::Writing()
{
    if (NotesMayFollow || ::isatty(STDOUT_FILENO))
        Erase();
    else
        Reading = false;
}

void ProgressLine::Erase() noexcept
{
    if (!Drawer.joinable())
        return;
    Drawer.request_stop();
    Drawer.join();
    Blank();
    RestoreEndingSignals();
}

void ProgressLine::Draw(std::stop_token Stop, std::chrono::milliseconds Delay)
{
    std::mutex mutex; // the wait needs one; nothing else takes it
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    for (auto next = Start + Delay;; next = std::max(next + Period, Clock::now())) {
        wake.wait_until(lock, Stop, next, [] { return false; });
        if (Stop.stop_requested())
            return;
        ProgressState state;
        state.Phase = Reading ? ProgressState::Reading : ProgressState::Writing;
        state.Read = Read.load(std::memory_order_relaxed);
        state.Total = Total;
        state.Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
        if (!Show(ProgressText(state, Columns())))
            return;
    }
}

bool ProgressLine::Show(const std::string &Text)
{
    if (Text.empty())
        return Blank();
    // Spaces over what is left of a longer line before.
    std::string line = "\r" + Text;
    if (Text.size() < Line.Shown)
        line.append(Line.Shown - Text.size(), ' ');
    const LineWrite write;
    if (!write.Allowed())
        return false;
    try {
        Sys::WriteAll(STDERR_FILENO, line);
    } catch (const Sys::WriteError &) {
        return false;
    }
    Line.Shown = Text.size();
    return true;
}

bool ProgressLine::Blank() noexcept
{
    const LineWrite write;
    if (!write.Allowed() || !BlankColumns(Line.Shown))
        return false;
    Line.Shown = 0;
    return true;
}
