// The trie lab's step-by-step replay on a 1 MB text (about 150,000 words in lines of prose length):
// jumping to the end at once, stepping back from there, and single steps.
#include "TrieStepper.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

void ToEnd(benchmark::State &State)
{
    TTrieStepper stepper(MegabyteText());
    for (auto _ : State) {
        stepper.ToStart();
        stepper.ToEnd();
        benchmark::DoNotOptimize(stepper.Trie().NodeCount());
    }
    State.counters["text_bytes"] = static_cast<double>(MegabyteText().size());
    State.counters["trie_nodes"] = static_cast<double>(stepper.Trie().NodeCount());
}
BENCHMARK(ToEnd)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
