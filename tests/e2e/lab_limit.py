#!/usr/bin/env python3
"""End-to-end scenarios of trie-lab at the pane's size limit: the window answers throughout, as a
person waiting at it would find. The harness is e2e.py's, the window's parts lab_window.py's.

    lab_limit.py PROGRAM SCENARIO"""

import random
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

import e2e
from e2e import check, scenario
from desktop import Timeout
from lab import lab

# The longest the window may leave the accessibility bus's question unanswered here: far short of the
# 20 s that filling the pane with a block a line took, and room enough for a sanitizer build on a
# busy machine. How long it takes is bench-lab-limit's to measure (0.3 s at most, bench/RESULTS.md).
ANSWER_SECONDS = 2.0


class Answers:
    """Asks the window for its status line again and again; each question goes to the window's own
    thread, so its longest wait is the longest the window stopped answering."""

    def __init__(self, window):
        bar = window._find(window.frame, lambda a: window._role(a) == "status bar")
        self.label = window._find(bar, lambda a: window._role(a) == "label")
        self.longest = 0.0

    def until(self, what, done, seconds=120):
        deadline = time.monotonic() + seconds
        while True:
            asked = time.monotonic()
            status = self.label.name
            self.longest = max(self.longest, time.monotonic() - asked)
            if done(status):
                return status
            if time.monotonic() > deadline:
                raise Timeout(f"gave up waiting for {what} after {seconds} s; the status: {status}")
            time.sleep(0.02)


@scenario
def lab_millions_of_short_lines_opened_and_pasted_while_the_window_answers(run):
    lines = 3_750_000  # 30 MB: the pane's limit, in lines of two words of three letters
    letters = random.Random(28).randbytes(6 * lines).translate(bytes(ord("a") + b % 26 for b in range(256)))
    text = bytearray(8 * lines)
    for at, taken in ((0, 0), (1, 1), (2, 2), (4, 3), (5, 4), (6, 5)):
        text[at::8] = letters[taken::6]
    text[3::8] = b" " * lines
    text[7::8] = b"\n" * lines
    path = run.put("lines.txt", bytes(text))
    window = lab(run, [path])
    answers = Answers(window)
    drawn = f"Opened lines.txt (UTF-8); Drawn: {2 * lines:,} occurrences"
    answers.until("the opened text drawn", lambda status: status.startswith(drawn))
    opened = answers.longest
    window.key("ctrl+1")
    for key in ("ctrl+a", "ctrl+c", "Delete"):
        window.key(key)
    answers.until("the emptied text drawn", lambda status: status.startswith("Type, paste or open a text"))
    answers.longest = 0.0
    window.key("ctrl+v")
    answers.until("the pasted text drawn", lambda status: status.startswith(f"Drawn: {2 * lines:,} occurrences"))
    print(f"the longest wait for an answer: {opened:.2f} s while opening, {answers.longest:.2f} s while pasting")
    check(opened <= ANSWER_SECONDS, f"the window answered within {ANSWER_SECONDS} s while opening, not {opened:.2f} s")
    check(answers.longest <= ANSWER_SECONDS,
          f"the window answered within {ANSWER_SECONDS} s while pasting, not {answers.longest:.2f} s")


if __name__ == "__main__":
    sys.exit(e2e.main())
