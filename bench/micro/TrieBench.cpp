// Micro-benchmarks of the trie model: adding lines, walking, listing words, showing the outline.
#include "tests/support/MemoryOutline.h"
#include "trie/TrieStatistics.h"
#include "trie/UTrie.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// mt19937_64 gives the same numbers with every standard library, unlike the <random>
// distributions, so the generated text is the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : Engine(seed) {}
    double Unit() { return static_cast<double>(Engine() >> 11) * 0x1.0p-53; }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Unit() * static_cast<double>(n)); }

private:
    std::mt19937_64 Engine;
};

// Pronounceable made-up words of one to four syllables.
std::vector<std::string> MakeVocabulary(std::size_t size, Random &rnd)
{
    static constexpr const char *Onsets[] = {"", "b", "c", "d", "f", "g", "h", "l", "m", "n", "p", "r",
                                             "s", "t", "v", "w", "br", "ch", "st", "th", "tr", "sh"};
    static constexpr const char *Vowels[] = {"a", "e", "i", "o", "u", "ea", "ou", "y"};
    static constexpr const char *Codas[] = {"", "", "n", "r", "s", "t", "ng", "ck", "ll", "st"};
    std::vector<std::string> words;
    words.reserve(size);
    while (words.size() < size) {
        std::string word;
        const std::size_t syllables = 1 + rnd.Below(4);
        for (std::size_t i = 0; i < syllables; ++i) {
            word += Onsets[rnd.Below(std::size(Onsets))];
            word += Vowels[rnd.Below(std::size(Vowels))];
            word += Codas[rnd.Below(std::size(Codas))];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Lines of 60 to 80 bytes of words drawn with a Zipf law, with capitals and punctuation, as in prose.
class ProseWriter {
public:
    ProseWriter(std::size_t vocabularySize, double zipf, std::uint64_t seed)
        : Rnd(seed), Vocabulary(MakeVocabulary(vocabularySize, Rnd)), Cumulative(Vocabulary.size())
    {
        double total = 0;
        for (std::size_t i = 0; i < Vocabulary.size(); ++i)
            Cumulative[i] = total += 1.0 / std::pow(static_cast<double>(i + 1), zipf);
    }

    std::string NextLine()
    {
        std::string line = std::move(Pending);
        Pending.clear();
        const std::size_t target = 60 + Rnd.Below(21);
        while (line.size() < target) {
            std::string word = NextWord();
            if (!line.empty() && line.size() + 1 + word.size() > 80) {
                Pending = std::move(word); // starts the next line
                break;
            }
            if (!line.empty())
                line += ' ';
            line += word;
        }
        return line;
    }

    TStrings Lines(std::size_t bytes)
    {
        TStrings lines;
        for (std::size_t size = 0; size < bytes;) {
            lines.push_back(NextLine());
            size += lines.back().size() + 1;
        }
        return lines;
    }

private:
    std::string NextWord()
    {
        const double u = Rnd.Unit() * Cumulative.back();
        const auto at = static_cast<std::size_t>(std::upper_bound(Cumulative.begin(), Cumulative.end(), u) -
                                                 Cumulative.begin());
        std::string word = Vocabulary[std::min(at, Vocabulary.size() - 1)];
        if (Capital || Rnd.Unit() < 0.03)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        Capital = false;
        const double r = Rnd.Unit();
        if (r < 0.05) {
            word += ',';
        } else if (r < 0.09) {
            word += '.';
            Capital = true;
        }
        return word;
    }

    Random Rnd;
    std::vector<std::string> Vocabulary;
    std::vector<double> Cumulative;
    std::string Pending;
    bool Capital = true;
};

std::size_t ByteCount(const TStrings &lines)
{
    std::size_t n = 0;
    for (const std::string &line : lines)
        n += line.size() + 1;
    return n;
}

// About 4 MB of prose over 20,000 words: big enough to leave the caches, quick to make.
const TStrings &Prose()
{
    static const TStrings lines = ProseWriter(20'000, 1.05, 1).Lines(4'000'000);
    return lines;
}

// About 4 MB of random letters in words of 1 to 12, nearly all different: a node made or a cache
// missed for most letters, the way a huge vocabulary builds.
const TStrings &RandomLetters()
{
    static const TStrings lines = [] {
        Random rnd(3);
        TStrings made;
        for (std::size_t size = 0; size < 4'000'000; size += made.back().size() + 1) {
            std::string line;
            while (line.size() < 70) {
                for (std::size_t n = 1 + rnd.Below(12); n > 0; --n)
                    line.push_back(LetterAt(static_cast<int>(rnd.Below(LetterCount))));
                line.push_back(' ');
            }
            made.push_back(std::move(line));
        }
        return made;
    }();
    return lines;
}

// A trie of about 250,000 nodes, the size the outline benchmarks work on.
const TTrietree &BigTrie()
{
    static const TTrietree *trie = [] {
        static TTrietree t;
        ProseWriter prose(200'000, 0.6, 2);
        for (std::size_t i = 1; i % 256 != 0 || t.NodeCount() < 250'000; ++i)
            t.AddLine(prose.NextLine());
        return &t;
    }();
    return *trie;
}

// Fresh tries: every node is made, as when a file is read. On random letters nearly every word is
// new: the walks, not the scan, set the pace.
void BM_AddLine(benchmark::State &state, const TStrings &(*text)())
{
    const TStrings &lines = text();
    for (auto _ : state) {
        TTrietree trie;
        for (const std::string &line : lines)
            trie.AddLine(line);
        benchmark::DoNotOptimize(trie.Top());
        state.PauseTiming(); // freeing the trie is not adding
        trie.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ByteCount(lines)));
}
BENCHMARK_CAPTURE(BM_AddLine, prose, &Prose)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddLine, random_letters, &RandomLetters)->Unit(benchmark::kMillisecond);

// The trie already holds every word: only walking and counting, as in a long file's steady state.
void BM_AddLineKnownWords(benchmark::State &state)
{
    const TStrings &lines = Prose();
    TTrietree trie;
    for (const std::string &line : lines)
        trie.AddLine(line);
    for (auto _ : state) {
        for (const std::string &line : lines)
            trie.AddLine(line);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ByteCount(lines)));
}
BENCHMARK(BM_AddLineKnownWords)->Unit(benchmark::kMillisecond);

// Clears, then adds every line: includes freeing the previous trie.
void BM_LoadFromLines(benchmark::State &state)
{
    const TStrings &lines = Prose();
    TTrietree trie;
    for (auto _ : state) {
        trie.LoadFromLines(lines);
        benchmark::DoNotOptimize(trie.Top());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ByteCount(lines)));
}
BENCHMARK(BM_LoadFromLines)->Unit(benchmark::kMillisecond);

void BM_ListWords(benchmark::State &state)
{
    const TTrietree &trie = BigTrie();
    TStrings words;
    for (auto _ : state) {
        trie.ListWords(words);
        benchmark::DoNotOptimize(words.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words.size()));
    state.counters["words"] = static_cast<double>(words.size());
    state.counters["nodes"] = static_cast<double>(trie.NodeCount());
}
BENCHMARK(BM_ListWords)->Unit(benchmark::kMillisecond);

// The walk alone, with a visitor that only counts: what every walk costs before its own work.
void BM_Walk(benchmark::State &state)
{
    const TTrietree &trie = BigTrie();
    struct Counter {
        std::size_t Nodes = 0;
        void Enter(const TNodeVisit &) { ++Nodes; }
        void Leave() {}
    };
    std::size_t nodes = 0;
    for (auto _ : state) {
        Counter counter;
        trie.Walk(counter);
        nodes = counter.Nodes;
        benchmark::DoNotOptimize(nodes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * nodes));
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond);

// The words pulled one at a time, as the command-line tool's merge takes them.
void BM_ForEachWordFrom(benchmark::State &state)
{
    const TTrietree &trie = BigTrie();
    std::size_t words = 0;
    for (auto _ : state) {
        words = 0;
        trie.ForEachWordFrom(*trie.Root(), {}, [&words](const std::string &, std::int64_t) { return ++words != 0; });
        benchmark::DoNotOptimize(words);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * words));
}
BENCHMARK(BM_ForEachWordFrom)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State &state)
{
    const TTrietree &trie = BigTrie();
    for (auto _ : state)
        benchmark::DoNotOptimize(Statistics(trie));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * trie.NodeCount()));
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

// Arg 0: a new outline each time, as the command-line tool does; 1: one outline reused.
void BM_ShowInTreeView(benchmark::State &state)
{
    const TTrietree &trie = BigTrie();
    const bool reuse = state.range(0) != 0;
    TMemoryOutline kept;
    std::size_t items = 0;
    for (auto _ : state) {
        if (reuse) {
            trie.ShowInTreeView(kept);
            items = kept.ItemCount();
        } else {
            std::optional<TMemoryOutline> outline(std::in_place);
            trie.ShowInTreeView(*outline);
            items = outline->ItemCount();
            state.PauseTiming(); // freeing the outline is not showing
            outline.reset();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
    state.counters["items"] = static_cast<double>(items);
    state.counters["nodes"] = static_cast<double>(trie.NodeCount());
}
BENCHMARK(BM_ShowInTreeView)->ArgName("reuse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
