#!/usr/bin/env python3
"""End-to-end scenarios of trie-tree on a real X server with a window manager, each a user's path.

    e2e.py PROGRAM SCENARIO

Exits 0 when the scenario passes, 1 when it fails (a screenshot is left in the working folder),
77 when it cannot run here, with the reason."""

import ctypes
import os
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree

from desktop import Desktop, Ended, Timeout, wait_for
from window import Window

SKIPPED = 77
LIMIT_SECONDS = 150  # the whole scenario, desktop included

STATEMENT_START = "Дан текстовый файл"
CUT_AT_ZERO = "Текст файла после нулевого байта не загружен."
TRIE_COMMANDS = (("Дерево", "Обработать"), ("Дерево", "Сохранить результат"), ("Очистить",))


class Skip(Exception):
    pass


class Run:
    def __init__(self, program, desktop, folder):
        self.program = program
        self.desktop = desktop
        self.folder = folder
        self.undo = []  # run once the desktop and the program are gone
        self.start_seconds = []  # each window's, from its start to the input pane's focus

    def path(self, name):
        return os.path.join(self.folder, name)

    def put(self, name, data):
        path = self.path(name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def window(self, args=()):
        window = Window(self.desktop, self.program, args, cwd=self.folder)
        self.start_seconds.append(window.start_seconds)
        return window


def read(path):
    with open(path, "rb") as file:
        return file.read()


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def wait_equal(what, probe, expected, seconds=10):
    seen = []

    def same():
        seen[:] = [probe()]
        return seen[0] == expected

    try:
        wait_for(what, same, seconds)
    except Timeout:
        raise AssertionError(f"{what}: expected {expected!r}, last seen {seen[0] if seen else None!r}")


def file_bytes(path):
    return lambda: read(path) if os.path.exists(path) else None


SCENARIOS = {}


def scenario(function):
    SCENARIOS[function.__name__] = function
    return function


@scenario
def typed_text_built_listed_and_saved(run):
    window = run.window()
    window.type("the cat the dog")
    wait_equal("the input", lambda: window.text("Memo_in"), "the cat the dog")
    window.click_menu("Дерево", "Создать")
    wait_equal("the outline", window.outline, list("cat.dog.the."))
    check(window.enabled("Дерево", "Обработать") and window.enabled("Очистить"), "the trie's commands are on")
    check(not window.enabled("Дерево", "Сохранить результат"), '"Сохранить результат" waits for a list')
    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), "cat-1\ndog-1\nthe-2")
    result = run.path("result.txt")
    window.click_menu("Дерево", "Сохранить результат")
    window.answer_file_dialog(result)
    wait_equal("the result file", file_bytes(result), b"cat-1\r\ndog-1\r\nthe-2\r\n")


def frame(run, title):
    """The shown window named title with the window manager's frame around it: left, top, right,
    bottom; and the window's own top, below the frame's title bar."""
    top = run.desktop.xdotool_output("search", "--onlyvisible", "--name", f"^{title}$").split()[0]

    def x11(*command):
        return subprocess.run(command, capture_output=True, text=True, env=run.desktop.env, check=True,
                              timeout=15).stdout

    fields = dict(line.strip().split(":", 1) for line in x11("xwininfo", "-id", top).splitlines() if ":" in line)
    x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
    width, height = int(fields["Width"]), int(fields["Height"])
    left, right, above, below = (int(n) for n in x11("xprop", "-id", top, "_NET_FRAME_EXTENTS").split("=")[1].split(","))
    return (x - left, y - above, x + width + right, y + height + below), y


@scenario
def the_framed_window_opens_whole_on_a_small_screen(run):
    window = run.window()

    def inside():
        left, top_edge, right, bottom = frame(run, "Трай дерево")[0]
        return left >= 0 and top_edge >= 0 and right <= 1366 and bottom <= 768

    try:
        wait_for("the frame inside the 1366 x 768 screen", inside, 5)
    except Timeout:
        raise AssertionError(f"the framed window runs off the screen: {frame(run, 'Трай дерево')[0]}")
    check(window.text("Memo_in") == "", "the input starts empty")


