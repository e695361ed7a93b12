// bench-wordstarts [FILE...]: counts the word starts (a byte 'a'..'z' after any other byte) of the
// files, or of standard input, and prints the total. The cheapest pass over the bytes that still
// looks at every one of them: the floor the word counters are measured against.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t BlockSize = 1 << 20;

// Counts the word starts of one stream; a word may span blocks, a file starts outside a word.
bool CountStream(int fd, const char *name, std::vector<unsigned char> &block, std::uint64_t &starts)
{
    bool inWord = false;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::fprintf(stderr, "bench-wordstarts: cannot read %s: %s\n", name, std::strerror(errno));
            return false;
        }
        if (got == 0)
            return true;
        const unsigned char *p = block.data();
        const unsigned char *end = p + got;
        std::uint64_t n = 0;
        for (; p != end; ++p) {
            const bool letter = static_cast<unsigned char>(*p - 'a') < 26;
            n += letter && !inWord;
            inWord = letter;
        }
        starts += n;
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<unsigned char> block(BlockSize);
    std::uint64_t starts = 0;
    bool ok = true;
    if (argc < 2) {
        ok = CountStream(STDIN_FILENO, "standard input", block, starts);
    }
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "bench-wordstarts: cannot open %s: %s\n", argv[i], std::strerror(errno));
            ok = false;
            continue;
        }
        ok = CountStream(fd, argv[i], block, starts) && ok;
        ::close(fd);
    }
    std::printf("%llu\n", static_cast<unsigned long long>(starts));
    return ok ? 0 : 1;
}
