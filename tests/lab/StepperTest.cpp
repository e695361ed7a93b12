// The replay of a trie's building step by step: the words it finds in a text, the steps of adding and
// deleting words, and that every step back and forth lands exactly where it should.
#include "lab/steps/TextWords.h"
#include "lab/steps/TrieStepper.h"
#include "tests/lab/PlainWords.h"
#include "tests/support/TrieShape.h"
#include "trie/TrieStatistics.h"
#include "trie/UWordFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using TWords = std::map<std::string, std::int64_t>;

std::vector<std::string> WordsForwards(const std::string &Text)
{
    std::vector<std::string> words;
    // The loop ends when no word is found, not when a word is empty: an empty word is a found span
    // with Begin equal to End, and goes into the list as "".
    for (auto word = FirstWord(Text); word; word = WordAfter(Text, *word))
        words.push_back(Text.substr(word->Begin, word->End - word->Begin));
    return words;
}

std::vector<std::string> WordsBackwards(const std::string &Text)
{
    std::vector<std::string> words;
    for (auto word = LastWord(Text); word; word = WordBefore(Text, *word))
        words.insert(words.begin(), Text.substr(word->Begin, word->End - word->Begin));
    return words;
}

TEST(StepperTest, TextWordsAreTheTriesWordsInReadingOrder)
{
    // A line that ends in separators gives one empty word, however many they are: «the cat. » ends
    // in two and gives one "". A line with nothing on it gives none, nor do separators before a
    // word, as «Ab» shows.
    const struct {
        const char *Text;
        std::vector<std::string> Words; // "": the empty word at a line's end
    } cases[] = {
        {"", {}},
        {"the cat", {"the", "cat"}},
        {"the cat. ", {"the", "cat", ""}},
        {"a \nb", {"a", "", "b"}},
        {"a\r\n.\r\r", {"a", ""}}, // CR LF is one break, the empty line adds nothing
        {"\n\n.", {""}},
        {"x\xd0\xb4y", {"x", "y"}}, // any other byte separates words
        {"ab\r", {"ab"}},
        {"Ab", {"b"}}, // capitals are folded before, or are separators
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(WordsForwards(c.Text), c.Words);
        EXPECT_EQ(WordsBackwards(c.Text), c.Words);
    }
}

std::string RandomText(std::mt19937_64 &Random, std::size_t Length)
{
    // The letters are few so that words repeat and share beginnings, and a, b and the space stand
    // twice to come up twice as often. sizeof counts the closing zero byte too, hence the - 1:
    // without it the texts would hold zero bytes.
    static constexpr char Bytes[] = "aabbc  .\n\r\xd0";
    std::string text;
    for (std::size_t n = 0; n < Length; ++n)
        text.push_back(Bytes[Random() % (sizeof Bytes - 1)]);
    return text;
}

std::shared_ptr<const TTrietree> FedTrie(const std::string &Text)
{
    auto trie = std::make_shared<TTrietree>();
    {
        // EndLine closes a last line that has no break of its own. The inner scope ends the feed,
        // which works on the trie by reference, before the trie is handed out as the measure for
        // the replay.
        TWordFeed feed(*trie);
        feed.FeedText(Text);
        feed.EndLine();
    }
    return trie;
}

TShape FedShape(const std::string &Text)
{
    return ShapeOf(*FedTrie(Text));
}

TEST(StepperTest, RandomTextsGiveTheWordFeedsWordsBothWays)
{
    // A fixed seed, with remainders taken directly from the engine's numbers, gives the same texts
    // in each run and on each platform, so a failure can be met again.
    std::mt19937_64 random(31);
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(random, random() % 40);
        const std::vector<std::string> words = WordsForwards(text);
        EXPECT_EQ(WordsBackwards(text), words) << text;
        TWords counts;
        for (const std::string &word : words)
            ++counts[word];
        // Two ways to one shape: RebuiltShape from the counts of the words found, FedShape from
        // the feed that reads the text itself. They agree only if both split the text alike, empty
        // words included.
        EXPECT_EQ(RebuiltShape(counts), FedShape(text)) << text;
    }
}

// The figures the replay keeps step by step are those a walk of its trie finds.
::testing::AssertionResult FiguresKept(const TTrieStepper &Stepper)
{
    // The walk goes over the whole trie and so is the slow but independent measure; the replay's
    // figures are compared in full, and both sets are printed when they differ.
    const TTrieStatistics walked = Statistics(Stepper.Trie());
    const TTrieStatistics &kept = Stepper.Figures();
    if (kept == walked)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kept nodes " << kept.Nodes << " words " << kept.Occurrences << " distinct "
                                         << kept.DistinctWords << " letters " << kept.DistinctLetters << " height "
                                         << kept.Height << " compressed " << kept.CompressedNodes << " empty "
                                         << kept.EmptyWord << "; walked nodes " << walked.Nodes << " words "
                                         << walked.Occurrences << " distinct " << walked.DistinctWords << " letters "
                                         << walked.DistinctLetters << " height " << walked.Height << " compressed "
                                         << walked.CompressedNodes << " empty " << walked.EmptyWord;
}

