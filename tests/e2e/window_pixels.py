"""Helper of platform_window.sh: counts dark (text) pixels in a rectangle of an X window,
optionally after covering the window with another one and uncovering it again.
Usage: window_pixels.py WINDOW_ID X Y W H [cover]"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x11.XMapRaised.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]

window, x, y, w, h = (int(v, 0) for v in sys.argv[1:6])
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
if len(sys.argv) > 6 and sys.argv[6] == "cover":
    # A plain window over the whole main window, then gone: the main window must draw
    # its text again from its own copy.
    cover = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 200, 50,
                                    1100, 700, 0, 0, 0xFFFFFF)
    x11.XMapRaised(display, cover)
    x11.XSync(display, 0)
    time.sleep(0.5)
    x11.XDestroyWindow(display, cover)
    x11.XSync(display, 0)
    time.sleep(0.5)
ZPIXMAP = 2
image = x11.XGetImage(display, window, x, y, w, h, 0xFFFFFFFF, ZPIXMAP)
if not image:
    sys.exit("no image")
dark = 0
for row in range(h):
    for col in range(w):
        pixel = x11.XGetPixel(image, col, row)
        if (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 3 * 96:
            dark += 1
print(dark)
