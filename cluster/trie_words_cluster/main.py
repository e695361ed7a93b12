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
    """The signal that asked the count to stop. The exit it raises can land in one of Dask's
    callbacks, which swallow every exception: the count looks here too, so that it still ends."""
    signal = None

    @classmethod
    def check(cls):
        if cls.signal is not None:
            raise SystemExit(128 + cls.signal)


def stop_on_signal(number, frame):
    Stop.signal = number
    Stop.check()


def default_trie_words():
    """The trie-words installed beside this program, as on every machine of the cluster; else the
    one on the workers' PATH."""
    beside = os.path.join(os.path.dirname(os.path.realpath(sys.argv[0])), "trie-words")
    return beside if os.access(beside, os.X_OK) else "trie-words"


def count(args):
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
                job.count(client, inputs, settings, progress, args.timeout, sys.stdout.buffer, Stop.check)
        finally:
            progress.erase()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def write_out(text):
    try:
        sys.stdout.write(text)
        sys.stdout.flush()
    except OSError as error:
        raise cannot_write_output(error)


def main(argv, version):
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, stop_on_signal)
    try:
        args = arguments.parse_arguments(argv)
        if args.help:
            write_out(arguments.USAGE)
        elif args.version:
            write_out("trie-words-cluster %s\n" % version)
        else:
            count(args)
        Stop.check()
        return 0
    except Failure as failure:
        return report(failure, failure.status)
    except KeyboardInterrupt:
        return 130
