#!/usr/bin/python3
"""Checks trie-words-cluster end to end on a real Dask cluster: a scheduler and three workers
started as their own processes (dask scheduler, dask worker) on the loopback address only, each on
a free port it takes itself, and stopped on every way out; then the cluster it starts itself on
this machine.

A corpus of a few hundred files and one large file, cut into shards as small as lets many tasks
run, must give byte for byte the list of trie-words alone, with -c -n 10 -i too, and again with a
worker killed by SIGKILL in the middle, while the driver goes on or while it is held up. A file a
worker cannot read, a scheduler that cannot be reached or stops answering, and a cluster left
without workers end with one line and status 1, no list, and no temporary list left.

Usage: /usr/bin/python3 check_cluster.py PATH_TO_trie-words PATH_TO_trie-words-cluster
"""

import contextlib
import errno
import json
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from distributed import Client

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from checks import Checks  # noqa: E402

LETTERS = b"abcdefghijklmnopqrstuvwxyz"
# Far more than any run needs on a small machine; a run past it has hung.
RUN_TIMEOUT = 240
START_TIMEOUT = 60

checks = Checks()
expect = checks.expect


def describe(res):
    return "exit=%s stdout=%d bytes %r... stderr=%r" % (res.returncode, len(res.stdout), res.stdout[:80],
                                                         res.stderr[-400:])


# ------------------------------------------------------------- corpus

def words(rng, count):
    out = bytearray()
    for _ in range(count):
        word = bytes(rng.choice(LETTERS[:8] if rng.random() < 0.7 else LETTERS) for _ in range(rng.randint(1, 8)))
        if rng.random() < 0.1:
            word = word.capitalize() if rng.random() < 0.5 else word.upper()
        out += word + rng.choice([b" ", b" ", b", ", b".", b"\t", b"7", b"\xc3\xa9"])
        if rng.random() < 0.12:
            out += rng.choice([b"\n", b"\r\n", b"\r"])
    return bytes(out)


def make_corpus(folder):
    """Returns the paths: 300 small files (some empty, some without a last line break) and one
    large file with a line far longer than a shard and a word that crosses several shards."""
    rng = random.Random(31)
    paths = []
    for i in range(300):
        paths.append(os.path.join(folder, "small-%03d.txt" % i))
        with open(paths[-1], "wb") as f:
            f.write(b"" if i % 37 == 0 else words(rng, rng.randint(1, 1500)).rstrip(b"\r\n" if i % 5 == 0 else b""))
    large = os.path.join(folder, "large.txt")
    with open(large, "wb") as f:
        f.write(words(rng, 400_000))
        f.write(b" ".join(bytes(rng.choice(LETTERS) for _ in range(rng.randint(1, 9))) for _ in range(350_000)))
        f.write(b"\n" + b"ab" * 1_300_000 + b" tail\r\n")
        f.write(words(rng, 400_000))
    paths.append(large)
    return paths


# ------------------------------------------------------------ cluster

def unused_address():
    """A socket bound to a port of 127.0.0.1 that does not listen: a connection there is refused, and
    no other process can take the port while the socket is held."""
    held = socket.socket()
    held.bind(("127.0.0.1", 0))
    return held, "tcp://127.0.0.1:%d" % held.getsockname()[1]


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def tied(command):
    """The command ended with this script, should the script itself be killed."""
    return ["setpriv", "--pdeathsig", "KILL", "--"] + command if shutil.which("setpriv") else command


def scheduler_address(path, scheduler, log):
    """The address that the scheduler has written to path, once it listens there."""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline and scheduler.poll() is None:
        with contextlib.suppress(OSError, ValueError):
            with open(path) as f:
                return json.load(f)["address"]
        time.sleep(0.05)
    raise RuntimeError("The scheduler did not start within %d s:\n%s" % (START_TIMEOUT, Path(log).read_text()[-2000:]))


