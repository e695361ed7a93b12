#!/usr/bin/env python3
"""Runs trie-words side by side with classic word counters on the benchmark corpora.

Usage: python3 bench/compare.py [--runs 5] [--corpora DIR] [--build build] [--markdown FILE]
                                [--corpus NAME]... [--scaling] [--big]

Makes the corpora first (bench/corpora/make_corpora.py), then times every tool on every corpus,
checks that all word lists agree, and prints a Markdown table of medians. The ten most frequent
words (trie-words -c -n 10, and the classic pipeline ending in sort -rn | head) are checked against
the top ten of the full list, the list of trie-words -i against a pipeline that folds with tr. --scaling adds the time
of trie-words against its number of workers on the large vocabulary; --big counts 2 GB of random
letters within --memory 512M and checks the list against a run without the cap.

Wall time is measured here around each run; peak memory is the "Maximum resident set size" of
/usr/bin/time -v. For a pipeline, run as one `bash -c` under time, that figure is the largest
single process of the pipeline (the kernel keeps the maximum over children, not their sum).
"""

import argparse
import datetime
import hashlib
import heapq
import os
import platform
import re
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
CORPORA = ["prose.txt", "zipf.txt", "random.txt", "vocab.txt"]
MB = 1_000_000
SCALING_JOBS = [1, 2, 4, 8, 15]
BIG_CORPUS = "random-2g.txt"
BIG_MEMORY = "512M"

# The Python counter: a regular expression over the whole file, Counter, sorted.
PY_COUNTER = r"""
import collections, re, sys
data = open(sys.argv[1], 'rb').read()
counts = collections.Counter(re.findall(rb'[a-z]+', data))
sys.stdout.buffer.write(b''.join(b'%s %d\n' % item for item in sorted(counts.items())))
"""

# Each record is a word: the regular expression RS makes awk blind to lines, like tr and Python.
AWK_COUNTER = r"""BEGIN { RS = "[^a-z]+" } $0 != "" { c[$0]++ } END { for (w in c) print w, c[w] }"""


def tools(build, corpus):
    """(name, argv, output format) for each tool; the format says how to read its list, and
    "top" or "folded" after it what it is checked against."""
    q = shlex.quote(str(corpus))
    trie_words = str(build / "cli" / "trie-words")
    peer = str(build / "bench" / "bench-hashcount-fast")
    scan = str(build / "bench" / "bench-wordstarts")
    cores = str(os.cpu_count())
    return [
        ("trie-words", [trie_words, str(corpus)], "dash"),
        ("trie-words -j 1", [trie_words, "-j", "1", str(corpus)], "dash"),
        ("trie-words -c -n 10", [trie_words, "-c", "-n", "10", str(corpus)], "dash top"),
        ("trie-words -i", [trie_words, "-i", str(corpus)], "dash folded"),
        ("hashcount-fast", [peer, "-j", cores, str(corpus)], "space"),
        ("hashcount-fast -j 1", [peer, "-j", "1", str(corpus)], "space"),
        ("hash map + sort", [str(build / "bench" / "bench-hashcount"), str(corpus)], "space"),
        ("tr | sort | uniq -c",
         ["bash", "-c", f"export LC_ALL=C; tr -cs a-z '\\n' < {q} | sort | uniq -c"], "uniq"),
        ("tr | sort | uniq -c | sort -rn | head",
         ["bash", "-c", f"export LC_ALL=C; tr -cs a-z '\\n' < {q} | sort | uniq -c | sort -rn | head"], "uniq top"),
        ("awk | sort",
         ["bash", "-c", f"export LC_ALL=C; awk {shlex.quote(AWK_COUNTER)} {q} | sort"], "space"),
        ("python Counter", [sys.executable, "-c", PY_COUNTER, str(corpus)], "space"),
        ("bench-wordstarts", [scan, str(corpus)], "total"),
        (f"bench-wordstarts -j {cores}", [scan, "-j", cores, str(corpus)], "total"),
    ]


def fail(message):
    print(f"compare: {message}", file=sys.stderr)
    sys.exit(1)


