#!/usr/bin/env python3
"""Every text of the lab's sources is translated: lupdate, run over the sources into a copy of each
translation, finds no message the file does not hold, and no message of it is unfinished or empty.
The English file holds the plural forms only.

    check_translations.py LUPDATE SOURCE_DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True

SOURCES = ("lab/window", "lab/canvas")
TRANSLATIONS = (("lab/translations/trie-lab_ru.ts", []), ("lab/translations/trie-lab_en.ts", ["-pluralonly"]))


def messages(path):
    """Each message's context, source and comment, and whether its translation is missing."""
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            translation = message.find("translation")
            forms = [form.text for form in translation.iter("numerusform")] or [translation.text]
            found[key] = translation.get("type") in ("unfinished", "vanished", "obsolete") or not all(forms)
    return found


def main(lupdate, root):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, options in TRANSLATIONS:
            path = os.path.join(root, name)
            copy = os.path.join(folder, os.path.basename(name))
            shutil.copyfile(path, copy)
            subprocess.run([lupdate, *options, "-locations", "none", "-no-obsolete", "-silent",
                            *(os.path.join(root, source) for source in SOURCES), "-ts", copy], check=True)
            held, wanted = messages(path), messages(copy)
            failures += [f"{name}: not in the file: {key}" for key in wanted if key not in held]
            failures += [f"{name}: no longer in the sources: {key}" for key in held if key not in wanted]
            failures += [f"{name}: unfinished: {key}" for key, missing in held.items() if missing]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
