// The lab's answers to a prefix and its build of a text, against words counted with a map.
#include "lab/window/PrefixAnswer.h"
#include "lab/window/TrieBuild.h"
#include "tests/lab/PlainWords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

namespace {

// Holds AnswerPrefix and BuildTrie to results worked out a second way: TPlainWords counts the
// words of the same text, and Expected derives an answer from its map and its set of prefixes. The
// answer tests build a trie and hand it to ExpectSameAnswer with the plain words, first for a
// table of cases, then for random texts. The build tests check the statistics against the same
// map, and watch the progress callback, whose false return ends a build with a null result.
const TProgress AlwaysGo = [](double) { return true; };

std::shared_ptr<const TBuiltTrie> Built(std::string_view Text)
{
    auto built = BuildTrie(Text, AlwaysGo);
    EXPECT_NE(built, nullptr);
    return built;
}

// What the answer must be, worked out from the map alone; the empty word is one of the words where
// it is shown.
TPrefixAnswer Expected(const TPlainWords &Plain, const std::string &Prefix, std::size_t Listed, bool EmptyWord)
{
    TPrefixAnswer answer;
    answer.Prefix = Prefix;
    // A text without a line leaves the outcome as a new answer has it; the table's empty texts
    // require that to be EmptyTrie.
    if (!Plain.AnyLine)
        return answer;
    const std::set<std::string> prefixes = Plain.Prefixes();
    // Matched grows while the next longer beginning is still a prefix of some word. With "the" and
    // "then" in the text, "thx" matches "t" and "th" and stops at 2, short of its 3 letters.
    while (answer.Matched < Prefix.size() && prefixes.contains(Prefix.substr(0, answer.Matched + 1)))
        ++answer.Matched;
    if (answer.Matched < Prefix.size()) {
        answer.Outcome = TPrefixAnswer::Kind::Stopped;
        return answer;
    }
    // A copy, since the empty word may be added to it. It is added only when it occurs, or
    // Distinct would count a word seen 0 times.
    std::map<std::string, std::int64_t> counts = Plain.Counts;
    if (EmptyWord && Plain.EmptyWord != 0)
        counts[""] = Plain.EmptyWord;
    const auto found = counts.find(Prefix);
    answer.Count = found != counts.end() ? found->second : 0;
    answer.Outcome = answer.Count != 0 ? TPrefixAnswer::Kind::Word : TPrefixAnswer::Kind::Prefix;
    // The map is sorted, so the words that begin with Prefix stand together from lower_bound on.
    // In "the cat the dog then", "the" gives the (2) and then (1): 2 distinct, 3 occurrences.
    for (auto word = counts.lower_bound(Prefix); word != counts.end() && word->first.starts_with(Prefix); ++word) {
        ++answer.Distinct;
        answer.Occurrences += word->second;
        // Words past the limit still count above. An empty prefix listing 2 of cat, dog, the and
        // then keeps cat and dog and leaves MoreWords at 2.
        if (answer.Words.size() < Listed)
            answer.Words.push_back(*word);
    }
    answer.MoreWords = answer.Distinct - answer.Words.size();
    return answer;
}

void ExpectSameAnswer(const TTrietree &Trie, const TPlainWords &Plain, const std::string &Prefix, std::size_t Listed)
{
    // Walked, or with the trie's figures at hand, which answer for the root.
    const TTrieStatistics whole = Statistics(Trie);
    for (const bool known : {false, true})
    for (const bool emptyWord : {false, true}) {
        SCOPED_TRACE("prefix '" + Prefix + "', listing " + std::to_string(Listed) +
                     (emptyWord ? ", the empty word shown" : "") + (known ? ", the figures known" : ""));
        const TPrefixAnswer got =
            known ? AnswerPrefix(Trie, Prefix, Listed, whole, emptyWord) : AnswerPrefix(Trie, Prefix, Listed, emptyWord);
        const TPrefixAnswer want = Expected(Plain, Prefix, Listed, emptyWord);
        EXPECT_EQ(got.Outcome, want.Outcome);
        EXPECT_EQ(got.Matched, want.Matched);
        // The figures are compared only where the prefix is in the trie; after Stopped or
        // EmptyTrie only the absence of words is required.
        if (got.Outcome == TPrefixAnswer::Kind::Word || got.Outcome == TPrefixAnswer::Kind::Prefix) {
            EXPECT_EQ(got.Count, want.Count);
            EXPECT_EQ(got.Distinct, want.Distinct);
            EXPECT_EQ(got.Occurrences, want.Occurrences);
            EXPECT_EQ(got.Words, want.Words);
            EXPECT_EQ(got.MoreWords, want.MoreWords);
        } else {
            EXPECT_TRUE(got.Words.empty());
        }
    }
}

// Outcome is what the call that does not mention the empty word gives. With it shown, an empty
// prefix asked of ",;" becomes a Word in Expected.
struct TAnswerCase {
    const char *Text;
    const char *Prefix;
    std::size_t Listed;
    TPrefixAnswer::Kind Outcome;
};

// Names the case in the test's name.
void PrintTo(const TAnswerCase &Case, std::ostream *Out)
{
    *Out << "prefix '" << Case.Prefix << "' listing " << Case.Listed << " of text '";
    // Line breaks are written out as \r and \n, so that a case prints on one line.
    for (const char *c = Case.Text; *c != 0; ++c)
        *Out << (*c == '\r' ? "\\r" : *c == '\n' ? "\\n" : std::string(1, *c));
    *Out << "'";
}

using Kind = TPrefixAnswer::Kind;

const TAnswerCase AnswerCases[] = {
    {"the cat the dog then", "th", 1000, Kind::Prefix},
    {"the cat the dog then", "the", 1000, Kind::Word},
    {"the cat the dog then", "thx", 1000, Kind::Stopped},
    {"the cat the dog then", "then", 1000, Kind::Word},
    {"the cat the dog then", "thenx", 1000, Kind::Stopped},
    {"the cat the dog then", "x", 1000, Kind::Stopped},
    {"the cat the dog then", "", 1000, Kind::Prefix},
    {"the cat the dog then", "", 2, Kind::Prefix},     // the list cut short, the rest counted
    {"the cat the dog then", "t", 1, Kind::Prefix},
    {"The CAT, the cat", "he", 1000, Kind::Word},      // capitals separate words
    {"The CAT, the cat", "T", 1000, Kind::Stopped},    // and are no branch
    {"a b\r\nab,\rabc\n\nabc.", "ab", 1000, Kind::Word}, // every kind of break
    {"to tea ten", "te", 1000, Kind::Prefix},
    {",;", "", 1000, Kind::Prefix},                    // only the empty word: the root, with nothing to list
    {"the cat.\nthe dog", "", 1000, Kind::Prefix},     // a full stop is no word
    {",;", "a", 1000, Kind::Stopped},
    {"", "", 1000, Kind::EmptyTrie},
    {"", "the", 1000, Kind::EmptyTrie},
};

class AnswerTable : public testing::TestWithParam<TAnswerCase> {};

TEST_P(AnswerTable, AgreesWithTheCountedWords)
{
    const TAnswerCase &c = GetParam();
    const auto built = Built(c.Text);
    // The outcome in the table is written by hand, so a mistake that Expected shared with the trie
    // would still show here.
    EXPECT_EQ(AnswerPrefix(built->Trie, c.Prefix, c.Listed).Outcome, c.Outcome);
    ExpectSameAnswer(built->Trie, TPlainWords(c.Text), c.Prefix, c.Listed);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, AnswerTable, testing::ValuesIn(AnswerCases));

// Texts of few letters, so that words share long prefixes; every prefix of every word is asked,
// and each with a letter more.
std::string RandomText(std::mt19937 &Random, std::size_t Words)
{
    const std::string separators = " ,\n\r.A";
    std::string text;
    for (std::size_t i = 0; i < Words; ++i) {
        // A length of 0 puts two separators side by side, which is how CR LF pairs and empty lines
        // come about.
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 7)(Random);
        for (std::size_t j = 0; j < length; ++j)
            text.push_back(static_cast<char>('a' + std::uniform_int_distribution<int>(0, 3)(Random)));
        text.push_back(separators[std::uniform_int_distribution<std::size_t>(0, separators.size() - 1)(Random)]);
    }
    return text;
}

