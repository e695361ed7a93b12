#!/usr/bin/env python3
"""Checks the command-line behaviour of trie-words: options, bad files, failing output.

Usage: python3 check_trie_words_errors.py PATH_TO_trie-words
"""

import itertools
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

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


def check_jobs_and_memory_options(binary, tmp):
    data = b"b a ab\r\ncat \rab"
    listing = b"a-1\nab-2\nb-1\ncat-1\n"
    for args in (["-j2"], ["-j", "2"], ["--jobs=3"], ["--jobs", "1"], ["--memory=1K"],
                 ["--memory", "3M"], ["-j4", "--memory", "1G"], ["-n", "18446744073709551615"]):
        res = run(binary, args, data)
        expect("options %s" % args, (res.returncode, res.stdout, res.stderr) == (0, listing, b""),
               describe(res))
    # Short options together, as a user of other tools types them.
    by_count = b"ab-2\na-1\nb-1\ncat-1\n"
    for args, expected in ((["-cn2"], by_count[:9]), (["-cin", "2"], by_count[:9]), (["-ci"], by_count),
                           (["-icj2", "-n3"], by_count[:13])):
        res = run(binary, args, data)
        expect("options %s" % args, (res.returncode, res.stdout, res.stderr) == (0, expected, b""),
               describe(res))
    for args in (["-j0"], ["-j", "x"], ["--jobs=-1"], ["-j"], ["--memory"], ["--memory=0"],
                 ["--memory", "12Q"], ["--memory", "1KB"], ["-n", "-1"], ["-n", "x"], ["-n", ""], ["--top="],
                 ["-n"], ["--top=99999999999999999999"], ["--tree", "-c"], ["--dot", "-n", "1"],
                 ["--tree", "--dot"], ["-cx"], ["--dot=x"]):
        res = run(binary, args, data)
        expect("bad value %s" % args,
               res.returncode == 2 and res.stdout == b"" and res.stderr.count(b"\n") == 1,
               describe(res))


def many_words(size, seed=5):
    rng = random.Random(seed)
    letters = b"abcdefghijklmnopqrstuvwxyz"
    out = bytearray()
    while len(out) < size:
        out += bytes(rng.choice(letters) for _ in range(rng.randint(1, 8))) + rng.choice([b" ", b"\n", b"\r\n"])
    return bytes(out)


def run_files(proc, tmpdir):
    """What the open files of the process in tmpdir are called: its runs."""
    found = []
    fds = "/proc/%d/fd" % proc.pid
    for fd in os.listdir(fds):
        try:
            target = os.readlink(os.path.join(fds, fd))
        except OSError:
            continue  # closed meanwhile: a batch of runs merged
        if target.startswith(tmpdir + "/"):
            found.append(target)
    return found


