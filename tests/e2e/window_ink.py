"""Helper of the window tests: how many pixels of each rectangle of an X window carry ink,
that is differ from the window's background (its most common colour). Every pixel counts,
the faint edges of the glyphs too, so a rectangle reported as 0 holds no part of any text.
Usage: window_ink.py WINDOW_ID PNG_FILE|- X,Y,W,H...
Prints one count per rectangle, in order; with a file name the window is saved there too."""
import collections
import ctypes
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The X library as the other window helper loads it.
from window_shot import WindowAttributes, ZPIXMAP, save_png, x11  # noqa: E402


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
        save_png(png, [[((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) for p in line]
                       for line in pixels])


main()
