// bench-wordstarts [FILE...]: counts the word starts (a byte 'a'..'z' after any other byte) of the
// files, or of standard input, and prints the total. The cheapest pass over the bytes that still
// looks at every one of them: the floor the word counters are measured against.
#include "FileBlocks.h"

#include <cstdint>
#include <cstdio>

int main(int argc, char **argv)
{
    std::uint64_t starts = 0;
    bool inWord = false; // a word may span blocks; a file starts outside a word
    const bool ok = ForEachBlock(
        "bench-wordstarts", argc, argv,
        [&](std::span<const unsigned char> block) {
            std::uint64_t n = 0;
            bool in = inWord; // kept in a register through the loop
            for (const unsigned char c : block) {
                const bool letter = static_cast<unsigned char>(c - 'a') < 26;
                n += letter && !in;
                in = letter;
            }
            inWord = in;
            starts += n;
        },
        [&] { inWord = false; });
    std::printf("%llu\n", static_cast<unsigned long long>(starts));
    return ok ? 0 : 1;
}
