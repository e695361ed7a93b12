#!/usr/bin/env python3
"""Checks the progress line of trie-words: drawn on a terminal during a long count and erased,
never written to a file unless asked, never in standard output, gone before an error message.

The counts are made long by feeding standard input slowly, so that they last past the second
after which the line is drawn, however fast the machine is.

Usage: python3 check_progress_line.py PATH_TO_trie-words
"""

import concurrent.futures
import fcntl
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

failures = []
FEED_SECONDS = 2.5
TEXT = b"".join(b"the %s cat sat on mat %d\n" % (b"x" * (i % 7), i % 100) for i in range(100000))


def expect(label, ok, detail=""):
    if not ok:
        failures.append(label)
        print("FAIL %s%s" % (label, ("\n  " + detail) if detail else ""))
    return ok


def feed(pipe, data, slowly):
    pieces = 25 if slowly else 1
    step = len(data) // pieces + 1
    try:
        for start in range(0, len(data), step):
            pipe.write(data[start:start + step])
            pipe.flush()
            if slowly:
                time.sleep(FEED_SECONDS / pieces)
        pipe.close()
    except BrokenPipeError:
        pass


def run(binary, args, stderr_to, stdout_to=None, columns=100, data=TEXT, slowly=True, typed=False):
    """Runs a count of data fed slowly; stderr_to, and stdout_to when given, is "pty" or "file";
    typed, the data is typed on the terminal (without echo). Returns (exit status, standard
    output, what reached standard error)."""
    master = slave = None
    if "pty" in (stderr_to, stdout_to) or typed:
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
        modes = termios.tcgetattr(slave)
        modes[3] &= ~termios.ECHO
        termios.tcsetattr(slave, termios.TCSANOW, modes)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        proc = subprocess.Popen([binary, "-j2"] + args, stdin=slave if typed else subprocess.PIPE,
                                stdout=slave if stdout_to == "pty" else out,
                                stderr=slave if stderr_to == "pty" else err)
        keys = os.fdopen(os.dup(master), "wb") if typed else None
        feeder = threading.Thread(target=feed, args=(keys or proc.stdin, (data or b"") + (b"\x04" if typed else b""), slowly))
        feeder.start()
        seen = b""
        if master is not None:
            os.close(slave)
            while True:
                try:
                    got = os.read(master, 65536)
                except OSError:  # EIO: the program has closed the terminal
                    break
                if not got:
                    break
                seen += got
            os.close(master)
        feeder.join()
        status = proc.wait()
        out.seek(0)
        err.seek(0)
        return status, out.read(), seen if stderr_to == "pty" else err.read()


def screen(data):
    """What a terminal shows of data: the lines ended, the line the cursor is on, and its column."""
    ended, line, column = [], [], 0
    for ch in data.decode("latin-1"):
        if ch == "\r":
            column = 0
        elif ch == "\n":
            ended.append("".join(line).rstrip())
            line, column = [], 0
        else:
            line[column:column + 1] = [ch]
            column += 1
    return ended, "".join(line).rstrip(), column


def frames(data):
    return [piece for piece in data.decode("latin-1").split("\r") if piece.strip() and "\n" not in piece]


# Every form the line may take while reading a pipe, or writing.
FRAME = re.compile(r"^(trie-words: )?[0-9.]+ (B|[KMGTPE]iB)( read)?(, [0-9.]+ (B|[KMGTPE]iB)/s)?$"
                   r"|^(trie-words: [0-9.]+ (B|[KMGTPE]iB) read, )?merging and writing the words$|^writing$")


def check_terminal(binary, expected, columns):
    status, out, seen = run(binary, [], "pty", columns=columns)
    drawn = frames(seen)
    label = "terminal of %d columns" % columns
    expect(label + ": drawn", status == 0 and drawn, repr(seen[:300]))
    expect(label + ": fits", all(len(frame) < columns and FRAME.match(frame.rstrip()) for frame in drawn)
           and (columns < 40 or all(frame.startswith("trie-words: ") for frame in drawn)), repr(drawn))
    expect(label + ": erased", screen(seen) == ([], "", 0), repr(seen[-300:]))
    expect(label + ": output", out == expected)


def check_not_asked(binary, expected):
    status, out, seen = run(binary, ["--no-progress"], "pty")
    expect("terminal, --no-progress", (status, out, seen) == (0, expected, b""), repr(seen[:300]))


def check_typed(binary):
    # What is typed is never written over.
    status, out, seen = run(binary, [], "pty", data=b"the cat\nthe dog\n" * 8, typed=True)
    expect("terminal, words typed there: no line", (status, out, seen) == (0, b"cat-8\ndog-8\nthe-16\n", b""),
           repr(seen[:300]))


def check_short_count(binary):
    status, out, seen = run(binary, [], "pty", data=b"a short count\n", slowly=False)
    expect("terminal, a short count: no line", (status, out, seen) == (0, b"a-1\ncount-1\nshort-1\n", b""),
           repr(seen[:300]))


