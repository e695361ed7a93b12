#!/usr/bin/python3
"""Runs bench-window on a real X server with a window manager and the accessibility bus, the
accessibility bridge on (as a screen reader turns it on), with or without a client listening for
object:children-changed as a screen reader does.

    /usr/bin/python3 bench/window/under_xvfb.py [--listener] BENCH-WINDOW [ITS ARGUMENTS...]

Debian's own interpreter: the accessibility bindings are its. The desktop is the end-to-end
tests' own (tests/e2e/desktop.py)."""

import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
E2E = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e")
sys.path.insert(0, E2E)

from desktop import Desktop  # noqa: E402


def main():
    args = sys.argv[1:]
    listening = bool(args) and args[0] == "--listener"
    if listening:
        args = args[1:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="trie-bench-") as folder, Desktop(folder) as desktop:
        if listening:
            listener = desktop.start([sys.executable, os.path.join(E2E, "listener.py")], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
            if listener.stdout.readline().strip() != "listening":
                print("under_xvfb: the listener did not start", file=sys.stderr)
                return 1
            time.sleep(1)  # the bridge hears of a listener from the registry in its own time
        print(f"X server with openbox, accessibility bridge on, {'a' if listening else 'no'} client listening "
              "for object:children-changed\n", flush=True)
        bench = desktop.start([os.path.abspath(args[0]), *args[1:]], stdout=sys.stdout, stderr=sys.stderr,
                              env_extra={"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        status = bench.wait()
        if listening:
            listener.terminate()
            heard = listener.communicate(timeout=60)[0].split()
            print(f"\nThe listener heard {heard[-1] if heard else '?'} ChildrenChanged signals.")
        return status


if __name__ == "__main__":
    sys.exit(main())
