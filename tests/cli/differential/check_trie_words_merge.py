#!/usr/bin/env python3
"""Checks trie-words --merge: random lists against a plain model of their sum, lists of counted
texts against the count of the texts together, and a table of bad lists.

The model adds the counts of each word with Python's integers and prints them as trie-words does;
it shares no code with the program. Many lists and a tiny memory, or few descriptors, send the
merge through its runs on disk.

Usage: python3 check_trie_words_merge.py PATH_TO_trie-words
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support"))
from checks import Checks  # noqa: E402

LETTERS = b"abcdefghijklmnopqrstuvwxyz"
LARGEST = 2**63 - 1
RUN_TIMEOUT = 120

checks = Checks()
expect = checks.expect


def describe(res):
    return "exit=%s stdout=%r... stderr=%r" % (res.returncode, res.stdout[:120], res.stderr[:300])


def run(binary, args, stdin_data=b"", prefix=()):
    try:
        return subprocess.run(list(prefix) + [binary] + args, input=stdin_data, capture_output=True,
                              timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired as hung:
        return subprocess.CompletedProcess(hung.cmd, "hung", b"", b"no end after %d s" % RUN_TIMEOUT)


# ---------------------------------------------------------------- model

def parse(lst):
    """The pairs of a good list."""
    pairs = []
    for line in lst.splitlines():
        word, count = line.rsplit(b"-", 1)
        pairs.append((word, int(count)))
    return pairs


def model_merge(lists, fold=False, by_count=False, top=None):
    counts = Counter()
    for lst in lists:
        for word, count in parse(lst):
            counts[word.lower() if fold else word] += count
    words = sorted(counts)
    if by_count:
        words.sort(key=lambda w: -counts[w])  # stable: equal counts stay in byte order
    return b"".join(b"%s-%d\n" % (w, counts[w]) for w in words[:top])


# ------------------------------------------------------------ generator

def random_word(rng, capitals):
    letters = LETTERS + (b"ABCDEFGHIJKLMNOPQRSTUVWXYZ" if capitals else b"")
    kind = rng.random()
    if kind < 0.01:
        return bytes(rng.choice(b"ab") for _ in range(rng.randint(70000, 150000)))  # past a read buffer
    # A small alphabet, so that words meet across the lists.
    return bytes(rng.choice(letters[:4] if kind < 0.6 else letters) for _ in range(rng.randint(1, 7)))


def random_count(rng):
    kind = rng.random()
    if kind < 0.7:
        return rng.randint(1, 9)
    if kind < 0.95:
        return rng.randint(1, 10**9)
    return rng.randint(1, 2**56)  # large, and yet no sum of a few hundred passes the largest


def random_list(rng, capitals=False):
    words = {random_word(rng, capitals) for _ in range(rng.randint(0, 300))}
    return b"".join(b"%s-%d\n" % (w, random_count(rng)) for w in sorted(words))


# Each line: a name, the options, and how the merge is held: tiny memory or few descriptors make
# it go through runs.
SETTINGS = [("", [], ()), ("--memory 1", ["--memory", "1"], ()),
            ("64 descriptors", [], ("prlimit", "--nofile=64")),
            ("40 descriptors, --memory 1", ["--memory", "1"], ("prlimit", "--nofile=40"))]
OPTIONS = [[], ["-c"], ["-n", "5"], ["-c", "-n", "10"], ["-n", "0"], ["-i"], ["-c", "-n", "10", "-i"]]


def options_of(options):
    top = int(options[options.index("-n") + 1]) if "-n" in options else None
    return "-i" in options, "-c" in options, top


def check_random_lists(binary, tmp):
    for index, count in enumerate([1, 2, 3, 17, 40, 150]):
        rng = random.Random(9100 + index)
        capitals = index % 2 == 1
        lists = [random_list(rng, capitals) for _ in range(count)]
        paths = []
        for i, lst in enumerate(lists):
            paths.append(os.path.join(tmp, "list%d-%d" % (index, i)))
            with open(paths[-1], "wb") as f:
                f.write(lst)
        # One of them comes on standard input, once or named twice, which reads it once.
        stdin_data = lists[0]
        args_files = ["-"] + paths[1:] + (["-"] if count > 2 else [])
        for name, settings, prefix in SETTINGS:
            if prefix and not shutil.which(prefix[0]):
                continue
            for options in OPTIONS:
                fold, by_count, top = options_of(options)
                if capitals and not fold:
                    continue  # capitals are bad input without -i: the table checks them
                expected = model_merge(lists, fold, by_count, top)
                res = run(binary, ["--merge"] + settings + options + args_files, stdin_data, prefix)
                expect("%d lists, %s, %s" % (count, name, options),
                       (res.returncode, res.stdout, res.stderr) == (0, expected, b""), describe(res))


def words_text(rng, size):
    out = bytearray()
    while len(out) < size:
        word = bytes(rng.choice(LETTERS[:6]) for _ in range(rng.randint(1, 6)))
        if rng.random() < 0.2:
            word = word.upper()
        out += word + rng.choice([b" ", b"\n", b"\r\n", b".", b"7"])
    return bytes(out)


def check_lists_of_texts(binary, tmp):
    """The lists of texts counted apart add up to the list of the texts counted together."""
    rng = random.Random(9200)
    texts = []
    for i in range(30):
        texts.append(os.path.join(tmp, "text%d.txt" % i))
        with open(texts[-1], "wb") as f:
            f.write(words_text(rng, rng.randint(0, 20000)))
    for options in ([], ["-i"], ["-c", "-n", "10", "-i"]):
        count_options = ["-i"] if "-i" in options else []
        lists = []
        for i, text in enumerate(texts):
            lists.append(os.path.join(tmp, "text%d.list" % i))
            with open(lists[-1], "wb") as f:
                subprocess.run([binary] + count_options + [text], stdout=f, check=True)
        merge_options = [o for o in options if o != "-i"]
        whole = run(binary, options + texts)
        merged = run(binary, ["--merge", "--memory", "1"] + merge_options + lists)
        expect("texts counted apart and merged %s" % options,
               whole.returncode == 0 and (merged.returncode, merged.stdout, merged.stderr) == (0, whole.stdout, b""),
               describe(merged))


# A table of bad lists: the bytes of the list, the line named, and what the message says of it.
BAD_LISTS = [
    (b"cat\n", 1, "is not a 'word-count' line: it has no '-' before a count"),
    (b"a-1\ncat 5\n", 2, "is not a 'word-count' line: its word has a byte other than a..z"),
    (b"Cat-5\n", 1, "is not a 'word-count' line: its word has a byte other than a..z"),
    (b"ca\xc3\xa9-5\n", 1, "is not a 'word-count' line: its word has a byte other than a..z"),
    (b"-5\n", 1, "is not a 'word-count' line: its word is empty"),
    (b"a-1\ncat-\n", 2, "is not a 'word-count' line: its count is empty"),
    (b"cat-5x\n", 1, "is not a 'word-count' line: its count is not a decimal number"),
    (b"cat-+5\n", 1, "is not a 'word-count' line: its count is not a decimal number"),
    (b"cat--5\n", 1, "is not a 'word-count' line: its count is not a decimal number"),
    (b"cat-5\r\n", 1, "is not a 'word-count' line: it ends in CR LF, not in LF"),
    (b"a-1\nb-2\ncat-0\n", 3, "is not a 'word-count' line: its count is zero"),
    (b"cat-9223372036854775808\n", 1, "is not a 'word-count' line: its count is larger than 9223372036854775807"),
    (b"cat-99999999999999999999999\n", 1, "is not a 'word-count' line: its count is larger than 9223372036854775807"),
    (b"a-1\ncat-1\nbat-1\n", 3, "is out of byte order: its word comes before the word of line 2"),
    (b"ab-1\na-1\n", 2, "is out of byte order: its word comes before the word of line 1"),
    (b"a-1\ncat-1\ncat-2\n", 3, "repeats the word of line 2"),
    (b"a-1\ncat-12", 2, "does not end in LF: the list may be cut short"),
    (b"\n", 1, "is not a 'word-count' line: it has no '-' before a count"),
    (b"a-1\n\0\0\0\0", 2, "is not a 'word-count' line: its word has a byte other than a..z"),
    # A line longer than any buffer, bad from its start: said before the rest is read.
    (b"x" * 200000 + b"7" + b"y" * 200000 + b"-1\n", 1, "is not a 'word-count' line: its word has a byte other than a..z"),
]


def check_bad_lists(binary, tmp):
    good = os.path.join(tmp, "good.list")
    with open(good, "wb") as f:
        f.write(b"a-1\nzz-1\n")
    for index, (data, line, what) in enumerate(BAD_LISTS):
        path = os.path.join(tmp, "bad%d.list" % index)
        with open(path, "wb") as f:
            f.write(data)
        for args, stdin_data, name in (([good, path], b"", 'file "%s"' % path), (["-"], data, "standard input")):
            message = ("trie-words: Line %d of %s %s.\n" % (line, name, what)).encode()
            for options in ([], ["-c"]):
                res = run(binary, ["--merge"] + options + args, stdin_data)
                # Only words before the bad line may be printed, and only with their whole counts.
                expect("bad list %d %r %s %s" % (index, data[:30], name[:4], options),
                       res.returncode == 2 and res.stderr == message and res.stdout in (b"", b"a-1\n", b"a-2\n"),
                       describe(res))
    # With -i, capitals are letters: "Cat" is "cat", yet the list must still be in byte order.
    res = run(binary, ["--merge", "-i", "-"], b"Cat-2\nDog-1\ncat-3\n")
    expect("capitals with -i", (res.returncode, res.stdout, res.stderr) == (0, b"cat-5\ndog-1\n", b""), describe(res))
    res = run(binary, ["--merge", "-i", "-"], b"cat-3\nCat-2\n")
    expect("byte order with -i",
           (res.returncode, res.stdout, res.stderr)
           == (2, b"", b"trie-words: Line 2 of standard input is out of byte order: "
                       b"its word comes before the word of line 1.\n"), describe(res))


def check_sums(binary, tmp):
    """The largest count is a count; one more is an error, never a wrapped number."""
    paths = []
    for i, text in enumerate([b"a-1\ncat-%d\n" % (LARGEST - 1), b"cat-1\nzz-5\n", b"cat-1\n"]):
        paths.append(os.path.join(tmp, "sum%d.list" % i))
        with open(paths[-1], "wb") as f:
            f.write(text)
    res = run(binary, ["--merge", paths[0], paths[1]])
    expect("sum at the largest count",
           (res.returncode, res.stdout, res.stderr) == (0, b"a-1\ncat-%d\nzz-5\n" % LARGEST, b""), describe(res))
    message = b"trie-words: The counts of the word \"cat\" add up to more than 9223372036854775807.\n"
    for options in ([], ["-c"], ["-i"], ["--memory", "1"]):
        res = run(binary, ["--merge"] + options + paths)
        expect("sum past the largest count %s" % options,
               res.returncode == 2 and res.stderr == message and res.stdout in (b"", b"a-1\n"), describe(res))
    # Through the runs, where batches of lists are added up on disk.
    many = [paths[0]] + [paths[2]] * 40
    res = run(binary, ["--merge", "--memory", "1"] + many)
    expect("sum past the largest count in a run", res.returncode == 2 and res.stderr == message, describe(res))


def check_partial_output(binary, tmp):
    """A bad line deep in a long merge: what was printed before it is right, and no more."""
    rng = random.Random(9300)
    words = sorted({bytes(rng.choice(LETTERS) for _ in range(rng.randint(3, 9))) for _ in range(60000)})
    first = b"".join(b"%s-%d\n" % (w, rng.randint(1, 99)) for w in words)
    second_words = words[::3]
    bad_at = len(second_words) * 3 // 4
    second = b"".join(b"%s-1\n" % w for w in second_words[:bad_at]) + b"%s-x\n" % second_words[bad_at]
    paths = [os.path.join(tmp, "long1.list"), os.path.join(tmp, "long2.list")]
    for path, data in zip(paths, (first, second)):
        with open(path, "wb") as f:
            f.write(data)
    good = model_merge([first, b"".join(b"%s-1\n" % w for w in second_words[:bad_at])])
    res = run(binary, ["--merge"] + paths)
    printed = res.stdout
    expect("partial output: status and message",
           res.returncode == 2 and res.stderr.startswith(b"trie-words: Line %d of " % (bad_at + 1)), describe(res))
    expect("partial output: only whole lines of words before the bad one",
           good.startswith(printed) and (printed == b"" or printed.endswith(b"\n"))
           and all(line.split(b"-")[0] < second_words[bad_at] for line in printed.splitlines()),
           "printed %d bytes" % len(printed))
    # Past the lines asked for, every line is still read and checked.
    res = run(binary, ["--merge", "-n", "3"] + paths)
    expect("bad line past the lines printed", res.returncode == 2 and res.stdout in (b"", good[:len(res.stdout)]),
           describe(res))


def check_command_line(binary, tmp):
    missing = os.path.join(tmp, "no such list")
    res = run(binary, ["--merge", missing])
    expect("missing list", (res.returncode, res.stdout, res.stderr)
           == (1, b"", ('trie-words: Cannot open file "%s". %s.\n' % (missing, os.strerror(2))).encode()), describe(res))
    for args in (["--merge", "--tree"], ["--dot", "--merge"]):
        res = run(binary, args)
        expect("bad command line %s" % args,
               res.returncode == 2 and res.stdout == b"" and res.stderr.count(b"\n") == 1, describe(res))
    res = run(binary, ["--merge"], b"")
    expect("empty list on standard input", (res.returncode, res.stdout, res.stderr) == (0, b"", b""), describe(res))
    res = run(binary, ["--help"])
    expect("--help tells of --merge", b"--merge" in res.stdout, describe(res))


def main():
    if len(sys.argv) != 2:
        print("usage: check_trie_words_merge.py PATH_TO_trie-words", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    assert model_merge([b"a-1\nb-2\n", b"B-3\nb-1\n"], fold=True, by_count=True) == b"b-6\na-1\n"
    with tempfile.TemporaryDirectory() as tmp:
        for check in (check_random_lists, check_lists_of_texts, check_bad_lists, check_sums, check_partial_output,
                      check_command_line):
            check(binary, tmp)
    return checks.close()


if __name__ == "__main__":
    sys.exit(main())
