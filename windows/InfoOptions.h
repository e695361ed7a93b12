// The options a window program answers without a display: --help and --version.
#pragma once

#include <cstdio>
#include <cstring>

// Prints Usage for --help, VersionLine for --version, when that is the only argument; false for
// anything else, which the window then takes.
inline bool AnswerInfoOption(int argc, char *argv[], const char *Usage, const char *VersionLine)
{
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(Usage, stdout);
    else if (std::strcmp(argv[1], "--version") == 0)
        std::fputs(VersionLine, stdout);
    else
        return false;
    return true;
}