@contextlib.contextmanager
def dask_cluster(folder, workers):
    """A scheduler and workers of their own, on 127.0.0.1 alone, each on a port that it takes itself
    (a port picked here and let go could be another process's before it is taken): the scheduler's
    address, its process and the worker processes. Each is stopped on the way out, however the
    checks end."""
    dask = shutil.which("dask") or "/usr/bin/dask"
    log_path = os.path.join(folder, "cluster.log")
    scheduler_file = os.path.join(folder, "scheduler.json")
    log = open(log_path, "wb")
    processes = []
    try:
        processes.append(subprocess.Popen(tied(
            [dask, "scheduler", "--host", "127.0.0.1", "--port", "0", "--dashboard-address", "127.0.0.1:0",
             "--scheduler-file", scheduler_file, "--no-show"]), stdout=log, stderr=subprocess.STDOUT))
        address = scheduler_address(scheduler_file, processes[0], log_path)
        for i in range(workers):
            processes.append(subprocess.Popen(tied(
                [dask, "worker", address, "--host", "127.0.0.1", "--dashboard-address", "127.0.0.1:0",
                 "--no-nanny", "--nthreads", "1", "--name", "worker-%d" % i,
                 "--local-directory", os.path.join(folder, "worker-%d" % i)]), stdout=log, stderr=subprocess.STDOUT))
        with Client(address, timeout=START_TIMEOUT) as client:
            try:
                client.wait_for_workers(workers, timeout=START_TIMEOUT)
            except TimeoutError as error:
                raise RuntimeError("%s:\n%s" % (error, Path(log_path).read_text()[-2000:]))
        yield address, processes[0], processes[1:]
    finally:
        for process in reversed(processes):
            stop(process)
        log.close()


# ------------------------------------------------------------- checks

def run(command, **kwargs):
    job = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    out, err = ended(job)
    return subprocess.CompletedProcess(command, job.returncode, out, err)


def job_folders(folder):
    return [name for name in os.listdir(folder) if name.startswith("trie-words-cluster-")]


def wait_for_lists(shared, job, count):
    """Waits until the job has written count lists; false if it ended first."""
    deadline = time.monotonic() + RUN_TIMEOUT
    while job.poll() is None and time.monotonic() < deadline:
        lists = [name for folder in job_folders(shared) for name in os.listdir(os.path.join(shared, folder))]
        if sum(name.endswith(".list") for name in lists) >= count:
            return True
        time.sleep(0.02)
    return False


def ended(job):
    """The job's output and error once it has ended (the error b"" when it is not a pipe)."""
    try:
        out, err = job.communicate(timeout=RUN_TIMEOUT)
        return out, err or b""
    except subprocess.TimeoutExpired:
        job.send_signal(signal.SIGABRT)  # Python's fault handler then shows where it waits
        out, err = job.communicate()
        return out, (err or b"") + b"no end after %d s" % RUN_TIMEOUT


def start_held_up(command):
    """The command started with a full pipe as its standard error: its main thread stops at its
    first line there, as the driver's does on a loaded machine, while the engine's thread goes on.
    Returns the job and a function that lets it go on and waits for its end: (stdout, stderr)."""
    read_end, write_end = os.pipe()
    os.set_blocking(write_end, False)
    filled = 0
    with contextlib.suppress(BlockingIOError):
        while True:
            filled += os.write(write_end, b"-")
    os.set_blocking(write_end, True)
    job = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=write_end)
    os.close(write_end)

    def let_go():
        said = bytearray()
        reader = threading.Thread(target=read_all, args=(read_end, said))
        reader.start()
        out, err = ended(job)
        reader.join()
        os.close(read_end)
        return out, bytes(said[filled:]) + err
    return job, let_go


def read_all(fd, into):
    while part := os.read(fd, 1 << 16):
        into += part


def wait_for_workers(address, count):
    """Waits until the scheduler has count workers, as it has once it has seen one killed go."""
    with Client(address, timeout=START_TIMEOUT) as client:
        deadline = time.monotonic() + START_TIMEOUT
        while len(client.nthreads()) != count and time.monotonic() < deadline:
            time.sleep(0.05)


