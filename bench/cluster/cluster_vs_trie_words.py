#!/usr/bin/env python3
"""The engine's overhead: trie-words-cluster on a local cluster of 4 workers against trie-words -j 4,
on the same 1 GB of text, in one run.

Usage: python3 bench/cluster/cluster_vs_trie_words.py [--runs 3] [--workers 4] [--build build]
                                                      [--corpora DIR] [--shard-size 64M]

The text is the Zipf corpus (bench/corpora/make_corpora.py --only zipf) written ten times over into
one file of 1 GB, cut by the cluster into byte ranges. The runs go round the tools in turn; the table
gives the median wall time and the peak memory (/usr/bin/time -v: the largest single process, here
trie-words or a worker), and the lists must be identical. The start-up row is the cluster program on
an empty file: starting and stopping the local cluster, which every count pays once. Goal: the
cluster within 1.5 times trie-words -j 4.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from compare import MB, REPO, build_type, cpu_model, fail, file_digest, run_timed  # noqa: E402

GOAL = 1.5
COPIES = 10


def corpus_of(corpora):
    """The 1 GB file, made from zipf.txt, which is made first if it is not there."""
    big = corpora / "zipf-1g.txt"
    zipf = corpora / "zipf.txt"
    if not zipf.exists():
        subprocess.run([sys.executable, str(REPO / "bench/corpora/make_corpora.py"), str(corpora), "--only", "zipf"],
                       check=True)
    if not big.exists() or big.stat().st_size != COPIES * zipf.stat().st_size:
        data = zipf.read_bytes()
        with open(big, "wb") as out:
            for _ in range(COPIES):
                out.write(data)
    return big


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--build", type=Path, default=REPO / "build")
    parser.add_argument("--corpora", type=Path, default=REPO / "build" / "corpora")
    parser.add_argument("--shard-size", default="64M")
    parser.add_argument("--cores", type=int, default=4, help="both run on the first CORES cores this process may use")
    args = parser.parse_args()
    # The same cores for both: the cluster's workers share them as trie-words's workers do.
    os.sched_setaffinity(0, sorted(os.sched_getaffinity(0))[:args.cores])
    trie_words = args.build / "cli" / "trie-words"
    cluster = args.build / "cli" / "trie-words-cluster"
    args.corpora.mkdir(parents=True, exist_ok=True)
    corpus = corpus_of(args.corpora)
    size = corpus.stat().st_size
    workers = str(args.workers)
    with tempfile.TemporaryDirectory() as tmp:
        empty = Path(tmp) / "empty.txt"
        empty.write_bytes(b"")
        tools = {
            "trie-words -j %s" % workers: [str(trie_words), "-j", workers, str(corpus)],
            "trie-words-cluster --workers %s" % workers:
                [str(cluster), "--workers", workers, "--shard-size", args.shard_size, "--no-progress", str(corpus)],
            "start-up: trie-words-cluster --workers %s on an empty file" % workers:
                [str(cluster), "--workers", workers, "--no-progress", str(empty)],
        }
        times = {name: [] for name in tools}
        peaks = {name: 0.0 for name in tools}
        digests = {}
        for run in range(args.runs):
            for name, argv in tools.items():
                out = Path(tmp) / ("out-%d" % len(digests))
                wall, peak = run_timed(argv, out, Path(tmp) / "time.txt")
                times[name].append(wall)
                peaks[name] = max(peaks[name], peak)
                if not name.startswith("start-up"):
                    digests.setdefault(name, set()).add(file_digest(out))
                out.unlink()
        if len({digest for found in digests.values() for digest in found}) != 1:
            fail("the lists of trie-words and of the cluster differ")

    local = statistics.median(times["trie-words -j %s" % workers])
    print("%s, %d cores, %s (%d bytes); trie-words built %s" % (cpu_model(), len(os.sched_getaffinity(0)),
                                                               corpus.name, size, build_type(args.build)))
    print()
    print("| tool | median s | MB/s | peak MB | time / trie-words -j %s |" % workers)
    print("|---|---:|---:|---:|---:|")
    for name in tools:
        median = statistics.median(times[name])
        rate = "%.1f" % (size / MB / median) if not name.startswith("start-up") else ""
        print("| %s | %.3f | %s | %.1f | %.2f |" % (name, median, rate, peaks[name], median / local))
    clustered = statistics.median(times["trie-words-cluster --workers %s" % workers])
    start_up = statistics.median(times["start-up: trie-words-cluster --workers %s on an empty file" % workers])
    print()
    print("The cluster takes %.2f times trie-words -j %s (goal: %.1f at most): %s. Less its start-up, %.2f times."
          % (clustered / local, workers, GOAL, "met" if clustered / local <= GOAL else "missed",
             (clustered - start_up) / local))
    return 0


if __name__ == "__main__":
    sys.exit(main())
