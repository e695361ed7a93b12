/*
 * Answers --help or --version on standard output and gives the exit status.
 */
#include "windows/WindowStart.h"

#include <cstdio>
#include <cstring>

std::optional<int> AnswerInfoOption(int argc, char *argv[], const char *Usage, const char *VersionLine)
{
    if (argc != 2)
        return std::nullopt;
    if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(Usage, stdout);
    else if (std::strcmp(argv[1], "--version") == 0)
        std::fputs(VersionLine, stdout);
    else
        return std::nullopt;
    // Output is buffered, so a failed write may show only at this flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
