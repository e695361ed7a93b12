"""The progress line of a count on standard error, drawn as trie-words draws its own: on a terminal
once the count has lasted a second (from the start with --progress), redrawn four times a second
in the longest form that fits, and erased before anything else is written there."""

import os
import sys
import time

PERIOD = 0.25
DELAY = 1.0
COLUMNS_UNKNOWN = 80
UNITS = ("KiB", "MiB", "GiB", "TiB", "PiB", "EiB")


def byte_size(count):
    """"512 B", "1.5 KiB", "98.2 MiB", "850 MiB": powers of 1024, three digits at most."""
    if count < 1024:
        return "%d B" % count
    size = count / 1024
    unit = 0
    while size >= 999.5 and unit + 1 < len(UNITS):
        size /= 1024
        unit += 1
    return ("%.1f %s" if size < 99.95 else "%.0f %s") % (size, UNITS[unit])


def duration(seconds):
    """"42 s", "3 min 5 s", "2 h 5 min", in whole seconds."""
    total = int(max(seconds, 0) + 0.5)
    if total < 60:
        return "%d s" % total
    if total < 3600:
        return "%d min %d s" % (total // 60, total % 60)
    return "%d h %d min" % (total // 3600, total // 60 % 60)


def progress_forms(state):
    """The forms of the line for a state, the longest first."""
    name = "trie-words-cluster: "
    if state.shards_done < state.shards:
        shards = "%d of %d shards" % (state.shards_done, state.shards)
        percent = "%d%%" % (100 * state.bytes_done // state.bytes if state.bytes else 100)
        rate = state.bytes_done / state.seconds if state.seconds > 0 and state.bytes_done else 0
        speed = ", %s/s" % byte_size(int(rate)) if rate else ""
        left = ", %s left" % duration((state.bytes - state.bytes_done) / rate) if rate else ""
        return [name + "%s, %s of %s (%s)%s%s" % (shards, byte_size(state.bytes_done), byte_size(state.bytes),
                                                   percent, speed, left),
                "%s, %s%s" % (shards, percent, left), percent + left, percent]
    merges = "%d of %d merges" % (state.merges_done, state.merges)
    return [name + "%d shards counted, adding up their lists: %s" % (state.shards, merges),
            "adding up the lists: " + merges, merges]


def progress_text(state, columns):
    """The longest form shorter than the terminal: a line that reaches its last column may wrap."""
    return next((form for form in progress_forms(state) if len(form) < columns), "")


class ProgressLine:
    def __init__(self, mode):
        self.shown = 0
        self.start = time.monotonic()
        self.drawn_at = None
        self.delay = 0.0 if mode == "always" else DELAY
        self.enabled = mode == "always" or (mode == "when long" and os.isatty(sys.stderr.fileno()))

    def columns(self):
        try:
            return os.get_terminal_size(sys.stderr.fileno()).columns or COLUMNS_UNKNOWN
        except OSError:
            return COLUMNS_UNKNOWN

    def show(self, state):
        """Draws the state, if the line is drawn and it is time to."""
        now = time.monotonic()
        if not self.enabled or now - self.start < self.delay:
            return
        if self.drawn_at is not None and now - self.drawn_at < PERIOD:
            return
        self.drawn_at = now
        state.seconds = now - state.started
        text = progress_text(state, self.columns())
        self.write("\r" + text + " " * max(self.shown - len(text), 0))
        self.shown = len(text)

    def erase(self):
        if self.shown:
            self.write("\r" + " " * self.shown + "\r")
            self.shown = 0

    def write(self, text):
        try:
            sys.stderr.write(text)
            sys.stderr.flush()
        except OSError:
            self.enabled = False
