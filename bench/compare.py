#!/usr/bin/env python3
"""Runs trie-words side by side with classic word counters on the benchmark corpora.

Usage: python3 bench/compare.py [--runs 5] [--corpora DIR] [--build build] [--before DIR]
                                [--markdown FILE] [--corpus NAME]... [--scaling] [--big]

Makes the corpora first (bench/corpora/make_corpora.py), then times every tool on every corpus,
checks that all word lists agree, and prints a Markdown table of medians. The list by count
(trie-words -c) is checked against the list sorted by count, the ten most frequent words
(trie-words -c -n 10, and the classic pipeline ending in sort -rn | head) against its top ten,
the list of trie-words -i against a pipeline that folds with tr. On a letter-only copy of each
corpus, trie-words -c -i runs beside bench-freqtable, a peer of the kind written for word-frequency
races. --before DIR adds the rows of trie-words built in DIR, run in turn with the others, so that
two builds are compared in one run. --scaling adds trie-words against its number of workers, from
one to all, on 2 GB of prose and on the large vocabulary; --big counts 2 GB of random letters
within --memory 512M and checks the list against a run without the cap.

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
BIG_CORPUS = "random-2g.txt"
BIG_PROSE = "prose-2g.txt"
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


def scaling_jobs():
    """The numbers of workers timed: from one to every core, doubling, and the ones between at the top."""
    cores = os.cpu_count()
    return sorted({1, 2, 4, 8, 12, cores} & set(range(1, cores + 1)))


def tools(build, corpus, before):
    """(name, argv, output format) for each tool; the format says how to read its list, and
    "top", "folded" or "bycount" after it what it is checked against."""
    q = shlex.quote(str(corpus))
    trie_words = str(build / "cli" / "trie-words")
    peer = str(build / "bench" / "bench-hashcount-fast")
    scan = str(build / "bench" / "bench-wordstarts")
    cores = str(os.cpu_count())
    mine = [
        ("trie-words", [], "dash"),
        ("trie-words -j 1", ["-j", "1"], "dash"),
        ("trie-words -c", ["-c"], "dash bycount"),
        ("trie-words -c -j 1", ["-c", "-j", "1"], "dash bycount"),
    ]
    rows = []
    for name, options, form in mine:
        rows.append((name, [trie_words] + options + [str(corpus)], form))
        if before:
            rows.append(("before: " + name, [str(before / "cli" / "trie-words")] + options + [str(corpus)], form))
    return rows + [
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


def letter_tools(build, corpus, before):
    """The list by count with capitals folded, and the peer of that kind, on a letter-only copy;
    every list is checked against the first."""
    rows = []
    for name, options in (("trie-words -c -i", ["-c", "-i"]), ("trie-words -c -i -j 1", ["-c", "-i", "-j", "1"])):
        rows.append((name, [str(build / "cli" / "trie-words")] + options + [str(corpus)], "dash"))
        if before:
            rows.append(("before: " + name, [str(before / "cli" / "trie-words")] + options + [str(corpus)], "dash"))
    rows.append(("bench-freqtable", [str(build / "bench" / "bench-freqtable"), str(corpus)], "space unordered"))
    return rows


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


def by_count_digest(reference, out):
    """The digest of the reference list put in the order of the list by count."""
    pairs = sorted(read_pairs(reference), key=lambda pair: (-pair[1], pair[0]))
    with open(out, "wb") as f:
        f.write(b"".join(b"%s %d\n" % pair for pair in pairs))
    return file_digest(out)


def check_unordered(reference, norm):
    """None if norm holds the lines of reference with the counts never growing, else what is wrong.
    A list by count whose equal counts come in no set order."""
    counts = [count for _, count in read_pairs(norm)]
    if any(a < b for a, b in zip(counts, counts[1:])):
        return "its counts grow somewhere"
    if sorted(read_pairs(norm)) != sorted(read_pairs(reference)):
        return "its lines are not those of the list"
    return None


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


def time_rows(entries, runs, tmp, label):
    """Runs every entry runs times, going round the entries; returns their medians, peaks and
    the output of each first run."""
    times = {tool: [] for tool, _, _ in entries}
    peaks = {tool: [] for tool, _, _ in entries}
    outputs = {}
    # Runs go round the tools, so that a slow spell of the machine hits them all alike.
    for run in range(runs):
        for index, (tool, argv, _) in enumerate(entries):
            out = tmp / f"out-{index}.txt"
            wall, peak = run_timed(argv, out, tmp / "time.txt")
            times[tool].append(wall)
            peaks[tool].append(peak)
            if run == 0:
                kept = tmp / f"{label}-{index}.txt"
                shutil.move(out, kept)
                outputs[tool] = kept
        print(f"{label}: run {run + 1} of {runs} done", file=sys.stderr, flush=True)
    medians = {tool: statistics.median(times[tool]) for tool in times}
    return medians, {tool: max(peaks[tool]) for tool in peaks}, outputs


def time_scaling(build, before, corpus, runs, tmp, problems):
    """Rows (tool, median s, speed-up over one worker, peak MB, peak over one worker's) of trie-words
    on corpus for each number of workers, with hashcount-fast on one and on every core, and the
    floor of reading the file on every core."""
    cores = str(os.cpu_count())
    entries = []
    for jobs in scaling_jobs():
        entries.append((f"trie-words -j {jobs}", [str(build / "cli" / "trie-words"), "-j", str(jobs), str(corpus)], "dash"))
        if before:
            entries.append((f"before: trie-words -j {jobs}",
                            [str(before / "cli" / "trie-words"), "-j", str(jobs), str(corpus)], "dash"))
    peer = str(build / "bench" / "bench-hashcount-fast")
    entries += [("hashcount-fast -j 1", [peer, "-j", "1", str(corpus)], "space"),
                (f"hashcount-fast -j {cores}", [peer, "-j", cores, str(corpus)], "space"),
                (f"read -j {cores}", [str(build / "bench" / "bench-wordstarts"), "-j", cores, "--read", str(corpus)], "read")]
    medians, peaks, outputs = time_rows(entries, runs, tmp, corpus.stem)
    digests = {}
    for tool, _, form in entries:
        if form != "read":
            digests[tool] = file_digest(normalise(outputs[tool], form)[0])
    if len(set(digests.values())) != 1:
        problems.append(f"{corpus.name}: the lists of trie-words on its numbers of workers and of hashcount-fast differ")
    rows = []
    for tool, _, _ in entries:
        one = tool.split(" -j ")[0] + " -j 1"
        base = one if one in medians else tool
        rows.append((tool, medians[tool], medians[base] / medians[tool], peaks[tool], peaks[tool] / peaks[base]))
    return rows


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


def check_lists(name, entries, outputs, tmp, problems, corpus=None):
    """Checks every list of a table against the first one, as its format says; returns the first's
    (tool, normalised list, words, total)."""
    reference = None
    digests = {}
    for tool, _, form in entries:
        form, _, check = form.partition(" ")
        if form == "total":
            continue
        norm, words, total = normalise(outputs[tool], form)
        digest = file_digest(norm)
        if reference is None:
            reference = (tool, norm, words, total, digest)
        elif check == "top":
            wrong = check_top(reference[1], norm, form == "dash")
            if wrong:
                problems.append(f"{name}: the top ten of {tool} are not those of the list: {wrong}")
        elif check == "folded":
            if digest != folded_model(corpus, tmp / "folded.txt"):
                problems.append(f"{name}: the list of {tool} is not the folded list of tr")
        elif check == "bycount":
            if "bycount" not in digests:
                digests["bycount"] = by_count_digest(reference[1], tmp / "bycount.txt")
            if digest != digests["bycount"]:
                problems.append(f"{name}: the list of {tool} is not the list in the order by count")
        elif check == "unordered":
            wrong = check_unordered(reference[1], norm)
            if wrong:
                problems.append(f"{name}: the list of {tool} is not that of {reference[0]}: {wrong}")
        elif digest != reference[4]:
            problems.append(f"{name}: the lists of {reference[0]} and {tool} differ, "
                            + first_difference(reference[1], norm))
    for tool, _, form in entries:
        if form == "total":
            starts = int(outputs[tool].read_text().split()[0])
            if starts != reference[3]:
                problems.append(f"{name}: {tool} counts {starts} words, {reference[0]} lists {reference[3]}")
    return reference


def warm(corpus):
    with open(corpus, "rb") as f:  # into the page cache before the first timed run
        while f.read(1 << 24):
            pass


def markdown_table(title, rows):
    """A table of (tool, median, MB/s, peak, time / the first row's)."""
    table = [title, "", "| tool | median s | MB/s | peak MB | time / first row |", "|---|---:|---:|---:|---:|"]
    for tool, median, rate, peak, ratio in rows:
        cell = tool.replace("|", "\\|")  # a bare bar would end the cell
        table.append(f"| {cell} | {median:.3f} | {rate:.1f} | {peak:.1f} | {ratio:.2f} |")
    return table


def main():
    parser = argparse.ArgumentParser(description="Compares trie-words with classic word counters.")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each tool (default 5)")
    parser.add_argument("--corpora", default=str(REPO / "build" / "corpora"), help="corpus folder")
    parser.add_argument("--build", default=str(REPO / "build"), help="CMake build folder")
    parser.add_argument("--before", metavar="DIR", help="also time the trie-words of this CMake build folder")
    parser.add_argument("--markdown", metavar="FILE", help="also write the table to FILE")
    parser.add_argument("--corpus", action="append", choices=[c[:-4] for c in CORPORA],
                        help="only this corpus (may be given more than once)")
    parser.add_argument("--scaling", action="store_true",
                        help="also time trie-words with -j " + ", ".join(map(str, scaling_jobs()))
                        + f" on {BIG_PROSE} and the large vocabulary")
    parser.add_argument("--big", action="store_true",
                        help=f"also count {BIG_CORPUS} with --memory {BIG_MEMORY}, against a run without it")
    args = parser.parse_args()
    if args.runs < 1:
        fail("--runs must be at least 1")

    build = Path(args.build).resolve()
    before = Path(args.before).resolve() if args.before else None
    corpora = Path(args.corpora).resolve()
    needed = [build / "cli" / "trie-words"] + [build / "bench" / tool for tool in (
        "bench-wordstarts", "bench-hashcount", "bench-hashcount-fast", "bench-freqtable")]
    for exe in needed + ([before / "cli" / "trie-words"] if before else []):
        if not os.access(exe, os.X_OK):
            fail(f"{exe} is missing: cmake -S . -B build -G Ninja && ninja -C build")
    if not os.access("/usr/bin/time", os.X_OK):
        fail("/usr/bin/time is missing: apt-get install -y time")

    make = subprocess.run([sys.executable, str(REPO / "bench" / "corpora" / "make_corpora.py"), str(corpora),
                           "--letters"] + (["--big"] if args.big else []) + (["--prose-2g"] if args.scaling else []))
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
    if before:
        header.insert(3, f"rows 'before:': the trie-words of {before}, build {build_type(before)}")
    for line in header:
        print(line, flush=True)

    table = []
    problems = []
    with tempfile.TemporaryDirectory(prefix="trie-compare-") as tmp:
        tmp = Path(tmp)
        for name in names:
            for corpus, make_tools, label in ((corpora / name, tools, name[:-4]),
                                              (corpora / "letters" / name, letter_tools, name[:-4] + ", letter-only copy")):
                size = corpus.stat().st_size
                warm(corpus)
                entries = make_tools(build, corpus, before)
                load_before = os.getloadavg()[0]
                medians, peaks, outputs = time_rows(entries, args.runs, tmp, corpus.stem)
                reference = check_lists(label, entries, outputs, tmp, problems, corpus)
                print(f"{label}: {reference[2]} distinct words, {reference[3]} in all", flush=True)
                base = medians[entries[0][0]]
                rows = [(tool, medians[tool], size / MB / medians[tool], peaks[tool], medians[tool] / base)
                        for tool, _, _ in entries]
                title = (f"{label} ({size / MB:.0f} MB), load average {load_before:.1f} before the runs, "
                         f"{os.getloadavg()[0]:.1f} after:")
                table += ([""] if table else []) + markdown_table(title, rows)

        if args.scaling:
            for corpus in (corpora / BIG_PROSE, corpora / "vocab.txt"):
                warm(corpus)
                load_before = os.getloadavg()[0]
                rows = time_scaling(build, before, corpus, args.runs, tmp, problems)
                table += ["", f"{corpus.stem} ({corpus.stat().st_size / MB:.0f} MB) against the number of workers, "
                          f"load average {load_before:.1f} before the runs, {os.getloadavg()[0]:.1f} after:", "",
                          "| tool | median s | speed-up over -j 1 | peak MB | peak / -j 1 |", "|---|---:|---:|---:|---:|"]
                for tool, median, speedup, peak, growth in rows:
                    table.append(f"| {tool} | {median:.3f} | {speedup:.2f} | {peak:.1f} | {growth:.2f} |")
        if args.big:
            big = time_big(build, corpora / BIG_CORPUS, tmp, problems)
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
