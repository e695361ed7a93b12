#!/usr/bin/env python3
"""Compares trie-words with a plain model on repeatable random inputs.

Every case runs as one worker with the memory it likes, and again with several workers and a
memory cap tiny enough that the input goes in pieces of a few hundred bytes and the tries to
many sorted runs on disk, merged in batches: the output must be the same byte for byte. Each capped
run is made again with every combination of the list's options (by count, the first N lines,
capitals folded), and a vocabulary larger than the memory of the list by count goes to its runs.

Usage: python3 check_trie_words.py PATH_TO_trie-words
"""

import concurrent.futures
import difflib
import os
import random
import re
import subprocess
import sys
import tempfile
from collections import Counter

BASE_SEED = 20240611
WORD_RE = re.compile(rb"[a-z]+")
LETTERS = b"abcdefghijklmnopqrstuvwxyz"


# ---------------------------------------------------------------- model

def count_words(file_contents, fold=False):
    """Counter of words over all files; b"" is the empty word. fold: 'A'..'Z' read as 'a'..'z'."""
    counts = Counter()
    for data in file_contents:
        if fold:
            data = data.lower()  # bytes: the ASCII capitals only
        # Each file is split on its own, so a CR at the end of one file and
        # an LF at the start of the next stay two breaks.
        for line in data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n"):
            counts.update(WORD_RE.findall(line))
            if line and line[-1] not in LETTERS:
                counts[b""] += 1
    return counts


def model_list(counts, by_count=False, top=None):
    words = sorted(w for w in counts if w)
    if by_count:
        words.sort(key=lambda w: -counts[w])  # stable: equal counts stay in byte order
    return b"".join(b"%s-%d\n" % (w, counts[w]) for w in words[:top])


def model_tree(counts):
    # Every item gets a sort key: a letter node is keyed by its prefix, the
    # end mark of a word by the word plus a byte below 'a', so a node comes
    # first, then its end mark, then its children, in byte order.
    items = {}
    for word in counts:
        for i in range(1, len(word) + 1):
            prefix = word[:i]
            items[prefix] = b"  " * (i - 1) + prefix[-1:]
        items[word + b"\0"] = b"  " * len(word) + b"."
    return b"".join(items[k] + b"\n" for k in sorted(items))


# ------------------------------------------------------------ generator

VOCAB = [b"a", b"ab", b"abc", b"abd", b"b", b"ba", b"cat", b"cats", b"z", b"zz",
         b"the", b"then", b"there", b"q", b"xylophone", b"yy"]
BREAKS = [b"\n", b"\r", b"\r\n", b"\n\r", b"\r\r", b"\n\n"]
# Line breaks are left out so that generated lines keep their intended length.
SEP_BYTES = (b" \t.,;:!?-'\"()[]{}/\\`~@#$%^&*_+=|<>"
             + bytes(b for b in range(0, 32) if b not in b"\r\n") + bytes(range(128, 256))
             + b"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" + b"\x7f{`")


def rand_word(rng, max_len=8):
    if rng.random() < 0.6:
        return rng.choice(VOCAB)
    return bytes(rng.choice(LETTERS) for _ in range(rng.randint(1, max_len)))


def rand_sep(rng):
    return bytes(rng.choice(SEP_BYTES) for _ in range(rng.randint(1, 3)))


def rand_line(rng, max_tokens=12):
    parts = []
    if rng.random() < 0.3:
        parts.append(rand_sep(rng))
    for _ in range(rng.randint(0, max_tokens)):
        parts.append(rand_word(rng))
        parts.append(rand_sep(rng))
    if parts and rng.random() < 0.5:
        parts.pop()  # line ends with a letter
    return b"".join(parts)


def rand_text(rng, max_lines=15):
    out = []
    for _ in range(rng.randint(0, max_lines)):
        out.append(rand_line(rng))
        out.append(rng.choice(BREAKS))
    if out and rng.random() < 0.5:
        out.pop()  # no break at end of file
    return b"".join(out)


def long_line(rng, length=10000):
    """A line of `length` bytes, mostly separators before byte 4096, words after."""
    head = bytearray(rng.choice(SEP_BYTES) for _ in range(4096 + rng.randint(-3, 3)))
    tail = bytearray()
    while len(head) + len(tail) < length:
        tail += rand_word(rng, 30) + rand_sep(rng)
    return bytes(head + tail)[:length]


