#include "cli/progress/ProgressLine.h"

#include "cli/progress/InputSize.h"
#include "cli/progress/ProgressText.h"
#include "system/FileIo.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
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

} // namespace

ProgressLine::ProgressLine(const Options &Given)
    : NotesMayFollow(Given.Dot)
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
    try {
        Drawer = std::jthread([this, delay = asked ? 0ms : 1000ms](std::stop_token stop) { Draw(stop, delay); });
    } catch (const std::system_error &) {
        // No thread for the line: the count goes on without it.
    }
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
    if (Text.size() < Shown)
        line.append(Shown - Text.size(), ' ');
    try {
        Sys::WriteAll(STDERR_FILENO, line);
    } catch (const Sys::WriteError &) {
        return false;
    }
    Shown = Text.size();
    return true;
}

bool ProgressLine::Blank() noexcept
{
    // Nothing is allocated: this runs on the way to saying that memory ran out.
    constexpr std::string_view spaces = "                                ";
    try {
        if (Shown != 0) {
            Sys::WriteAll(STDERR_FILENO, "\r");
            for (std::size_t left = Shown; left != 0; left -= std::min(left, spaces.size()))
                Sys::WriteAll(STDERR_FILENO, spaces.substr(0, std::min(left, spaces.size())));
            Sys::WriteAll(STDERR_FILENO, "\r");
        }
    } catch (const Sys::WriteError &) {
        return false;
    }
    Shown = 0;
    return true;
}