def check_temporary_files(binary, tmp):
    """Runs go to nameless files in TMPDIR: none is left after success, failure or a signal."""
    text = os.path.join(tmp, "words.txt")
    with open(text, "wb") as f:
        f.write(many_words(300000))
    expected = run(binary, [text]).stdout
    runs = tempfile.mkdtemp(dir=tmp)
    env = dict(os.environ, TMPDIR=runs)

    res = subprocess.run([binary, "-j3", "--memory", "1", text], capture_output=True, env=env)
    expect("runs: same output", (res.returncode, res.stdout, res.stderr) == (0, expected, b""),
           describe(res))
    expect("runs: none left after success", os.listdir(runs) == [], str(os.listdir(runs)))

    res = subprocess.run([binary, "-j2", "--memory", "1", text, os.path.join(tmp, "missing")],
                         capture_output=True, env=env)
    expect("runs: failure", res.returncode == 1 and res.stdout == b"", describe(res))
    expect("runs: none left after failure", os.listdir(runs) == [], str(os.listdir(runs)))

    for sig in (signal.SIGINT, signal.SIGTERM):
        proc = subprocess.Popen([binary, "-j2", "--memory", "1"], stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        proc.stdin.write(many_words(200000, 9))
        proc.stdin.flush()  # standard input stays open: the count waits for more
        deadline = time.monotonic() + 20
        open_runs = []
        while not open_runs and time.monotonic() < deadline:
            open_runs = run_files(proc, runs)
            time.sleep(0.05)
        expect("runs: made before %s" % sig.name, open_runs != [])
        # A file has its name only for the moment between making it and removing the name.
        expect("runs: nameless while in use", any(r.endswith(" (deleted)") for r in open_runs),
               str(open_runs))
        proc.send_signal(sig)
        proc.stdin.close()
        status = proc.wait()
        expect("runs: ended by %s" % sig.name, status == -sig, "exit=%s" % status)
        expect("runs: none left after %s" % sig.name, os.listdir(runs) == [], str(os.listdir(runs)))

    # Killed at a random moment, again and again: no run file may be left with a name, whichever
    # thread the signal reaches, and SIGKILL included.
    stream = os.path.join(tmp, "stream.txt")
    with open(stream, "wb") as f:
        f.write(many_words(2000000, 17))
    rng = random.Random(23)
    left = []
    for jobs, sig, _ in itertools.product(("1", "4"), (signal.SIGTERM, signal.SIGKILL), range(20)):
        with open(stream, "rb") as source:
            proc = subprocess.Popen([binary, "-j", jobs, "--memory", "1M"], stdin=source,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            time.sleep(rng.uniform(0.0, 0.12))
            proc.send_signal(sig)
            proc.wait()
        named = [name for name in os.listdir(runs) if name.startswith("trie-words-")]
        if named:
            left.append("-j %s %s: %s" % (jobs, sig.name, named))
            for name in named:
                os.unlink(os.path.join(runs, name))
    expect("runs: none left after a kill at a random moment", left == [], "; ".join(left))

    missing = os.path.join(tmp, "no such folder")
    res = subprocess.run([binary, "--memory", "1", text], capture_output=True,
                         env=dict(os.environ, TMPDIR=missing))
    message = ('trie-words: Cannot create a temporary file in "%s". %s.\n' % (missing, os.strerror(2))).encode()
    expect("runs: TMPDIR missing", (res.returncode, res.stdout, res.stderr) == (1, b"", message),
           describe(res))


def check_closed_standard_streams(binary, tmp):
    """A closed standard stream stays closed for the program: no file it opens takes its number."""
    text = os.path.join(tmp, "closed.txt")
    with open(text, "wb") as f:
        f.write(many_words(1000000, 19))
    no_output = b"trie-words: Cannot write standard output. %s.\n" % os.strerror(9).encode()
    no_input = b"trie-words: Cannot read standard input. %s.\n" % os.strerror(9).encode()
    # Standard input is a pipe that stays open: a count that began would wait for its end, and
    # only a stop at the start ends the program.
    cases = [(">&-", ["-j", "4", "--memory", "1M"], no_output),
             (">&-", ["-j", "4", "--memory", "1M", text, "-"], no_output),
             (">&-", ["--help"], no_output),
             ("<&-", ["-j", "4", "--memory", "1M", text, "-"], no_input)]
    for redirection, args, message in cases:
        proc = subprocess.Popen(["sh", "-c", 'exec "$@" ' + redirection, "sh", binary] + args,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            status = proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            status = "still running after 20 s"
        proc.stdin.close()
        out, err = proc.stdout.read(), proc.stderr.read()
        proc.wait()
        expect("closed %s %s" % (redirection, [os.path.basename(a) for a in args]),
               (status, out, err) == (1, b"", message),
               "exit=%s stdout=%r stderr=%r" % (status, out[:120], err[:200]))


def check_full_disk(binary, tmp):
    if os.geteuid() != 0 or not shutil.which("unshare"):
        print("skip: a full disk needs root and unshare for a private tmpfs")
        return
    text = os.path.join(tmp, "full.txt")
    with open(text, "wb") as f:
        f.write(many_words(400000, 11))
    small = tempfile.mkdtemp(dir=tmp)
    # A mount of its own, in a mount namespace of its own: gone when the command ends.
    mount = 'mount -t tmpfs -o size=64k none "$1"'
    # A chroot or a container may refuse the namespace or the mount even to root: tried first on its
    # own, so that a refusal skips and a failure of the tool itself still fails.
    probe = subprocess.run(["unshare", "--mount", "sh", "-c", mount, "sh", small], capture_output=True)
    if probe.returncode != 0:
        print("skip: a full disk needs a private tmpfs, which this machine refuses: %s"
              % probe.stderr.decode(errors="replace").strip())
        return
    script = mount + ' && TMPDIR="$1" exec "$2" --memory 1 "$3"'
    res = subprocess.run(["unshare", "--mount", "sh", "-c", script, "sh", small, binary, text],
                         capture_output=True)
    message = ('trie-words: Cannot write a temporary file in "%s". %s.\n' % (small, os.strerror(28))).encode()
    expect("full disk", (res.returncode, res.stdout, res.stderr) == (1, b"", message), describe(res))


def check_out_of_memory(binary, tmp):
    if "ASAN_OPTIONS" in os.environ or not shutil.which("prlimit"):
        print("skip: an address space limit needs prlimit and a build without sanitizers")
        return
    text = os.path.join(tmp, "big.txt")
    # Nearly all of 10 million words different: more than 300 MB can hold.
    table = bytes(b"abcdefghijklmnopqrstuvwxyz"[i % 26] if i < 234 else b" \n"[i % 2] for i in range(256))
    with open(text, "wb") as f:
        f.write(random.Random(13).randbytes(120_000_000).translate(table))
    # A worker runs out of memory on its own thread, or the reading thread does.
    for args in (["-j4", "--memory", "8G", text], ["-j1", "--memory", "8G", text]):
        res = subprocess.run(["prlimit", "--as=300000000", binary] + args, capture_output=True)
        expect("out of memory %s" % [os.path.basename(a) for a in args],
               (res.returncode, res.stdout, res.stderr) == (1, b"", b"trie-words: Out of memory.\n"),
               describe(res))
    # A word of millions of letters is held as its letters, not as a node for each.
    for jobs in ("-j1", "-j3"):
        res = subprocess.run(["prlimit", "--as=300000000", binary, jobs, "--memory", "64G"],
                             input=b"q" * 2000000 + b"\n", capture_output=True)
        expect("a long word in little memory %s" % jobs,
               (res.returncode, res.stdout, res.stderr) == (0, b"q" * 2000000 + b"-1\n", b""), describe(res))


def main():
    if len(sys.argv) != 2:
        print("usage: check_trie_words_errors.py PATH_TO_trie-words", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        for check in (check_stdin, check_missing_file, check_options, check_dev_full,
                      check_closed_pipe, check_jobs_and_memory_options, check_temporary_files,
                      check_closed_standard_streams,
                      check_full_disk, check_out_of_memory):
            check(binary, tmp)
    print("%s" % ("all passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
