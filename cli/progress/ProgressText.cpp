/*
 * Words the progress line from a snapshot of the count: it builds several forms, longest first,
 * and takes the first that fits the width. Sizes and times are rounded to a few digits so that the
 * line stays short.
 */
#include "cli/progress/ProgressText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

std::string ByteSize(std::uint64_t Bytes)
{
    if (Bytes < 1024)
        return std::to_string(Bytes) + " B";
    constexpr std::array units{"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double size = static_cast<double>(Bytes) / 1024;
    std::size_t unit = 0;
    // From 999.5 on, rounding would show four digits, so 1023 KiB becomes 1.0 MiB; the last unit
    // has no next one.
    for (; size >= 999.5 && unit + 1 < units.size(); ++unit)
        size /= 1024;
    char text[32];
    // 99.95 would round to 100.0, so from there on the decimal is dropped.
    std::snprintf(text, sizeof text, size < 99.95 ? "%.1f %s" : "%.0f %s", size, units[unit]);
    return text;
}

std::string Duration(double Seconds)
{
    // Rounded before it is split, so 59.6 gives "1 min 0 s" and not "60 s".
    const auto total = static_cast<long long>(std::llround(std::max(Seconds, 0.0)));
    const auto part = [](long long number, const char *unit) { return std::to_string(number) + unit; };
    if (total < 60)
        return part(total, " s");
    if (total < 3600)
        return part(total / 60, " min ") + part(total % 60, " s");
    return part(total / 3600, " h ") + part(total / 60 % 60, " min");
}

std::string ProgressText(const ProgressState &State, std::size_t Columns)
{
    const std::string name = "trie-words: ";
    std::vector<std::string> forms; // longest first
    if (State.Phase == ProgressState::Writing) {
        forms = {name + ByteSize(State.Read) + " read, merging and writing the words", "merging and writing the words",
                 "writing"};
    } else {
        const bool rateKnown = State.Read > 0 && State.Seconds > 0;
        const double rate = rateKnown ? static_cast<double>(State.Read) / State.Seconds : 0;
        const std::string speed = rateKnown ? ", " + ByteSize(static_cast<std::uint64_t>(rate)) + "/s" : "";
        if (State.Total) {
            const std::uint64_t total = *State.Total;
            const std::uint64_t read = std::min(State.Read, total); // a file may grow while it is read
            // An empty input counts as done, which avoids dividing by zero; the division rounds
            // down, so other input shows 100% only once all of it is read.
            const std::string percent = std::to_string(total == 0 ? 100 : read * 100 / total) + "%";
            const std::string left = rateKnown ? ", " + Duration(static_cast<double>(total - read) / rate) + " left" : "";
            forms = {name + ByteSize(State.Read) + " of " + ByteSize(total) + " (" + percent + ")" + speed + left,
                     percent + speed + left, percent + left, percent};
        } else {
            const std::string read = ByteSize(State.Read);
            forms = {name + read + " read" + speed, read + speed, read};
        }
    }
    // Strictly shorter than the width, so the last column stays free: "42%" fits in 4 columns,
    // "100%" does not. If nothing fits, the empty text makes ProgressLine::Show blank the line.
    const auto fits = std::find_if(forms.begin(), forms.end(), [Columns](const std::string &form) { return form.size() < Columns; });
    return fits == forms.end() ? std::string() : *fits;
}
