#!/usr/bin/python3
"""scripts/include-graph on small trees of its own: each fault of the house it is there to find
(a cycle through several folders, the lab reaching into ui/ by an include or a link, an include
not written from the top) is reported, and a tree without them passes.

Usage: check_include_graph.py SCRIPT"""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from checks import Checks  # noqa: E402

# Each case: its files, and the exit status and problem lines the script must give.
CASES = [
    ("a tree in layers", {
        "a/A.h": '#include "b/B.h"\n',
        "b/B.h": '#include "c/C.h"\n',
        "c/C.h": "",
        "lab/Lab.cpp": '#include "a/A.h"\n',
    }, 0, []),
    ("a cycle through three folders", {
        "a/A.h": '#include "b/B.h"\n',
        "b/B.h": '#include "c/C.h"\n',
        "c/C.h": '#include "a/A.h"\n',
    }, 1, ["cycle: a -> b -> c -> a"]),
    ("a stage and its subfolder", {
        "cli/Main.cpp": '#include "cli/print/Print.h"\n',
        "cli/Common.h": "",
        "cli/print/Print.h": '#include "cli/Common.h"\n',
    }, 1, ["cycle: cli -> cli/print -> cli"]),
    ("the lab including the window's header", {
        "lab/window/Lab.cpp": '#include "ui/Files.h"\n',
        "ui/Files.h": "",
    }, 1, ["forbidden: lab/window -> ui: lab/window/Lab.cpp: ui/Files.h"]),
    ("the lab linking the window's library", {
        "lab/CMakeLists.txt": "target_link_libraries(trie-lab PRIVATE trie-ui)\n",
        "ui/CMakeLists.txt": "qt_add_library(trie-ui STATIC Files.h)\n",
        "ui/Files.h": "",
    }, 1, ["forbidden: lab -> ui: lab/CMakeLists.txt: links trie-ui"]),
    ("a form's widget from the window", {
        "lab/Lab.ui": "<ui><customwidget><header>ui/Memo.h</header></customwidget></ui>\n",
        "ui/Memo.h": "",
    }, 1, ["forbidden: lab -> ui: lab/Lab.ui: ui/Memo.h"]),
    ("an include by the name beside it", {
        "a/A.cpp": '#include "A.h"\n',
        "a/A.h": "",
    }, 1, ["not from the top: a/A.cpp: A.h"]),
    ("tests may include what they test", {
        "tests/lab/Test.cpp": '#include "ui/Files.h"\n#include "lab/Lab.h"\n',
        "lab/Lab.h": "",
        "ui/Files.h": "",
    }, 0, []),
]


def main():
    script = sys.argv[1]
    checks = Checks()
    for name, files, status, problems in CASES:
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            run = subprocess.run([sys.executable, script, "--root", folder, "--problems-only",
                                  "--forbid", "lab:ui"], capture_output=True, text=True)
        said = run.stdout.splitlines()
        checks.expect(name, run.returncode == status and said == problems,
                      f"exit {run.returncode}, said {said!r}{run.stderr}")
    return checks.close()


if __name__ == "__main__":
    sys.exit(main())