// A step as the tests spell it: "t+" made, "t=" walked, "the 1>2" counted, "n-" removed, "e kept:then",
// "x?" searched for and missing, "th found" searched for and there.
std::string Spelled(const TTrieStepper &Stepper)
{
    // Names the step last done, so at least one must be: at the start of the replay Job() is null,
    // and with Done() at 0 the - 1 would wrap. The callers come here only after a step forward or
    // when away from the start.
    const TJob &job = *Stepper.Job();
    const TStep step = job.StepAt(Stepper.Done() - 1);
    const std::string node = step.Depth == 0 ? "root" : std::string(1, job.Word[step.Depth - 1]);
    switch (step.Kind) {
    case TStepKind::Walked:
        return node + "=";
    case TStepKind::Created:
        return node + "+";
    case TStepKind::Counted:
        return job.Word + " " + std::to_string(step.Was) + ">" + std::to_string(step.Count);
    case TStepKind::Removed:
        return node + "-";
    case TStepKind::Kept:
        // The keeper is a word that still needs the node. It can be the empty word, counted at the
        // root, and then nothing follows the colon: «root kept:».
        return node + " kept:" + job.Keeper;
    case TStepKind::Missing:
        return node + "?";
    case TStepKind::Answered:
        return job.Word + " found";
    }
    return {};
}

