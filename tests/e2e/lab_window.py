"""The running trie-lab window as a user meets it: keys typed and menus clicked; the status line,
the word list and the panes read back through the accessibility bus. The accessibility tree and
the user's hands are the trie-tree window's own (window.py); only the window's parts differ."""

from desktop import wait_for
from window import Window

CAPTION = "Trie lab"
DRAWING = "Trie drawing"


class LabWindow(Window):
    READY = "the text pane's focus"

    def __init__(self, desktop, program, args=(), cwd=None, caption=CAPTION, env_extra=None):
        super().__init__(desktop, program, args, cwd=cwd, caption=caption, env_extra=env_extra)

    def search(self):
        return ("--classname", f"^{self.name}$")

    def ready(self):
        return self.focused_pane() is not None

    def _unsearched(self, accessible):
        """The drawing's own tree: its items are the trie's nodes, as many as the text makes, and
        none of the panes lies among them."""
        return self._role(accessible) == "tree" and accessible.name == DRAWING

    def drawing(self):
        """The drawing's tree, whose one child is the root's item."""
        return self._find(self.frame, lambda a: self._role(a) == "tree" and a.name == DRAWING)

    def focused_pane(self):
        """The name of the text field that has the keyboard focus, if any."""
        found = self._find(self.frame, lambda a: self._role(a) == "text" and self._has(a, self.atspi.STATE_FOCUSED))
        return found.name if found is not None else None

    def status(self):
        bar = self._find(self.frame, lambda a: self._role(a) == "status bar")
        return self._find(bar, lambda a: self._role(a) == "label").name

    def words(self, name="Words"):
        """The word list's items, top to bottom; its name is the window's language's."""
        listing = self._find(self.frame, lambda a: self._role(a) == "list" and a.name == name)
        items = (listing.getChildAtIndex(i) for i in range(listing.childCount))
        return [item.name for item in items if self._role(item) == "list item"]

    def value(self, caption):
        """A statistic's value, by its row's caption: the figure's name, whose description it is."""
        label = self._find(self.frame, lambda a: self._role(a) == "label" and a.name == caption)
        return label.description

    def statistics_title(self):
        """What the statistics are of: the whole trie or the subtree drawn."""
        return self._find(self.frame, lambda a: self._role(a) == "panel" and a.name.startswith("Statistics")).name

    def progress(self):
        """The build's progress bar while it shows, else None."""
        return self._find(self.frame, lambda a: self._role(a) == "progress bar"
                          and self._has(a, self.atspi.STATE_SHOWING))

    def set_spin_box(self, dialog, name, value):
        """Types value over the number in the dialog's spin box of that name, as a user does: a click
        on it, all of it chosen, the new number."""
        box = wait_for(f'the "{name}" box on the screen',
                       lambda: self._shown(self._find(dialog, lambda a: self._role(a) == "spin button" and a.name == name)),
                       10)
        self.desktop.click(*self._center(box))
        self.key("ctrl+a")
        self.type(str(value))