@scenario
def opened_file_saved_with_crlf_breaks(run):
    path = run.put("lines.txt", b"one two\nthree\rfour\r\nfive")
    window = run.window()
    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(path)
    wait_equal("the input", lambda: window.text("Memo_in"), "one two\nthree\nfour\nfive")
    window.click_menu("Файл", "Сохранить")
    wait_equal("the saved file", file_bytes(path), b"one two\r\nthree\r\nfour\r\nfive")
    window.no_message(0.5)


@scenario
def first_click_after_a_file_dialog_reaches_the_window(run):
    path = run.put("words.txt", b"the cat")
    window = run.window()

    def one_click_shows_the_statement(after):
        window.click_menu("Условие задачи")
        try:
            text = window.message(seconds=3)
        except Timeout:
            raise AssertionError(f"the first click after {after} was lost")
        check(text.startswith(STATEMENT_START), f"the problem statement, not {text!r}")

    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(path)
    wait_equal("the input", lambda: window.text("Memo_in"), "the cat")
    one_click_shows_the_statement('"Открыть"')

    window.click_menu("Дерево", "Создать")
    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), "cat-1\nthe-1")
    window.click_menu("Дерево", "Сохранить результат")
    window.answer_file_dialog(run.path("result.txt"))
    wait_equal("the result file", file_bytes(run.path("result.txt")), b"cat-1\r\nthe-1\r\n")
    one_click_shows_the_statement('"Сохранить результат"')

    window.click_menu("Файл", "Сохранить как")
    window.answer_file_dialog(run.path("copy.txt"))
    wait_equal("the copy", file_bytes(run.path("copy.txt")), b"the cat")
    one_click_shows_the_statement('"Сохранить как"')


@scenario
def a_file_not_read_whole_never_takes_the_name(run):
    mine = run.path("mine.txt")
    large = run.put("large.txt", b"w" * (33 << 20))  # more than the pane takes
    zero = run.put("zero.txt", b"kept part\n\0lost part")
    pipe = run.path("pipe.txt")
    os.mkfifo(pipe)
    window = run.window()
    window.type("abc")
    window.click_menu("Файл", "Сохранить")
    window.answer_file_dialog(mine)
    wait_equal("the user's file", file_bytes(mine), b"abc")

    for path, error in ((large, "Text exceeds memo capacity."),
                        (pipe, f'Cannot open file "{pipe}". It is a named pipe, not a regular file.')):
        window.click_menu("Файл", "Открыть")
        window.answer_file_dialog(path)
        check(window.message(30) == error, f"the error for {os.path.basename(path)}")
        check(window.text("Memo_in") == "abc", "the input keeps its text")
    window.type("d")
    wait_equal("the input", lambda: window.text("Memo_in"), "abcd")
    window.click_menu("Файл", "Сохранить")
    wait_equal("the user's file", file_bytes(mine), b"abcd")
    check(os.path.getsize(large) == 33 << 20, "the refused file is whole")

    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(zero)
    check(window.message() == CUT_AT_ZERO, "the user is told of the zero byte")
    wait_equal("the input", lambda: window.text("Memo_in"), "kept part\n")
    window.click_menu("Файл", "Сохранить")
    window.cancel_file_dialog()  # asked for a name: the cut file is not the input's file
    check(read(zero) == b"kept part\n\0lost part", "the file with the zero byte is whole")
    check(read(mine) == b"abcd", "the user's file is as saved")


@scenario
def a_different_file_after_create_takes_the_trie_away(run):
    first = run.put("first.txt", b"first words")
    other = run.put("other.txt", b"other\ntext")
    window = run.window([first])  # named on the command line
    wait_equal("the input", lambda: window.text("Memo_in"), "first words")
    window.click_menu("Дерево", "Создать")
    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), "first-1\nwords-1")

    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(other)
    wait_equal("the input", lambda: window.text("Memo_in"), "other\ntext")
    check(window.outline() == [] and window.text("Memo_out") == "", "the tree and the result are cleared")
    check(not any(window.enabled(*item) for item in TRIE_COMMANDS), "the trie's commands are off")
    window.click_menu("Файл", "Сохранить")
    wait_equal("the opened file", file_bytes(other), b"other\r\ntext")


