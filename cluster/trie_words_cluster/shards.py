"""The files cut into shards of about a shard's size: small files together, whole, and large ones in
byte ranges, which the worker that counts one moves to places where a word cannot be cut."""

import os
import stat
from dataclasses import dataclass, field

from trie_words_cluster.failure import Failure

# The paths of one shard go on a command line: well below what the system takes.
FILES_PER_SHARD = 1000


@dataclass
class Shard:
    index: int
    size: int                                  # bytes, for the progress line
    files: list = field(default_factory=list)  # whole files
    path: str = None                           # or one file's range [start, end)
    start: int = 0
    end: int = 0

    def task(self):
        """The shard as the task that counts it takes it (see tasks.py)."""
        if self.path is None:
            return {"index": self.index, "files": self.files}
        return {"index": self.index, "path": self.path, "start": self.start, "end": self.end}


def file_size(path):
    """The size of a regular file; None for anything else, which is counted whole."""
    try:
        status = os.stat(path)
    except OSError as error:
        raise Failure("Cannot open file \"%s\". %s." % (path, error.strerror))
    return status.st_size if stat.S_ISREG(status.st_mode) else None


def cut_into_shards(paths, shard_size):
    shards = []
    group = Shard(0, 0)
    for path in paths:
        size = file_size(path)
        if size is not None and size > shard_size:
            pieces = -(-size // shard_size)
            bounds = [size * i // pieces for i in range(pieces + 1)]
            shards += [Shard(0, end - start, path=path, start=start, end=end) for start, end in zip(bounds, bounds[1:])]
            continue
        if group.files and (group.size + (size or 0) > shard_size or len(group.files) == FILES_PER_SHARD):
            shards.append(group)
            group = Shard(0, 0)
        group.files.append(path)
        group.size += size or 0
    if group.files:
        shards.append(group)
    for index, shard in enumerate(shards):
        shard.index = index
    return shards
