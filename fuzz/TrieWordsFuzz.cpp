// Feeds raw bytes to the trie the way trie-words does, in pieces the input chooses, and checks the
// list and the outline against a plain model of the word rules.
//
// Input: byte 0 holds the number n (0..15) of piece bytes that follow; each piece byte gives the
// size of the next piece (0..127, used in turn; 0 feeds an empty piece), and its high bit ends the
// line after that piece, as the end of a file does. The rest is the text, fed whole when no piece
// byte gives a size above 0.
#include "fuzz/Expect.h"
#include "tests/support/MemoryOutline.h"
#include "trie/ULineFeed.h"
#include "trie/UTrie.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Piece {
    std::string_view Text;
    bool EndsLine;
};

std::vector<Piece> CutIntoPieces(std::string_view Input)
{
    if (Input.empty())
        return {};
    const std::size_t count = std::min<std::size_t>(Input[0] & 0x0F, Input.size() - 1);
    const std::string_view sizes = Input.substr(1, count);
    std::string_view text = Input.substr(1 + count);
    if (std::none_of(sizes.begin(), sizes.end(), [](char size) { return (size & 0x7F) != 0; }))
        return {{text, false}};
    std::vector<Piece> pieces;
    for (std::size_t i = 0; !text.empty(); i = (i + 1) % sizes.size()) {
        const auto size = static_cast<unsigned char>(sizes[i]);
        pieces.push_back({text.substr(0, size & 0x7F), (size & 0x80) != 0});
        text.remove_prefix(pieces.back().Text.size());
    }
    return pieces;
}

bool IsLetterByte(char c)
{
    return c >= 'a' && c <= 'z';
}

// The word rules, written as plainly as they are said: lines end at CR, LF and the end of a
// piece that ends its line (a CR LF pair may count as two breaks, since an empty line adds
// nothing); a line's runs of 'a'..'z' are its words, and a non-empty line that ends in any other
// byte adds the empty word.
struct Model {
    std::map<std::string, std::int64_t> Counts;

    explicit Model(const std::vector<Piece> &pieces)
    {
        std::string line;
        for (const Piece &piece : pieces) {
            for (const char c : piece.Text) {
                if (c == '\r' || c == '\n')
                    EndLine(line);
                else
                    line.push_back(c);
            }
            if (piece.EndsLine)
                EndLine(line);
        }
        EndLine(line);
    }

    void EndLine(std::string &line)
    {
        std::string word;
        for (const char c : line) {
            if (IsLetterByte(c)) {
                word.push_back(c);
            } else if (!word.empty()) {
                ++Counts[word];
                word.clear();
            }
        }
        if (!word.empty())
            ++Counts[word];
        if (!line.empty() && !IsLetterByte(line.back()))
            ++Counts[""];
        line.clear();
    }

    std::vector<std::string> List() const
    {
        std::vector<std::string> list;
        for (const auto &[word, count] : Counts)
            if (!word.empty())
                list.push_back(word + "-" + std::to_string(count));
        return list;
    }

    // Every prefix of a counted word is a node; in byte order a node comes before its extensions,
    // which is the outline's order: the letter item, then "." if a word ends there, then children.
    std::string Outline() const
    {
        std::set<std::string> nodes;
        for (const auto &[word, count] : Counts)
            for (std::size_t length = 0; length <= word.size(); ++length)
                nodes.insert(word.substr(0, length));
        std::string outline;
        for (const std::string &node : nodes) {
            if (!node.empty())
                outline += std::string(2 * (node.size() - 1), ' ') + node.back() + "\n";
            if (Counts.contains(node))
                outline += std::string(2 * node.size(), ' ') + ".\n";
        }
        return outline;
    }
};

void ExpectSameWords(const TTrietree &trie, const Model &model)
{
    std::map<std::string, std::int64_t> counts;
    std::string previous;
    bool first = true;
    std::string buffer;
    trie.ForEachWord(buffer, [&](const std::string &word, std::int64_t count) {
        Expect(first || previous < word, "ForEachWord visits words in byte order, each once");
        first = false;
        previous = word;
        counts[word] = count;
    });
    Expect(counts == model.Counts, "the trie counts the model's words");
    Expect((trie.Top() == nullptr) == model.Counts.empty(), "the trie has a top node once anything was counted");

    TStrings list{"stale"};
    trie.ListWords(list);
    Expect(list == model.List(), "ListWords gives one 'word-count' line per non-empty word");

    TMemoryOutline outline;
    outline.AddChild(TTreeNode::None, "stale", 1);
    trie.ShowInTreeView(outline);
    Expect(outline.Text() == model.Outline(), "the outline has a letter item per node and a '.' per word end");
    Expect(outline.AllExpanded(), "the outline is fully expanded");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const std::string_view input(reinterpret_cast<const char *>(Data), Size);
    const std::vector<Piece> pieces = CutIntoPieces(input);
    const Model model(pieces);

    TTrietree fed;
    {
        // A tiny table of remembered words: entries are evicted and remembering is given up within
        // the few kilobytes of one input, and no 8 MiB table is cleared for every run.
        const TFeedLimits tiny{.Entries = 16, .MissesPerReview = 32};
        TLineFeed feed(fed, TLineFeed::Memory::FrequentWords, tiny);
        for (const Piece &piece : pieces) {
            feed.FeedText(piece.Text);
            if (piece.EndsLine)
                feed.EndLine();
        }
        feed.EndLine();
    }
    ExpectSameWords(fed, model);
    return 0;
}