def boundary_text(rng):
    """Puts a CR LF, a lone CR or a word across a likely read-buffer boundary."""
    size = rng.choice([1024, 4096, 8192, 16384, 32768, 65536])
    fill = bytes(rng.choice(b" .,0A") for _ in range(size - rng.randint(1, 4)))
    middle = rng.choice([b"\r\n", b"\r", b"\n", b"word", b"ab\r\ncd", b"x\ry", b"\r\n\r\n"])
    return fill + middle + rand_text(rng, 3)


def long_word(rng, lo, hi):
    n = rng.randint(lo, hi)
    return bytes(rng.choice(b"ab") for _ in range(n))


def make_case(index):
    """Returns (description, files, stdin slot, bare stdin, "--"); files are bytes."""
    rng = random.Random(BASE_SEED * 1000 + index)
    kind = index % 8
    if kind == 0:
        desc, files = "mixed", [rand_text(rng) for _ in range(rng.randint(1, 4))]
    elif kind == 1:
        desc = "long lines"
        files = [b"\r\n".join(long_line(rng) for _ in range(rng.randint(1, 3)))
                 + rng.choice([b"", b"\n", b"."])]
    elif kind == 2:
        desc = "buffer boundary"
        files = [boundary_text(rng) for _ in range(rng.randint(1, 2))]
    elif kind == 3:
        # Deep outlines grow with the square of the length, so keep them modest.
        desc = "long word"
        files = [rand_text(rng, 3) + b"\n" + long_word(rng, 1000, 3000)
                 + rng.choice([b"", b" ", b"\r\n", b"\rab"])]
    elif kind == 4:
        desc = "empty and break-only files"
        files = [rng.choice([b"", b"\n", b"\r", b"\r\n", b"\n\r\n", b" ", b"\0", b"\r\n\0",
                             rand_text(rng, 3)])
                 for _ in range(rng.randint(1, 5))]
    elif kind == 5:
        desc = "file edges"  # CR ending one file, LF starting the next
        files = [rng.choice([b"", b"\n", b"ab", b" "]) + rand_text(rng, 4)
                 + rng.choice([b"\r", b"ab", b"ab\r", b" \r", b""])
                 for _ in range(rng.randint(2, 4))]
    elif kind == 6:
        desc = "binary noise"
        files = [bytes(rng.choice(LETTERS + SEP_BYTES + b"\r\n") for _ in range(rng.randint(0, 3000)))
                 for _ in range(rng.randint(1, 3))]
    else:
        desc = "many words"
        files = [b" ".join(rand_word(rng, 5) for _ in range(rng.randint(500, 5000)))
                 .replace(b"q", b"\r\n")]
    use_stdin = rng.random() < 0.3
    stdin_slot = rng.randrange(len(files)) if use_stdin else None
    bare_stdin = use_stdin and len(files) == 1 and rng.random() < 0.5
    dashdash = rng.random() < 0.2
    return desc, files, stdin_slot, bare_stdin, dashdash


def piece_edge_text(rng):
    """Puts a CR LF, a lone CR, a word or a line's end across the end of the first piece.

    With a tiny --memory the pieces are 256 bytes: the first one ends there or before.
    """
    fill = bytearray()
    end = 256 - rng.randint(0, 4)
    while len(fill) < end:
        fill += rand_word(rng) + rng.choice([b" ", b".", b"\0", b"  "])
    middle = rng.choice([b"\r\n", b"\r", b"\n", b"word", b" \n", b"ab\r\ncd", b"\r\n\r\n", b" \r\n",
                         b"x" * 700 + b" ", b" " * 600 + b"\n", b"q\rq"])
    return bytes(fill[:end]) + middle + rand_text(rng, 6)


# Several workers, and caps that leave each trie almost nothing: a run after nearly every piece.
CAPPED = [["-j", "3"], ["-j", "2", "--memory", "1"], ["-j", "4", "--memory", "64K"],
          ["-j", "1", "--memory", "1"], ["-j", "5", "--memory", "8K"], ["-j", "3", "--memory", "100K"]]


