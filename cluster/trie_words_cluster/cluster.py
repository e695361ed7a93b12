"""The cluster a count runs on: the user's, reached at its scheduler's address, or one of worker
processes started on this machine, on the loopback address only, for the count."""

import contextlib
import importlib
import logging
import os

from trie_words_cluster.failure import Failure

# The engine's own notes (a worker lost, a connection closed) are for its operators: the program
# says in one line what went wrong.
QUIET = logging.ERROR


def quiet_engine():
    # Loaded first: its import sets the levels of its loggers, which would undo these.
    importlib.import_module("distributed")
    for name in ("distributed", "distributed.client", "distributed.scheduler", "distributed.worker"):
        logging.getLogger(name).setLevel(QUIET)
    # Its event loop's notes too, such as the time out of a wait it has let go of when the client
    # closes on a loaded machine ("Future exception was never retrieved"), which asyncio says as an error.
    logging.getLogger("asyncio").setLevel(logging.CRITICAL)


def start_forking_workers():
    """Starts the process that the local cluster's workers are forked from, loading the engine
    while this one does. Forked from a process that has loaded it once, workers start and stop
    several times faster than ones that each start Python and load it anew; none is forked from
    this process, whose threads a fork would leave in a bad state."""
    import multiprocessing.forkserver
    multiprocessing.set_forkserver_preload(["distributed"])
    multiprocessing.forkserver.ensure_running()


@contextlib.contextmanager
def local_cluster(workers, folder):
    """The local cluster, its workers forked (see start_forking_workers)."""
    import dask
    from distributed import Client, LocalCluster
    dask.config.set({"distributed.worker.multiprocessing-method": "forkserver"})
    try:
        cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                               protocol="tcp", dashboard_address="127.0.0.1:0", worker_dashboard_address="127.0.0.1:0",
                               silence_logs=QUIET,
                               local_directory=folder)
    except Exception as error:  # whatever the engine raises when it cannot start
        raise Failure("Cannot start a cluster on this machine. %s." % (str(error) or type(error).__name__))
    with cluster, Client(cluster) as client:
        yield client


@contextlib.contextmanager
def remote_cluster(address, timeout):
    from distributed import Client
    try:
        client = Client(address, timeout=timeout)
    except OSError as error:  # the engine's time out, with what the system said last
        raise Failure("Cannot reach the scheduler at %s within %g s.%s" % (address, timeout, system_reason(error)))
    except (ValueError, TypeError) as error:
        text = str(error).rstrip(".")
        raise Failure("Cannot reach the scheduler at %s. %s." % (address, text[:1].upper() + text[1:]))
    with client:
        try:
            client.wait_for_workers(1, timeout=timeout)
        except (OSError, TimeoutError):
            raise Failure("No worker has joined the scheduler at %s within %g s." % (address, timeout))
        yield client


def system_reason(error):
    """" Connection refused." for the first error in the chain that the system gave, or ""."""
    while error is not None:
        if isinstance(error, OSError) and error.errno:
            return " %s." % os.strerror(error.errno)
        error = error.__cause__ or error.__context__
    return ""
