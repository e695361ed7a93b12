"""trie-words-cluster's main block: the command line read, the cluster reached or started, the count
run on it, and every failure said in one line; the job's folder of lists removed on every way out."""

import importlib.util
import os
import shutil
import signal
import sys
import tempfile

from trie_words_cluster import arguments, cluster, job, shards, tasks
from trie_words_cluster.failure import Failure, cannot_write_output
from trie_words_cluster.progress import ProgressLine


def report(message, status):
    sys.stderr.write("trie-words-cluster: %s\n" % message)
    return status


class Stop:
    """The signal that asked the count to stop, if one has. The exit it raises can land in one of
    Dask's callbacks, which swallow every exception: the count looks here too, so that it still
    ends. A second signal is let be, so that it cuts no clean-up short."""

    def __init__(self):
        self.signal = None

    def on_signal(self, number, frame):
        if self.signal is None:
            self.signal = number
            self.check()

    def check(self):
        if self.signal is not None:
            raise SystemExit(128 + self.signal)


def default_trie_words():
    """The trie-words installed beside this program, as on every machine of the cluster; else the
    one on the workers' PATH."""
    beside = os.path.join(os.path.dirname(os.path.realpath(sys.argv[0])), "trie-words")
    return beside if os.access(beside, os.X_OK) else "trie-words"


def remove_folder(folder):
    """The job's folder removed with its lists. It is renamed first: a task still running on a
    worker, cancelled or run again, then has no folder to write a list to after the removal."""
    removed = folder + ".removed"
    try:
        os.rename(folder, removed)
    except OSError:
        removed = folder
    shutil.rmtree(removed, ignore_errors=True)


def count(args, check_stop):
    # Said here, not in the middle of a count; --help and --version need no Dask.
    if importlib.util.find_spec("distributed") is None:
        raise Failure("Dask distributed is not installed: it comes in Debian's package python3-distributed.")
    if not args.scheduler:
        cluster.start_forking_workers()
    import cloudpickle
    # The workers get the tasks' code with the tasks: they need no copy of this program's modules.
    cloudpickle.register_pickle_by_value(tasks)
    cluster.quiet_engine()
    inputs = shards.cut_into_shards(args.files, args.shard_size)
    try:
        folder = tempfile.mkdtemp(prefix="trie-words-cluster-", dir=args.shared_dir)
    except OSError as error:
        raise Failure("Cannot make a folder for the lists in \"%s\". %s."
                      % (args.shared_dir or tempfile.gettempdir(), error.strerror))
    try:
        # The workers of the local cluster share this machine's cores.
        cores = None if args.scheduler else max(len(os.sched_getaffinity(0)) // args.workers, 1)
        settings = {"trie_words": args.trie_words or default_trie_words(), "folder": folder, "cores": cores,
                    "fold": args.ignore_case, "by_count": args.by_count, "top": args.top}
        progress = ProgressLine(args.progress)
        try:
            if args.scheduler:
                connected = cluster.remote_cluster(args.scheduler, args.timeout)
            else:
                connected = cluster.local_cluster(args.workers, os.path.join(folder, "workers"))
            with connected as client:
                job.count(client, inputs, settings, progress, args.timeout, sys.stdout.buffer, check_stop)
        finally:
            progress.erase()
    finally:
        remove_folder(folder)


def write_out(text):
    try:
        sys.stdout.write(text)
        sys.stdout.flush()
    except OSError as error:
        raise cannot_write_output(error)


def main(argv, version):
    stop = Stop()
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, stop.on_signal)
    try:
        args = arguments.parse_arguments(argv)
        if args.help:
            write_out(arguments.USAGE)
        elif args.version:
            write_out("trie-words-cluster %s\n" % version)
        else:
            count(args, stop.check)
        stop.check()
        return 0
    except Failure as failure:
        return report(failure, failure.status)
