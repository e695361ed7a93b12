"""What the screen shows in a rectangle, read from the X server as a person's eyes would take it:
each pixel's colour. Plain Xlib through ctypes, like xping.py."""

import ctypes

_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XGetImage.restype = ctypes.c_void_p
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                           ctypes.c_ulong, ctypes.c_int]
_x11.XGetPixel.restype = ctypes.c_ulong
_x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
_x11.XDestroyImage.argtypes = [ctypes.c_void_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


def pixels(display, x, y, width, height):
    """The colours of the rectangle's pixels as (red, green, blue), row by row; a TrueColor screen
    of 24 bits, as Xvfb's is."""
    connection = _x11.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open the display {display}")
    try:
        image = _x11.XGetImage(connection, _x11.XDefaultRootWindow(connection), x, y, width, height,
                               ALL_PLANES, Z_PIXMAP)
        if not image:
            raise RuntimeError("the X server gave no image")
        try:
            rows = []
            for row in range(height):
                values = (_x11.XGetPixel(image, column, row) for column in range(width))
                rows.append([((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF) for v in values])
            return rows
        finally:
            _x11.XDestroyImage(image)
    finally:
        _x11.XCloseDisplay(connection)
