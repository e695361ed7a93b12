#include "cli/counting/WordRouting.h"

#include "cli/counting/WordScan.h"

#include <algorithm>
#include <cstring>

namespace {

// Room after each worker's text, so that a short word is copied in one move of 16 bytes.
constexpr std::size_t Slack = 16;

} // namespace

std::size_t WordRouting::Measure(std::string_view Piece)
{
    std::fill(Sizes.begin(), Sizes.end(), 0);
    Empty = ScanWords(Piece, [this](const unsigned char *word, std::size_t length) {
        Sizes[Owners.Of(word, length)] += length + 1;
    });
    Sizes[Owners.OfEmpty()] += 2 * static_cast<std::size_t>(Empty);
    std::size_t total = 0;
    for (const std::size_t size : Sizes)
        total += size;
    return total;
}

void WordRouting::Route(std::string_view Piece)
{
    for (std::size_t worker = 0; worker < Words.size(); ++worker) {
        // Each text is made anew: it goes to its worker, which lets it go once counted.
        Words[worker] = std::string();
        if (Sizes[worker] != 0) {
            Words[worker].resize(Sizes[worker] + Slack);
            At[worker] = Words[worker].data();
        }
    }
    for (std::int64_t i = 0; i < Empty; ++i) {
        char *&to = At[Owners.OfEmpty()];
        *to++ = ' ';
        *to++ = '\n';
    }
    const auto *const readable = reinterpret_cast<const unsigned char *>(Piece.data() + Piece.size());
    ScanWords(Piece, [&](const unsigned char *word, std::size_t length) {
        char *&to = At[Owners.Of(word, length)];
        if (length <= Slack && readable - word >= static_cast<std::ptrdiff_t>(Slack))
            std::memcpy(to, word, Slack);
        else
            std::memcpy(to, word, length);
        to[length] = '\n';
        to += length + 1;
    }, {}, false);
    for (std::size_t worker = 0; worker < Words.size(); ++worker)
        Words[worker].resize(Sizes[worker]);
}