def run_timed(argv, out_path, time_path):
    """Runs argv once under /usr/bin/time -v; returns (wall seconds, peak RSS in MB)."""
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-v", "-o", str(time_path)] + argv,
                                stdout=out, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
    if result.returncode != 0:
        fail(f"{argv[0]} failed with status {result.returncode}:\n"
             + result.stderr.decode(errors="replace")[-2000:])
    report = Path(time_path).read_text()
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", report)
    if not found:
        fail(f"no peak memory in the report of /usr/bin/time:\n{report}")
    return wall, int(found.group(1)) * 1024 / MB


def normalise(path, form):
    """Writes the list as 'word count' lines next to path; returns (path, words, total count)."""
    norm = Path(str(path) + ".norm")
    words = 0
    total = 0
    with open(path, "rb") as src, open(norm, "wb") as dst:
        buffer = []
        for line in src:
            line = line.rstrip(b"\n")
            if form == "dash":
                word, _, count = line.rpartition(b"-")
            elif form == "uniq":
                parts = line.split()
                if len(parts) == 1:
                    continue  # uniq -c's count of the empty line before the first word
                count, word = parts
            else:
                word, _, count = line.partition(b" ")
            if not word:
                continue
            words += 1
            total += int(count)
            buffer.append(b"%s %s\n" % (word, count))
            if len(buffer) >= 65536:
                dst.write(b"".join(buffer))
                buffer.clear()
        dst.write(b"".join(buffer))
    return norm, words, total


def read_pairs(path):
    """The (word, count) lines of a normalised list."""
    with open(path, "rb") as f:
        for line in f:
            word, _, count = line.rstrip(b"\n").partition(b" ")
            yield word, int(count)


def check_top(reference, norm, exact):
    """None if the normalised list norm is the top of the reference list, else what is wrong.

    exact: in the order by count with equal counts in byte order; otherwise the counts must be the
    top counts and every line must be in the reference (sort -rn breaks ties its own way, and the
    pipeline's count of the empty line takes a place of the ten).
    """
    got = list(read_pairs(norm))
    top = heapq.nsmallest(10, read_pairs(reference), key=lambda pair: (-pair[1], pair[0]))
    if exact:
        return None if got == top else f"{got[:3]}... against {top[:3]}..."
    if [count for _, count in got] != [count for _, count in top[:len(got)]]:
        return f"counts {[c for _, c in got]} against {[c for _, c in top]}"
    wanted = dict(got)
    found = sum(1 for word, count in read_pairs(reference) if wanted.get(word) == count)
    return None if found == len(got) else f"{len(got) - found} of its lines are not in the list"


def folded_model(corpus, out):
    """The list of the corpus with capitals folded, by tr, sort and uniq."""
    q = shlex.quote(str(corpus))
    with open(out, "wb") as f:
        subprocess.run(["bash", "-c", f"export LC_ALL=C; tr A-Z a-z < {q} | tr -cs a-z '\\n' | sort | uniq -c"],
                       stdout=f, check=True)
    return file_digest(normalise(out, "uniq")[0])