TEST(Answers, AgreeWithTheCountedWordsOnRandomTexts)
{
    std::mt19937 random(18);
    for (int round = 0; round < 40; ++round) {
        const std::string text = RandomText(random, 60);
        const TPlainWords plain(text);
        const auto built = Built(text);
        // Letters run from a to d, so a further 'a' or 'd' may lead on to another node, while 'z'
        // always stops right after the prefix.
        for (const std::string &prefix : plain.Prefixes())
            for (const std::string &asked : {prefix, prefix + 'a', prefix + 'd', prefix + 'z'})
                ExpectSameAnswer(built->Trie, plain, asked, 5);
        // The checks above do not end the test, so the first round that fails ends it here and
        // prints its text.
        if (HasFailure())
            FAIL() << "text: '" << text << "'";
    }
}

// The statistics of a build, from the map: a text larger than a piece of the build, so that words
// and CR LF pairs fall across pieces.
TEST(Build, StatisticsAgreeWithTheCountedWordsAcrossPieces)
{
    std::mt19937 random(7);
    // A word averages 3.5 letters and a separator, so 300,000 of them make about 1.35 million
    // characters, above the 1,048,576 asserted next.
    const std::string text = RandomText(random, 300000);
    ASSERT_GT(text.size(), std::size_t{1} << 20);
    const TPlainWords plain(text);
    // Copied, because the built trie is held only by a temporary that goes at the end of this
    // statement.
    const TTrieStatistics s = Built(text)->Statistics;

    const std::set<std::string> prefixes = plain.Prefixes();
    std::int64_t occurrences = 0;
    // The count of compressed nodes starts at 1 for the root, which the loop over the prefixes
    // skips.
    std::size_t letters = 0, height = 0, compressed = 1;
    for (const auto &[word, count] : plain.Counts) {
        occurrences += count;
        // Each distinct word adds its length once, however often it occurs: "the the then" gives 3
        // + 4 = 7.
        letters += word.size();
        height = std::max(height, word.size());
    }
    for (const std::string &p : prefixes) {
        if (p.empty())
            continue;
        int children = 0;
        for (char c = 'a'; c <= 'z'; ++c)
            children += prefixes.contains(p + c) ? 1 : 0;
        // A node survives compression when it ends a word or has no child or several. For "the"
        // and "then" the nodes "t" and "th" fall away, leaving "the", "then" and the root: 3.
        if (plain.Counts.contains(p) || children != 1)
            ++compressed;
    }
    EXPECT_EQ(s.Occurrences, occurrences);
    EXPECT_EQ(s.DistinctWords, plain.Counts.size());
    // The empty prefix is in the set and stands for the root, so the sizes match without a
    // correction.
    EXPECT_EQ(s.Nodes, prefixes.size());
    EXPECT_EQ(s.Height, height);
    EXPECT_EQ(s.DistinctLetters, letters);
    EXPECT_EQ(s.CompressedNodes, compressed);
    EXPECT_EQ(s.EmptyWord, plain.EmptyWord);
}

TEST(Build, StopsWhenTold)
{
    const std::string text(3u << 20, 'a');
    int asked = 0;
    // The first call is answered with true and the second with false. The count must then stay at
    // 2: a build told to stop may not ask again.
    EXPECT_EQ(BuildTrie(text, [&](double) { return ++asked < 2; }), nullptr);
    EXPECT_EQ(asked, 2);
}

TEST(Build, ReportsProgressThatOnlyGrows)
{
    const std::string text = std::string(1u << 20, 'a') + " b";
    std::vector<double> seen;
    ASSERT_NE(BuildTrie(text, [&](double done) {
                  seen.push_back(done);
                  return true;
              }),
              nullptr);
    // With fewer reports the check of their order would say little. Equal neighbours pass it; a
    // fall does not.
    ASSERT_GT(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(seen.front(), 0.0);
    EXPECT_LE(seen.back(), 1.0);
}

} // namespace
