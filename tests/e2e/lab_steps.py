#!/usr/bin/env python3
"""End-to-end scenarios of trie-lab's step-by-step replay, each a user's path; the harness is
e2e.py's, the window's parts lab_window.py's.

    lab_steps.py PROGRAM SCENARIO"""

import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree

import e2e
from e2e import check, scenario, wait_equal
from desktop import wait_for
from lab import RUSSIAN, RUSSIAN_CAPTION, drawn, lab

STARTED = ("Step by step: the trie of the whole text, as drawn, at the end of its replay. "
           "Space replays it from the empty trie, Left steps back")
START = "Step by step: the trie is empty. Right or Space goes on"
DONE = "; the replay is done: the trie holds the whole text"


def replay(window, text, account, key="alt+p"):
    """Types text, waits for its drawing, switches the replay on, which stands at the end of the text's
    trie, and takes it back to its start with the drawing's keys."""
    wait_for("the text pane's focus", lambda: window.focused_pane() == "Text", 10)
    window.type(text)
    drawn(window, account)
    window.key(key)
    wait_equal("the replay at the trie shown", window.status, STARTED)
    window.key("ctrl+2")
    window.key("Home")
    wait_equal("the replay at its start", window.status, START)


def word_box(window):
    return window._find(window.frame, lambda a: window._role(a) == "text" and a.name == "Word to add, delete or search")


def type_word(window, word, button):
    """Types word into the step panel's box and presses the button of its mnemonic."""
    window.desktop.click(*window._center(word_box(window)))
    window.key("ctrl+a")
    window.type(word)
    window.key(button)


@scenario
def lab_steps_through_the_then_and_deletes_then(run):
    window = lab(run)
    replay(window, "the then", "Drawn: 2 occurrences, 5 nodes")
    made = "«t» — new node, «h» — new node, «e» — new node"
    walked = "«t» — exists, «h» — exists, «e» — exists"
    for status, nodes in (("«t» — new node", "2"),
                          ("«t» — new node, «h» — new node", "3"),
                          (made, "4"),
                          (made + "; «the» now 1 time", "4"),
                          ("«t» — exists", "4"),
                          ("«t» — exists, «h» — exists", "4"),
                          (walked, "4"),
                          (walked + ", «n» — new node", "5"),
                          (walked + ", «n» — new node; «then» now 1 time" + DONE, "5")):
        window.key("Right")
        wait_equal("the step's account", window.status, status)
        check(window.value("Nodes") == nodes, f"{nodes} nodes after {status!r}, not {window.value('Nodes')}")
    window.key("Left")
    wait_equal("a step back", window.status, walked + ", «n» — new node")
    window.key("Right")

    type_word(window, "then", "alt+d")
    wait_equal("the deletion's steps", window.status,
               "«then» deleted: it was counted 1 time; node «n» removed: no word below it; "
               "node «e» stays: «the» ends there; the replay is done: the trie holds the whole text and the edits", 15)
    check(window.value("Nodes") == "4", f"one node fewer after deleting 'then', not {window.value('Nodes')}")
    run.desktop.screenshot(run.path("deleted.png"))


@scenario
def lab_steps_played_slowly_back_and_forth(run):
    window = lab(run)
    replay(window, "the cat the dog then", "Drawn: 5 occurrences, 11 nodes")
    window.key("space")  # two steps a second
    wait_equal("the first word played", window.status, "«t» — new node, «h» — new node, «e» — new node; «the» now 1 time", 10)
    wait_for("'cat' being played", lambda: window.status().startswith("«c» — new node"), 10)
    window.key("space")
    for key in ["ctrl+Left", "ctrl+Left", "ctrl+Right", "ctrl+Right", "ctrl+Right"]:
        window.key(key)
    wait_equal("the second 'the'", window.status, "«t» — exists, «h» — exists, «e» — exists; «the» now 2 times")
    check(window.value("Nodes") == "7", f"the, cat: 7 nodes, not {window.value('Nodes')}")
    window.key("End")
    wait_equal("the end", window.status, "«t» — exists, «h» — exists, «e» — exists, «n» — new node; «then» now 1 time" + DONE)
    check(window.value("Nodes") == "11", f"the whole text: 11 nodes, not {window.value('Nodes')}")
    for _ in range(5):
        window.key("Left")
    wait_equal("back before 'then'", window.status, "«d» — new node, «o» — new node, «g» — new node; «dog» now 1 time")
    check(window.value("Nodes") == "10", f"'then' undone: 10 nodes, not {window.value('Nodes')}")
    window.key("Home")
    wait_equal("the start", window.status, START)
    check(window.value("Nodes") == "0", "the empty trie at the start")