@scenario
def a_keystroke_after_create_keeps_the_text(run):
    window = run.window()
    window.type("the cat")
    wait_equal("the input", lambda: window.text("Memo_in"), "the cat")
    window.click_menu("Дерево", "Создать")
    wait_equal("the outline", window.outline, list("cat.the."))
    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), "cat-1\nthe-1")
    window.type("s")
    wait_equal("the input with the letter", lambda: window.text("Memo_in"), "the cats")
    wait_equal("the outline", window.outline, [])
    check(window.text("Memo_out") == "", "the result is cleared")
    check(not any(window.enabled(*item) for item in TRIE_COMMANDS), "the trie's commands are off")
    saved = run.path("saved.txt")
    window.click_menu("Файл", "Сохранить")
    window.answer_file_dialog(saved)
    wait_equal("the saved file", file_bytes(saved), b"the cats")


@scenario
def a_composed_character_is_dropped_as_a_typed_one_is(run):
    window = run.window()
    window.type("ab")
    for key in ("dead_acute", "e", "Multi_key", "apostrophe", "a"):  # é and á, each from two keys
        window.key(key)
    window.type("c")
    wait_equal("the input", lambda: window.text("Memo_in"), "abc")


@scenario
def a_line_too_long_is_refused_on_open_and_on_paste(run):
    long_line = run.put("long.txt", b"w" * (32 * 1024 + 1))
    line = run.put("line.txt", b"w" * 20000)
    window = run.window()
    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(long_line)
    check(window.message() == "Text exceeds memo capacity.", "the error for a line past the cap")
    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(line)
    wait_for("the line", lambda: len(window.text("Memo_in")) == 20000)
    for keys in ("ctrl+Home", "ctrl+shift+End", "ctrl+Insert", "ctrl+End", "shift+Insert"):
        window.key(keys)  # the whole line copied, then pasted after itself
    check(window.message() == "Text exceeds memo capacity.", "the error for a paste past the cap")
    window.type("x")
    wait_for("the line and the letter", lambda: window.text("Memo_in") == "w" * 20000 + "x")


def selected_rows(run, window, pane):
    """The rows of the pane on the screen that show its selection, found by the highlight's colour
    as an eye finds them: for each, top to bottom, its middle, its height and the highlight's left
    and right ends."""
    from xpixels import pixels
    box = window.pane(pane).queryComponent().getExtents(window.atspi.DESKTOP_COORDS)
    shown = pixels(run.desktop.env["DISPLAY"], box.x, box.y, box.width, box.height)
    # Each run of pixel rows whose highlight spans the same columns: (y, left, right).
    runs, current = [], []
    for y, row in enumerate(shown):
        lit = [x for x, (red, _, blue) in enumerate(row) if blue > 150 and blue - red > 80]
        span = (min(lit), max(lit)) if len(lit) > 2 else None
        if current and (span is None or abs(span[0] - current[-1][1]) > 2 or abs(span[1] - current[-1][2]) > 2):
            runs.append(current)
            current = []
        if span is not None:
            current.append((y, *span))
    if current:
        runs.append(current)
    return [{"middle": box.y + (r[0][0] + r[-1][0]) // 2, "height": len(r),
             "left": box.x + min(p[1] for p in r), "right": box.x + max(p[2] for p in r)} for r in runs]


