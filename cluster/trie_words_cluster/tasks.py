"""What runs on a worker: a shard counted by trie-words, and lists added up by trie-words --merge,
each list written to the job's shared folder. A task may run again after its worker is lost: it
writes under a name of its own and renames the list when it is whole, so that a list is there
whole or not at all.

The module goes to the workers with its tasks, by value: they need Dask and trie-words only."""

import os
import shutil
import subprocess
import uuid

# A range of a large file starts just after the first LF this far from where it would start, or,
# in a longer line, just after the first byte that cannot be in a word, in either case.
CUT_WINDOW = 1 << 20
LETTERS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
SEND_AT_ONCE = 1 << 20


# A shard is a dict: "index", and "files", its whole files, or "path", "start" and "end", a range
# of one file. A job is a dict too: "trie_words", the program as the workers find it; "folder",
# where the lists go, seen by every worker; "cores", those of a worker, or None where the worker
# knows best; "fold" for -i, counted in the shards; "by_count" and "top" for -c and -n (None for
# all), in the last merge. Plain data goes to the workers as it is,
# where a class of this module would have to be found there by name.


def failed(message):
    """A task's failure, with the worker it happened on: on a cluster, one may lack what others have."""
    try:
        from distributed import get_worker
        place = "Worker %s" % get_worker().address
    except (ImportError, ValueError):
        place = "A worker"
    return RuntimeError("%s: %s" % (place, message))


def worker_share(job):
    """What one trie-words may take: the worker's cores and memory shared among its threads, as
    -j and --memory, half of the memory left to the worker itself and the files' cache. A job
    that knows how many workers share a machine says how many cores each has."""
    cores = job["cores"] or len(os.sched_getaffinity(0))
    threads, memory = 1, os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")
    try:
        from distributed import get_worker
        worker = get_worker()
        threads = max(worker.state.nthreads, 1)
        memory = worker.memory_manager.memory_limit or memory
    except (ImportError, ValueError):
        pass
    return max(cores // threads, 1), max(memory // threads // 2, 64 << 20)


def cut_point(fd, size, position):
    """Where a range that would start at position starts: the same for the range that ends there."""
    if position <= 0:
        return 0
    if position >= size:
        return size
    at = position - 1
    window = os.pread(fd, CUT_WINDOW, at)
    line_end = window.find(b"\n")
    if line_end >= 0:
        return at + line_end + 1
    while window:
        rest = window.lstrip(LETTERS)
        if rest:
            return at + len(window) - len(rest) + 1
        at += len(window)
        window = os.pread(fd, CUT_WINDOW, at)
    return size


def send_range(fd, path, start, end, pipe):
    offset = start
    while offset < end:
        try:
            sent = os.sendfile(pipe.fileno(), fd, offset, min(end - offset, SEND_AT_ONCE))
        except BrokenPipeError:
            raise
        except OSError as error:
            raise failed("Cannot read file \"%s\". %s." % (path, error.strerror))
        if sent == 0:
            return  # the file was cut short meanwhile
        offset += sent


def command_of(job, arguments):
    """trie-words with its arguments, ended with its worker: a worker killed leaves no count behind."""
    if not shutil.which(job["trie_words"]):
        raise failed("Cannot run \"%s\". No such program." % job["trie_words"])
    command = [job["trie_words"], "--no-progress"] + arguments
    return ["setpriv", "--pdeathsig", "KILL", "--"] + command if shutil.which("setpriv") else command


def run_trie_words(job, arguments, list_path, feed=None):
    """Runs trie-words with its output to list_path, standard input from feed(pipe) if given."""
    command = command_of(job, arguments)
    partial = "%s.%s.part" % (list_path, uuid.uuid4().hex)
    try:
        try:
            output = open(partial, "wb")
        except OSError as error:
            raise failed("Cannot write a list in \"%s\". %s." % (job["folder"], error.strerror))
        with output, subprocess.Popen(command, stdin=subprocess.PIPE if feed else subprocess.DEVNULL,
                                      stdout=output, stderr=subprocess.PIPE) as process:
            if feed:
                try:
                    feed(process.stdin)
                except BrokenPipeError:
                    pass  # trie-words stopped early: its message says why
                finally:
                    process.stdin.close()
            said = process.stderr.read().decode(errors="replace").strip()
            status = process.wait()
        if status != 0:
            ended = "ended by signal %d" % -status if status < 0 else "ended with status %d" % status
            raise failed(said.splitlines()[0].removeprefix("trie-words: ") if said else "trie-words " + ended + ".")
        try:
            os.replace(partial, list_path)
        except OSError as error:
            raise failed("Cannot write a list in \"%s\". %s." % (job["folder"], error.strerror))
    finally:
        if os.path.exists(partial):
            os.unlink(partial)
    return list_path


def list_file(job, task, index):
    """Where the list of a task ("shard" or "merge") goes, known to the driver too: every run of
    the task writes the same list there."""
    return os.path.join(job["folder"], "%s-%06d.list" % (task, index))


def count_shard(shard, job):
    """The list of one shard's words, in the job's folder; returns its path."""
    list_path = list_file(job, "shard", shard["index"])
    jobs, memory = worker_share(job)
    arguments = ["-j", str(jobs), "--memory", str(memory)] + (["-i"] if job["fold"] else [])
    if "files" in shard:
        return run_trie_words(job, arguments + ["--"] + shard["files"], list_path)
    path = shard["path"]
    try:
        fd = os.open(path, os.O_RDONLY | os.O_CLOEXEC)
    except OSError as error:
        raise failed("Cannot open file \"%s\". %s." % (path, error.strerror))
    try:
        try:
            size = os.fstat(fd).st_size
            start, end = cut_point(fd, size, shard["start"]), cut_point(fd, size, shard["end"])
        except OSError as error:
            raise failed("Cannot read file \"%s\". %s." % (path, error.strerror))
        return run_trie_words(job, arguments + ["-"], list_path, lambda pipe: send_range(fd, path, start, end, pipe))
    finally:
        os.close(fd)


def merge_lists(lists, index, job, last):
    """The lists added up into one in the job's folder, as the command line asks for the last one."""
    list_path = list_file(job, "merge", index)
    arguments = ["--merge", "--memory", str(worker_share(job)[1])]
    if last and job["by_count"]:
        arguments.append("-c")
    if last and job["top"] is not None:
        arguments += ["-n", str(job["top"])]
    return run_trie_words(job, arguments + ["--"] + list(lists), list_path)
