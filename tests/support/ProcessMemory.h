// What a benchmark or a test reads of its own process's memory on Linux: the resident set and its peak.
#pragma once

#include <fstream>
#include <string>

// Bytes of a field of /proc/self/status, such as "VmHWM:" (the peak resident set) or "VmRSS:".
inline double StatusBytes(const std::string &Field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(Field, 0) == 0)
            return std::stod(line.substr(Field.size())) * 1024;
    return 0;
}

// Starts a new peak of the resident set, so that VmHWM tells the peak from here on alone.
inline bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}
