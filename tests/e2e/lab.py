#!/usr/bin/env python3
"""End-to-end scenarios of trie-lab on a real X server with a window manager, each a user's path;
the harness (the desktop, the time limit, the screenshot of a failure) is e2e.py's.

    lab.py PROGRAM SCENARIO"""

import os
import re
import shutil
import struct
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # nothing written into the source tree

import e2e
from e2e import check, file_bytes, scenario, wait_equal
from desktop import wait_for
from lab_window import LabWindow

SVG = "{http://www.w3.org/2000/svg}"
RUSSIAN = {"LANG": "ru_RU.UTF-8", "LANGUAGE": "ru"}
RUSSIAN_CAPTION = "Лаборатория префиксного дерева"


def lab(run, args=(), **kwargs):
    window = LabWindow(run.desktop, run.program, args, cwd=run.folder, **kwargs)
    run.start_seconds.append(window.start_seconds)
    return window


def drawn(window, account):
    """Waits for the status line to tell of the drawing: "Drawn: 5 occurrences, 11 nodes"."""
    return wait_for(account, lambda: window.status().startswith(account), 20)


@scenario
def lab_typed_text_queried_and_its_drawing_saved(run):
    window = lab(run)
    check(window.focused_pane() == "Text", "the text pane has the keys at the start")
    window.type("the cat the dog then")
    wait_equal("the text", lambda: window.text("Text"), "the cat the dog then")
    drawn(window, "Drawn: 5 occurrences, 11 nodes")
    check(window.value("Nodes") == "11", f"the trie has 11 nodes, not {window.value('Nodes')}")
    check(window.value("Compressed nodes") == "5 (instead of 11)", "the compressed trie's nodes")

    window.key("ctrl+f")
    wait_for("the query box's focus", lambda: window.focused_pane() == "Query", 10)
    for typed, prefix, status, words in (
            ("th", "th", "«th» is not a word but begins 2 distinct words (3 occurrences)", ["the-2", "then-1"]),
            ("e", "the", "«the» is a word, 2 occurrences", ["the-2", "then-1"]),
            ("BackSpace x", "thx", "No branch «x» after «th»", [])):
        if " " in typed:
            for key in typed.split():
                window.key(key)
        else:
            window.type(typed)
        wait_equal("the query", lambda: window.text("Query"), prefix)
        wait_equal(f"the status for {prefix!r}", window.status, status)
        wait_equal(f"the words for {prefix!r}", window.words, words)

    picture = run.path("trie.svg")
    window.key("ctrl+s")
    window.answer_file_dialog(picture)
    wait_for("the saved drawing", file_bytes(picture), 10)
    wait_equal("the status", window.status, f"Saved the drawing as {picture}")
    svg = ElementTree.fromstring(file_bytes(picture)())
    check(svg.tag == SVG + "svg", "the file is an SVG drawing")
    nodes = [group.get("id") for group in svg.iter(SVG + "g") if group.get("class") == "node"]
    check(sorted(nodes) == sorted(f"node-{i}" for i in range(11)), f"one node element per trie node, not {nodes}")
    run.desktop.screenshot(run.path("shown.png"))


def png_size(path):
    """A PNG's width and height, from its header."""
    with open(path, "rb") as file:
        header = file.read(24)
    check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is a PNG")
    return struct.unpack(">II", header[16:24])


def pdf(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, check=True).stdout