@scenario
def a_moved_text_that_would_join_lines_past_the_cap_stays_where_it_was(run):
    """The end of a line of 32,760 letters and the start of the next dragged with the mouse a little
    further into that next line: taking them away joins the two lines, and the drop would leave a
    line past the cap, so it is refused and the text stays as it was, every letter in its place."""
    text = "w" * 32760 + "\n" + "x" * 60
    window = run.window([run.put("lines.txt", text.encode())])
    wait_for("the text", lambda: window.text("Memo_in") == text, 30)
    window.pane("Memo_in").queryText().setSelection(0, 32755, 32766)  # "wwwww", the break, "xxxxx"
    ends, starts = wait_for("the selection on the screen", lambda: (lambda rows: rows if len(rows) == 2 else None)(
        selected_rows(run, window, "Memo_in")), 10)
    start = ((ends["left"] + ends["right"]) // 2, ends["middle"])  # on the selected end of the long line
    # In the row under the selected "xxxxx", a few letters in.
    target = (starts["left"] + 2 * (starts["right"] - starts["left"]), starts["middle"] + ends["height"] + 2)
    desktop = run.desktop
    desktop.xdotool("mousemove", "--sync", *map(str, start))
    desktop.xdotool("mousedown", "1")
    for step in range(1, 11):  # a hand's drag, past the distance that starts one
        desktop.xdotool("mousemove", "--sync", str(start[0] + (target[0] - start[0]) * step // 10),
                        str(start[1] + (target[1] - start[1]) * step // 10))
        time.sleep(0.05)
    desktop.xdotool("mouseup", "1")
    check(window.message() == "Text exceeds memo capacity.", "the refusal of the move")
    after = window.text("Memo_in")
    check(after == text, f"the text after the refused move: lines of {[len(line) for line in after.split(chr(10))]} "
          f"letters, not {[len(line) for line in text.split(chr(10))]}")


@scenario
def a_save_dialog_asks_before_replacing_a_file(run):
    essay = run.put("essay.txt", b"the essay")
    window = run.window([essay])
    wait_equal("the input", lambda: window.text("Memo_in"), "the essay")
    window.click_menu("Дерево", "Создать")
    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), "essay-1\nthe-1")

    window.click_menu("Дерево", "Сохранить результат")
    window.answer_file_dialog(essay, replace="No")
    window.cancel_file_dialog()  # a "no" leaves the dialog open for another name
    check(read(essay) == b"the essay", "the essay is whole after the no")
    window.click_menu("Условие задачи")
    check(window.message(seconds=3).startswith(STATEMENT_START), "the first click after the dialog")

    window.click_menu("Дерево", "Сохранить результат")
    window.answer_file_dialog(essay, replace="Yes")
    wait_equal("the replaced file", file_bytes(essay), b"essay-1\r\nthe-1\r\n")
    window.click_menu("Файл", "Сохранить")  # the input's own file: no dialog, no question
    wait_equal("the input's file", file_bytes(essay), b"the essay")
    window.no_message(0.5)


class FolderOpens:
    """Counts the times a folder is opened (for a listing), through the kernel's inotify."""
    IN_OPEN = 0x20
    IN_NONBLOCK = 0o4000

    def __init__(self, folder):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(self.IN_NONBLOCK)
        check(self.fd >= 0 and libc.inotify_add_watch(self.fd, os.fsencode(folder), self.IN_OPEN) >= 0,
              "an inotify watch")

    def count(self):
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return 0
        events, offset = 0, 0
        while offset < len(data):
            _, _, _, length = struct.unpack_from("iIII", data, offset)
            offset += 16 + length
            events += 1
        return events


@scenario
def the_dialogs_start_in_the_inputs_folder_never_a_remembered_one(run):
    home, config, remembered, elsewhere = (run.path(name) for name in ("home", "config", "remembered", "elsewhere"))
    for folder in (home, config, remembered, elsewhere):
        os.mkdir(folder)
    with open(os.path.join(config, "QtProject.conf"), "w") as settings:
        settings.write(f"[FileDialog]\nlastVisited=file://{remembered}\n")  # as Qt keeps it
    run.put("home/start.txt", b"from home")
    run.put("remembered/start.txt", b"remembered")
    run.put("elsewhere/other.txt", b"the other words")
    run.desktop.env.update(HOME=home, XDG_CONFIG_HOME=config)
    opens = FolderOpens(remembered)
    window = run.window()
    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog("start.txt")  # a bare name: in the folder the dialog started in
    wait_equal("the file from home", lambda: window.text("Memo_in"), "from home")

    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(os.path.join(elsewhere, "other.txt"))
    wait_equal("the other file", lambda: window.text("Memo_in"), "the other words")
    window.click_menu("Дерево", "Создать")
    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), "other-1\nthe-1\nwords-1")
    window.click_menu("Дерево", "Сохранить результат")
    window.answer_file_dialog("result.txt")
    wait_equal("the result beside the input", file_bytes(os.path.join(elsewhere, "result.txt")),
               b"other-1\r\nthe-1\r\nwords-1\r\n")
    check(opens.count() == 0, "the folder Qt remembered was never read")


