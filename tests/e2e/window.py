"""The running trie-tree window as a user meets it: menus clicked at their items' places, keys
typed, dialogs answered; what it shows is read back through the accessibility bus."""

import os
import time

from desktop import Timeout, wait_for

CAPTION = "Трай дерево"
# What a screen reader says of each pane, by the pane's object name.
PANE_NAMES = {"Memo_in": "Входной текст", "TreeView": "Дерево", "Memo_out": "Результат"}


class Window:
    # What the window is ready for once it is shown; a window of another program names its own.
    READY = "the input pane's focus"

    def __init__(self, desktop, program, args=(), cwd=None, caption=CAPTION, env_extra=None):
        self.desktop = desktop
        self.name = os.path.basename(program)
        # The accessibility client finds the accessibility bus through the session bus.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi  # only now, so that it speaks to this desktop's bus
        self.atspi = pyatspi
        self.log = desktop.log(self.name)
        started = time.monotonic()
        self.process = desktop.start([program, *args], cwd=cwd, stdout=self.log, stderr=self.log,
                                     env_extra={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **(env_extra or {})})
        # Generous, for a first start on a machine busy with a whole test run; a pass says how long it took.
        self.frame = wait_for("the main window", lambda: self._top(lambda a: self._role(a) == "frame"
                                                                    and a.name == caption), 60)
        wait_for("the window manager to show the main window",
                 lambda: desktop.xdotool_output("search", "--onlyvisible", *self.search()), 30)
        wait_for(self.READY, self.ready, 30)
        self.start_seconds = time.monotonic() - started

    def search(self):
        """How xdotool finds the shown window."""
        return ("--name", f"^{CAPTION}$")

    def ready(self):
        return self._has(self.pane("Memo_in"), self.atspi.STATE_FOCUSED)

    # --- the accessibility tree -------------------------------------------------------------

    def _app(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.name:
                return app
        return None

    def _top(self, match):
        app = self._app()
        if app is None:
            return None
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and match(window):
                return window
        return None

    @staticmethod
    def _role(accessible):
        return accessible.getRoleName()

    def _has(self, accessible, state):
        return accessible is not None and accessible.getState().contains(state)

    def _find(self, root, match):
        if root is None:
            return None
        if match(root):
            return root
        if self._unsearched(root):
            return None
        for i in range(root.childCount):
            found = self._find(root.getChildAtIndex(i), match)
            if found is not None:
                return found
        return None

    def _unsearched(self, accessible):
        """Whether a search passes by what lies below accessible: a window's parts that no search
        looks for, and too many to read."""
        return False

    def _center(self, accessible):
        box = accessible.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        if box.width <= 0 or box.height <= 0:
            return None
        return box.x + box.width // 2, box.y + box.height // 2

    def pane(self, name):
        """A text pane by its object name, or by the accessible name of another window's pane."""
        spoken = PANE_NAMES.get(name, name)
        return self._find(self.frame, lambda a: self._role(a) == "text" and a.name == spoken)

    def text(self, name):
        """The pane's whole text, lines broken by LF."""
        text = self.pane(name).queryText()
        return text.getText(0, text.characterCount)

    def outline(self):
        """The tree pane's items, top to bottom."""
        tree = self._find(self.frame, lambda a: self._role(a) == "tree")
        cells = (tree.getChildAtIndex(i) for i in range(tree.childCount))
        return [cell.name for cell in cells if self._role(cell) == "table cell"]

    def _tree(self):
        return self._find(self.frame, lambda a: self._role(a) == "tree" and a.name == PANE_NAMES["TreeView"])

    def outline_size(self):
        """How many children the tree pane reports, without reading them."""
        return self._tree().childCount

    def characters(self, name):
        return self.pane(name).queryText().characterCount

    def _menu_item(self, caption, parent=None):
        root = parent if parent is not None else self._find(self.frame, lambda a: self._role(a) == "menu bar")
        return self._find(root, lambda a: self._role(a) == "menu item" and a.name == caption)

    def enabled(self, *path):
        return self._has(self._item(path), self.atspi.STATE_ENABLED)

    def _item(self, path):
        item = self._menu_item(path[0])
        for caption in path[1:]:
            item = self._menu_item(caption, item)
        return item

    # --- a user's hands ---------------------------------------------------------------------

    def click_menu(self, *path):
        """Clicks each caption of the path in turn, where it shows on the screen."""
        for depth in range(len(path)):
            item = wait_for(f'"{path[depth]}" on the screen',
                            lambda: self._shown(self._item(path[:depth + 1])), 5)
            self.desktop.click(*self._center(item))

    def _shown(self, item):
        return item if self._has(item, self.atspi.STATE_SHOWING) and self._center(item) else None

    def type(self, text):
        self.desktop.type(text)

    def key(self, name):
        self.desktop.key(name)

    # --- modal windows ----------------------------------------------------------------------

    def _dialog(self, role):
        return self._top(lambda a: self._role(a) == role and self._has(a, self.atspi.STATE_SHOWING))

    def file_dialog(self, seconds=10):
        """Waits for a file dialog whose name field has the keyboard focus."""
        dialog = wait_for("a file dialog", lambda: self._dialog("dialog"), seconds)
        wait_for("the dialog's name field to take the keys",
                 lambda: self._find(dialog, lambda a: self._role(a) == "text"
                                    and self._has(a, self.atspi.STATE_FOCUSED)), 10)
        return dialog

    def answer_file_dialog(self, path, replace=None):
        """Types the whole path into the dialog's name field, then presses Enter; replace answers
        the dialog's question before it replaces an existing file ("Yes" or "No")."""
        self.file_dialog()
        self.type(path)
        time.sleep(0.3)  # the name's completions come and go as the path is typed
        self.key("Return")
        if replace is not None:
            self.question(replace)
        if replace != "No":
            wait_for("the file dialog to close", lambda: self._dialog("dialog") is None, 10)

    def cancel_file_dialog(self):
        self.file_dialog()
        self.key("Escape")
        if self._dialog("dialog") is not None:
            time.sleep(0.3)
            self.key("Escape")  # the first one may only close the name's completions
        wait_for("the file dialog to close", lambda: self._dialog("dialog") is None, 10)

    def progress_dialog(self, seconds=10):
        """The progress dialog of a long step, with its Cancel button."""
        def shown():
            dialog = self._dialog("dialog")
            bar = self._find(dialog, lambda a: self._role(a) == "progress bar")
            button = self._find(dialog, lambda a: self._role(a) == "push button")
            return (dialog, button) if bar is not None and button is not None else None
        return wait_for("a progress dialog", shown, seconds, every=0.02)

    def message(self, seconds=10):
        """The text of the message box now open, which is then closed by Enter."""
        box = wait_for("a message box", lambda: self._dialog("alert"), seconds)
        labels = []
        for i in range(box.childCount):
            child = box.getChildAtIndex(i)
            if self._role(child) == "label" and child.name:
                labels.append(child.name)
        wait_for("the box's button to take the keys",
                 lambda: self._find(box, lambda a: self._role(a) == "push button"
                                    and self._has(a, self.atspi.STATE_FOCUSED)), 10)
        self.key("Return")
        wait_for("the message box to close", lambda: self._dialog("alert") is None, 10)
        return "\n".join(labels)

    def question(self, answer, seconds=30):
        """The text of the question box now open, answered by clicking the button answer names
        ("Yes" or "No", in English or Russian)."""
        names = {"Yes": ("Yes", "Да"), "No": ("No", "Нет")}[answer]
        box = wait_for("a question", lambda: self._dialog("alert"), seconds)
        labels = [box.getChildAtIndex(i).name for i in range(box.childCount)
                  if self._role(box.getChildAtIndex(i)) == "label" and box.getChildAtIndex(i).name]
        button = wait_for(f'the "{answer}" button on the screen',
                          lambda: self._shown(self._find(box, lambda a: self._role(a) == "push button"
                                                         and a.name.replace("&", "") in names)), 10)
        self.desktop.click(*self._center(button))
        wait_for("the question to close", lambda: self._gone(box), 10)  # a message may follow at once
        return "\n".join(labels)

    def _gone(self, accessible):
        try:
            return not self._has(accessible, self.atspi.STATE_SHOWING)
        except Exception:  # the box is destroyed
            return True

    def no_message(self, seconds):
        try:
            text = self.message(seconds)
        except Timeout:
            return
        raise AssertionError(f"unexpected message box: {text!r}")