@scenario
def lab_a_slide_and_a_handout_of_the_steps(run):
    window = lab(run)
    window.type("the cat the")
    drawn(window, "Drawn: 3 occurrences, 7 nodes")

    slide = run.path("slide.png")
    window.key("ctrl+s")
    window.set_spin_box(window.file_dialog(), "PNG width", 1000)
    window.key("alt+n")  # back to the file's name
    window.answer_file_dialog(slide)
    wait_equal("the status", window.status, f"Saved the drawing as {slide}", 20)
    width, height = png_size(slide)
    check(width == 1000, f"the slide is 1000 pixels wide, not {width} (× {height})")

    window.key("F8")
    wait_for("the replay at the end of the text",
             lambda: window.status().startswith("Step by step: the trie of the whole text"), 10)
    window.key("ctrl+2")
    window.key("Home")
    wait_equal("the replay at its start", window.status, "Step by step: the trie is empty. Right or Space goes on")
    for _ in range(2):
        window.key("ctrl+Right")
    wait_equal("the second word", window.status, "«c» — new node, «a» — new node, «t» — new node; «cat» now 1 time")
    handout = run.path("steps.pdf")
    window.key("ctrl+p")
    window.answer_file_dialog(handout)
    wait_equal("the status", window.status, f"Saved 4 steps as {handout}, a page each", 20)
    if shutil.which("pdfinfo") is None:
        print("pdfinfo and pdftotext (poppler-utils) are not installed: the PDF's pages are not read")
        return
    pages = re.search(r"Pages:\s+(\d+)", pdf("pdfinfo", handout)).group(1)
    check(pages == "4", f"a page a step of «cat», not {pages}")
    for page, narration in ((1, "«c» — new node"), (4, "«cat» now 1 time")):
        text = " ".join(pdf("pdftotext", "-f", str(page), "-l", str(page), handout, "-").split())
        check(narration in text, f"page {page} tells {narration!r}: {text!r}")
    subprocess.run(["pdftoppm", "-r", "50", "-f", "4", "-l", "4", "-png", handout, run.path("handout")], check=True)


@scenario
def lab_file_from_the_command_line_in_russian(run):
    path = run.put("кот.txt", "the кот\r\nthe\n".encode("cp1251"))
    window = lab(run, [path], caption=RUSSIAN_CAPTION, env_extra=RUSSIAN)
    wait_equal("the text", lambda: window.text("Текст"), "the кот\nthe\n")
    drawn(window, "Открыт файл кот.txt (Windows-1251); Нарисовано: 2 вхождения, 4 узла")
    window.key("ctrl+f")
    window.type("the")
    wait_equal("the status", window.status, "«the» — слово дерева, 2 вхождения")


