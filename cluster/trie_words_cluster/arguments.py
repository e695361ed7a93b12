"""The command line of trie-words-cluster: the files, where to count them, and the list asked for."""

import argparse
import os

from trie_words_cluster.failure import Failure, bad_command_line

USAGE = """\
Usage: trie-words-cluster [OPTION]... FILE...
Count the words (runs of 'a'..'z') of the FILEs on a Dask cluster, and print them as
trie-words does: 'word-count' lines in alphabetical order or by count, byte for byte the
list that trie-words FILE... prints on one machine. The files are cut into shards, whole
small files or parts of large ones cut at line breaks; trie-words counts each shard on a
worker, and trie-words --merge adds up their lists in a tree of merges on the workers.

      --scheduler=ADDRESS  count on the running cluster whose scheduler listens at
                           ADDRESS (such as tcp://head:8786); its workers must
                           see the FILEs under the same names. Without it, on a
                           cluster of worker processes started on this machine, on
                           the loopback address only, for this count
      --shared-dir=DIR     write the shards' lists to a folder of their own in DIR,
                           which this program and every worker see under that name
                           (needed with --scheduler; the local cluster uses TMPDIR,
                           or /tmp). It is removed at the end, whether the count
                           succeeds or fails
      --workers=N          worker processes of the local cluster (default: the cores
                           this process may use)
      --shard-size=SIZE    bytes of text in a shard, about (default: 64M); SIZE ends
                           in K, M, G or T for powers of 1024
      --timeout=SECONDS    wait this long at most for the scheduler to answer, and for
                           a worker when the cluster has none (default: 30)
      --trie-words=PATH    the trie-words that the workers run (default: the one
                           beside this program, else trie-words on the workers' PATH)
  -c, --by-count           order the lines by count, largest first; equal counts in
                           byte order of the words
  -n, --top=N              print only the first N lines of the list (0: none)
  -i, --ignore-case        count 'A'..'Z' as 'a'..'z'; every other byte still separates
                           words
      --progress           show how far the count has got on a line of standard
                           error: the shards counted of all, the bytes, the rate and
                           the time left, then the merges; drawn from the start,
                           wherever standard error goes. Without this option it is
                           drawn only on a terminal, once the count has lasted a second
      --no-progress        never show the progress line
      --help               display this help and exit
      --version            output version information and exit

A task whose worker is lost runs again on another, and a task that fails is tried twice
more, so that a worker killed in the middle leaves the list exact.

Exit status: 0 if all went well, 2 for a bad command line, 1 for any other failure (a file
that cannot be read, a scheduler that does not answer, a cluster left without workers).
"""

DEFAULT_SHARD = 64 << 20
DEFAULT_TIMEOUT = 30.0
MAX_WORKERS = 1024     # as trie-words takes for its own workers
MAX_LINES = 2**64 - 1  # as trie-words takes for -n
SUFFIXES = {"": 0, "k": 10, "m": 20, "g": 30, "t": 40}


class Parser(argparse.ArgumentParser):
    def error(self, message):
        raise bad_command_line(message[:1].upper() + message[1:])


def size(text):
    number, suffix = (text[:-1], text[-1].lower()) if text[-1:].isalpha() else (text, "")
    if not number.isdigit() or suffix not in SUFFIXES or int(number) == 0:
        raise argparse.ArgumentTypeError("invalid size '%s'" % text)
    return int(number) << SUFFIXES[suffix]


def count(least, most):
    def parse(text):
        if not text.isdigit() or not least <= int(text) <= most:
            raise argparse.ArgumentTypeError("invalid number '%s' (%d to %d)" % (text, least, most))
        return int(text)
    return parse


def seconds(text):
    try:
        value = float(text)
    except ValueError:
        value = 0.0
    if not value > 0 or value == float("inf"):
        raise argparse.ArgumentTypeError("invalid number of seconds '%s'" % text)
    return value


def parse_arguments(argv):
    parser = Parser(prog="trie-words-cluster", add_help=False, allow_abbrev=False)
    parser.add_argument("files", nargs="*")
    parser.add_argument("--scheduler")
    parser.add_argument("--shared-dir")
    parser.add_argument("--workers", type=count(1, MAX_WORKERS), default=len(os.sched_getaffinity(0)))
    parser.add_argument("--shard-size", type=size, default=DEFAULT_SHARD)
    parser.add_argument("--timeout", type=seconds, default=DEFAULT_TIMEOUT)
    parser.add_argument("--trie-words")
    parser.add_argument("-c", "--by-count", action="store_true")
    parser.add_argument("-n", "--top", type=count(0, MAX_LINES))
    parser.add_argument("-i", "--ignore-case", action="store_true")
    parser.add_argument("--progress", dest="progress", action="store_const", const="always", default="when long")
    parser.add_argument("--no-progress", dest="progress", action="store_const", const="never")
    parser.add_argument("--help", action="store_true")
    parser.add_argument("--version", action="store_true")
    args = parser.parse_args(argv)
    if args.help or args.version:
        return args
    if not args.files:
        raise bad_command_line("No FILE given: the workers read files, not standard input")
    if "-" in args.files:
        raise bad_command_line("Standard input cannot be shared with the workers: name files instead")
    if args.scheduler and not args.shared_dir:
        raise bad_command_line("Option '--scheduler' needs '--shared-dir', a folder that every worker sees")
    if args.shared_dir and not os.path.isdir(args.shared_dir):
        raise Failure("Cannot use the shared folder \"%s\": it is not a folder." % args.shared_dir)
    args.files = [os.path.abspath(path) for path in args.files]
    return args
