"""The window manager's ping of a window (_NET_WM_PING), sent and awaited as the window manager
does: a toolkit answers it only from its GUI thread, so the time to the answer is how long the
window leaves its user waiting. Plain Xlib through ctypes: no binding beyond the C library."""

import ctypes
import time

_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("message", _ClientMessage), ("pad", ctypes.c_long * 24)]


class Pinger:
    """Pings one top-level window of the display."""

    def __init__(self, display, window):
        self.display = _x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the display {display}")
        self.window = window
        self.protocols = _x11.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        self.ping = _x11.XInternAtom(self.display, b"_NET_WM_PING", 0)
        self.root = _x11.XDefaultRootWindow(self.display)
        # The answer goes to the root window, for whoever watches it (toolkits differ in the mask).
        _x11.XSelectInput(self.display, self.root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
        self.stamp = 0

    def close(self):
        _x11.XCloseDisplay(self.display)

    def answer_seconds(self, give_up):
        """Sends one ping and returns how long its answer took, or None after give_up seconds."""
        self.stamp += 1
        event = _Event()
        event.message.type = CLIENT_MESSAGE
        event.message.window = self.window
        event.message.message_type = self.protocols
        event.message.format = 32
        event.message.data[0] = self.ping
        event.message.data[1] = self.stamp
        event.message.data[2] = self.window
        sent = time.monotonic()
        _x11.XSendEvent(self.display, self.window, 0, 0, ctypes.byref(event))
        _x11.XFlush(self.display)
        while time.monotonic() - sent < give_up:
            while _x11.XPending(self.display):
                answer = _Event()
                _x11.XNextEvent(self.display, ctypes.byref(answer))
                message = answer.message
                if (answer.type == CLIENT_MESSAGE and message.message_type == self.protocols
                        and message.data[0] == self.ping and message.data[1] == self.stamp):
                    return time.monotonic() - sent
            time.sleep(0.002)
        return None
