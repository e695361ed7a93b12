// The trie lab's step-by-step replay on a 1 MB text (about 150,000 words in lines of prose length):
// jumping to the end at once, stepping back from there, and single steps; and on 10 MB of random
// words (about a million nodes), the start at the end of the trie shown and the first step back,
// which copies that trie.
#include "lab/steps/TrieStepper.h"
#include "trie/ULineFeed.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Words drawn from a vocabulary of 20,000 random words with a Zipf-like law, as in prose: a few
// very frequent, most rare; lines of about 70 bytes, some ending in a full stop.
const std::string &MegabyteText()
{
    static const std::string text = [] {
        std::mt19937_64 random(19);
        std::vector<std::string> vocabulary(20'000);
        for (std::string &word : vocabulary)
            for (std::size_t n = 1 + random() % 9; n > 0; --n)
                word.push_back(static_cast<char>('a' + random() % 26));
        std::string made;
        std::size_t line = 0;
        while (made.size() < (1u << 20)) {
            const double u = std::uniform_real_distribution<double>(0, 1)(random);
            made += vocabulary[static_cast<std::size_t>(std::pow(vocabulary.size(), u)) - 1];
            line += 1;
            if (made.size() % 70 < 8) {
                made += line % 3 == 0 ? ".\n" : "\n";
            } else {
                made += ' ';
            }
        }
        return made;
    }();
    return text;
}

// From the empty trie to the end of Text at once: on 10 MB of random words, what switching step
// mode on and End took before the replay started from the trie shown.
void ToEnd(benchmark::State &State, const std::string &(*Text)())
{
    TTrieStepper stepper(Text());
    for (auto _ : State) {
        stepper.ToStart();
        stepper.ToEnd();
        benchmark::DoNotOptimize(stepper.Trie().NodeCount());
    }
    State.counters["text_bytes"] = static_cast<double>(Text().size());
    State.counters["trie_nodes"] = static_cast<double>(stepper.Trie().NodeCount());
}

// From the end: each step back needs only the word at hand.
void BackFromTheEnd(benchmark::State &State)
{
    TTrieStepper stepper(MegabyteText());
    stepper.ToEnd();
    for (auto _ : State)
        if (!stepper.Back())
            stepper.ToEnd();
}
BENCHMARK(BackFromTheEnd)->Unit(benchmark::kMicrosecond);

void StepForward(benchmark::State &State)
{
    TTrieStepper stepper(MegabyteText());
    for (auto _ : State)
        if (!stepper.Forward())
            stepper.ToStart();
}
BENCHMARK(StepForward)->Unit(benchmark::kMicrosecond);

// Random words of 3 to 12 letters in lines of about 70 bytes, 10 MB of them: about a million nodes.
const std::string &TenMegabytesOfRandomWords()
{
    static const std::string text = [] {
        std::mt19937_64 random(23);
        std::string made;
        while (made.size() < (10u << 20)) {
            for (std::size_t n = 3 + random() % 10; n > 0; --n)
                made.push_back(static_cast<char>('a' + random() % 26));
            made += made.size() % 70 < 12 ? '\n' : ' ';
        }
        return made;
    }();
    return text;
}

// The trie the window shows of that text, built as the window builds it.
const std::shared_ptr<const TTrietree> &WholeTrie()
{
    static const std::shared_ptr<const TTrietree> whole = [] {
        auto trie = std::make_shared<TTrietree>();
        {
            TLineFeed feed(*trie);
            feed.FeedText(TenMegabytesOfRandomWords());
            feed.EndLine();
        }
        return trie;
    }();
    return whole;
}

// Step by step switched on: the replay stands at the end of the trie shown, which it only reads;
// with StepBack, then the first step back, which copies the trie: the one step that costs in
// proportion to it.
void FromTheTrieShown(benchmark::State &State, bool StepBack)
{
    const std::string &text = TenMegabytesOfRandomWords();
    const std::shared_ptr<const TTrietree> &whole = WholeTrie();
    const TTrieStatistics figures = Statistics(*whole);
    for (auto _ : State) {
        TTrieStepper stepper(text, whole, figures);
        benchmark::DoNotOptimize(StepBack ? stepper.Back() : stepper.Job() != nullptr);
    }
    State.counters["trie_nodes"] = static_cast<double>(whole->NodeCount());
}
BENCHMARK_CAPTURE(FromTheTrieShown, StartAtTheEnd, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FromTheTrieShown, FirstStepBack, true)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ToEnd, OneMegabyte, MegabyteText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToEnd, TenMegabytesOfRandomWords, TenMegabytesOfRandomWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
