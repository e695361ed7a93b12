// bench-hashcount [FILE...]: counts the words (runs of 'a'..'z') of the files, or of standard input,
// in a hash map, sorts them and prints 'word count' lines: the way most programmers would write a
// word counter, measured beside trie-words.
#include "bench/FileBlocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Counts = std::unordered_map<std::string, std::uint64_t>;

} // namespace

int main(int argc, char **argv)
{
    Counts counts;
    counts.reserve(1 << 20);
    std::string word; // a word may span blocks, not files
    auto endWord = [&] {
        if (!word.empty())
            ++counts[word];
        word.clear();
    };
    const bool ok = ForEachBlock(
        "bench-hashcount", argc, argv,
        [&](std::span<const unsigned char> block) {
            for (const unsigned char c : block) {
                if (c >= 'a' && c <= 'z')
                    word.push_back(static_cast<char>(c));
                else
                    endWord();
            }
        },
        endWord);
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