@scenario
def lab_step_edits_stay_after_step_mode(run):
    window = lab(run)
    wait_for("the text pane's focus", lambda: window.focused_pane() == "Text", 10)
    window.type("the then the")
    drawn(window, "Drawn: 3 occurrences, 5 nodes")
    window.key("F8")
    wait_equal("the replay at the trie shown", window.status, STARTED)
    check(window.words() == ["the-2", "then-1"], f"the list of the trie shown, not {window.words()}")
    type_word(window, "then", "alt+d")
    wait_for("the deletion played", lambda: window.status().startswith("«then» deleted"), 15)
    wait_for("the deletion done", lambda: window.status().endswith("and the edits"), 15)
    type_word(window, "them", "alt+a")
    wait_for("the word added", lambda: window.status().startswith("Adding «them»") and
             window.status().endswith("and the edits"), 15)
    window.key("F8")
    wait_equal("the edited trie kept", window.status,
               "The edited trie stays: «then» deleted, «them» added. View, Back to the text's trie draws the text's own")
    check(window.words() == ["the-2", "them-1"], f"the list of the edited trie, not {window.words()}")
    check(window.value("Nodes") == "5", f"the edited trie's nodes, not {window.value('Nodes')}")
    check(window.value("Words (occurrences)") == "3", f"the edited trie's words, not {window.value('Words (occurrences)')}")
    window.key("ctrl+f")
    window.type("then")
    wait_equal("the query of the edited trie", window.status, "No branch «n» after «the»")
    run.desktop.screenshot(run.path("edited.png"))
    window.key("ctrl+shift+t")
    wait_equal("back to the text's trie", window.status, "The trie is the text's again, without the edits: "
               "«then» deleted, «them» added; «then» is a word, 1 occurrence")
    window.key("ctrl+a")
    window.key("BackSpace")
    wait_equal("the text's own words", window.words, ["the-2", "then-1"])
    check(window.value("Nodes") == "5", f"the text's trie's nodes, not {window.value('Nodes')}")


@scenario
def lab_step_key_works_under_a_russian_layout(run):
    window = lab(run, caption=RUSSIAN_CAPTION, env_extra=RUSSIAN)
    wait_for("the text pane's focus", lambda: window.focused_pane() == "Текст", 10)
    window.type("the then")
    drawn(window, "Нарисовано: 2 вхождения, 5 узлов")
    # The only layout is the Russian one: a shortcut of a Latin letter has no key here.
    subprocess.run(["setxkbmap", "-layout", "ru"], env=run.desktop.env, check=True, timeout=15)
    window.key("F8")
    wait_equal("step by step on", window.status,
               "Пошагово: дерево всего текста, как на рисунке, в конце повтора. Пробел повторяет построение "
               "с пустого дерева, стрелка влево — шаг назад")
    window.key("Left")
    wait_equal("a step back", window.status, "«t» — есть, «h» — есть, «e» — есть, «n» — новый узел")
    window.key("Home")
    wait_equal("the start", window.status, "Пошагово: дерево пусто. Стрелка вправо или пробел — дальше")
    run.desktop.screenshot(run.path("russian.png"))
    window.key("F8")
    wait_equal("step by step off", window.status, "Пошаговый режим выключен: дерево всего текста")


if __name__ == "__main__":
    sys.exit(e2e.main())