def file_digest(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def first_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        for number, (la, lb) in enumerate(zip(fa, fb), 1):
            if la != lb:
                return f"line {number}: {la!r} against {lb!r}"
    return "one list is a prefix of the other"


def version_of(argv):
    try:
        result = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return result.stdout.splitlines()[0].strip() if result.stdout else "?"
    except OSError:
        return "?"


def cpu_model():
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "?"


def build_type(build):
    """The build type and compile flags of trie-words, read from the Ninja build file."""
    try:
        text = (build / "build.ninja").read_text()
    except OSError:
        return "?"
    found = re.search(r"^build cli/CMakeFiles/trie-words\.dir/main\.cpp\.o: CXX_COMPILER__trie-words_(\w*)"
                      r".*\n(?:  .*\n)*?  FLAGS = (.*)$", text, re.M)
    if not found:
        return "?"
    return f"{found.group(1) or 'none'} ({found.group(2).strip()})"


def time_scaling(build, corpus, runs, tmp):
    """(jobs, median seconds, peak MB) of trie-words on corpus for each number of workers."""
    trie_words = str(build / "cli" / "trie-words")
    times = {jobs: [] for jobs in SCALING_JOBS}
    peaks = {jobs: [] for jobs in SCALING_JOBS}
    for run in range(runs):
        for jobs in SCALING_JOBS:
            wall, peak = run_timed([trie_words, "-j", str(jobs), str(corpus)], tmp / "out.txt", tmp / "time.txt")
            times[jobs].append(wall)
            peaks[jobs].append(peak)
        print(f"scaling: run {run + 1} of {runs} done", file=sys.stderr, flush=True)
    return [(jobs, statistics.median(times[jobs]), max(peaks[jobs])) for jobs in SCALING_JOBS]


def time_big(build, corpus, tmp, problems):
    """Counts corpus once within BIG_MEMORY and once without a cap; the lists must be the same."""
    trie_words = str(build / "cli" / "trie-words")
    results = []
    digests = []
    for label, argv in ((f"--memory {BIG_MEMORY}", [trie_words, "--memory", BIG_MEMORY, str(corpus)]),
                        ("without --memory", [trie_words, str(corpus)])):
        out = tmp / "big.txt"
        wall, peak = run_timed(argv, out, tmp / "time.txt")
        results.append((f"{corpus.name} ({corpus.stat().st_size / MB:.0f} MB), {label}", wall, peak))
        digests.append(file_digest(out))
        out.unlink()
        print(f"{corpus.name}: {label}: {wall:.1f} s, peak {peak:.1f} MB", file=sys.stderr, flush=True)
    if digests[0] != digests[1]:
        problems.append(f"{corpus.name}: the list with --memory {BIG_MEMORY} differs from the one without")
    return results


def main():
    parser = argparse.ArgumentParser(description="Compares trie-words with classic word counters.")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each tool (default 5)")
    parser.add_argument("--corpora", default=str(REPO / "build" / "corpora"), help="corpus folder")
    parser.add_argument("--build", default=str(REPO / "build"), help="CMake build folder")
    parser.add_argument("--markdown", metavar="FILE", help="also write the table to FILE")
    parser.add_argument("--corpus", action="append", choices=[c[:-4] for c in CORPORA],
                        help="only this corpus (may be given more than once)")
    parser.add_argument("--scaling", action="store_true",
                        help="also time trie-words with -j " + ", ".join(map(str, SCALING_JOBS))
                        + " on the large vocabulary")
    parser.add_argument("--big", action="store_true",
                        help=f"also count {BIG_CORPUS} with --memory {BIG_MEMORY}, against a run without it")
    args = parser.parse_args()
    if args.runs < 1:
        fail("--runs must be at least 1")

    build = Path(args.build).resolve()
    corpora = Path(args.corpora).resolve()
    for exe in (build / "cli" / "trie-words", build / "bench" / "bench-wordstarts",
                build / "bench" / "bench-hashcount", build / "bench" / "bench-hashcount-fast"):
        if not os.access(exe, os.X_OK):
            fail(f"{exe} is missing: cmake -S . -B build -G Ninja && ninja -C build")
    if not os.access("/usr/bin/time", os.X_OK):
        fail("/usr/bin/time is missing: apt-get install -y time")

    make = subprocess.run([sys.executable, str(REPO / "bench" / "corpora" / "make_corpora.py"),
                           str(corpora)] + (["--big"] if args.big else []))
    if make.returncode != 0:
        fail("making the corpora failed")

    names = [c for c in CORPORA if not args.corpus or c[:-4] in args.corpus]
    header = [
        f"Date: {datetime.datetime.now().astimezone().isoformat(timespec='seconds')}",
        f"Cores (nproc): {version_of(['nproc'])}; CPU: {cpu_model()}; "
        f"memory: {os.sysconf('SC_PHYS_PAGES') * os.sysconf('SC_PAGE_SIZE') / 2**30:.1f} GiB",
        f"trie-words build: {build_type(build)}; runs per tool: {args.runs} (median)",
        f"awk: {version_of(['awk', '-W', 'version'])}; sort: {version_of(['sort', '--version'])}; "
        f"python: {platform.python_version()}",
        "Peak memory of a pipeline is its largest single process, not the sum.",
    ]
    for line in header:
        print(line, flush=True)

    rows = []
    loads = {}
    problems = []
    with tempfile.TemporaryDirectory(prefix="trie-compare-") as tmp:
        tmp = Path(tmp)
        for name in names:
            corpus = corpora / name
            size = corpus.stat().st_size
            with open(corpus, "rb") as f:  # into the page cache before the first timed run
                while f.read(1 << 24):
                    pass
            entries = tools(build, corpus)
            load_before = os.getloadavg()[0]
            times = {tool: [] for tool, _, _ in entries}
            peaks = {tool: [] for tool, _, _ in entries}
            outputs = {}
            # Runs go round the tools, so that a slow spell of the machine hits them all alike.
            for run in range(args.runs):
                for index, (tool, argv, _) in enumerate(entries):
                    out = tmp / f"out-{index}.txt"
                    wall, peak = run_timed(argv, out, tmp / "time.txt")
                    times[tool].append(wall)
                    peaks[tool].append(peak)
                    if run == 0:
                        kept = tmp / f"{name}-{index}.txt"
                        shutil.move(out, kept)
                        outputs[tool] = kept
                print(f"{name}: run {run + 1} of {args.runs} done", file=sys.stderr, flush=True)

            # Every list against the first one; the byte scan only against the total count.
            reference = None
            for tool, _, form in entries:
                form, _, check = form.partition(" ")
                if form == "total":
                    continue
                norm, words, total = normalise(outputs[tool], form)
                digest = file_digest(norm)
                if check == "top":
                    wrong = check_top(reference[1], norm, form == "dash")
                    if wrong:
                        problems.append(f"{name}: the top ten of {tool} are not those of the list: {wrong}")
                elif check == "folded":
                    if digest != folded_model(corpus, tmp / "folded.txt"):
                        problems.append(f"{name}: the list of {tool} is not the folded list of tr")
                elif reference is None:
                    reference = (tool, norm, words, total, digest)
                elif digest != reference[4]:
                    problems.append(f"{name}: the lists of {reference[0]} and {tool} differ, "
                                    + first_difference(reference[1], norm))
            for tool, _, form in entries:
                if form == "total":
                    starts = int(outputs[tool].read_text().split()[0])
                    if starts != reference[3]:
                        problems.append(f"{name}: {tool} counts {starts} words, "
                                        f"{reference[0]} lists {reference[3]}")
            print(f"{name}: {reference[2]} distinct words, {reference[3]} in all", flush=True)

            base = statistics.median(times[entries[0][0]])
            loads[name] = (load_before, os.getloadavg()[0])
            for tool, _, _ in entries:
                median = statistics.median(times[tool])
                rows.append((name, tool, median, size / MB / median, max(peaks[tool]), median / base))

        if args.scaling:
            scaling = time_scaling(build, corpora / "vocab.txt", args.runs, tmp)
        if args.big:
            big = time_big(build, corpora / BIG_CORPUS, tmp, problems)

    table = []
    for name in names:
        size = (corpora / name).stat().st_size
        before, after = loads[name]
        if table:
            table.append("")
        table += [f"{name[:-4]} ({size / MB:.0f} MB), load average {before:.1f} before the runs, {after:.1f} after:",
                  "", "| tool | median s | MB/s | peak MB | time / trie-words |", "|---|---:|---:|---:|---:|"]
        for corpus, tool, median, rate, peak, ratio in rows:
            if corpus != name:
                continue
            cell = tool.replace("|", "\\|")  # a bare bar would end the cell
            table.append(f"| {cell} | {median:.3f} | {rate:.1f} | {peak:.1f} | {ratio:.2f} |")
    if args.scaling:
        table += ["", "| -j | median s | speed-up over -j 1 | peak MB |", "|---:|---:|---:|---:|"]
        for jobs, median, peak in scaling:
            table.append(f"| {jobs} | {median:.3f} | {scaling[0][1] / median:.2f} | {peak:.1f} |")
    if args.big:
        table += ["", "| run | s | peak MB |", "|---|---:|---:|"]
        for label, wall, peak in big:
            table.append(f"| {label} | {wall:.1f} | {peak:.1f} |")
    print()
    print("\n".join(table))
    if args.markdown:
        Path(args.markdown).write_text("".join(f"- {line}\n" for line in header) + "\n" + "\n".join(table) + "\n")
    if problems:
        print("\nThe word lists do not agree:", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    print("\nAll word lists agree.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
