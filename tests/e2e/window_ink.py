"""Helper of the window tests: how many pixels of each rectangle of an X window carry ink,
that is differ from the window's background (its most common colour). Every pixel counts,
the faint edges of the glyphs too, so a rectangle reported as 0 holds no part of any text.
Usage: window_ink.py WINDOW_ID PNG_FILE|- X,Y,W,H...
Prints one count per rectangle, in order; with a file name the window is saved there too."""
import collections
import ctypes
import ctypes.util
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_byte * 256)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(WindowAttributes)]
ZPIXMAP = 2


def main():
    window = int(sys.argv[1], 0)
    png = sys.argv[2]
    rectangles = [tuple(int(v) for v in arg.split(",")) for arg in sys.argv[3:]]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    attributes = WindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        sys.exit("no such window")
    width, height = attributes.width, attributes.height
    image = x11.XGetImage(display, window, 0, 0, width, height, 0xFFFFFFFF, ZPIXMAP)
    if not image:
        sys.exit("no image")
    pixels = [[x11.XGetPixel(image, col, row) & 0xFFFFFF for col in range(width)]
              for row in range(height)]
    background = collections.Counter(p for line in pixels for p in line).most_common(1)[0][0]
    for (x, y, w, h) in rectangles:
        ink = 0
        for row in range(max(y, 0), min(y + h, height)):
            line = pixels[row]
            ink += sum(1 for col in range(max(x, 0), min(x + w, width)) if line[col] != background)
        print(ink)
    if png != "-":
        from window_shot import save_png  # noqa: E402 (the PNG writer of the other helper)
        save_png(png, [[((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) for p in line]
                       for line in pixels])


main()
