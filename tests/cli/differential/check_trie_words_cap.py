#!/usr/bin/env python3
"""Checks that trie-words stays within --memory on inputs made to push it past: a long line without
letters, a very long word, many words far longer than the cap, the outline of a long word, a thousand
workers under a small cap, and a list by count far larger than the cap.

The peak is the process's own high-water mark (VmHWM in /proc/PID/status), read while it runs; a
process that passes the cap is stopped at once, so a fault cannot take the machine's memory.

Usage: python3 check_trie_words_cap.py PATH_TO_trie-words
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

MiB = 1 << 20
failures = []


def high_water(pid):
    """The peak resident size of the process in bytes, None once it is gone."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return None


def peak_of(args, cap, stdin):
    """Runs trie-words to its end, or until it holds more than cap; returns (status, peak)."""
    # Its output goes through a pipe, as it would to a pager or to another program: text made
    # faster than the pipe takes it must wait, not pile up.
    proc = subprocess.Popen(args, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    reader = subprocess.Popen(["cat"], stdin=proc.stdout, stdout=subprocess.DEVNULL)
    proc.stdout.close()
    peak = 0
    while proc.poll() is None:
        peak = max(peak, high_water(proc.pid) or 0)
        if peak > cap:
            proc.send_signal(signal.SIGKILL)
            break
        time.sleep(0.005)
    proc.wait()
    reader.wait()
    return proc.returncode, peak, proc.stderr.read()


def check(label, args, cap, stdin=None):
    status, peak, err = peak_of(args, cap, stdin)
    shown = "%s: exit %s, peak %.1f MiB under a cap of %d MiB" % (label, status, peak / MiB, cap // MiB)
    print(shown)
    if status != 0 or peak > cap:
        failures.append(label)
        print("FAIL %s%s" % (shown, ("\n  stderr: %r" % err[:200]) if err else ""))


def main():
    if len(sys.argv) != 2:
        print("usage: check_trie_words_cap.py PATH_TO_trie-words", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        # A line of a gibibyte of zero bytes: none of them can be part of a word.
        zeros = subprocess.Popen(["head", "-c", "1G", "/dev/zero"], stdout=subprocess.PIPE)
        check("a line without letters", [binary, "--memory", "100M"], 100 * MiB, zeros.stdout)
        zeros.stdout.close()
        zeros.wait()

        word = os.path.join(tmp, "word.txt")
        with open(word, "wb") as f:
            f.write(b"a few words first\n" + b"q" * 10_000_000 + b"\nand after\n")
        for options in (["-j", "1"], ["-j", "3"], ["-c", "-j", "3"]):
            check("a word of ten million letters, %s" % " ".join(options),
                  [binary] + options + ["--memory", "256M", word], 256 * MiB)

        # Words far longer than the cap, and many of them: only their first letters are ever held,
        # on every worker at once, in the list by count and with its first lines only.
        letters = bytes(b"abcdefghijklmnopqrstuvwxyz"[i % 26] for i in range(256))
        many = os.path.join(tmp, "long-words.txt")
        with open(many, "wb") as f:
            for _ in range(24):
                f.write(os.urandom(4_000_000).translate(letters) + b"\n")
        for options in (["-j", "1"], ["-j", "15"], ["-c", "-j", "15"], ["-c", "-j", "1"]):
            check("24 words of four million letters, %s" % " ".join(options),
                  [binary] + options + ["--memory", "32M", many], 32 * MiB)
        one = os.path.join(tmp, "one-long-word.txt")
        with open(one, "wb") as f:
            f.write(b"a few words first\n" + os.urandom(40_000_000).translate(letters) + b"\nand after\n")
        for options in ([], ["-c"], ["-c", "-n", "1"]):
            check("a word of forty million letters, %s" % (" ".join(options) or "by word"),
                  [binary] + options + ["--memory", "32M", one], 32 * MiB)

        # Its outline is 2 + 4 + ... + 80,000 spaces: 1.6 GB of text.
        outline = os.path.join(tmp, "outline.txt")
        with open(outline, "wb") as f:
            f.write(b"z" * 40_000 + b"\n")
        check("the outline of a word of 40,000 letters", [binary, "--tree", "--memory", "100M", outline],
              100 * MiB)

        words = os.path.join(tmp, "words.txt")
        with open(words, "wb") as f:
            f.write(b" ".join(b"%x" % (i * 2654435761 % (1 << 32)) for i in range(300_000)).translate(
                bytes.maketrans(b"0123456789", b"ghijklmnop")))
        check("a thousand workers", [binary, "-j", "1024", "--memory", "64M", words], 64 * MiB)

        # Three million distinct words, about 100 MB of them sorted by count: under a cap of 32M
        # the tries and the sorted list both go to runs on disk.
        vocabulary = os.path.join(tmp, "vocabulary.txt")
        with open(vocabulary, "wb") as f:
            for block in range(30):
                f.write(b" ".join(b"%x" % ((block * 100_000 + i) * 2654435761 % (1 << 40))
                                  for i in range(100_000)).translate(bytes.maketrans(b"0123456789", b"ghijklmnop")))
                f.write(b"\n")
        for jobs in ("1", "4"):
            check("a list by count larger than the cap, -j %s" % jobs,
                  [binary, "-c", "-j", jobs, "--memory", "32M", vocabulary], 32 * MiB)
    print("%s" % ("all passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
