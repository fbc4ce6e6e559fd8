"""Helper of the window tests: reads a rectangle of an X window's pixels and prints the
number of dark (text) pixels and a digest of the rectangle's pixels, so that a test can
check that text is drawn there and whether two moments show the same picture; with a
file name it also saves the whole window as a PNG file to look at.
Usage: window_shot.py WINDOW_ID X Y W H [PNG_FILE]"""
import ctypes
import ctypes.util
import hashlib
import struct
import sys
import zlib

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


def grab(display, window, x, y, w, h):
    """The rectangle as rows of (r, g, b) tuples."""
    image = x11.XGetImage(display, window, x, y, w, h, 0xFFFFFFFF, ZPIXMAP)
    if not image:
        sys.exit("no image")
    rows = []
    for row in range(h):
        line = []
        for col in range(w):
            p = x11.XGetPixel(image, col, row)
            line.append(((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))
        rows.append(line)
    return rows


def save_png(path, rows):
    raw = b"".join(b"\x00" + bytes(v for px in line for v in px) for line in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    window, x, y, w, h = (int(v, 0) for v in sys.argv[1:6])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    rows = grab(display, window, x, y, w, h)
    dark = sum(1 for line in rows for (r, g, b) in line if r + g + b < 3 * 96)
    digest = hashlib.sha1(bytes(v for line in rows for px in line for v in px)).hexdigest()
    print(dark, digest[:16])
    if len(sys.argv) > 6:
        attributes = WindowAttributes()
        x11.XGetWindowAttributes(display, window, ctypes.byref(attributes))
        save_png(sys.argv[6], grab(display, window, 0, 0, attributes.width, attributes.height))


if __name__ == "__main__":
    main()