@scenario
def a_full_disk_on_save_keeps_the_old_file(run):
    if os.geteuid() != 0:
        raise Skip("needs root to mount a small tmpfs")
    small = run.path("small")
    os.mkdir(small)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", small], capture_output=True, text=True)
    if mounted.returncode != 0:  # a chroot or a container may refuse even root
        raise Skip(f"this machine refuses to mount a tmpfs: {' '.join(mounted.stderr.split())}")
    run.undo.append(lambda: subprocess.run(["umount", small]))
    target = os.path.join(small, "input.txt")
    with open(target, "wb") as file:
        file.write(b"old content\r\n")
    large = run.put("large.txt", (b"words " * 10 + b"\n") * 4000)
    window = run.window()
    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(large)
    wait_for("the text", lambda: len(window.text("Memo_in")) == 244000)
    window.click_menu("Файл", "Сохранить как")
    window.answer_file_dialog(target, replace="Yes")
    check(window.message() == f'Stream write error in file "{target}". No space left on device.',
          "the write error names the file and the cause")
    check(read(target) == b"old content\r\n", "the old file is whole")
    check(os.listdir(small) == ["input.txt"], "no part of the new file is left")


@scenario
def a_save_into_a_named_pipe_is_refused_and_the_window_answers(run):
    """The input's file replaced by a named pipe while its folder takes no new files: "Сохранить"
    neither waits on the pipe nor says it saved."""
    folder = run.path("disk")
    os.mkdir(folder)
    read_only = None  # why the folder cannot refuse new files here, if it cannot
    if os.geteuid() != 0:
        read_only = "needs root to mount a tmpfs"
    else:
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder], capture_output=True, text=True)
        if mounted.returncode == 0:
            run.undo.append(lambda: subprocess.run(["umount", folder]))
        else:
            read_only = " ".join(mounted.stderr.split())
    target = os.path.join(folder, "input.txt")
    text = (b"words " * 10 + b"\n") * 2000  # more than a pipe holds
    with open(target, "wb") as file:
        file.write(text)
    window = run.window()
    window.click_menu("Файл", "Открыть")
    window.answer_file_dialog(target)
    shown = text.decode()
    wait_equal("the input", lambda: window.text("Memo_in"), shown)
    os.remove(target)
    os.mkfifo(target)
    if read_only is None:
        remounted = subprocess.run(["mount", "-o", "remount,ro", folder], capture_output=True, text=True)
        read_only = None if remounted.returncode == 0 else " ".join(remounted.stderr.split())
    if read_only is not None:
        print(f"the folder takes new files, as it cannot be made read-only here: {read_only}")
    window.click_menu("Файл", "Сохранить")
    wait_for("the refusal", lambda: window._dialog("alert"), 5)
    run.desktop.screenshot(os.path.abspath("pipe-refused.png"))  # for a person to look at
    check(window.message() == f'Cannot create file "{target}". It is a named pipe, not a regular file.',
          "the refusal names the file and what it is")
    check(window.text("Memo_in") == shown, "the input keeps its text")
    check(stat.S_ISFIFO(os.lstat(target).st_mode), "the pipe is still a pipe")
    window.type("x")
    wait_equal("the input after a key", lambda: len(window.text("Memo_in")), len(shown) + 1)


