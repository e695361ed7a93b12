"""The failure that ends a run of trie-words-cluster with its one-line message and exit status."""

import os
import sys


class Failure(Exception):
    def __init__(self, message, status=1):
        super().__init__(message)
        self.status = status


def bad_command_line(what):
    return Failure("%s. Try 'trie-words-cluster --help'." % what, 2)


def cannot_write_output(error):
    """Standard output failed: what is left in its buffer is dropped, not tried again at the exit."""
    os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
    return Failure("Cannot write standard output. %s." % error.strerror)
