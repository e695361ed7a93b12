#!/usr/bin/env python3
"""trie-words --merge of 100 lists of a million words each, against sort -m and a summing awk.

Usage: python3 bench/cluster/merge_vs_sort.py [--runs 3] [--lists 100] [--words 1000000]
                                              [--memory 64M] [--build build] [--corpora DIR]

The lists are made once into DIR/lists-L-W (default build/corpora): each holds W distinct words
drawn from a vocabulary of 5 W made-up words, in byte order, with counts of a Pareto law, as the
lists of shards of one corpus overlap. Then, the runs going round the tools in turn:

  trie-words --merge --memory SIZE LISTS          (the memory it is given)
  trie-words --merge LISTS                        (the default: half of the physical memory)
  LC_ALL=C sort -m LISTS | awk (sums the counts of each run of one word)

A list's lines in byte order are in the order of their words, as '-' comes before every letter, so
sort -m merges them as they are. The three lists must be identical. The table gives the median wall
time, the input's MB/s and the peak memory (/usr/bin/time -v; for the pipeline, its largest
process). Goal: --merge ahead of the pipeline, its peak within --memory.
"""

import argparse
import multiprocessing
import os
import random
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from compare import MB, REPO, build_type, cpu_model, fail, file_digest, run_timed  # noqa: E402

LETTERS = b"abcdefghijklmnopqrstuvwxyz"
SUM_RUNS = r"""$1 == word { count += $2; next }
NR > 1 { print word "-" count }
{ word = $1; count = $2 }
END { if (NR) print word "-" count }"""


def word_of(index):
    """A made-up word for each index, all different: seven letters that a bijection of the index
    gives, and up to three more."""
    number = index * 2654435761 % 26**7
    letters = bytearray()
    for _ in range(7):
        number, letter = divmod(number, 26)
        letters.append(LETTERS[letter])
    return bytes(letters) + LETTERS[index % 7:index % 7 + index % 4]


def write_list(task):
    path, seed, words, vocabulary = task
    rng = random.Random(seed)
    chosen = sorted(word_of(index) for index in rng.sample(range(vocabulary), words))
    with open(path, "wb") as out:
        out.write(b"".join(b"%s-%d\n" % (word, int(rng.paretovariate(1.2))) for word in chosen))


def make_lists(folder, lists, words):
    folder.mkdir(parents=True, exist_ok=True)
    paths = [folder / ("list-%03d" % i) for i in range(lists)]
    missing = [(str(path), 31000 + i, words, 5 * words) for i, path in enumerate(paths) if not path.exists()]
    if missing:
        print("merge_vs_sort: writing %d lists in %s" % (len(missing), folder), file=sys.stderr)
        with multiprocessing.Pool(min(len(missing), max(len(os.sched_getaffinity(0)) // 2, 1))) as pool:
            pool.map(write_list, missing)
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--lists", type=int, default=100)
    parser.add_argument("--words", type=int, default=1_000_000)
    parser.add_argument("--memory", default="64M")
    parser.add_argument("--build", type=Path, default=REPO / "build")
    parser.add_argument("--corpora", type=Path, default=REPO / "build" / "corpora")
    args = parser.parse_args()
    trie_words = str(args.build / "cli" / "trie-words")
    paths = [str(path) for path in make_lists(args.corpora / ("lists-%d-%d" % (args.lists, args.words)),
                                              args.lists, args.words)]
    size = sum(os.path.getsize(path) for path in paths)
    pipeline = "LC_ALL=C sort -m \"$@\" | LC_ALL=C awk -F- '%s'" % SUM_RUNS
    tools = {
        "trie-words --merge --memory %s" % args.memory: [trie_words, "--merge", "--memory", args.memory] + paths,
        "trie-words --merge": [trie_words, "--merge"] + paths,
        "sort -m \\| awk": ["bash", "-c", pipeline, "bash"] + paths,
    }
    times = {name: [] for name in tools}
    peaks = {name: 0.0 for name in tools}
    digests = set()
    with tempfile.TemporaryDirectory() as tmp:
        for _ in range(args.runs):
            for name, argv in tools.items():
                out = Path(tmp) / "out"
                wall, peak = run_timed(argv, out, Path(tmp) / "time.txt")
                times[name].append(wall)
                peaks[name] = max(peaks[name], peak)
                digests.add(file_digest(out))
                out.unlink()
    if len(digests) != 1:
        fail("the merged lists differ")

    print("%s, %d cores; %d lists of %d words, %.0f MB; trie-words built %s" % (
        cpu_model(), len(os.sched_getaffinity(0)), args.lists, args.words, size / MB, build_type(args.build)))
    print()
    pipeline_time = statistics.median(times["sort -m \\| awk"])
    print("| tool | median s | MB/s | peak MB | time / sort -m \\| awk |")
    print("|---|---:|---:|---:|---:|")
    for name in tools:
        median = statistics.median(times[name])
        print("| %s | %.2f | %.1f | %.1f | %.2f |" % (name, median, size / MB / median, peaks[name],
                                                      median / pipeline_time))
    return 0


if __name__ == "__main__":
    sys.exit(main())