def words(count, seed):
    """A text of count words over a vocabulary of a few thousand, frequent ones short, as in prose."""
    import random
    draw = random.Random(seed)
    vocabulary = ["".join(draw.choice("abcdefghiklmnoprstuw") for _ in range(2 + i.bit_length() // 3))
                  for i in range(6000)]
    chosen = draw.choices(vocabulary, weights=[1 / (i + 1) for i in range(len(vocabulary))], k=count)
    return "\n".join(" ".join(chosen[i:i + 12]) for i in range(0, count, 12)).encode()


@scenario
def lab_large_text_zoomed_panned_and_queried(run):
    path = run.put("prose.txt", words(20000, 18))
    window = lab(run, [path])
    drawn(window, "Opened prose.txt (UTF-8); Drawn: 20,000 occurrences")
    window.key("ctrl+2")
    # Too wide for the window: Fit stops where the nodes can still be told apart, and says so.
    too_wide = "The trie is too wide to fit readably"
    window.key("ctrl+shift+f")
    wait_for("Fit to say the trie is too wide", lambda: window.status().startswith(too_wide), 2)
    for keys in (["ctrl+plus"] * 8, ["Right"] * 20, ["Down"] * 5, ["ctrl+0"], ["Left"] * 10):
        for key in keys:
            window.key(key)
        # The window answers at once: it is never busy with the drawing.
        wait_for("the window to answer", lambda: window.status().startswith(too_wide), 2)
    window.key("ctrl+f")
    window.type("st")
    wait_for("the answer for 'st'", lambda: window.status().startswith("«st» is not a word but begins "), 2)
    listed = window.words()
    check(listed and all(word.startswith("st") for word in listed), f"the words below 'st': {listed}")
    window.key("ctrl+t")
    wait_equal("the statistics' title", window.statistics_title, "Statistics of the subtree «st»", 5)


@scenario
def lab_long_build_shows_progress_and_is_cancelled(run):
    import random
    draw = random.Random(7)
    letters = "abcdefghijklmnopqrstuvwxyz"
    line = lambda: " ".join("".join(draw.choices(letters, k=draw.randint(3, 9))) for _ in range(16))
    path = run.put("random.txt", "\n".join(line() for _ in range(250000)).encode())  # 25 MB, 4 million words
    window = lab(run)
    window.key("ctrl+o")
    window.answer_file_dialog(path)
    progress = wait_for("the build's progress", lambda: window.progress(), 20)
    check(progress.name == "Build progress", f"the progress bar is named {progress.name!r}")
    window.key("Escape")
    wait_equal("the status", window.status, "Build cancelled: the drawing shows the text as it was before", 10)
    check(window.progress() is None, "the progress bar is gone")
    check(window.words() == [], "the drawing and the words are still those of the empty text")


@scenario
def lab_a_file_refused_at_the_start_is_said_and_stays(run):
    pipe = run.path("pipe.txt")
    os.mkfifo(pipe)
    folder = os.fsencode(run.folder)
    # Qt's name for bytes that are not UTF-8, and a file by that name: the window must never open it.
    mangled = run.put("\ufffd\ufffd\ufffd.txt", b"another text")
    for name, said in ((pipe, f'Not opened: Cannot open file "{pipe}". '),
                       (folder + b"/\xe0\xe1\xe2.txt",
                        f'Not opened: Cannot open file "{mangled}". The file name is not valid in the system\'s encoding')):
        window = lab(run, [name])
        wait_for("the refusal", lambda: window.status().startswith(said), 10)
        time.sleep(1)  # the first build, of the empty text, is long done
        check(window.status().startswith(said), f"the refusal still said, not {window.status()!r}")
        check(window.text("Text") == "", "the text pane is empty")
        run.desktop.screenshot(os.path.abspath("lab-refused-argument.png"))  # for a person to look at
        run.desktop.stop(window.process)
        wait_for("the window to close", lambda: window._app() is None, 10)


def root_point(window):
    """Where the root is drawn, at whatever scale and scroll: its item in the drawing's tree spans the
    node and its count to the right, as high as the node, so a point half that height in from its
    left edge lies within the node."""
    root = wait_for("the root's item", lambda: window.drawing().getChildAtIndex(0), 10)
    box = root.queryComponent().getExtents(window.atspi.DESKTOP_COORDS)
    check(window._has(root, window.atspi.STATE_SHOWING), "the root is in view")
    return box.x + box.height // 2, box.y + box.height // 2


def click_root(window):
    window.desktop.xdotool("mousemove", "0", "0")  # from wherever it was: a move to where it is never ends
    window.desktop.click(*root_point(window))


def root_tooltip(window):
    """What the tooltip over the root says, as the mouse rests there."""
    x, y = root_point(window)
    # From a blank place of the drawing, as a hand comes to rest on the node.
    window.desktop.xdotool("mousemove", "--sync", str(x), str(y + 300))
    time.sleep(0.3)
    window.desktop.xdotool("mousemove", "--sync", str(x), str(y))
    def shown():
        window._app().clearCache()  # each tooltip is a window of its own, made anew
        return window._top(lambda a: window._role(a) == "tool tip")
    tip = wait_for("the root's tooltip", shown, 10)
    label = window._find(tip, lambda a: window._role(a) == "label")
    return (label or tip).name


@scenario
def lab_a_full_stop_is_no_word_unless_the_empty_word_is_shown(run):
    window = lab(run)
    window.type("the cat.")
    window.key("Return")
    window.type("the dog")
    drawn(window, "Drawn: 4 occurrences, 10 nodes")
    wait_equal("the words", window.words, ["cat-1", "dog-1", "the-2"])
    check(window.value("Words (occurrences)") == "4", "the full stop is no occurrence")
    # The root is no word's end: the drawing gives it no count, and its tooltip none.
    wait_equal("the root's tooltip", lambda: root_tooltip(window), "The root, where every word begins: it holds no letter.")
    click_root(window)
    wait_equal("the root's account", window.status, "The root: it begins 3 distinct words (4 occurrences)")
    run.desktop.screenshot(run.path("no-empty-word.png"))

    window.key("ctrl+e")
    drawn(window, "Drawn: 5 occurrences, 10 nodes")
    wait_equal("the words with the empty word", window.words, ["(the empty word)-1", "cat-1", "dog-1", "the-2"])
    check(window.value("Distinct words") == "4", "the empty word is a distinct word while shown")
    tip = root_tooltip(window)
    check("Its count, 1," in tip, f"the root's tooltip tells the empty word's count: {tip!r}")
    click_root(window)
    wait_equal("the root's account", window.status,
               "The root: the empty word ends here, count 1; it begins 4 distinct words (5 occurrences)")
    # Wherever Fit and the zoom put it, the root is where a click finds it.
    for keys in (["ctrl+shift+f"], ["ctrl+plus"] * 3):
        for key in ["ctrl+2", *keys, "Down"]:  # a child chosen first, so the click's account is new
            window.key(key)
        wait_for("a child chosen", lambda: window.status().startswith("Node «"), 5)
        click_root(window)
        wait_equal(f"the root's account after {keys[0]}", window.status,
                   "The root: the empty word ends here, count 1; it begins 4 distinct words (5 occurrences)")


@scenario
def lab_a_russian_text_is_explained_in_russian(run):
    path = run.put("привет.txt", "Привет, мир!\n".encode())
    window = lab(run, [path], caption=RUSSIAN_CAPTION, env_extra=RUSSIAN)
    wait_equal("the explanation", window.status,
               "Открыт файл привет.txt (UTF-8); В тексте нет ни одного слова, поэтому дерево — один корень. "
               "Слово здесь — это цепочка строчных латинских букв от a до z в пределах одной строки; всё "
               "остальное разделяет слова: пробелы, знаки препинания, цифры, буквы кириллицы и других алфавитов, "
               "а также заглавные буквы, если не включено «Заглавные A–Z как строчные a–z».", 20)
    check(window.words("Слова") == [], "no word is listed")


@scenario
def lab_presentation_mode_fills_the_screen_and_esc_leaves_it(run):
    window = lab(run)
    window.type("the cat the dog then")
    drawn(window, "Drawn: 5 occurrences, 11 nodes")
    shown = window.frame.queryComponent().getExtents(window.atspi.DESKTOP_COORDS)
    window.key("F5")
    caption = wait_for("the caption", lambda: window._find(
        window.frame, lambda a: window._role(a) == "label" and a.description == "Narration"
        and window._has(a, window.atspi.STATE_SHOWING)), 10)
    wait_for("the whole screen", lambda: (lambda box: (box.x, box.y, box.width, box.height) == (0, 0, 1366, 768))(
        window.frame.queryComponent().getExtents(window.atspi.DESKTOP_COORDS)), 10)
    check(not window._has(window.pane("Text"), window.atspi.STATE_SHOWING), "the text pane is hidden")
    check(window._find(window.frame, lambda a: window._role(a) == "menu bar"
                       and window._has(a, window.atspi.STATE_SHOWING)) is None, "the menu bar is hidden")
    check(caption.name.startswith("Drawn: 5 occurrences, 11 nodes"), f"the caption tells the status: {caption.name!r}")
    run.desktop.screenshot(run.path("presentation.png"))
    window.key("ctrl+t")  # a menu's key, with the menu bar hidden
    window.key("Escape")
    wait_for("the text pane again", lambda: window._has(window.pane("Text"), window.atspi.STATE_SHOWING), 10)
    wait_for("the window as it was", lambda: (lambda box: (box.width, box.height) == (shown.width, shown.height))(
        window.frame.queryComponent().getExtents(window.atspi.DESKTOP_COORDS)), 10)
    subtree = window._find(window.frame, lambda a: window._role(a) == "check box" and a.name == "Only this subtree")
    check(window._has(subtree, window.atspi.STATE_CHECKED), "Ctrl+T, pressed in presentation mode, took effect")


if __name__ == "__main__":
    sys.exit(e2e.main())
