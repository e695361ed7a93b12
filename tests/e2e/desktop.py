"""A desktop for one end-to-end run: an X server, a window manager, a session bus with the
accessibility bus, and the program under test, driven by real X mouse and key events.

Every process started here dies with the run: each is in a process group of its own that is
killed at the end, and each gets SIGKILL from the kernel should the run itself be killed."""

import ctypes
import os
import signal
import subprocess
import time

PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    os.setsid()
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Timeout(Exception):
    pass


class Ended(Exception):
    """A process that the desktop needs has ended."""


def wait_for(what, probe, seconds=10.0, every=0.05):
    """Calls probe until it returns something true, which it returns; gives up after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Ended:
            raise
        except Exception:  # the accessibility tree changes under a walk while windows come and go
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Timeout(f"gave up waiting for {what} after {seconds:.0f} s")
        time.sleep(every)


class Desktop:
    def __init__(self, folder):
        self.folder = folder
        self.logs = []
        self.processes = []
        self.ready_seconds = None  # from the X server's start to a desktop that frames windows
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
            self.env.pop(name, None)

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self, args, env_extra=None, **kwargs):
        env = dict(self.env, **(env_extra or {}))
        process = subprocess.Popen(args, env=env, preexec_fn=_die_with_parent, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start(self):
        started = time.monotonic()
        # The server picks a free display and names it on the pipe. It must not reset when its
        # last client leaves: a client that connects during a reset is refused (1 of 1,500 probes
        # with four at a time), and that was openbox's "Failed to open the display".
        read, write = os.pipe()
        x_log = self.log("Xvfb")
        self.start(["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                   pass_fds=(write,), stdout=x_log, stderr=x_log)
        os.close(write)
        with os.fdopen(read) as pipe:
            display = wait_for("the X server", pipe.readline, 20)
        self.env["DISPLAY"] = ":" + display.strip()
        wait_for("the X server to take clients", self._server_answers, 20)
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = wait_for("the session bus", bus.stdout.readline, 10).strip()
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wm_log = self.log("openbox")
        wm = self.start(["openbox"], stdout=wm_log, stderr=wm_log)
        wait_for("the window manager", lambda: self._wm_running() or self._ended(wm, "openbox"), 30)
        self._wait_until_windows_are_framed(wm)
        self.ready_seconds = time.monotonic() - started

    def _wait_until_windows_are_framed(self, wm, seconds=60):
        """openbox names itself on the root window before it has finished starting, and a window
        mapped in that span stays unmapped until some later X event wakes openbox: on a busy
        machine the program's whole start can fall into it, and its window never shows. So a probe
        window is mapped, once more every 5 s, until openbox frames one."""
        deadline = time.monotonic() + seconds
        while True:
            probe = self.start(["xev", "-name", "trie-e2e-probe", "-geometry", "1x1+0+0"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_for("the window manager to frame a window",
                         lambda: self._framed_windows() or self._ended(wm, "openbox"), 5)
                break
            except Timeout:
                if time.monotonic() > deadline:
                    raise Timeout(f"gave up waiting for the window manager to frame a window after {seconds} s")
            finally:
                self.stop(probe)
        wait_for("the window manager to let the probe go",
                 lambda: not self._framed_windows() or self._ended(wm, "openbox"), 10)

    def _framed_windows(self):
        result = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return "0x" in result.stdout

    def _server_answers(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, timeout=10)
        return result.returncode == 0

    def _ended(self, process, name):
        if process.poll() is not None:
            raise Ended(f"{name} ended with {process.returncode}:\n{self.logged()}")
        return False

    def _wm_running(self):
        # openbox owns the WM selection once it manages the screen.
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return "window id" in result.stdout

    def log(self, name):
        """A file for a program's output, shown should the run fail."""
        log = open(os.path.join(self.folder, name + ".log"), "w+b")
        self.logs.append(log)
        return log

    def logged(self):
        text = []
        for log in self.logs:
            log.seek(0)
            text.append(log.read().decode(errors="replace"))
        return "".join(text)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=15,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def xdotool_output(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=15)
        return result.stdout.strip() or None

    def click(self, x, y):
        # --sync waits for the pointer to move, which it never does where it is already.
        here = self.xdotool_output("getmouselocation")  # "x:964 y:490 screen:0 window:..."
        if not (here and here.startswith(f"x:{x} y:{y} ")):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(0.1)  # as a hand rests before it clicks
        self.xdotool("click", "1")

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def key(self, name):
        self.xdotool("key", name)

    def screenshot(self, path):
        """Saves the screen where ImageMagick is at hand; it is not needed otherwise."""
        try:
            subprocess.run(["import", "-window", "root", "-display", self.env["DISPLAY"], path],
                           env=self.env, timeout=30, check=False)
        except FileNotFoundError:
            pass

    def stop(self, process):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait(timeout=10)
        self.processes.remove(process)

    def close(self):
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
            if process.stdout:
                process.stdout.close()
        self.processes.clear()
        for log in self.logs:
            log.close()
        self.logs.clear()