def check_output_on_the_same_terminal(binary, expected):
    # The words are the progress there: the line is gone before the first of them.
    status, out, seen = run(binary, [], "pty", stdout_to="pty")
    ended, line, column = screen(seen)
    expect("output on the same terminal: drawn", frames(seen[:seen.find(b"\n")]), repr(seen[:300]))
    expect("output on the same terminal: words on clean lines",
           (status, ended, line, column) == (0, expected.decode().splitlines(), "", 0), repr(seen[:300]))


def check_file(binary, expected, args, data):
    status, out, err = run(binary, args, "file", data=data)
    expect("standard error a file, %s: nothing there" % args[-1:],
           (status, out, err) == (0, expected, b""), repr(err[:300]))


def check_file_asked(binary, expected):
    status, out, err = run(binary, ["--progress"], "file")
    drawn = frames(err)
    expect("standard error a file, --progress: drawn and erased",
           status == 0 and drawn and all(FRAME.match(f.rstrip()) and f.startswith("trie-words: ") for f in drawn)
           and screen(err) == ([], "", 0), repr(err[:300]))
    expect("standard error a file, --progress: output", out == expected)


def check_error(binary, directory, stderr_to, args):
    message = 'trie-words: Cannot read file "%s". %s.' % (directory, os.strerror(21))
    status, out, seen = run(binary, args + ["-", directory], stderr_to)
    expect("error, standard error a %s: drawn" % stderr_to, frames(seen), repr(seen[:300]))
    expect("error, standard error a %s: on a clean line" % stderr_to,
           (status, out, screen(seen)) == (1, b"", ([message], "", 0)), repr(seen[-300:]))


def check_ended_by_signal(binary, sig, stderr_to):
    """Ended by a signal while the line is up: the line is taken back first, and the program still
    ends by that signal. Standard input stays open, so the count waits for more until then."""
    label = "%s, standard error a %s" % (sig.name, stderr_to)
    master = slave = None
    if stderr_to == "pty":
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 100, 0, 0))
    with tempfile.TemporaryFile() as err:
        # Whatever the test runner ignores, the program starts with the signal's own action.
        proc = subprocess.Popen([binary, "-j2"] + ([] if master is not None else ["--progress"]),
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=slave if master is not None else err,
                                preexec_fn=lambda: signal.signal(sig, signal.SIG_DFL))
        proc.stdin.write(TEXT)
        proc.stdin.flush()
        seen = b""
        deadline = time.monotonic() + 20
        if master is not None:
            os.close(slave)
            os.set_blocking(master, False)
        signalled = False
        while True:
            if master is not None:
                try:
                    seen += os.read(master, 65536)
                except BlockingIOError:
                    pass
                except OSError:  # EIO: the program has closed the terminal
                    break
            else:
                err.seek(0)
                seen = err.read()
            if not signalled and (frames(seen) or time.monotonic() > deadline):
                proc.send_signal(sig)
                signalled = True
            if signalled and proc.poll() is not None and master is None:
                err.seek(0)
                seen = err.read()
                break
            time.sleep(0.01)
        if master is not None:
            os.close(master)
        proc.stdin.close()
        status = proc.wait()
    expect(label + ": drawn", frames(seen), repr(seen[:300]))
    expect(label + ": erased and ended by the signal", (status, screen(seen)) == (-sig, ([], "", 0)),
           "exit=%s %r" % (status, seen[-300:]))


def main():
    if len(sys.argv) != 2:
        print("usage: check_progress_line.py PATH_TO_trie-words", file=sys.stderr)
        return 2
    binary = os.path.abspath(sys.argv[1])
    expected = subprocess.run([binary], input=TEXT, capture_output=True).stdout
    with tempfile.TemporaryDirectory() as tmp:
        regular = os.path.join(tmp, "large.txt")
        with open(regular, "wb") as f:
            f.write(TEXT * 8)
        expected_regular = subprocess.run([binary, regular], capture_output=True).stdout
        directory = os.path.join(tmp, "a directory")
        os.mkdir(directory)
        cases = [(check_terminal, expected, 100), (check_terminal, expected, 22), (check_not_asked, expected), (check_short_count,), (check_typed,),
                 (check_output_on_the_same_terminal, expected),
                 (check_file, expected, [], TEXT), (check_file, expected, ["--no-progress"], TEXT),
                 (check_file, expected_regular, [regular], None), (check_file_asked, expected),
                 (check_error, directory, "pty", []), (check_error, directory, "file", ["--progress"])]
        cases += [(check_ended_by_signal, sig, where) for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
                  for where in ("pty", "file")]
        # Each count mostly waits for its input: they run side by side.
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(cases)) as pool:
            for done in [pool.submit(case[0], binary, *case[1:]) for case in cases]:
                done.result()
    print("%s" % ("all passed" if not failures else "%d failed" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