TEST(StepperTest, StepsOfAddingAndDeletingWords)
{
    // Deleting «then» from «the then the» takes its count from 1 to 0, removes «n», and stops at
    // «e», which «the» still needs: 5 nodes become 4. With no word left even the root goes, so
    // «abc» ends at 0 nodes; in «abc.» the empty word at the line's end holds the root, and 1 is
    // left.
    const struct {
        const char *Text;
        const char
            *Typed; // "+word" added, "-word" deleted, "?word" searched once the text is in; "": the text's own steps
        std::vector<std::string> Steps;
        std::size_t Nodes; // in the end
    } cases[] = {
        {"the then the",
         "",
         {"t+", "h+", "e+", "the 0>1", "t=", "h=", "e=", "n+", "then 0>1", "t=", "h=", "e=", "the 1>2"},
         5},
        {"the then the", "-then", {"then 1>0", "n-", "e kept:the"}, 4},
        {"the then the", "-the", {"the 2>0", "e kept:then"}, 5},
        {"the then", "+them", {"t=", "h=", "e=", "m+", "them 0>1"}, 6},
        {"cat car", "-cat", {"cat 1>0", "t-", "a kept:car"}, 4},
        {"a abc", "-abc", {"abc 1>0", "c-", "b-", "a kept:a"}, 2},
        {"abc", "-abc", {"abc 1>0", "c-", "b-", "a-", "root-"}, 0},
        {"abc.", "-abc", {"abc 1>0", "c-", "b-", "a-", "root kept:"}, 1},
        {"ab.\nab", "", {"a+", "b+", "ab 0>1", " 0>1", "a=", "b=", "ab 1>2"}, 3},
        {"the then", "?th", {"t=", "h=", "th found"}, 5},
        {"the then", "?then", {"t=", "h=", "e=", "n=", "then found"}, 5},
        {"the then", "?thin", {"t=", "h=", "i?"}, 5},
        {"the then", "?a", {"a?"}, 5},
        {"", "?a", {"a?"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " " + c.Typed);
        TTrieStepper stepper(c.Text);
        const std::string typed = c.Typed;
        // A typed word comes in where the replay stands, so it goes to the end first; the steps
        // gathered below are then the typed word's alone. Without a typed word the replay begins
        // at the start and all the text's steps are gathered.
        if (!typed.empty()) {
            stepper.ToEnd();
            const std::string word = typed.substr(1);
            ASSERT_TRUE(typed[0] == '+'   ? stepper.Add(word)
                        : typed[0] == '-' ? stepper.Delete(word)
                                          : stepper.Search(word));
        }
        std::vector<std::string> steps;
        // Taking a word in does no step of it yet; Forward does them one by one and returns false
        // at the end.
        while (stepper.Forward())
            steps.push_back(Spelled(stepper));
        EXPECT_EQ(steps, c.Steps);
        EXPECT_TRUE(stepper.AtEnd());
        EXPECT_EQ(stepper.Trie().NodeCount(), c.Nodes);
    }
}

TEST(StepperTest, TextWordsSayWhereTheyStand)
{
    TTrieStepper stepper("the cat.\n the");
    std::vector<std::size_t> at;
    while (stepper.WordForward())
        at.push_back(stepper.Job()->At);
    // The line's end with its empty word stands at 8, just past the period, and the last «the» at
    // 10, behind the line break and a space.
    EXPECT_EQ(at, (std::vector<std::size_t>{0, 4, 8, 10}));
    // Refused: a word the trie does not hold cannot be deleted, and a word to add or search must
    // be of small letters, at least one. A refusal leaves the replay able to take the next word.
    EXPECT_FALSE(stepper.Delete("dog"));
    EXPECT_FALSE(stepper.Add("Dog"));
    EXPECT_FALSE(stepper.Search(""));
    EXPECT_FALSE(stepper.Search("d g"));
    ASSERT_TRUE(stepper.Add("dog"));
    ASSERT_TRUE(stepper.WordForward());
    EXPECT_EQ(stepper.Job()->At, TJob::Typed);
}

// Every state reached on the way, to be met again exactly when stepping back and forth.
struct TRecorded {
    // The three lists run in step: index k is the state after k steps, and index 0 the start,
    // which has no step and counts as a word's end so that going back by words can stop there.
    std::vector<TShape> Shapes;
    std::vector<std::string> Steps;
    std::vector<bool> Ends; // where a word's steps are done
};

TEST(StepperTest, StepsBackAndForthLandExactlyWhereTheyWere)
{
    std::mt19937_64 random(37);
    for (int round = 0; round < 60; ++round) {
        const std::string text = RandomText(random, 5 + random() % 60);
        TTrieStepper stepper(text);
        TRecorded path{{ShapeOf(stepper.Trie())}, {""}, {true}};
        while (stepper.Forward()) {
            const std::size_t nodes = path.Shapes.back().Nodes;
            path.Shapes.push_back(ShapeOf(stepper.Trie()));
            path.Steps.push_back(Spelled(stepper));
            path.Ends.push_back(stepper.Done() == stepper.Job()->Steps());
            const char made = path.Steps.back().back();
            // The first letter of all brings the root with it, so 0 nodes become 2; later new
            // letters add 1. When the first word is an empty one, its count alone makes the root:
            // 0 becomes 1. Walked letters and other counts add nothing.
            const std::size_t expected = made == '+' ? (nodes == 0 ? 2 : nodes + 1) : nodes + (nodes == 0);
            ASSERT_EQ(path.Shapes.back().Nodes, expected) << path.Steps.back();
        }
        ASSERT_EQ(path.Shapes.back(), FedShape(text)) << text;
        stepper.ToStart();
        stepper.ToEnd();
        ASSERT_EQ(ShapeOf(stepper.Trie()), path.Shapes.back()) << text;
        // From the end, and from anywhere: k steps back, then k forward.
        std::size_t at = path.Shapes.size() - 1;
        for (int walk = 0; walk < 20; ++walk) {
            const std::size_t back = random() % (at + 1);
            for (std::size_t k = 0; k < back; ++k)
                ASSERT_TRUE(stepper.Back());
            ASSERT_EQ(ShapeOf(stepper.Trie()), path.Shapes[at - back]) << text << " back " << back;
            ASSERT_TRUE(FiguresKept(stepper)) << text;
            ASSERT_EQ(stepper.AtStart(), at == back);
            if (at != back) {
                ASSERT_EQ(Spelled(stepper), path.Steps[at - back]);
            }
            // From place p the steps left are size - 1 - p, so the remainder by size - p gives 0
            // up to all of them: with 10 states and p = 4 that is 0 to 5, at most to state 9.
            const std::size_t forward = random() % (path.Shapes.size() - (at - back));
            for (std::size_t k = 0; k < forward; ++k)
                ASSERT_TRUE(stepper.Forward());
            at = at - back + forward;
            ASSERT_EQ(ShapeOf(stepper.Trie()), path.Shapes[at]) << text;
            ASSERT_EQ(stepper.AtEnd(), at == path.Shapes.size() - 1);
        }
        // By words: to the end of a word, this one's or the one before.
        for (int walk = 0; walk < 20; ++walk) {
            const bool forwards = random() % 2;
            std::size_t target = at;
            if (forwards) {
                // The index moves inside the condition, after the bound is checked: with Ends
                // {true, false, false, true}, from 0 it passes 1 and 2 and stops at 3. At the last
                // state it stays, and WordForward must then return false.
                while (target + 1 < path.Shapes.size() && !path.Ends[++target]) {
                }
            } else {
                // From the middle of a word this undoes the word and stands at the end of the one
                // before; from a word's end it goes back over that whole word.
                while (target > 0 && !path.Ends[--target]) {
                }
            }
            ASSERT_EQ(forwards ? stepper.WordForward() : stepper.WordBack(), target != at);
            at = target;
            ASSERT_EQ(ShapeOf(stepper.Trie()), path.Shapes[at]) << text << " by words to " << at;
            ASSERT_TRUE(FiguresKept(stepper)) << text;
            if (at != 0) {
                ASSERT_EQ(Spelled(stepper), path.Steps[at]);
            }
        }
    }
}

// Words typed in and deleted among the text's: whenever a word's steps are done, the trie is the one
// its words so far build; going to the start and straight to the end again gives the same, and so
// does going back and forth from there.
TEST(StepperTest, AddsAndDeletesLeaveTheTrieOfTheRemainingWords)
{
    std::mt19937_64 random(41);
    for (int round = 0; round < 80; ++round) {
        const std::string text = RandomText(random, random() % 50);
        TTrieStepper stepper(text);
        TWords words;
        // Brings the model up to the word just done and compares. It must run once for each word,
        // right when its last step is taken: the model would otherwise lag behind the trie. A
        // deletion takes all occurrences, so the word is erased, not counted down. ASSERT_EQ
        // leaves only this lambda when it fails, not the test.
        const auto tally = [&] {
            const TJob &job = *stepper.Job();
            if (job.Kind == TJobKind::Deleted)
                words.erase(job.Word);
            else
                ++words[job.Word];
            ASSERT_EQ(ShapeOf(stepper.Trie()), RebuiltShape(words)) << text << " after " << job.Word;
        };
        const auto done = [&] { return stepper.Job() && stepper.Done() == stepper.Job()->Steps(); };
        const auto randomWord = [&] {
            std::string word;
            for (std::size_t n = 1 + random() % 4; n > 0; --n)
                word.push_back(static_cast<char>('a' + random() % 3));
            return word;
        };
        for (int op = 0; op < 30; ++op) {
            switch (random() % 5) {
            case 0:
                if (stepper.Forward() && done())
                    tally();
                break;
            case 1:
                if (stepper.WordForward())
                    tally();
                break;
            case 2:
            case 3: {
                const bool adding = random() % 2;
                std::string word = randomWord();
                // Three deletions in four name a word that is there, if there are any; the rest
                // are left to chance and try the refusal as well.
                if (!adding && !words.empty() && random() % 4 != 0)
                    word = std::next(words.begin(), static_cast<long>(random() % words.size()))->first;
                // Has to be asked before the edit: Add and Delete first finish the word under way,
                // after which it would no longer seem unfinished.
                const bool unfinished = stepper.Job() && !done();
                const bool taken = adding ? stepper.Add(word) : stepper.Delete(word);
                if (unfinished)
                    tally(); // the word under way is done first
                // By now the model holds the finished word too, which matters when that very word
                // is to be deleted.
                ASSERT_EQ(taken, adding || words.contains(word)) << word;
                if (!taken)
                    break;
                // At first the word before is still at hand with all its steps done, so done() is
                // true; testing it only after a step keeps the loop from ending before it begins.
                do
                    ASSERT_TRUE(stepper.Forward());
                while (!done());
                ASSERT_EQ(stepper.Job()->Word, word);
                tally();
                break;
            }
            default: {
                const TShape here = ShapeOf(stepper.Trie());
                std::size_t back = 0;
                // Stops early at the start; back counts the steps really taken, and the same
                // number forward leads to the same place, so the model needs no change.
                for (std::size_t k = random() % 12; k > 0 && stepper.Back(); --k)
                    ++back;
                for (std::size_t k = 0; k < back; ++k)
                    ASSERT_TRUE(stepper.Forward());
                ASSERT_EQ(ShapeOf(stepper.Trie()), here) << text << " back and forth " << back;
            }
            }
        }
        while (stepper.WordForward())
            tally();
        const TShape end = ShapeOf(stepper.Trie());
        stepper.ToStart();
        ASSERT_EQ(stepper.Trie().NodeCount(), 0u);
        stepper.ToEnd();
        ASSERT_EQ(ShapeOf(stepper.Trie()), end) << text;
        std::vector<TShape> shapes;
        // shapes[k] is the trie after k + 1 steps back, so from the furthest point the list is
        // read from its end, one step forward after each match.
        for (std::size_t k = random() % 30; k > 0 && stepper.Back(); --k)
            shapes.push_back(ShapeOf(stepper.Trie()));
        for (std::size_t k = shapes.size(); k-- > 0;) {
            ASSERT_EQ(ShapeOf(stepper.Trie()), shapes[k]);
            ASSERT_TRUE(stepper.Forward());
        }
        ASSERT_EQ(ShapeOf(stepper.Trie()), end) << text;
        ASSERT_TRUE(stepper.AtEnd());
    }
}

// From the whole trie of the text the replay stands at its end, as ToEnd leaves it, and reads that
// trie until a step changes it: then it changes a copy whose nodes keep their ids.
TEST(StepperTest, FromTheWholeTrieTheReplayStandsAtTheEndAndChangesOnlyACopy)
{
    std::mt19937_64 random(43);
    for (int round = 0; round < 60; ++round) {
        const std::string text = RandomText(random, random() % 60);
        const auto whole = FedTrie(text);
        const TShape shape = ShapeOf(*whole);
        TTrieStepper fromWhole(text, whole, Statistics(*whole));
        TTrieStepper fed(text);
        fed.ToEnd();
        ASSERT_EQ(&fromWhole.Trie(), whole.get()) << text;
        ASSERT_TRUE(fromWhole.AtEnd());
        ASSERT_FALSE(fromWhole.Forward());
        fromWhole.ToEnd();
        ASSERT_EQ(&fromWhole.Trie(), whole.get()) << text;
        // The two go back in lockstep. Spelled needs a step done, which the loop's condition
        // grants; a text without words skips the loop.
        while (!fed.AtStart()) {
            ASSERT_EQ(Spelled(fromWhole), Spelled(fed)) << text;
            ASSERT_TRUE(fed.Back());
            ASSERT_TRUE(fromWhole.Back());
            ASSERT_EQ(ShapeOf(fromWhole.Trie()), ShapeOf(fed.Trie())) << text;
            ASSERT_TRUE(FiguresKept(fromWhole)) << text;
        }
        ASSERT_TRUE(fromWhole.AtStart());
        ASSERT_EQ(ShapeOf(*whole), shape) << text;
    }
    const auto whole = FedTrie("the then the");
    TTrieStepper stepper("the then the", whole, Statistics(*whole));
    ASSERT_TRUE(stepper.Back()); // «the» from 2 to 1
    // The first step back takes one «the» off, which is a change, so the address differs from here
    // on; the whole trie still counts 2.
    ASSERT_NE(&stepper.Trie(), whole.get());
    for (const char *prefix : {"", "t", "the", "then"})
        EXPECT_EQ(stepper.Trie().Follow(prefix)->Node, whole->Follow(prefix)->Node) << prefix;
    EXPECT_EQ(whole->CountOf(whole->Follow("the")->Node), 2);
}

// Words typed at an earlier point come before those typed later, which stay: a later deletion takes
// the count the word has when its steps come, nothing when it is not counted by then.
TEST(StepperTest, WordsTypedAtAnEarlierPointKeepTheLaterOnes)
{
    using TEdits = std::vector<std::pair<TJobKind, std::string>>;
    // In the second case the deletion typed at the end first meets two «cat»; the one typed later
    // stands before it and takes the first, so it now finds one: «cat 1>0». In the third the
    // earlier deletion leaves nothing, and the later is the single step «cat 0>0». «?ca» gives a
    // step but is not among the edits.
    const struct {
        const char *Text;
        std::vector<std::string> Typing; // "end", "start", "word" forward, "+word", "-word", "?word"
        std::vector<std::string> Steps;  // from the start to the end
        TEdits Edits;
    } cases[] = {
        {"the cat",
         {"end", "+them", "-cat", "start", "word", "+then"},
         {"t+",      "h+", "e+", "the 0>1", "t=", "h=",       "e=",      "n+", "then 0>1", "c+", "a+",           "t+",
          "cat 0>1", "t=", "h=", "e=",      "m+", "them 0>1", "cat 1>0", "t-", "a-",       "c-", "root kept:the"},
         {{TJobKind::Added, "then"}, {TJobKind::Added, "them"}, {TJobKind::Deleted, "cat"}}},
        {"cat the cat",
         {"end", "-cat", "start", "word", "-cat"},
         {"c+", "a+",      "t+", "cat 0>1", "cat 1>0", "t-",      "a-",      "c-", "root-", "t+", "h+",
          "e+", "the 0>1", "c+", "a+",      "t+",      "cat 0>1", "cat 1>0", "t-", "a-",    "c-", "root kept:the"},
         {{TJobKind::Deleted, "cat"}, {TJobKind::Deleted, "cat"}}},
        {"cat the",
         {"end", "-cat", "start", "word", "-cat", "?ca"},
         {"c+", "a+", "t+", "cat 0>1", "cat 1>0", "t-", "a-", "c-", "root-", "c?", "t+", "h+", "e+", "the 0>1",
          "cat 0>0"},
         {{TJobKind::Deleted, "cat"}, {TJobKind::Deleted, "cat"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TTrieStepper stepper(c.Text);
        for (const std::string &typing : c.Typing) {
            if (typing == "end") {
                stepper.ToEnd();
                continue;
            }
            if (typing == "start") {
                stepper.ToStart();
                continue;
            }
            if (typing == "word") {
                ASSERT_TRUE(stepper.WordForward());
                continue;
            }
            const std::string word = typing.substr(1);
            ASSERT_TRUE(typing[0] == '+'   ? stepper.Add(word)
                        : typing[0] == '-' ? stepper.Delete(word)
                                           : stepper.Search(word))
                << typing;
            do
                ASSERT_TRUE(stepper.Forward());
            while (stepper.Done() != stepper.Job()->Steps());
            ASSERT_EQ(stepper.Job()->At, TJob::Typed);
        }
        // In the order of the replay, not of the typing: in the first case «then», typed last,
        // comes first.
        EXPECT_EQ(stepper.Edits(), c.Edits);
        stepper.ToStart();
        std::vector<std::string> steps;
        std::vector<TShape> shapes{ShapeOf(stepper.Trie())};
        while (stepper.Forward()) {
            steps.push_back(Spelled(stepper));
            shapes.push_back(ShapeOf(stepper.Trie()));
        }
        EXPECT_EQ(steps, c.Steps);
        // shapes has one entry more than there are steps, the start at 0, so k - 1 is the state
        // after one more step back.
        for (std::size_t k = shapes.size() - 1; k > 0; --k) {
            ASSERT_TRUE(stepper.Back());
            ASSERT_EQ(ShapeOf(stepper.Trie()), shapes[k - 1]) << "back to step " << k - 1;
        }
        stepper.ToEnd();
        EXPECT_EQ(ShapeOf(stepper.Trie()), shapes.back());
    }
}

// Words typed anywhere, back in the replay too: the replay stays exact both ways, and whenever a word's
// steps are done the trie is the one of the words met so far, typed ones as the replay meets them.
TEST(StepperTest, WordsTypedAnywhereKeepTheReplayExact)
{
    std::mt19937_64 random(47);
    for (int round = 0; round < 80; ++round) {
        const std::string text = RandomText(random, random() % 50);
        TTrieStepper stepper(text);
        for (int op = 0; op < 25; ++op) {
            switch (random() % 4) {
            case 0:
                // The move is made in the condition, after k is checked, so up to nine steps are
                // taken and the loop stops early at the end of the replay.
                for (std::size_t k = random() % 10; k > 0 && stepper.Forward(); --k) {
                }
                break;
            case 1:
                for (std::size_t k = random() % 10; k > 0 && stepper.Back(); --k) {
                }
                break;
            case 2:
                if (random() % 2)
                    stepper.WordForward();
                else
                    stepper.WordBack();
                break;
            default: {
                std::string word;
                for (std::size_t n = 1 + random() % 3; n > 0; --n)
                    word.push_back(static_cast<char>('a' + random() % 3));
                switch (random() % 3) {
                case 0:
                    ASSERT_TRUE(stepper.Add(word));
                    break;
                case 1:
                    // The result is not checked: whether the word is there depends on the place
                    // the replay has wandered to, and no model follows it here.
                    stepper.Delete(word);
                    break;
                default:
                    ASSERT_TRUE(stepper.Search(word));
                }
            }
            }
        }
        // Words typed at earlier places fall between those already there, so the model is built
        // only now, in one pass from the start that meets all words in their final order.
        stepper.ToStart();
        TWords words;
        while (stepper.WordForward()) {
            const TJob &job = *stepper.Job();
            if (job.Kind == TJobKind::Deleted)
                words.erase(job.Word);
            else if (job.Kind != TJobKind::Searched)
                ++words[job.Word];
            ASSERT_EQ(ShapeOf(stepper.Trie()), RebuiltShape(words)) << text << " after " << job.Word;
            ASSERT_TRUE(FiguresKept(stepper)) << text;
        }
        const TShape end = ShapeOf(stepper.Trie());
        stepper.ToStart();
        std::vector<TShape> shapes{ShapeOf(stepper.Trie())};
        while (stepper.Forward()) {
            shapes.push_back(ShapeOf(stepper.Trie()));
            ASSERT_TRUE(FiguresKept(stepper)) << text;
        }
        ASSERT_EQ(shapes.back(), end) << text;
        for (std::size_t k = shapes.size() - 1; k > 0; --k) {
            ASSERT_TRUE(stepper.Back());
            ASSERT_EQ(ShapeOf(stepper.Trie()), shapes[k - 1]) << text << " back to step " << k - 1;
            ASSERT_TRUE(FiguresKept(stepper)) << text;
        }
        ASSERT_TRUE(stepper.AtStart());
        stepper.ToEnd();
        ASSERT_EQ(ShapeOf(stepper.Trie()), end) << text;
        ASSERT_TRUE(FiguresKept(stepper)) << text;
    }
}

// Every node by its spelling, with its count.
std::map<std::string, std::int64_t> NodesOf(const TTrietree &Trie)
{
    std::map<std::string, std::int64_t> nodes;
    std::string spelling;
    Trie.Walk(TVisitWith{[&](const TNodeVisit &Node) {
                             // Relies on the walk coming to a node before its children. Cutting to
                             // Depth - 1 leaves the parent's spelling: after «then», a node «o» at
                             // depth 2 cuts to «t» and makes «to». The root is kept apart, as 0 -
                             // 1 would wrap; it goes in under the empty spelling.
                             spelling.resize(Node.Depth == 0 ? 0 : Node.Depth - 1);
                             if (Node.Depth != 0)
                                 spelling.push_back(Node.Letter);
                             nodes[spelling] = Node.Count;
                         },
                         [] {}});
    return nodes;
}

// Moves a replay at random as a user would, and types words into it: Op of them.
void RandomHistory(TTrieStepper &Stepper, std::mt19937_64 &Random, int Ops)
{
    for (int op = 0; op < Ops; ++op) {
        std::string word;
        for (std::size_t n = 1 + Random() % 3; n > 0; --n)
            word.push_back(static_cast<char>('a' + Random() % 3));
        switch (Random() % 8) {
        case 0:
            Stepper.WordForward();
            break;
        case 1:
            Stepper.WordBack();
            break;
        case 2:
            Stepper.Add(word);
            break;
        case 3:
            Stepper.Delete(word);
            break;
        case 4:
            Stepper.Search(word);
            break;
        case 5:
            Random() % 4 == 0 ? Stepper.ToStart() : Stepper.ToEnd();
            break;
        case 6:
            for (std::size_t k = Random() % 6; k > 0 && Stepper.Back(); --k) {
            }
            break;
        default:
            for (std::size_t k = Random() % 6; k > 0 && Stepper.Forward(); --k) {
            }
        }
    }
}

// The steps from where a replay stands back to its start, with the trie after each.
std::vector<std::pair<std::string, TShape>> StepsBack(TTrieStepper &Stepper)
{
    std::vector<std::pair<std::string, TShape>> steps;
    while (!Stepper.AtStart()) {
        // Noted before the step is undone, so each pair is a step and the trie it led to. The
        // replay is left at its start.
        steps.emplace_back(Spelled(Stepper), ShapeOf(Stepper.Trie()));
        EXPECT_TRUE(Stepper.Back());
    }
    return steps;
}

// The end made from the text's trie and the words typed is the end the replay reaches: the same
// trie, figures and edits, and the same steps back from it to the start, whatever the replay did
// before; it changes only the nodes along the words typed, and the replay it was made from and the
// text's trie stay as they were.
TEST(StepperTest, TheEndMadeFromTheTextsTrieIsTheEndTheReplayReaches)
{
    std::mt19937_64 random(53);
    for (int round = 0; round < 200; ++round) {
        const std::string text = RandomText(random, random() % 50);
        const auto whole = FedTrie(text);
        const TShape shape = ShapeOf(*whole);
        TTrieStepper stepper(text);
        RandomHistory(stepper, random, static_cast<int>(random() % 30));
        // Empty when no step has been done, as Spelled then has no job to read.
        const std::optional<std::string> at = stepper.Job() ? std::optional(Spelled(stepper)) : std::nullopt;
        const std::unique_ptr<TTrieStepper> ended = stepper.Ended(whole, Statistics(*whole));
        ASSERT_EQ(stepper.Job() ? std::optional(Spelled(stepper)) : std::nullopt, at) << text;
        // Taken before anything moves ended, so that it tells of the making alone and not of the
        // steps back below.
        const TTrieChange change = ended->TakeChange();
        stepper.ToEnd();
        ASSERT_TRUE(ended->AtEnd()) << text;
        ASSERT_EQ(ShapeOf(ended->Trie()), ShapeOf(stepper.Trie())) << text;
        ASSERT_TRUE(FiguresKept(*ended)) << text;
        ASSERT_EQ(ended->Edits(), stepper.Edits()) << text;
        ASSERT_EQ(ShapeOf(*whole), shape) << text;
        // While ended borrows, it holds no trie of its own and reads the text's by address. When
        // the change is Whole anything may differ, and nothing is claimed that could be checked.
        if (ended->Borrows()) {
            ASSERT_EQ(&ended->Trie(), whole.get());
        } else if (!change.Whole) {
            const std::map<std::string, std::int64_t> before = NodesOf(*whole), after = NodesOf(ended->Trie());
            const auto onAPath = [&](const std::string &Spelling) {
                // A node is on a path when its spelling begins the path: «then» covers the root,
                // «t», «th», «the» and «then».
                return std::any_of(change.Paths.begin(), change.Paths.end(),
                                   [&](const std::string &Path) { return Path.starts_with(Spelling); });
            };
            for (const auto &[spelling, count] : after) {
                if (const auto was = before.find(spelling); was == before.end() || was->second != count) {
                    ASSERT_TRUE(onAPath(spelling)) << text << ": «" << spelling << "» changed";
                }
            }
            for (const auto &[spelling, count] : before) {
                if (!after.contains(spelling)) {
                    ASSERT_TRUE(onAPath(spelling)) << text << ": «" << spelling << "» went";
                }
            }
        }
        ASSERT_EQ(StepsBack(*ended), StepsBack(stepper)) << text;
    }
}

// The start made anew is the start the replay goes back to: the same steps from there to the end.
TEST(StepperTest, TheStartMadeAnewIsTheStartTheReplayGoesBackTo)
{
    std::mt19937_64 random(59);
    for (int round = 0; round < 100; ++round) {
        const std::string text = RandomText(random, random() % 50);
        TTrieStepper stepper(text);
        RandomHistory(stepper, random, static_cast<int>(random() % 30));
        const std::unique_ptr<TTrieStepper> started = stepper.Started();
        stepper.ToStart();
        ASSERT_TRUE(started->AtStart());
        ASSERT_EQ(started->Edits(), stepper.Edits());
        while (stepper.Forward()) {
            ASSERT_TRUE(started->Forward()) << text;
            ASSERT_EQ(Spelled(*started), Spelled(stepper)) << text;
            ASSERT_EQ(ShapeOf(started->Trie()), ShapeOf(stepper.Trie())) << text;
        }
        ASSERT_FALSE(started->Forward()) << text;
    }
}

// A copy of the borrowed trie made elsewhere, once taken, is the trie the steps change: the one
// given stays as it was, and the nodes keep their ids.
TEST(StepperTest, ACopyOfTheTrieMadeElsewhereIsTheOneTheStepsChange)
{
    const auto whole = FedTrie("the then the");
    TTrieStepper stepper("the then the", whole, Statistics(*whole));
    ASSERT_TRUE(stepper.Borrows());
    std::unique_ptr<TTrietree> copy = stepper.TrieCopy();
    // The address is kept before the move, which leaves copy empty.
    const TTrietree *own = copy.get();
    stepper.Adopt(std::move(copy));
    ASSERT_FALSE(stepper.Borrows());
    ASSERT_EQ(&stepper.Trie(), own);
    ASSERT_TRUE(stepper.Back()); // «the» from 2 to 1
    ASSERT_EQ(&stepper.Trie(), own);
    EXPECT_EQ(own->CountOf(own->Follow("the")->Node), 1);
    EXPECT_EQ(whole->CountOf(whole->Follow("the")->Node), 2);
    for (const char *prefix : {"", "t", "the", "then"})
        EXPECT_EQ(own->Follow(prefix)->Node, whole->Follow(prefix)->Node) << prefix;
}

// What a move says it changed covers all it changed: each node made, taken away or counted anew
// lies on one of the paths it names, unless it says that anything may have changed.
TEST(StepperTest, EveryMoveSaysAlongWhichPathsTheTrieChanged)
{
    std::mt19937_64 random(43);
    for (int round = 0; round < 60; ++round) {
        const std::string text = RandomText(random, random() % 60);
        // Odd rounds begin at the end on the borrowed trie, even ones at the start with an empty
        // one, so the first change is tried from both.
        const bool fromWhole = round % 2 == 1;
        const auto whole = FedTrie(text);
        const auto stepper = fromWhole ? std::make_unique<TTrieStepper>(text, whole, Statistics(*whole))
                                       : std::make_unique<TTrieStepper>(text);
        // Being made is not a change: the first TakeChange must name nothing, even for the replay
        // that stands at the end of a whole trie.
        const TTrieChange begun = stepper->TakeChange();
        EXPECT_TRUE(!begun.Whole && begun.Paths.empty());
        std::map<std::string, std::int64_t> before = NodesOf(stepper->Trie());
        for (int move = 0; move < 80; ++move) {
            std::string word(1 + random() % 3, 'a');
            for (char &letter : word)
                letter = static_cast<char>('a' + random() % 3);
            switch (random() % 10) {
            case 0:
                stepper->WordForward();
                break;
            case 1:
                stepper->WordBack();
                break;
            case 2:
                stepper->Add(word);
                break;
            case 3:
                stepper->Delete(word);
                break;
            case 9:
                stepper->Search(word);
                break;
            case 4:
                random() % 8 == 0 ? stepper->ToEnd() : stepper->ToStart();
                break;
            case 5:
            case 6:
                stepper->Back();
                break;
            default:
                stepper->Forward();
                break;
            }
            // Taken after each move, so that it covers that move alone; before is the trie as the
            // move found it.
            const TTrieChange change = stepper->TakeChange();
            const std::map<std::string, std::int64_t> after = NodesOf(stepper->Trie());
            if (change.Whole) {
                // Must be done here too, else the next move would be charged with this one's
                // changes.
                before = after;
                continue;
            }
            const auto onAPath = [&](const std::string &Spelling) {
                // With no paths this is false for each node, so a move that names none must have
                // changed none. A path may name nodes that did not change; that is not checked.
                return std::any_of(change.Paths.begin(), change.Paths.end(),
                                   [&](const std::string &Path) { return Path.starts_with(Spelling); });
            };
            for (const auto &[spelling, count] : after) {
                const auto was = before.find(spelling);
                if (was == before.end() || was->second != count) {
                    ASSERT_TRUE(onAPath(spelling)) << text << ": «" << spelling << "» changed, move " << move;
                }
            }
            for (const auto &[spelling, count] : before)
                if (!after.contains(spelling)) {
                    ASSERT_TRUE(onAPath(spelling)) << text << ": «" << spelling << "» went, move " << move;
                }
            before = after;
        }
    }
}

} // namespace
