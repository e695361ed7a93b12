#!/usr/bin/env python3
"""End-to-end scenarios of trie-lab's step-by-step replay, each a user's path; the harness is
e2e.py's, the window's parts lab_window.py's.

    lab_steps.py PROGRAM SCENARIO"""

import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

import e2e
from e2e import check, scenario, wait_equal
from desktop import wait_for
from lab import drawn, lab

START = "Step by step: the trie is empty. Right or Space goes on"


def replay(window, text, account):
    """Types text, waits for its drawing, switches the replay on and gives the drawing the keys."""
    wait_for("the text pane's focus", lambda: window.focused_pane() == "Text", 10)
    window.type(text)
    drawn(window, account)
    window.key("alt+p")
    wait_equal("the replay at its start", window.status, START)
    window.key("ctrl+2")


def word_box(window):
    return window._find(window.frame, lambda a: window._role(a) == "text" and a.name == "Word to add or delete")


@scenario
def lab_steps_through_the_then_and_deletes_then(run):
    window = lab(run)
    replay(window, "the then", "Drawn: 2 occurrences, 5 nodes")
    made = "'t' — new node, 'h' — new node, 'e' — new node"
    walked = "'t' — exists, 'h' — exists, 'e' — exists"
    for status, nodes in (("'t' — new node", "2"),
                          ("'t' — new node, 'h' — new node", "3"),
                          (made, "4"),
                          (made + "; «the» now 1 time", "4"),
                          ("'t' — exists", "4"),
                          ("'t' — exists, 'h' — exists", "4"),
                          (walked, "4"),
                          (walked + ", 'n' — new node", "5"),
                          (walked + ", 'n' — new node; «then» now 1 time", "5")):
        window.key("Right")
        wait_equal("the step's account", window.status, status)
        check(window.value("Nodes") == nodes, f"{nodes} nodes after {status!r}, not {window.value('Nodes')}")
    window.key("Left")
    wait_equal("a step back", window.status, walked + ", 'n' — new node")
    window.key("Right")

    window.desktop.click(*window._center(word_box(window)))
    window.type("then")
    window.key("alt+d")
    wait_equal("the deletion's steps", window.status,
               "«then» deleted: it was counted 1 time; node 'n' removed: no word below it; "
               "node 'e' stays: «the» ends there", 15)
    check(window.value("Nodes") == "4", f"one node fewer after deleting 'then', not {window.value('Nodes')}")
    run.desktop.screenshot(run.path("deleted.png"))


@scenario
def lab_steps_played_slowly_back_and_forth(run):
    window = lab(run)
    replay(window, "the cat the dog then", "Drawn: 5 occurrences, 11 nodes")
    window.key("space")  # two steps a second
    wait_equal("the first word played", window.status, "'t' — new node, 'h' — new node, 'e' — new node; «the» now 1 time", 10)
    wait_for("'cat' being played", lambda: window.status().startswith("'c' — new node"), 10)
    window.key("space")
    for key in ["ctrl+Left", "ctrl+Left", "ctrl+Right", "ctrl+Right", "ctrl+Right"]:
        window.key(key)
    wait_equal("the second 'the'", window.status, "'t' — exists, 'h' — exists, 'e' — exists; «the» now 2 times")
    check(window.value("Nodes") == "7", f"the, cat: 7 nodes, not {window.value('Nodes')}")
    window.key("End")
    wait_equal("the end", window.status, "'t' — exists, 'h' — exists, 'e' — exists, 'n' — new node; «then» now 1 time")
    check(window.value("Nodes") == "11", f"the whole text: 11 nodes, not {window.value('Nodes')}")
    for _ in range(5):
        window.key("Left")
    wait_equal("back before 'then'", window.status, "'d' — new node, 'o' — new node, 'g' — new node; «dog» now 1 time")
    check(window.value("Nodes") == "10", f"'then' undone: 10 nodes, not {window.value('Nodes')}")
    window.key("Home")
    wait_equal("the start", window.status, START)
    check(window.value("Nodes") == "0", "the empty trie at the start")


if __name__ == "__main__":
    sys.exit(e2e.main())
