// bench-hashcount [FILE...]: counts the words (runs of 'a'..'z') of the files, or of standard input,
// in a hash map, sorts them and prints 'word count' lines: the way most programmers would write a
// word counter, measured beside trie-words.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using Counts = std::unordered_map<std::string, std::uint64_t>;

bool CountStream(int fd, const char *name, Counts &counts)
{
    std::vector<char> block(1 << 20);
    std::string word;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::fprintf(stderr, "bench-hashcount: cannot read %s: %s\n", name, std::strerror(errno));
            return false;
        }
        if (got == 0)
            break;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = block[static_cast<std::size_t>(i)];
            if (c >= 'a' && c <= 'z') {
                word.push_back(c);
            } else if (!word.empty()) {
                ++counts[word];
                word.clear();
            }
        }
    }
    if (!word.empty())
        ++counts[word];
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Counts counts;
    counts.reserve(1 << 20);
    bool ok = true;
    if (argc < 2)
        ok = CountStream(STDIN_FILENO, "standard input", counts);
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "bench-hashcount: cannot open %s: %s\n", argv[i], std::strerror(errno));
            ok = false;
            continue;
        }
        ok = CountStream(fd, argv[i], counts) && ok;
        ::close(fd);
    }
    std::vector<const Counts::value_type *> sorted;
    sorted.reserve(counts.size());
    for (const auto &entry : counts)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto *a, auto *b) { return a->first < b->first; });
    std::string out;
    for (const auto *entry : sorted) {
        out += entry->first;
        out += ' ';
        out += std::to_string(entry->second);
        out += '\n';
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return ok && std::fflush(stdout) == 0 ? 0 : 1;
}
