/*
 * Checks that words held in memory only up to some cut, with the rest in a file, behave as whole
 * words do. PartlyHeld makes such views. One test compares, measures and reads them at many cuts
 * against the answers of the full strings; the other prints one list at several cuts and chunk
 * sizes against a text made from uncut words. The views point into the PartlyHeld that made them,
 * so it has to outlive them.
 */
#include "tests/cli/WholeWord.h"
#include "cli/print/WordFormat.h"
#include "cli/runs/TemporaryFile.h"
#include "cli/runs/WordLetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

// Words written to a temporary file and seen with only their first letters in memory, as a merge
// sees a word longer than it holds.
class PartlyHeld {
public:
    // The whole word goes into the file, held letters too, so the rest begins Held bytes after the
    // word does: "abcd" written at 10 with 2 held has its other 2 letters at 12.
    WordView View(const std::string &Word, std::size_t Held)
    {
        const std::string &kept = Words.emplace_back(Word);
        const std::uint64_t at = Written;
        File.Write(kept);
        Written += kept.size();
        Held = std::min(Held, kept.size());
        // Held was cut down to the word's length just above, so asking for more letters than there
        // are also ends here, with a view that has no rest.
        if (Held == kept.size())
            return WordView(kept);
        return {std::string_view(kept).substr(0, Held), WordRest{File.Fd(), at + Held, kept.size() - Held}};
    }

private:
    TemporaryFile File;
    std::uint64_t Written = 0;
    // A deque leaves its strings in place as it grows at the end; in a vector short strings would
    // move and the earlier views would dangle.
    std::deque<std::string> Words;
};

// std::string::compare promises only the sign of its result, so signs are compared and not the
// numbers.
int Sign(int Order)
{
    return (Order > 0) - (Order < 0);
}

TEST(WordLettersTest, ComparedAndMeasuredAsTheWholeWordsAreWhereverTheyAreCut)
{
    std::mt19937 random(5);
    std::string longWord(200000, 'a');
    for (char &c : longWord)
        c = static_cast<char>('a' + random() % 3);
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"", "a"}, {"abc", "abd"}, {"abc", "abcd"}, {"same", "same"}, {"b", "abc"},
        {longWord, longWord}, {longWord, longWord + "a"}, {longWord + "b", longWord + "a"},
        {longWord.substr(0, 150000) + "z", longWord}, {longWord.substr(0, 3), longWord}};
    PartlyHeld words;
    for (const auto &[a, b] : pairs) {
        const std::size_t shared = static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
        for (const std::size_t heldA : {std::size_t{0}, std::size_t{2}, std::size_t{70000}, a.size()})
            for (const std::size_t heldB : {std::size_t{1}, std::size_t{100000}, b.size()}) {
                const WordView viewA = words.View(a, heldA);
                const WordView viewB = words.View(b, heldB);
                const std::string shown = a.substr(0, 8) + "(" + std::to_string(a.size()) + ") " + b.substr(0, 8) + "(" +
                                          std::to_string(b.size()) + ") held " + std::to_string(heldA) + ", " +
                                          std::to_string(heldB);
                EXPECT_EQ(Sign(CompareWords(viewA, viewB)), Sign(a.compare(b))) << shown;
                EXPECT_EQ(Sign(CompareWords(viewB, viewA)), Sign(b.compare(a))) << shown;
                EXPECT_EQ(SharedLength(viewA, viewB), shared) << shown;
                EXPECT_EQ(WholeWord(viewA), a) << shown;
            }
    }
}

// The text of the words, given as Views makes them, handed on in chunks of Chunk bytes.
std::string Formatted(Format Kind, const std::vector<std::string> &Sorted, std::size_t Chunk, std::size_t Held)
{
    PartlyHeld words;
    std::string text;
    WordFormat format(Kind, Chunk, [&](std::string some) {
        EXPECT_FALSE(some.empty());
        text += some;
    });
    std::int64_t count = 1;
    for (const std::string &word : Sorted)
        format.Add(words.View(word, Held), count++);
    format.Finish();
    return text;
}

TEST(WordLettersTest, AWordHeldInPartIsPrintedAsAWholeOne)
{
    // With 300 letters in the stem, 299 cuts just before its last letter, and 301 falls between
    // the last two letters of stem + "ab".
    const std::string stem(300, 'k');
    const std::vector<std::string> sorted = {"", "a", "ab", stem, stem + "a", stem + "ab", stem + "b", "z" + stem};
    for (const Format kind : {Format::List, Format::Outline}) {
        const std::string whole = Formatted(kind, sorted, 1 << 20, 1 << 20);
        for (const std::size_t held : {2, 5, 299, 301})
            for (const std::size_t chunk : {1, 7, 4096})
                EXPECT_EQ(Formatted(kind, sorted, chunk, held), whole)
                    << (kind == Format::List ? "list" : "outline") << ", held " << held << ", chunk " << chunk;
    }
}

} // namespace
