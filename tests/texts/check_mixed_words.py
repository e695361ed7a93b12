#!/usr/bin/env python3
"""No word of the source tree mixes Latin and Cyrillic letters: a Latin letter that looks like a
Cyrillic one (T, e, o, c, ...) inside a Russian word, or the other way round, reads the same but is
another text, one the windows then show or compare against.

    check_mixed_words.py SOURCE_DIR

Every UTF-8 file is read; build folders (those with a CMakeCache.txt) and .git are left out. Only
the stated save filter of the window's form may begin with its Latin T."""

import os
import re
import sys

sys.dont_write_bytecode = True

LETTERS = r"A-Za-z\u0400-\u04FF"
MIXED = re.compile(rf"[{LETTERS}]*(?:[\u0400-\u04FF][A-Za-z]|[A-Za-z][\u0400-\u04FF])[{LETTERS}]*")
# The one stated text that mixes them: its first letter is the Latin capital T.
ALLOWED = {(os.path.join("ui", "Unitmain.ui"), "T" + "екстовый")}


def texts(root):
    for folder, subfolders, files in os.walk(root):
        if folder != root and "CMakeCache.txt" in files:
            subfolders[:] = []
            continue
        subfolders[:] = sorted(name for name in subfolders if name != ".git")
        for name in sorted(files):
            path = os.path.join(folder, name)
            try:
                with open(path, encoding="utf-8") as file:
                    yield os.path.relpath(path, root), file.read()
            except (UnicodeDecodeError, OSError):
                continue  # not a text: pictures, fuzzing inputs of any bytes


def mixed_words(root):
    for path, text in texts(root):
        for number, line in enumerate(text.splitlines(), 1):
            for match in MIXED.finditer(line):
                yield path, number, match.group()


def main():
    if len(sys.argv) != 2:
        print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    found = list(mixed_words(sys.argv[1]))
    wrong = [(path, number, word) for path, number, word in found if (path, word) not in ALLOWED]
    for path, number, word in wrong:
        latin = " ".join(f"U+{ord(c):04X}" for c in word if c.isascii())
        print(f"{path}:{number}: {word!r} mixes Latin and Cyrillic letters (Latin: {latin})")
    allowed = sorted((path, word) for path, _, word in found if (path, word) in ALLOWED)
    if allowed != sorted(ALLOWED):
        print(f"the stated {sorted(ALLOWED)}, with its Latin first letter, is to be found once; found {allowed}")
    return 1 if wrong or allowed != sorted(ALLOWED) else 0

if __name__ == "__main__":
    sys.exit(main())
