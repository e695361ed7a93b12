// The read loop of the plain command-line counters measured beside trie-words.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <unistd.h>
#include <vector>

// Reads the files named by argv[1..], or standard input when there is none, in blocks of 1 MiB:
// Visit gets each block, EndFile is called after each file read whole. Failures are reported on
// standard error under Program's name; false if any file could not be opened or read.
template <typename Visit, typename EndFile>
bool ForEachBlock(const char *Program, int argc, char **argv, Visit &&visit, EndFile &&endFile)
{
    std::vector<unsigned char> block(std::size_t{1} << 20);
    auto readAll = [&](int fd, const char *name) {
        for (;;) {
            const ssize_t got = ::read(fd, block.data(), block.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                std::fprintf(stderr, "%s: cannot read %s: %s\n", Program, name, std::strerror(errno));
                return false;
            }
            if (got == 0) {
                endFile();
                return true;
            }
            visit(std::span<const unsigned char>(block.data(), static_cast<std::size_t>(got)));
        }
    };
    if (argc < 2)
        return readAll(STDIN_FILENO, "standard input");
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "%s: cannot open %s: %s\n", Program, argv[i], std::strerror(errno));
            ok = false;
            continue;
        }
        ok = readAll(fd, argv[i]) && ok;
        ::close(fd);
    }
    return ok;
}
