#!/usr/bin/env python3
"""Checks the installed tree in a prefix: exactly the files a user gets, icons of their stated
sizes, desktop entries that point at what is there, manual pages, and programs that run from their
installed place."""

import argparse
import configparser
import gzip
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

ICON_SIZES = (16, 32, 48, 64, 128)
PROGRAMS = ("trie-tree", "trie-words", "trie-lab", "trie-words-cluster")
# trie-words-cluster's modules, beside the program's other files.
CLUSTER_MODULES = ("__init__", "arguments", "cluster", "failure", "job", "main", "progress", "shards", "tasks")


def expected_files(app_ids, manual_pages):
    files = {f"bin/{program}" for program in PROGRAMS}
    for app_id in app_ids:
        files |= {f"share/applications/{app_id}.desktop", f"share/metainfo/{app_id}.metainfo.xml"}
    files |= {
        "share/icons/hicolor/scalable/apps/trie-tree.svg",
        "share/doc/trie-tree/copyright",
        "share/doc/trie-tree/changelog.gz",
    }
    files |= {f"share/icons/hicolor/{size}x{size}/apps/trie-tree.png" for size in ICON_SIZES}
    files |= {f"share/trie-tree/trie_words_cluster/{module}.py" for module in CLUSTER_MODULES}
    if manual_pages:
        files |= {f"share/man/man1/{program}.1.gz" for program in PROGRAMS}
    return files


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", data[16:24])


# No display at all, as when help2man runs the window's --version: a window made too early would fail.
NO_DISPLAY = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
NO_DISPLAY["QT_QPA_PLATFORM"] = "xcb"


def run(command, stdin=b""):
    return subprocess.run(command, input=stdin, capture_output=True, check=True, timeout=60, env=NO_DISPLAY).stdout


def check(prefix, args, failures):
    def expect(condition, message):
        if not condition:
            failures.append(message)

    files = {str(path.relative_to(prefix)) for path in prefix.rglob("*") if not path.is_dir()}
    windows = {args.app_id: ("Трай дерево", "Трай дерево"), args.lab_app_id: ("Trie lab", "Лаборатория префиксного дерева")}
    wanted = expected_files(windows, args.manual_pages)
    expect(not wanted - files, f"missing from the installed tree: {sorted(wanted - files)}")
    expect(not files - wanted, f"installed but not expected: {sorted(files - wanted)}")

    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/trie-tree.png"
        if icon.exists():
            expect(png_size(icon) == (size, size), f"{icon} is {png_size(icon)}, not {size}x{size}")

    bin_dir = prefix / "bin"
    listed = run([str(bin_dir / "trie-words")], b"the cat the dog\nThe CAT\n")
    expect(listed == b"cat-1\ndog-1\nhe-1\nthe-2\n", f"installed trie-words listed {listed!r}")
    # The cluster program finds its modules and the trie-words beside it from where it is installed.
    sample = prefix.parent / "cluster-sample.txt"
    sample.write_bytes(b"the cat the dog\nThe CAT\n")
    clustered = run([str(bin_dir / "trie-words-cluster"), "--workers", "1", "--no-progress", str(sample)])
    expect(clustered == listed, f"installed trie-words-cluster listed {clustered!r}")
    for program in PROGRAMS:
        version = run([str(bin_dir / program), "--version"])
        expect(version == f"{program} {args.version}\n".encode(), f"{program} --version says {version!r}")

    for app_id, (name, russian_name) in windows.items():
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(prefix / f"share/applications/{app_id}.desktop", encoding="utf-8")
        desktop = entry["Desktop Entry"]
        expect(desktop["Name"] == name, f"the menu entry {app_id} is named {desktop['Name']!r}")
        expect(desktop.get("Name[ru]", desktop["Name"]) == russian_name,
               f"the menu entry {app_id} is named {desktop.get('Name[ru]')!r} in Russian")
        expect((bin_dir / desktop["Exec"].split()[0]).exists(), f"Exec={desktop['Exec']} is not installed")
        expect((prefix / f"share/icons/hicolor/scalable/apps/{desktop['Icon']}.svg").exists(),
               f"Icon={desktop['Icon']} is not in the hicolor theme")

        component = ElementTree.parse(prefix / f"share/metainfo/{app_id}.metainfo.xml").getroot()
        expect(component.findtext("id") == app_id, f"the metainfo's id is {component.findtext('id')!r}")
        expect(component.findtext("launchable") == f"{app_id}.desktop",
               f"the metainfo launches {component.findtext('launchable')!r}")
        for binary in component.iterfind("provides/binary"):
            expect((bin_dir / binary.text).exists(), f"the metainfo provides {binary.text}, which is not installed")

    if args.manual_pages:
        for program in PROGRAMS:
            page = gzip.decompress((prefix / f"share/man/man1/{program}.1.gz").read_bytes()).decode()
            expect(f'.TH {program.upper()} "1"' in page, f"{program}.1 has no section 1 title line")
            expect(f"{program} \\- " in page, f"{program}.1 has no NAME line")
            expect("What a word is" in page, f"{program}.1 lacks the include file's text")
            expect(args.version in page, f"{program}.1 does not name version {args.version}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True, type=Path)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--lab-app-id", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--manual-pages", action="store_true")
    args = parser.parse_args()

    failures = []
    check(args.prefix, args, failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