def check_held_up_driver(base, shared, address, killed, stopped, corpus, expected):
    """A worker killed while the driver is held up, and the other one stopped until the driver goes
    on: the tasks that had ended on the killed one, their lists written, come to the driver "lost"
    and not yet run again. The list is exact still."""
    job, let_go = start_held_up(base[:-1] + ["64K", "--progress"] + corpus)
    started = wait_for_lists(shared, job, 20)
    stopped.send_signal(signal.SIGSTOP)
    killed.send_signal(signal.SIGKILL)
    killed.wait()
    wait_for_workers(address, 1)
    time.sleep(1)  # for the scheduler's word of the lost results to reach the driver's engine
    held_up = job.poll() is None
    try:
        threading.Timer(1, stopped.send_signal, (signal.SIGCONT,)).start()
        out, err = let_go()
    finally:
        stopped.send_signal(signal.SIGCONT)
    expect("a worker killed while the driver is held up", started and held_up)
    expect("held-up driver: the list exact", (job.returncode, out) == (0, expected[()]) and b"\n" not in err,
           "exit=%s stdout=%d bytes stderr=%r" % (job.returncode, len(out), err[-300:]))
    expect("held-up driver: no list left", job_folders(shared) == [], str(os.listdir(shared)))


def check_silent_scheduler(base, shared, scheduler, corpus):
    """The scheduler stops answering in the middle (SIGSTOP): it counts as a cluster without
    workers, and the count ends past its time out with one line."""
    job = subprocess.Popen(base[:-1] + ["64K", "--timeout", "3"] + corpus, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
    started = wait_for_lists(shared, job, 5)
    scheduler.send_signal(signal.SIGSTOP)
    try:
        out, err = ended(job)
    finally:
        scheduler.send_signal(signal.SIGCONT)
    expect("silent scheduler", started and (job.returncode, out, err)
           == (1, b"", b"trie-words-cluster: The cluster has had no worker for 3 s.\n"),
           "exit=%s stdout=%d bytes stderr=%r" % (job.returncode, len(out), err[-300:]))
    expect("silent scheduler: no list left", job_folders(shared) == [], str(os.listdir(shared)))


def check_on_running_cluster(tools, tmp, corpus, expected):
    trie_words, cluster = tools
    shared = os.path.join(tmp, "shared")
    os.mkdir(shared)
    with dask_cluster(tmp, 3) as (address, scheduler, workers):
        base = [cluster, "--scheduler", address, "--shared-dir", shared, "--trie-words", trie_words,
                "--shard-size", "1M"]
        for options in ([], ["-c", "-n", "10", "-i"]):
            res = run(base + options + corpus)
            expect("running cluster %s" % options,
                   (res.returncode, res.stdout, res.stderr) == (0, expected[tuple(options)], b""), describe(res))
            expect("running cluster %s: no list left" % options, job_folders(shared) == [], str(os.listdir(shared)))

        # Small shards, so that many tasks are in flight when a worker dies: its tasks run again.
        job = subprocess.Popen(base[:-1] + ["64K", "--progress"] + corpus, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        killed = wait_for_lists(shared, job, 20)
        if killed:
            workers[0].send_signal(signal.SIGKILL)
        out, err = ended(job)
        expect("a worker killed in the middle", killed and workers[0].wait() == -signal.SIGKILL)
        expect("a worker killed: the list exact", (job.returncode, out) == (0, expected[()]),
               "exit=%s stdout=%d bytes stderr=%r" % (job.returncode, len(out), err[-300:]))
        # Only the progress line's frames on standard error, and it erased at the end.
        frames = err.split(b"\r")
        expect("a worker killed: progress shown and erased",
               any(b" shards, " in frame for frame in frames) and frames[-1] == b"" and frames[-2].strip() == b""
               and b"\n" not in err, repr(err[-300:]))
        expect("a worker killed: no list left", job_folders(shared) == [], str(os.listdir(shared)))
        check_held_up_driver(base, shared, address, workers[1], workers[2], corpus, expected)

        # A file that a worker cannot read: a folder, and, where permissions hold, a file.
        unreadable = [os.path.join(tmp, "a folder")]
        os.mkdir(unreadable[0])
        if os.geteuid() != 0:
            unreadable.append(os.path.join(tmp, "locked.txt"))
            with open(unreadable[-1], "wb") as f:
                f.write(b"secret words\n")
            os.chmod(unreadable[-1], 0)
        for bad in unreadable:
            res = run(base + corpus[:50] + [bad] + corpus[50:])
            expect("unreadable %s" % os.path.basename(bad),
                   res.returncode == 1 and res.stdout == b"" and res.stderr.count(b"\n") == 1
                   and res.stderr.startswith(b"trie-words-cluster: Worker tcp://127.0.0.1:")
                   and ('file "%s"' % bad).encode() in res.stderr, describe(res))
            expect("unreadable %s: no list left" % os.path.basename(bad), job_folders(shared) == [],
                   str(os.listdir(shared)))

        check_silent_scheduler(base, shared, scheduler, corpus)

        # The last worker killed: the count does not wait for another past its time out.
        job = subprocess.Popen(base[:-1] + ["64K", "--timeout", "3"] + corpus, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
        wait_for_lists(shared, job, 5)
        workers[-1].send_signal(signal.SIGKILL)
        out, err = ended(job)
        expect("no worker left", (job.returncode, out, err)
               == (1, b"", b"trie-words-cluster: The cluster has had no worker for 3 s.\n"),
               "exit=%s stdout=%d bytes stderr=%r" % (job.returncode, len(out), err[-300:]))
        expect("no worker left: no list left", job_folders(shared) == [], str(os.listdir(shared)))


def check_unreachable_scheduler(tools, tmp, corpus):
    trie_words, cluster = tools
    held, address = unused_address()
    started = time.monotonic()
    with held:
        res = run([cluster, "--scheduler", address, "--shared-dir", tmp, "--timeout", "3", "--trie-words", trie_words]
                  + corpus[:3])
    # The system's reason is the engine's last attempt's, if that one was refused and not cut short.
    said = "trie-words-cluster: Cannot reach the scheduler at %s within 3 s." % address
    expect("unreachable scheduler",
           res.returncode == 1 and res.stdout == b""
           and res.stderr.decode() in (said + "\n", "%s %s.\n" % (said, os.strerror(errno.ECONNREFUSED))),
           describe(res))
    expect("unreachable scheduler: said within the time out", time.monotonic() - started < 30)
    expect("unreachable scheduler: no list left", job_folders(tmp) == [], str(os.listdir(tmp)))


def check_local_cluster(tools, tmp, corpus, expected):
    trie_words, cluster = tools
    local = os.path.join(tmp, "local")
    os.mkdir(local)
    env = dict(os.environ, TMPDIR=local)
    res = run([cluster, "--workers", "2", "--shard-size", "2M", "--trie-words", trie_words, "-c", "-n", "10", "-i"]
              + corpus, env=env)
    expect("local cluster -c -n 10 -i", (res.returncode, res.stdout, res.stderr)
           == (0, expected[("-c", "-n", "10", "-i")], b""), describe(res))
    expect("local cluster: no list left", os.listdir(local) == [], str(os.listdir(local)))
    # Stopped by a signal in the middle: the lists go with it.
    job = subprocess.Popen([cluster, "--workers", "2", "--shard-size", "64K", "--trie-words", trie_words] + corpus,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    started = wait_for_lists(local, job, 5)
    job.send_signal(signal.SIGTERM)
    out, err = ended(job)
    expect("local cluster stopped by SIGTERM", started and job.returncode == 128 + signal.SIGTERM and out == b"",
           "exit=%s stdout=%d bytes stderr=%r" % (job.returncode, len(out), err[-300:]))
    expect("local cluster stopped: no list left", os.listdir(local) == [], str(os.listdir(local)))
    res = run([cluster, "--workers", "2", "--trie-words", trie_words, corpus[0], os.path.join(tmp, "missing.txt")],
              env=env)
    expect("local cluster: a missing file", (res.returncode, res.stdout, res.stderr) == (
        1, b"", ('trie-words-cluster: Cannot open file "%s". %s.\n'
                 % (os.path.join(tmp, "missing.txt"), os.strerror(2))).encode()), describe(res))


def main():
    os.environ["PYTHONFAULTHANDLER"] = "1"
    if len(sys.argv) != 3:
        print("usage: check_cluster.py PATH_TO_trie-words PATH_TO_trie-words-cluster", file=sys.stderr)
        return 2
    tools = (os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    with tempfile.TemporaryDirectory() as tmp:
        texts = os.path.join(tmp, "texts")
        os.mkdir(texts)
        corpus = make_corpus(texts)
        expected = {}
        for options in ((), ("-c", "-n", "10", "-i")):
            expected[options] = subprocess.run([tools[0]] + list(options) + corpus, capture_output=True,
                                               check=True).stdout
        check_on_running_cluster(tools, tmp, corpus, expected)
        check_unreachable_scheduler(tools, tmp, corpus)
        check_local_cluster(tools, tmp, corpus, expected)
    return checks.close()


if __name__ == "__main__":
    sys.exit(main())