def many_files(rng):
    """Hundreds of files, as a shell pattern gives them: some empty, some without a last break."""
    files = []
    for _ in range(rng.randint(200, 400)):
        kind = rng.random()
        if kind < 0.15:
            files.append(b"")
        elif kind < 0.4:
            files.append(rand_text(rng, 3).rstrip(b"\r\n") + rand_word(rng))
        else:
            files.append(rand_text(rng, 4))
    return files


def very_long_word_case(n):
    """A single word far longer than any buffer; list mode only."""
    return "very long word of %d letters" % n, [b"x" + b"k" * (n - 2) + b"x\n"]


def words_past_what_is_held_case(rng):
    """Words longer than a merge holds (64 KiB letters), told apart only past that: some twice, some
    the start of another, among short words, in two files so that they meet in merges."""
    held = 1 << 16
    base = bytes(rng.choice(LETTERS) for _ in range(held + 5000))
    words = [base, base + b"a", base + b"b", base[:held] + b"z", base[:held - 1], base[:held + 1],
             base[:held // 2] + base, base[:10], b"q" * (2 * held) + b"r", b"q" * (2 * held)]
    picked = words + [rng.choice(words) for _ in range(8)]
    rng.shuffle(picked)
    half = len(picked) // 2
    return [b" ".join(picked[:half]) + b" the cat\n", b"a cat\n" + b"\n".join(picked[half:]) + b"\n"]


# The options of the list, alone and together; N stands for the case's number of lines, given in
# each of the forms the command line takes. The outline takes -i only.
LIST_OPTIONS = [["-c"], ["-n", "N"], ["-i"], ["-c", "--top=N"], ["--by-count", "-i"], ["-nN", "--ignore-case"],
                ["-ci", "--top", "N"], ["-i", "-c", "-n", "N"]]
TREE_OPTIONS = [["-i"]]


def with_lines(options, lines):
    return [o.replace("N", str(lines)) if o in ("N", "-nN", "--top=N") else o for o in options]


def variants(rng):
    """(list options, tree options) of every combination for one case, with its number of lines."""
    lines = rng.choice([0, 1, 2, 3, 7, 50, 10**9])
    return [with_lines(o, lines) for o in LIST_OPTIONS], TREE_OPTIONS


def expected_output(files, mode, options):
    fold = "-i" in options or "--ignore-case" in options or "-ci" in options
    by_count = "-c" in options or "--by-count" in options or "-ci" in options
    top = None
    for i, o in enumerate(options):
        if o in ("-n", "--top"):
            top = int(options[i + 1])
        elif o.startswith("--top="):
            top = int(o[6:])
        elif o.startswith("-n") and o != "-n":
            top = int(o[2:])
    counts = count_words(files, fold)
    return model_tree(counts) if mode == "tree" else model_list(counts, by_count, top)


# --------------------------------------------------------------- runner

def short_diff(expected, actual, limit=20):
    exp = expected.decode("latin-1").splitlines(keepends=True)
    act = actual.decode("latin-1").splitlines(keepends=True)
    lines = list(difflib.unified_diff(exp, act, "model", "trie-words", n=1))
    text = "".join(line[:120] + ("\n" if len(line) > 120 else "") for line in lines[:limit])
    if len(lines) > limit:
        text += "... (%d more diff lines)\n" % (len(lines) - limit)
    return text or "(outputs differ only in line ends)\n"


# Far more than any case needs, sanitizers included: a run that takes longer hangs, and fails
# here rather than at the time limit of the whole suite.
RUN_TIMEOUT = 60


def run(binary, args, stdin_data, timeout=RUN_TIMEOUT):
    try:
        return subprocess.run([binary] + args, input=stdin_data, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired as hung:
        return subprocess.CompletedProcess(hung.cmd, "hung", hung.stdout or b"",
                                           b"no end after %d s" % timeout)


def check(binary, tmpdir, label, files, modes, stdin_slot=None, bare_stdin=False, dashdash=False,
          options=(), timeout=RUN_TIMEOUT, report=None):
    """Runs each mode on the files, with the options; returns the number of failures.

    What fails is written to standard output, or added to the list report."""
    def say(text):
        if report is None:
            sys.stdout.write(text)
        else:
            report.append(text)

    paths = []
    stdin_data = b""
    for i, data in enumerate(files):
        if i == stdin_slot:
            stdin_data = data
            paths.append("-")
        else:
            path = os.path.join(tmpdir, "in%d.txt" % i)
            with open(path, "wb") as f:
                f.write(data)
            paths.append(path)
    if bare_stdin:
        paths = []
    failures = 0
    for mode in modes:
        args = (["--tree"] if mode == "tree" else []) + list(options) + (["--"] if dashdash else []) + paths
        expected = expected_output(files, mode, options)
        res = run(binary, args, stdin_data, timeout)
        if res.returncode == 0 and res.stdout == expected and not res.stderr:
            continue
        failures += 1
        shown = ["-" if p == "-" else os.path.basename(p) for p in paths]
        say("FAIL %s [%s] options=%s args=%s sizes=%s exit=%s\n"
            % (label, mode, list(options), shown, [len(f) for f in files], res.returncode))
        if res.stderr:
            say("  stderr: %r\n" % res.stderr[:200])
        say(short_diff(expected, res.stdout))
    return failures


def self_check():
    """The model itself, on the worked examples, so a broken model cannot pass."""
    c = count_words([b"b a ab"])
    assert model_list(c) == b"a-1\nab-1\nb-1\n"
    assert model_tree(c) == b"a\n  .\n  b\n    .\nb\n  .\n"
    assert model_tree(count_words([b"cat "])) == b".\nc\n  a\n    t\n      .\n"
    assert count_words([b"\r\n\r\n", b""]) == Counter()
    assert count_words([b"a\r", b"\nb"]) == Counter({b"a": 1, b"b": 1})
    assert count_words([b"x\0y\r\r.\n"]) == Counter({b"x": 1, b"y": 1, b"": 1})
    c = count_words([b"The cat, the CAT b b\xc0"], fold=True)
    assert model_list(c, by_count=True) == b"b-2\ncat-2\nthe-2\n"
    assert model_list(c, by_count=True, top=1) == b"b-2\n"
    assert model_list(count_words([b"The cat"]), top=0) == b""
    assert expected_output([b"b a a"], "list", ["-c", "--top=1"]) == b"a-2\n"
    assert expected_output([b"B a"], "list", ["-nN".replace("N", "1"), "-i"]) == b"a-1\n"


def big_vocabulary(distinct):
    """Words with counts of many sizes, far more of them than the list by count holds in memory."""
    rng = random.Random(BASE_SEED * 4000)
    words = set()
    while len(words) < distinct:
        words.add(bytes(rng.choice(LETTERS) for _ in range(rng.randint(4, 9))))
    ordered = sorted(words)
    rng.shuffle(ordered)
    text = []
    for i, w in enumerate(ordered):
        text.append(b" ".join([w] * (1 + (i % 97 == 0) * rng.randint(1, 40) + (i % 3 == 0))))
    return [b"\n".join(text) + b"\n"]


def frequent_words_text(size):
    """Lines of words drawn by a Zipf law, some capitalised, some over 16 letters, as prose is:
    large enough that several workers find its common words from its start twice, and count them
    apart from the rest."""
    rng = random.Random(BASE_SEED * 6000)
    vocabulary = sorted({bytes(rng.choice(LETTERS) for _ in range(rng.randint(1, 20))) for _ in range(30000)})
    rng.shuffle(vocabulary)
    weights = [1.0 / rank for rank in range(1, len(vocabulary) + 1)]
    out = bytearray()
    while len(out) < size:
        words = rng.choices(vocabulary, weights, k=2000)
        for i in range(0, len(words), 12):
            line = b" ".join(w.capitalize() if rng.random() < 0.05 else w for w in words[i:i + 12])
            out += line + rng.choice([b"\n", b".\n", b"\r\n"])
    return [bytes(out[:size])]


PARALLEL_CASES = 4


def random_case(binary, root, index):
    """Runs case index plainly, and under its capped setting with every option of the list;
    returns (failures, runs, what failed)."""
    desc, files, slot, bare, dashdash = make_case(index)
    label = "case %d (seed %d, %s)" % (index, BASE_SEED * 1000 + index, desc)
    list_options, tree_options = variants(random.Random(BASE_SEED * 5000 + index))
    tmpdir = os.path.join(root, "case%d" % index)
    os.mkdir(tmpdir)
    report = []
    settings = CAPPED[index % len(CAPPED)]
    runs = [([], ["list", "tree"]), (settings, ["list", "tree"])]
    runs += [(settings + options, ["list"]) for options in list_options]
    runs += [(settings + options, ["tree"]) for options in tree_options]
    bad = sum(check(binary, tmpdir, label, files, modes, slot, bare, dashdash, options, report=report)
              for options, modes in runs)
    return bad, sum(len(modes) for _, modes in runs), report


def main():
    if len(sys.argv) != 2:
        print("usage: check_trie_words.py PATH_TO_trie-words", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    self_check()
    passed = failed = 0
    with tempfile.TemporaryDirectory() as tmpdir:
        # The cases are many and each run is short: a few at a time, each in a folder of its own.
        with concurrent.futures.ThreadPoolExecutor(max_workers=PARALLEL_CASES) as pool:
            for bad, runs, report in pool.map(lambda index: random_case(binary, tmpdir, index), range(320)):
                sys.stdout.write("".join(report))
                failed += bad
                passed += runs - bad
        for index in range(40):
            rng = random.Random(BASE_SEED * 2000 + index)
            files = [piece_edge_text(rng) for _ in range(rng.randint(1, 2))]
            label = "piece edge %d (seed %d)" % (index, BASE_SEED * 2000 + index)
            for options in CAPPED[1:]:
                bad = check(binary, tmpdir, label, files, ["list", "tree"], options=options)
                bad += check(binary, tmpdir, label, files, ["list"], options=options + ["-ci", "-n", "5"])
                failed += bad
                passed += 3 - bad
        # Each file takes buffers of the reader: none may be kept past its file.
        for index, options in enumerate([[]] + CAPPED):
            rng = random.Random(BASE_SEED * 3000 + index)
            label = "many files %d (seed %d)" % (index, BASE_SEED * 3000 + index)
            files = many_files(rng)
            bad = check(binary, tmpdir, label, files, ["list", "tree"], options=options, timeout=10)
            bad += check(binary, tmpdir, label, files, ["list"], options=options + ["-ci"], timeout=10)
            failed += bad
            passed += 3 - bad
        for n in (5000, 70000, 300000):
            desc, files = very_long_word_case(n)
            for options in ([], CAPPED[1]):
                bad = check(binary, tmpdir, desc, files, ["list"], options=options)
                failed += bad
                passed += 1 - bad
            # Capitals all through it: folded, it is one word as long, sent aside as it is read.
            mixed = [files[0][:n // 2] + files[0][n // 2:].upper()]
            bad = check(binary, tmpdir, desc + ", capitals folded", mixed, ["list"], options=CAPPED[1] + ["-ci"])
            failed += bad
            passed += 1 - bad
        rng = random.Random(BASE_SEED * 4000)
        files = words_past_what_is_held_case(rng)
        for options in ([], ["-c"], ["-n", "4"], ["-c", "-n", "3"], ["-j", "1", "-c", "-n", "1"]) + tuple(
                [o + extra for o in CAPPED for extra in ([], ["-c"], ["-c", "-n", "5"])]):
            bad = check(binary, tmpdir, "words past what a merge holds", files, ["list"], options=options)
            failed += bad
            passed += 1 - bad
        # About 20 MB of entries for the list by count, held 512K at a time under the smallest
        # cap: dozens of runs, merged by levels, and cut to the lines asked for.
        files = big_vocabulary(300_000)
        for options in (["-c", "--memory", "1"], ["-c", "-j", "3", "--memory", "3M"], ["-c", "-n", "1000", "--memory", "1"],
                        ["-c", "-n", "200000", "-j", "2", "--memory", "1"], ["-c", "-n", "7", "-j", "4"],
                        ["-n", "100000", "-j", "4", "--memory", "64K"]):
            bad = check(binary, tmpdir, "a large vocabulary", files, ["list"], options=options)
            failed += bad
            passed += 1 - bad
        # Megabytes of frequent words: the workers count the common ones where they meet them.
        files = frequent_words_text(6_000_000)
        for options in (["-j", "3"], ["-j", "4", "-c"], ["-j", "2", "-i"], ["-j", "5", "-c", "-n", "50", "-i"]):
            bad = check(binary, tmpdir, "frequent words", files, ["list"], options=options)
            failed += bad
            passed += 1 - bad
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
