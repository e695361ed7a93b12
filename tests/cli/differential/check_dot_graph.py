#!/usr/bin/env python3
"""Checks trie-words --dot: the graph's nodes, edges and counts against the words of the text, the
warning past 2000 nodes, a very long word, and the picture that Graphviz draws of it when present.

Usage: python3 check_dot_graph.py PATH_TO_trie-words
"""

import collections
import re
import shutil
import subprocess
import sys

from check_trie_words_errors import expect, failures, run

NODE = re.compile(r'^  n(\d+) \[label="([^"]*)"(, shape=doublecircle)?\];$')
EDGE = re.compile(r'^  n(\d+) -> n(\d+);$')
HEADER = ["digraph trie {", "  graph [ordering=out];", "  node [shape=circle];"]
WARNING = b"trie-words: the graph has more than 2000 nodes; its picture will be unreadable\n"

def words_of(text):
    """The counted words of a text as the trie takes them, the empty word for a line ending in a separator."""
    counts = collections.Counter()
    for line in re.split(rb"\r\n|\r|\n", text):
        counts.update(w.decode() for w in re.findall(rb"[a-z]+", line))
        if line and not re.match(rb"[a-z]", line[-1:]):
            counts[""] += 1
    return counts


class Graph:
    """The graph as trie-words writes it: labels by node, children in edge order, the root."""

    def __init__(self, text):
        lines = text.decode().splitlines()
        if lines[:3] != HEADER or lines[-1:] != ["}"]:
            raise ValueError("header or end: %r ... %r" % (lines[:3], lines[-1:]))
        self.letter, self.count, self.children, self.parent = {}, {}, collections.defaultdict(list), {}
        for line in lines[3:-1]:
            node, edge = NODE.match(line), EDGE.match(line)
            if node:
                n, label, double = int(node.group(1)), node.group(2), bool(node.group(3))
                letter, _, count = label.partition("\\n") if re.match(r"[a-z]", label) else ("", "", label)
                if n in self.letter or len(letter) > 1 or bool(count) != double or (count and not count.isdigit()):
                    raise ValueError("node line %r" % line)
                self.letter[n], self.count[n] = letter, int(count or 0)
            elif edge:
                a, b = int(edge.group(1)), int(edge.group(2))
                if b in self.parent or a not in self.letter or b not in self.letter:
                    raise ValueError("edge line %r" % line)
                self.parent[b] = a
                self.children[a].append(b)
            else:
                raise ValueError("line %r" % line)
        roots = [n for n in self.letter if n not in self.parent]
        if self.letter and (len(roots) != 1 or self.letter[roots[0]] != ""):
            raise ValueError("roots %r" % roots)
        if any(self.letter[n] == "" for n in self.parent):
            raise ValueError("an unlabelled node below the root")
        self.root = roots[0] if roots else None

    def words(self):
        # One path of letters, cut back to each node's depth, so that a long word costs its length once.
        counts, path = collections.Counter(), []
        stack = [(self.root, 0)] if self.root is not None else []
        while stack:
            node, depth = stack.pop()
            if depth:
                del path[depth - 1:]
                path.append(self.letter[node])
            if self.count[node]:
                counts["".join(path)] = self.count[node]
            stack.extend((c, depth + 1) for c in self.children[node])
        return counts

    def unordered_children(self):
        return [n for n, kids in self.children.items()
                if [self.letter[k] for k in kids] != sorted({self.letter[k] for k in kids})]


def check_structure(binary):
    for name, text in (
            ("sentence", b"the cat the dog then"),
            ("prefixes and the empty word", b"b a ab\r\ncat \rab abc\nzz z zzz"),
            ("no words", b" , .\n"),
            ("nothing", b""),
    ):
        res = run(binary, ["--dot"], text)
        if not expect("%s: exit and stderr" % name, (res.returncode, res.stderr) == (0, b""),
                      "exit=%s stderr=%r" % (res.returncode, res.stderr)):
            continue
        try:
            graph = Graph(res.stdout)
        except ValueError as error:
            expect("%s: graph" % name, False, str(error))
            continue
        words = words_of(text)
        prefixes = {w[:i] for w in words for i in range(1, len(w) + 1)}
        expect("%s: nodes" % name, len(graph.letter) == (1 + len(prefixes) if words else 0),
               "%d nodes for prefixes %r" % (len(graph.letter), sorted(prefixes)))
        expect("%s: words and counts" % name, graph.words() == words, "%r != %r" % (graph.words(), words))
        expect("%s: edges in alphabetical order" % name, not graph.unordered_children(),
               repr(graph.unordered_children()))


def check_size_warning(binary):
    # A word of n letters makes n + 1 nodes with the root.
    for letters, warned in ((1999, False), (2000, True), (30000, True)):
        res = run(binary, ["--dot"], b"x" * letters)
        graph = Graph(res.stdout) if res.returncode == 0 else None
        expect("%d letters: whole graph" % letters,
               graph is not None and len(graph.letter) == letters + 1 and graph.words() == {"x" * letters: 1},
               "exit=%s" % res.returncode)
        expect("%d letters: warning" % letters, res.stderr == (WARNING if warned else b""), repr(res.stderr))


def check_long_word(binary):
    # Deeper than a recursive walk could go on a default stack.
    letters = 300_000
    res = run(binary, ["--dot"], b"ab" * (letters // 2) + b" ab")
    expect("long word: exit", res.returncode == 0, "exit=%s stderr=%r" % (res.returncode, res.stderr[:200]))
    if res.returncode == 0:
        graph = Graph(res.stdout)
        expect("long word: graph", len(graph.letter) == letters + 1
               and graph.words() == {"ab" * (letters // 2): 1, "ab": 1})


def check_help(binary):
    res = run(binary, ["--help"], b"")
    expect("--help names --dot", res.returncode == 0 and b"--dot" in res.stdout and b"dot -Tsvg" in res.stdout)


def check_rendering(binary):
    """Graphviz draws every node and edge, and each node's children left to right in letter order."""
    if not shutil.which("dot"):
        print("dot not found: the picture is not drawn")
        return
    graph_text = run(binary, ["--dot"], b"the cat the dog then tea to toe a\n").stdout
    svg = subprocess.run(["dot", "-Tsvg"], input=graph_text, capture_output=True)
    expect("dot -Tsvg", svg.returncode == 0 and b"<svg" in svg.stdout, svg.stderr.decode(errors="replace"))
    plain = subprocess.run(["dot", "-Tplain"], input=graph_text, capture_output=True)
    if not expect("dot -Tplain", plain.returncode == 0, plain.stderr.decode(errors="replace")):
        return
    graph = Graph(graph_text)
    x, drawn_edges = {}, []
    for fields in (line.split() for line in plain.stdout.decode().splitlines()):
        if fields[0] == "node":
            x[int(fields[1][1:])] = float(fields[2])
        elif fields[0] == "edge":
            drawn_edges.append((int(fields[1][1:]), int(fields[2][1:])))
    expect("drawn nodes", sorted(x) == sorted(graph.letter))
    expect("drawn edges", sorted(drawn_edges) == sorted((p, c) for c, p in graph.parent.items()))
    misplaced = [n for n, kids in graph.children.items() if [x[k] for k in kids] != sorted(x[k] for k in kids)]
    expect("children drawn in letter order", not misplaced, repr(misplaced))


def main():
    binary = sys.argv[1]
    check_structure(binary)
    check_size_warning(binary)
    check_long_word(binary)
    check_help(binary)
    check_rendering(binary)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
