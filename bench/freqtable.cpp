// bench-freqtable FILE: the words of FILE by frequency, as "word count" lines, the most frequent
// first, equal counts in no set order. A word is a run of bytes other than white space, folded to
// lower case as it is read. The kind of program a careful programmer writes for a word-frequency
// race, on one thread: the file read in blocks, each word hashed as its bytes are folded, one
// open-addressing table of 2^24 buckets with the letters of the words beside it, and one sort by
// count at the end. Written for this project's benchmarks, as a peer of trie-words -c -i.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t BucketBits = 24;
constexpr std::size_t Buckets = std::size_t{1} << BucketBits;
constexpr std::size_t BlockBytes = std::size_t{1} << 20;

// 16 bytes: 32 bits are room enough for the counts and the letters of a race's inputs.
struct Bucket {
    std::uint32_t Count;
    std::uint32_t Hash;
    std::uint32_t Length; // 0: the bucket is free
    std::uint32_t At;     // of the word's letters in Letters
};

// Each byte as it is in a word, folded; 0 for white space, which ends a word.
struct Folding {
    unsigned char Of[256];
    Folding()
    {
        for (int c = 0; c < 256; ++c)
            Of[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (const unsigned char space : {' ', '\t', '\n', '\v', '\f', '\r'})
            Of[space] = 0;
    }
};

struct FreeDeleter {
    void operator()(Bucket *b) const { std::free(b); }
};

class Table {
public:
    // calloc: the buckets cost memory only once a word comes to them.
    Table() : Slots(static_cast<Bucket *>(std::calloc(Buckets, sizeof(Bucket))))
    {
        if (!Slots) {
            std::fprintf(stderr, "bench-freqtable: out of memory\n");
            std::exit(1);
        }
    }

    void Add(const char *Word, std::uint32_t Length, std::uint32_t Hash)
    {
        for (std::size_t i = Hash & (Buckets - 1);; i = (i + 1) & (Buckets - 1)) {
            Bucket &b = Slots.get()[i];
            if (b.Length == 0) {
                if (++Used > Buckets / 4 * 3) { // the table is only so large
                    std::fprintf(stderr, "bench-freqtable: more than %zu distinct words\n", Buckets / 4 * 3);
                    std::exit(1);
                }
                if (Letters.size() + Length > UINT32_MAX) {
                    std::fprintf(stderr, "bench-freqtable: more than 4 GiB of distinct words\n");
                    std::exit(1);
                }
                b = {1, Hash, Length, static_cast<std::uint32_t>(Letters.size())};
                Letters.append(Word, Length);
                return;
            }
            if (b.Hash == Hash && b.Length == Length && std::memcmp(Letters.data() + b.At, Word, Length) == 0) {
                ++b.Count;
                return;
            }
        }
    }

    void Print() const
    {
        std::vector<Bucket> words;
        words.reserve(Used);
        for (std::size_t i = 0; i < Buckets; ++i)
            if (Slots.get()[i].Length != 0)
                words.push_back(Slots.get()[i]);
        std::sort(words.begin(), words.end(), [](const Bucket &a, const Bucket &b) { return a.Count > b.Count; });
        std::string out;
        for (const Bucket &b : words) {
            out.append(Letters, b.At, b.Length);
            out.push_back(' ');
            out.append(std::to_string(b.Count));
            out.push_back('\n');
            if (out.size() >= BlockBytes) {
                Write(out);
                out.clear();
            }
        }
        Write(out);
    }

private:
    static void Write(const std::string &Text)
    {
        if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size()) {
            std::perror("bench-freqtable: write");
            std::exit(1);
        }
    }

    std::unique_ptr<Bucket, FreeDeleter> Slots;
    std::size_t Used = 0;
    std::string Letters;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-freqtable FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "bench-freqtable: cannot open %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    static const Folding folding;
    Table table;
    std::vector<char> block(BlockBytes);
    std::string carried; // the start of a word that goes on past the block before
    std::uint32_t hash = 2166136261u;
    bool inWord = false;
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0) {
            std::fprintf(stderr, "bench-freqtable: cannot read %s: %s\n", argv[1], std::strerror(errno));
            return 1;
        }
        char *const bytes = block.data();
        std::size_t start = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            const unsigned char c = folding.Of[static_cast<unsigned char>(bytes[i])];
            if (c != 0) {
                if (!inWord) {
                    start = i;
                    inWord = true;
                }
                bytes[i] = static_cast<char>(c); // folded in place
                hash = (hash ^ c) * 16777619u;   // FNV-1a, as the word is read
            } else if (inWord) {
                if (carried.empty()) {
                    table.Add(bytes + start, static_cast<std::uint32_t>(i - start), hash);
                } else {
                    carried.append(bytes + start, i - start);
                    table.Add(carried.data(), static_cast<std::uint32_t>(carried.size()), hash);
                    carried.clear();
                }
                inWord = false;
                hash = 2166136261u;
            }
        }
        if (got == 0)
            break;
        if (inWord)
            carried.append(bytes + start, static_cast<std::size_t>(got) - start);
    }
    if (inWord)
        table.Add(carried.data(), static_cast<std::uint32_t>(carried.size()), hash);
    ::close(fd);
    table.Print();
    return 0;
}
