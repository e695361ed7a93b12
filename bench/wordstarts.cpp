// bench-wordstarts [-j N [--read]] [FILE...]: counts the word starts (a byte 'a'..'z' after any
// other byte) of the files, or of standard input, and prints the total. The cheapest pass over the
// bytes that still looks at every one of them: the floor the word counters are measured against.
// With -j N, N threads scan N ranges of one file: the floor on N cores; with --read too, they only
// read them, and the bytes read are printed: the floor of reading the file on N cores.
#include "bench/FileBlocks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

bool IsLetter(unsigned char c)
{
    return static_cast<unsigned char>(c - 'a') < 26;
}

// Word starts in Block; In says whether the byte before it is a letter, and becomes that of its last.
std::uint64_t StartsIn(std::span<const unsigned char> Block, bool &In)
{
    std::uint64_t n = 0;
    bool in = In; // kept in a register through the loop
    for (const unsigned char c : Block) {
        const bool letter = IsLetter(c);
        n += letter && !in;
        in = letter;
    }
    In = in;
    return n;
}

// Word starts in bytes [Begin, End) of the file, or with Scan false the bytes read.
std::uint64_t StartsInRange(int Fd, off_t Begin, off_t End, bool Scan)
{
    std::vector<unsigned char> block(std::size_t{1} << 20);
    unsigned char before = 0;
    bool in = Begin > 0 && ::pread(Fd, &before, 1, Begin - 1) == 1 && IsLetter(before);
    std::uint64_t starts = 0;
    for (off_t at = Begin; at < End;) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(End - at, static_cast<off_t>(block.size())));
        const ssize_t got = ::pread(Fd, block.data(), want, at);
        if (got <= 0) {
            std::perror("bench-wordstarts: pread");
            std::exit(1);
        }
        starts += Scan ? StartsIn(std::span<const unsigned char>(block.data(), static_cast<std::size_t>(got)), in)
                       : static_cast<std::uint64_t>(got);
        at += got;
    }
    return starts;
}

int ScanInParallel(unsigned Jobs, const char *Path, bool Scan)
{
    const int fd = ::open(Path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::fprintf(stderr, "bench-wordstarts: cannot open %s: %s\n", Path, std::strerror(errno));
        return 1;
    }
    std::vector<std::uint64_t> starts(Jobs);
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < Jobs; ++i)
            threads.emplace_back(
                [&, i] { starts[i] = StartsInRange(fd, st.st_size * i / Jobs, st.st_size * (i + 1) / Jobs, Scan); });
    }
    std::uint64_t total = 0;
    for (const std::uint64_t s : starts)
        total += s;
    std::printf("%llu\n", static_cast<unsigned long long>(total));
    ::close(fd);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "-j") == 0) {
        const int jobs = std::atoi(argv[2]);
        const bool read = argc == 5 && std::strcmp(argv[3], "--read") == 0;
        if (jobs < 1 || argc != (read ? 5 : 4)) {
            std::fprintf(stderr, "usage: bench-wordstarts [-j N [--read] FILE | FILE...]\n");
            return 2;
        }
        return ScanInParallel(static_cast<unsigned>(jobs), argv[argc - 1], !read);
    }
    std::uint64_t starts = 0;
    bool inWord = false; // a word may span blocks; a file starts outside a word
    const bool ok = ForEachBlock(
        "bench-wordstarts", argc, argv,
        [&](std::span<const unsigned char> block) { starts += StartsIn(block, inWord); },
        [&] { inWord = false; });
    std::printf("%llu\n", static_cast<unsigned long long>(starts));
    return ok ? 0 : 1;
}