def extents(window, accessible):
    box = accessible.queryComponent().getExtents(window.atspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def tree_cells(window):
    """The tree pane and its items, top to bottom."""
    tree = window._find(window.frame, lambda a: window._role(a) == "tree")
    cells = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
    return tree, [cell for cell in cells if window._role(cell) == "table cell"]


def inside(box, pane):
    x, y, width, height = box
    left, top, pane_width, pane_height = pane
    return left <= x and x + width <= left + pane_width and top <= y and y + height <= top + pane_height


def screen_row(display, x, y, width):
    """The colours of WIDTH pixels of the screen from (x, y) rightwards, as the X server has them."""
    x11 = ctypes.CDLL("libX11.so.6")  # xdotool's own library
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    check(connection, f"the display {display} opens")
    try:
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = x11.XGetImage(connection, x11.XDefaultRootWindow(connection), x, y, width, 1, all_planes, z_pixmap)
        check(image, "the screen can be read")
        try:
            return [x11.XGetPixel(image, i, 0) for i in range(width)]
        finally:
            x11.XDestroyImage(image)
    finally:
        x11.XCloseDisplay(connection)


@scenario
def a_long_word_is_scrolled_into_view_sideways(run):
    word = "abcdefghijklmnopqrstuvwxyzabcdefghij"
    window = run.window()
    tree, _ = tree_cells(window)
    pane = extents(window, tree)
    left, top, width, height = pane
    # Across the pane, where a horizontal scroll bar would lie, short of the corner by the vertical one.
    bar_row = (run.desktop.env["DISPLAY"], left + 2, top + height - 10, width - 24)
    empty = screen_row(*bar_row)

    window.type(word)
    wait_equal("the input", lambda: window.text("Memo_in"), word)
    window.click_menu("Дерево", "Создать")
    wait_equal("the outline", window.outline, list(word + "."))
    # A scroll bar covers the row with its groove and slider; without one, the deep rows that the
    # pane cannot show leave it blank.
    changed = lambda: sum(a != b for a, b in zip(empty, screen_row(*bar_row))) / len(empty)
    try:
        wait_for("a horizontal scroll bar", lambda: changed() > 0.9, 5)
    except Timeout:
        raise AssertionError(f"no horizontal scroll bar: {changed():.0%} of its row changed")

    def item(index):
        return tree_cells(window)[1][index]

    x, y, cell_width, cell_height = extents(window, item(0))
    run.desktop.click(x + min(6, cell_width // 2), y + cell_height // 2)  # on its letter
    wait_for("the first item to be current", lambda: window._has(item(0), window.atspi.STATE_SELECTED))
    window.key("End")
    def end_current_in_view():
        return window._has(item(-1), window.atspi.STATE_SELECTED) and inside(extents(window, item(-1)), pane)

    try:
        wait_for('the last "." current and in view', end_current_in_view, 5)
    except Timeout:
        raise AssertionError(f'the last "." lies at {extents(window, item(-1))}, the pane at {pane}')
    window.key("Home")
    wait_for('the last "." out of view again', lambda: extents(window, item(-1))[0] >= left + width, 5)

    window.click_menu("Дерево", "Обработать")
    wait_equal("the result", lambda: window.text("Memo_out"), word + "-1")
    x, y, char_width, char_height = window.pane("Memo_out").queryText().getCharacterExtents(
        0, window.atspi.DESKTOP_COORDS)
    run.desktop.click(x + char_width // 2, y + char_height // 2)
    try:
        wait_for('the marked "." in view', lambda: inside(extents(window, item(-1)), pane), 5)
    except Timeout:
        raise AssertionError(f'the marked "." lies at {extents(window, item(-1))}, the pane at {pane}')


def window_with_a_long_create(run):
    """The window with a text of random words open, long enough for each step of "Создать" to be
    caught; and the text's size."""
    import random
    generator = random.Random(22)
    lines, size = [], 0
    while size < 20_000_000:
        line = " ".join("".join(generator.choices("abcdefghijklmnopqrstuvwxyz", k=generator.randint(3, 12)))
                        for _ in range(7))
        lines.append(line)
        size += len(line) + 1
    text = run.put("random.txt", ("\n".join(lines) + "\n").encode())
    window = run.window([text])
    wait_equal("the input", lambda: window.characters("Memo_in"), size, 60)
    return window, size


def step_label(window):
    dialog = window._dialog("dialog")
    label = window._find(dialog, lambda a: window._role(a) == "label" and a.name.endswith("…"))
    return label.name if label is not None else None


@scenario
def a_long_create_shows_its_progress_and_cancel_changes_nothing(run):
    window, size = window_with_a_long_create(run)

    commands = (("Дерево", "Обработать"), ("Дерево", "Сохранить результат"), ("Очистить",))

    def state():
        return (window.outline_size(), [window.enabled(*item) for item in commands],
                window.characters("Memo_in"), window.text("Memo_out"))

    before = state()
    window.click_menu("Дерево", "Создать")
    _, button = window.progress_dialog(15)
    check(button.name == "Отмена", f"the dialog's button is {button.name!r}")
    run.desktop.click(*window._center(button))
    wait_for("the progress dialog to close", lambda: window._dialog("dialog") is None, 15)
    wait_equal("the state after Cancel", state, before, 15)

    window.click_menu("Дерево", "Создать")
    window.progress_dialog(15)
    run.desktop.screenshot(os.path.abspath("progress-dialog.png"))  # for a person to look at
    wait_for("the step to end", lambda: window._dialog("dialog") is None, 60)
    # The outline of millions of rows is read back at once, as a screen reader would find it; the
    # window's own tests compare the trie and outline built after a cancel.
    started = time.monotonic()
    check(window.outline_size() > 10_000_000, "the outline after the build")
    check(time.monotonic() - started < 5, "the accessibility bus answered at once")
    run.desktop.screenshot(os.path.abspath("progress-built.png"))


def building(run):
    """The window in the first step of a long "Создать", its progress box shown; and the text's size."""
    window, size = window_with_a_long_create(run)
    window.click_menu("Дерево", "Создать")
    window.progress_dialog(15)
    wait_equal("the first step", lambda: step_label(window), "Построение дерева…", 15)
    return window, size


@scenario
def keys_on_the_progress_box_neither_cancel_nor_type(run):
    window, size = building(run)
    for key in ("space", "Return", "KP_Enter", "x", "Tab", "space"):
        window.key(key)
    run.desktop.screenshot(os.path.abspath("progress-keys.png"))  # for a person to look at
    # The build goes on into its second step, which a cancelled one never reaches.
    wait_equal("the second step", lambda: step_label(window), "Вывод дерева…", 60)
    wait_for("the step to end", lambda: window._dialog("dialog") is None, 60)
    check(window.characters("Memo_in") == size, "no key reached the input")


@scenario
def closing_the_window_during_create_stops_it_and_ends_the_program(run):
    window, _ = building(run)
    (_, top, right, _), inner_top = frame(run, "Трай дерево")
    run.desktop.click(right - 12, (top + inner_top) // 2)  # openbox's close button, last in the title bar
    try:
        status = window.process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise AssertionError("the program still runs 15 s after its window was closed")
    check(status == 0, f"the program ended with {status}")


def random_words(run, name, size):
    """A file of lines of random words of 3 to 12 letters, about size bytes; and its size."""
    import random
    generator = random.Random(28)
    lines, total = [], 0
    while total < size:
        line = " ".join("".join(generator.choices("abcdefghijklmnopqrstuvwxyz", k=generator.randint(3, 12)))
                        for _ in range(7))
        lines.append(line)
        total += len(line) + 1
    return run.put(name, ("\n".join(lines) + "\n").encode()), total


@scenario
def a_screen_reader_listening_meets_a_large_outline_without_a_stall(run):
    """With a client listening for object:children-changed, as a screen reader does, "Создать"
    builds an outline of more than a million rows, and a client then reads rows all over it: the
    window answers the window manager's ping within 0.6 s throughout, and the listener hears of the
    new rows a few times, not once a row."""
    from xping import Pinger
    text, size = random_words(run, "words.txt", 2_400_000)
    window = run.window([text])
    wait_equal("the input", lambda: window.characters("Memo_in"), size, 60)
    listener = run.desktop.start([sys.executable, os.path.join(os.path.dirname(__file__), "listener.py")],
                                 stdout=subprocess.PIPE, stderr=run.desktop.log("listener"), text=True)
    wait_equal("the listener", lambda: listener.stdout.readline().strip(), "listening", 30)
    time.sleep(1)  # the program hears of a new listener from the registry, in its own time
    top = int(run.desktop.xdotool_output("search", "--onlyvisible", "--name", "^Трай дерево$").split()[0])
    pinger = Pinger(run.desktop.env["DISPLAY"], top)
    try:
        listened_through_a_large_outline(run, window, pinger, listener)
    finally:
        pinger.close()  # while the X server is still there


def listened_through_a_large_outline(run, window, pinger, listener):
    answers = []

    def answered(while_doing):
        seconds = pinger.answer_seconds(5)
        answers.append(seconds)
        check(seconds is not None and seconds <= 0.6,
              f"the window left a ping unanswered for {'over 5' if seconds is None else f'{seconds:.2f}'} s "
              f"while {while_doing}")

    window.click_menu("Дерево", "Создать")
    started = time.monotonic()
    rows = 0
    while rows < 1_000_000:
        answered('"Создать" ran')
        rows = window.outline_size()
        check(time.monotonic() - started < 60, f'"Создать" has not ended after 60 s ({rows} rows)')
    built = time.monotonic() - started

    tree = window._tree()
    read_from = time.monotonic()
    for n in range(200):
        index = (n * 7919) % rows if n else rows - 1  # the last row first, then all over the outline
        check(tree.getChildAtIndex(index).name in (*"abcdefghijklmnopqrstuvwxyz", "."), f"the name of row {index}")
        if n % 10 == 0:
            answered("a client read rows")
    read = time.monotonic() - read_from
    window.type("x")  # the input pane still takes a key: the change takes the trie away
    wait_equal("the outline after a key", window.outline_size, 0, 30)

    listener.terminate()
    heard = int(listener.communicate(timeout=30)[0].split()[-1])
    print(f"{rows} rows in {built:.1f} s, 200 rows read in {read:.1f} s; slowest of {len(answers)} pings "
          f"{max(answers):.2f} s; the listener heard {heard} children-changed events")
    check(heard < 1000, f"the listener heard {heard} children-changed events for {rows} rows")


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SCENARIOS:
        print(f"usage: e2e.py PROGRAM {{{','.join(SCENARIOS)}}}", file=sys.stderr)
        return 2
    program, name = os.path.abspath(sys.argv[1]), sys.argv[2]

    def out_of_time(*_):
        raise Timeout(f"the scenario took more than {LIMIT_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, out_of_time)
    signal.alarm(LIMIT_SECONDS)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="trie-e2e-") as folder:
        undo = []
        starts = ""
        try:
            with Desktop(folder) as desktop:
                run = Run(program, desktop, folder)
                undo = run.undo
                try:
                    SCENARIOS[name](run)
                    starts = f"desktop ready in {desktop.ready_seconds:.1f} s, window up in " + \
                        ", ".join(f"{seconds:.1f} s" for seconds in run.start_seconds)
                except (AssertionError, Ended, Timeout) as failure:
                    shot = os.path.abspath(f"{name}-failure.png")
                    desktop.screenshot(shot)
                    print(f"FAILED {name}: {failure}\n(the screen then: {shot})\n{desktop.logged()}")
                    return 1
        except Skip as reason:
            print(f"SKIPPED {name}: {reason}")
            return SKIPPED
        finally:
            signal.alarm(0)
            for step in reversed(undo):
                step()
    print(f"PASSED {name} in {time.monotonic() - started:.1f} s ({starts})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
