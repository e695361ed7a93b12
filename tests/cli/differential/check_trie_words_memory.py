#!/usr/bin/env python3
"""Checks that trie-words running out of memory says so and exits 1, whatever it was doing.

Usage: python3 check_trie_words_memory.py PATH_TO_trie-words

Runs the tool under an address-space limit (prlimit --as): a word of millions of letters needs far
more nodes than the limit allows, and taking its trie apart must not need memory of its own.
"""

import subprocess
import sys

LIMIT = 300_000_000  # bytes of address space: ample for the tool itself and a few words

failures = []


def run(binary, args, data):
    # A cap far above the limit, and one worker: the long word goes to the trie, not past it.
    return subprocess.run(["prlimit", "--as=%d" % LIMIT, binary, "-j", "1", "--memory", "64G"] + args, input=data,
                          capture_output=True)


def expect(label, res, status, stdout, stderr):
    if (res.returncode, res.stdout, res.stderr) != (status, stdout, stderr):
        failures.append(label)
        print("FAIL %s\n  exit=%s stdout=%r stderr=%r"
              % (label, res.returncode, res.stdout[:80], res.stderr[:300]))


def main():
    binary = sys.argv[1]
    for args in ([], ["--tree"]):
        # Under the same limit the tool works: what fails below is the long word alone.
        res = run(binary, args, b"the cat the dog\n")
        expected = b"cat-1\ndog-1\nthe-2\n" if not args else \
            b"c\n  a\n    t\n      .\nd\n  o\n    g\n      .\nt\n  h\n    e\n      .\n"
        expect("short words %s" % args, res, 0, expected, b"")
        for letters in (4_000_000, 20_000_000):
            res = run(binary, args, b"a few words first\n" + b"q" * letters + b"\n")
            expect("%d letters %s" % (letters, args), res, 1, b"", b"trie-words: Out of memory.\n")
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
