#!/usr/bin/env python3
"""Checks the command-line behaviour of trie-words: options, bad files, failing output.

Usage: python3 check_trie_words_errors.py PATH_TO_trie-words
"""

import itertools
import os
import subprocess
import sys
import tempfile

failures = []


def expect(label, ok, detail=""):
    if not ok:
        failures.append(label)
        print("FAIL %s%s" % (label, ("\n  " + detail) if detail else ""))
    return ok


def describe(res):
    return "exit=%s stdout=%r stderr=%r" % (res.returncode, (res.stdout or b"")[:120], res.stderr[:200])


def run(binary, args, stdin_data=b"", cwd=None):
    return subprocess.run([binary] + args, input=stdin_data, capture_output=True, cwd=cwd)


def check_stdin(binary, tmp):
    data = b"b a ab\r\ncat \rab"
    good = os.path.join(tmp, "good.txt")
    with open(good, "wb") as f:
        f.write(b"b\n")
    listing = b"a-1\nab-2\nb-1\ncat-1\n"
    tree = b".\na\n  .\n  b\n    .\nb\n  .\nc\n  a\n    t\n      .\n"
    cases = [
        ([], data, listing),
        (["-"], data, listing),
        (["--tree"], data, tree),
        (["--tree", "--", "-"], data, tree),
        (["-", good], data, b"a-1\nab-2\nb-2\ncat-1\n"),
    ]
    for args, stdin_data, expected in cases:
        res = run(binary, args, stdin_data)
        expect("stdin %s" % args, (res.returncode, res.stdout, res.stderr) == (0, expected, b""),
               describe(res))


def check_missing_file(binary, tmp):
    good = []
    for name, text in (("one.txt", b"alpha beta\n"), ("two.txt", b"gamma\r\n")):
        good.append(os.path.join(tmp, name))
        with open(good[-1], "wb") as f:
            f.write(text)
    missing = os.path.join(tmp, "no such dir", "missing.txt")
    message = ('trie-words: Cannot open file "%s". %s.\n'
               % (missing, os.strerror(2))).encode()
    # The missing file first, between and after readable ones, in both modes.
    for mode, at in itertools.product([[], ["--tree"]], range(3)):
        files = good[:at] + [missing] + good[at:]
        res = run(binary, mode + files)
        expect("missing file at %d %s" % (at, mode),
               (res.returncode, res.stdout, res.stderr) == (1, b"", message), describe(res))


def check_options(binary, tmp):
    for args in (["--bogus"], ["--tree", "--bogus"], ["--bogus", "--help"]):
        res = run(binary, args)
        expect("unknown option %s" % args,
               res.returncode == 2 and res.stdout == b""
               and res.stderr.endswith(b"\n") and res.stderr.count(b"\n") == 1,
               describe(res))
    for args in (["--help"], ["--version"]):
        res = run(binary, args, b"ignored words\n")
        expect("%s" % args, res.returncode == 0 and res.stdout.strip() != b"" and res.stderr == b"",
               describe(res))
    # After "--", names that look like options are files.
    for name in ("--tree", "--bogus"):
        with open(os.path.join(tmp, name), "wb") as f:
            f.write(b"zz\n")
        res = run(binary, ["--", name], cwd=tmp)
        expect("file %s after --" % name,
               (res.returncode, res.stdout, res.stderr) == (0, b"zz-1\n", b""), describe(res))


def check_dev_full(binary, tmp):
    if not os.path.exists("/dev/full"):
        print("skip: no /dev/full")
        return
    big = os.path.join(tmp, "big.txt")
    with open(big, "wb") as f:
        f.write(b"word " * 100000 + b"\n")
    for args in ([big], ["--tree", big], ["--help"], ["--version"]):
        with open("/dev/full", "wb") as full:
            res = subprocess.run([binary] + args, stdin=subprocess.DEVNULL, stdout=full,
                                 stderr=subprocess.PIPE)
        expect("/dev/full %s" % [os.path.basename(a) for a in args],
               res.returncode == 1 and res.stderr.strip() != b"", describe(res))


def check_closed_pipe(binary, tmp):
    # Every four-letter word once: several megabytes of output, far beyond a pipe buffer.
    many = os.path.join(tmp, "many.txt")
    with open(many, "wb") as f:
        letters = "abcdefghijklmnopqrstuvwxyz"
        f.write(" ".join("".join(p) for p in itertools.product(letters, repeat=4)).encode())
    for mode in ([], ["--tree"]):
        # restore_signals gives the child the default SIGPIPE action, as a shell would.
        proc = subprocess.Popen([binary] + mode + [many], stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        first = proc.stdout.readline()
        proc.stdout.close()
        err = proc.stderr.read()
        status = proc.wait()
        expect("closed pipe %s" % mode,
               first in (b"aaaa-1\n", b"a\n") and status == 1 and err.strip() != b"",
               "exit=%s first=%r stderr=%r" % (status, first, err[:200]))


def main():
    if len(sys.argv) != 2:
        print("usage: check_trie_words_errors.py PATH_TO_trie-words", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        for check in (check_stdin, check_missing_file, check_options, check_dev_full,
                      check_closed_pipe):
            check(binary, tmp)
    print("%s" % ("all passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
