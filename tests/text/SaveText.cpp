// Saves standard input to the file named by its argument, as the window saves a pane: for tests
// that run a save as another user or under limits. Prints the error and exits 1 if it fails.
#include "text/TextFiles.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("Usage: save_text FILE < TEXT\n", stderr);
        return 2;
    }
    // Under a file size limit a write then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    try {
        WriteTextFile(QString::fromLocal8Bit(argv[1]), text);
    } catch (const EFileError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
