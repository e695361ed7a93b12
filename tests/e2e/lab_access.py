#!/usr/bin/env python3
"""End-to-end scenarios of trie-lab by keyboard and screen reader: Tab from pane to pane, the
drawing's nodes walked by keys and read as a tree through the accessibility bus; the harness is
e2e.py's.

    lab_access.py PROGRAM SCENARIO"""

import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

import e2e
from e2e import check, scenario, wait_equal
from desktop import wait_for
from lab import drawn, lab, words

# The longest a window may keep a reader waiting: no freeze past half a second.
ANSWER_SECONDS = 0.5


def focused(window):
    """The name and role of what has the keyboard focus in the window."""
    found = window._find(window.frame, lambda a: window._role(a) != "frame"
                         and window._has(a, window.atspi.STATE_FOCUSED))
    return (found.name, window._role(found)) if found is not None else None


@scenario
def lab_tab_moves_the_focus_from_pane_to_pane(run):
    window = lab(run)
    window.type("the cat")
    drawn(window, "Drawn: 2 occurrences")
    # Round the panes and back; from the text with Ctrl too, which passes a tab to no pane on its way.
    for key, pane in (("Tab", ("Fold A–Z to a–z", "check box")),
                      ("Tab", ("Trie drawing", "tree")),
                      ("Tab", ("Query", "text")),
                      ("shift+Tab", ("Trie drawing", "tree")),
                      ("shift+Tab", ("Fold A–Z to a–z", "check box")),
                      ("shift+Tab", ("Text", "text")),
                      ("ctrl+Tab", ("Fold A–Z to a–z", "check box")),
                      ("shift+Tab", ("Text", "text")),
                      ("ctrl+shift+Tab", ("Step by step", "check box")),
                      ("Tab", ("Text", "text"))):
        window.key(key)
        wait_equal(f"the focus after {key}", lambda: focused(window), pane, 5)
    check(window.text("Text") == "the cat", f"the text as typed, not {window.text('Text')!r}")
    check(window.status().startswith("Drawn: 2 occurrences"), f"no build since the typing: {window.status()!r}")


class Timed:
    """Reads the accessibility tree, keeping the longest that one answer took."""

    def __init__(self):
        self.longest = 0.0

    def __call__(self, read):
        started = time.monotonic()
        value = read()
        self.longest = max(self.longest, time.monotonic() - started)
        return value


@scenario
def lab_drawing_read_as_a_tree_on_a_large_text(run):
    text = words(100000, 29)
    distinct = len(set(text.split()))
    window = lab(run, [run.put("prose.txt", text)])
    drawn(window, "Opened prose.txt (UTF-8); Drawn: 100,000 occurrences")
    tree = window.drawing()
    timed = Timed()
    check(timed(lambda: tree.childCount) == 1, "the drawing's one child is its root")
    root = timed(lambda: tree.getChildAtIndex(0))
    check(timed(lambda: root.name) == "root", f"the root's name, not {root.name!r}")
    said = timed(lambda: root.description)
    check(said.endswith(f"It begins {distinct:,} distinct words (100,000 occurrences)."), f"the root says {said!r}")

    letters, below = [], 0
    for i in range(timed(lambda: root.childCount)):
        item = timed(lambda: root.getChildAtIndex(i))
        letters.append(timed(lambda: item.name))
        description = timed(lambda: item.description)
        check(description.startswith(f"«{letters[-1]}»"), f"the item of {letters[-1]!r} says {description!r}")
        below += int(description.rsplit("It begins ", 1)[1].split(" ")[0].replace(",", ""))
    check(letters == sorted(letters) and all(len(letter) == 1 for letter in letters), f"the root's letters: {letters}")
    check(below == distinct, f"the words below the root's children add up to {below}, not {distinct}")

    # Down the first branch to a leaf, its prefix growing a letter an item.
    item, spelled = root, ""
    while timed(lambda: item.childCount) > 0:
        item = timed(lambda: item.getChildAtIndex(0))
        spelled += timed(lambda: item.name)
        description = timed(lambda: item.description)
        check(description.startswith(f"«{spelled}»"), f"the item below «{spelled[:-1]}» says {description!r}")
    check(timed.longest < ANSWER_SECONDS, f"a reader waited {timed.longest:.2f} s for an answer")

    # The keys choose the nodes: the status tells it, and the reader finds the item chosen.
    window.key("ctrl+2")
    window.key("Home")
    wait_for("the root chosen", lambda: window.status().startswith("The root: it begins "), 5)
    check(window._has(root, window.atspi.STATE_SELECTED), "the root's item is chosen")
    window.key("Down")
    wait_for("its first child chosen", lambda: window.status().startswith(f"Node «{letters[0]}»"), 5)
    first = root.getChildAtIndex(0)
    check(window._has(first, window.atspi.STATE_SELECTED) and window._has(first, window.atspi.STATE_FOCUSED),
          "the first child's item is chosen and has the keys")
    check(not window._has(root, window.atspi.STATE_SELECTED), "the root's item is chosen no more")

    # The window answered all along.
    window.key("ctrl+f")
    window.type("st")
    wait_for("the answer for 'st'", lambda: window.status().startswith("«st» is not a word but begins "), 2)


@scenario
def lab_a_reader_hears_a_new_drawing_once_and_each_choice(run):
    window = lab(run, [run.put("prose.txt", words(100000, 31))])
    drawn(window, "Opened prose.txt (UTF-8); Drawn: 100,000 occurrences")
    root = window.drawing().getChildAtIndex(0)
    check(root.childCount > 1, "the root's children are read")
    from gi.repository import GLib
    heard = []
    kinds = ("object:children-changed", "focus:")

    def told(event):
        # of the drawing, or of one of its items, which the bridge calls cells, as it does a tree view's
        role = window._role(event.source)
        if role == "table cell" or role == "tree" and event.source.name == "Trie drawing":
            heard.append((event.type, event.source.name if role == "table cell" else "the drawing"))

    def listen(seconds):
        """What the reader is told within seconds of the last key, and since it was pressed."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            context.iteration(False)
            time.sleep(0.01)
        told = list(heard)
        heard.clear()
        return told

    window.atspi.Registry.registerEventListener(told, *kinds)
    try:
        window.key("ctrl+2")
        listen(1)  # the window learns that someone listens; the drawing takes the keys
        window.key("ctrl+r")  # the compressed view: another drawing
        changed = listen(3)
        check(changed == [("object:children-changed:add", "the drawing")], f"one change of the drawing's tree, not {changed}")
        window.key("Home")
        chosen = listen(1)
        check(chosen == [("focus:", "root")], f"the root's choice heard once, not {chosen}")
        first = window.drawing().getChildAtIndex(0).getChildAtIndex(0).name
        listen(0)
        window.key("Down")
        chosen = listen(1)
        check(chosen == [("focus:", first)], f"the choice of {first!r} heard once, not {chosen}")
        # A step tells its narration, and moves the keys to no node, whatever it marks.
        window.key("F8")
        for key in ("ctrl+Left", "ctrl+Left", "ctrl+Right", "Left", "Right"):  # counts among them
            window.key(key)
        stepped = [told for told in listen(2) if told[0] == "focus:"]
        check(stepped == [], f"no node given the keys by a step, not {stepped}")
    finally:
        window.atspi.Registry.deregisterEventListener(told, *kinds)


if __name__ == "__main__":
    sys.exit(e2e.main())
