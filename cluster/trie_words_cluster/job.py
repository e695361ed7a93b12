"""One count on a cluster: a task a shard, then a tree of merges of their lists, all on the workers;
the driver follows the tasks as they end, and copies the last list to its output."""

import queue
import time
import uuid
from dataclasses import dataclass

from trie_words_cluster import tasks
from trie_words_cluster.failure import Failure, cannot_write_output

# Lists added up by one merge: as many as trie-words merges runs at once.
FAN_IN = 16
# Tries of a task that fails before it is given up; a task whose worker is lost runs again anyway.
RETRIES = 2


@dataclass
class JobState:
    shards: int
    bytes: int
    merges: int
    shards_done: int = 0
    bytes_done: int = 0
    merges_done: int = 0
    started: float = 0.0
    seconds: float = 0.0


def submit(client, shards, job, name):
    """The tasks of the count: the last merge's key, every task's future by key with its shard or
    None, and the last merge's list."""
    tasks_of = {}
    level = []
    for shard in shards:
        future = client.submit(tasks.count_shard, shard.task(), job, key="%s-count-%d" % (name, shard.index),
                               retries=RETRIES)
        tasks_of[future.key] = (future, shard)
        level.append(future)
    merges = 0
    while True:
        last = len(level) <= FAN_IN
        groups = [level] if last else [level[i:i + FAN_IN] for i in range(0, len(level), FAN_IN)]
        level = []
        for group in groups:
            future = client.submit(tasks.merge_lists, group, merges, job, last, key="%s-merge-%d" % (name, merges),
                                   retries=RETRIES)
            tasks_of[future.key] = (future, None)
            level.append(future)
            merges += 1
        if last:
            return level[0].key, tasks_of, tasks.list_file(job, "merge", merges - 1)


def failure_of(future):
    if future.status == "cancelled":
        return Failure("The scheduler gave the count up: it stopped, or the connection to it was lost.")
    error = future.exception()
    if isinstance(error, RuntimeError):
        return Failure(str(error))
    return Failure("A task failed: %s: %s" % (type(error).__name__, error))


def workers_on(client, timeout):
    """The workers the scheduler has; none when it does not answer within timeout seconds."""
    try:
        return len(client.nthreads(callback_timeout=timeout))
    except Exception:  # a scheduler lost or silent: as good as one without workers
        return 0


def follow(client, root, tasks_of, state, progress, timeout, check_stop):
    """Waits for the last merge, drawing the progress line; raises Failure for the first task that
    fails, or once the cluster has had no worker for timeout seconds. check_stop raises when the
    count was asked to stop. A task's future is let go once it has ended, so that the scheduler
    forgets what no merge needs any more and runs nothing again for it when a worker is lost."""
    ended = queue.Queue()
    for future, _ in tasks_of.values():
        future.add_done_callback(ended.put)
    alone_since = None
    while True:
        check_stop()
        progress.show(state)
        try:
            future = ended.get(timeout=0.25)
        except queue.Empty:
            if alone_since is not None and time.monotonic() - alone_since > timeout:
                raise Failure("The cluster has had no worker for %g s." % timeout)
            # From the question on: a silent scheduler takes the whole time out to answer nothing.
            asked = time.monotonic()
            if workers_on(client, timeout):
                alone_since = None
            elif alone_since is None:
                alone_since = asked
            continue
        # A task that finished may be "lost" by now, the path it returned gone with its worker:
        # its list is in the job's folder all the same, and a merge that still needs it has the
        # scheduler run it again.
        if future.status in ("error", "cancelled"):
            raise failure_of(future)
        shard = tasks_of.pop(future.key)[1]
        if shard is None:
            state.merges_done += 1
        else:
            state.shards_done += 1
            state.bytes_done += shard.size
        if future.key == root:
            return


def count(client, shards, job, progress, timeout, out, check_stop):
    """Counts the shards on the cluster and writes the list to out, unless check_stop raises first."""
    name = "trie-words-%s" % uuid.uuid4().hex[:12]
    root, tasks_of, last_list = submit(client, shards, job, name)
    state = JobState(len(shards), sum(shard.size for shard in shards), len(tasks_of) - len(shards),
                     started=time.monotonic())
    follow(client, root, tasks_of, state, progress, timeout, check_stop)
    progress.erase()
    check_stop()
    copy_list(last_list, out)


def copy_list(path, out):
    """The list to out, a part at a time: it may be larger than this machine's memory."""
    try:
        source = open(path, "rb")
    except OSError as error:
        raise Failure("Cannot read the list \"%s\". %s." % (path, error.strerror))
    with source:
        while part := source.read(1 << 20):
            try:
                out.write(part)
            except OSError as error:
                raise cannot_write_output(error)
        try:
            out.flush()
        except OSError as error:
            raise cannot_write_output(error)
