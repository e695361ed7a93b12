"""The running trie-lab window as a user meets it: keys typed and menus clicked; the status line,
the word list and the panes read back through the accessibility bus. The accessibility tree and
the user's hands are the trie-tree window's own (window.py); only the window's parts differ."""

import os
import time

from desktop import wait_for
from window import Window

CAPTION = "Trie lab"


class LabWindow(Window):
    def __init__(self, desktop, program, args=(), cwd=None, caption=CAPTION, env_extra=None):
        self.desktop = desktop
        self.name = os.path.basename(program)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi  # only now, so that it speaks to this desktop's bus
        self.atspi = pyatspi
        self.log = desktop.log(self.name)
        started = time.monotonic()
        self.process = desktop.start([program, *args], cwd=cwd, stdout=self.log, stderr=self.log,
                                     env_extra={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **(env_extra or {})})
        # As generous as the other window's waits, for a first start on a busy machine.
        self.frame = wait_for("the main window", lambda: self._top(lambda a: self._role(a) == "frame"
                                                                    and a.name == caption), 60)
        wait_for("the window manager to show the main window",
                 lambda: desktop.xdotool_output("search", "--onlyvisible", "--classname", f"^{self.name}$"), 30)
        wait_for("the text pane's focus", lambda: self.focused_pane() is not None, 30)
        self.start_seconds = time.monotonic() - started

    def focused_pane(self):
        """The name of the text field that has the keyboard focus, if any."""
        found = self._find(self.frame, lambda a: self._role(a) == "text" and self._has(a, self.atspi.STATE_FOCUSED))
        return found.name if found is not None else None

    def status(self):
        bar = self._find(self.frame, lambda a: self._role(a) == "status bar")
        return self._find(bar, lambda a: self._role(a) == "label").name

    def words(self):
        """The word list's items, top to bottom."""
        listing = self._find(self.frame, lambda a: self._role(a) == "list" and a.name == "Words")
        items = (listing.getChildAtIndex(i) for i in range(listing.childCount))
        return [item.name for item in items if self._role(item) == "list item"]

    def value(self, caption):
        """A statistic's value, by its row's caption."""
        label = self._find(self.frame, lambda a: self._role(a) == "label" and a.name.startswith(caption + ": "))
        return label.name[len(caption) + 2:]

    def statistics_title(self):
        """What the statistics are of: the whole trie or the subtree drawn."""
        return self._find(self.frame, lambda a: self._role(a) == "panel" and a.name.startswith("Statistics")).name

    def progress(self):
        """The build's progress bar while it shows, else None."""
        return self._find(self.frame, lambda a: self._role(a) == "progress bar"
                          and self._has(a, self.atspi.STATE_SHOWING))
