#!/usr/bin/env python3
"""The eyes of desktop.sh: reads pieces of the X screen straight from the server, many times a second.

    look.py WIDTH MARKS_DIR      # then one request a line on the standard input, one answer a line back

    hud                          -> arrow=DEG speed=0|1|2 bay=N good=N parking=0|1 (empty where not seen)
    kmh                          -> kmh=N, the speed's figure read digit by digit (empty where not seen)
    count X Y W H R G B          -> count=N, the pixels of the rectangle near that colour (within 0.12)
    marks NAME X Y W H ...       -> seen=NAME for the first stored piece that the screen shows there, or seen=
    save PATH                    -> writes the whole screen to PATH as a PPM picture

A stored piece MARKS_DIR/NAME.ppm is compared with the same rectangle of the screen by the root of the mean square
difference of its channels, 0 to 1, as ImageMagick's RMSE; under 0.09 counts as shown. Only the Python standard
library and the system's libX11 are used.
"""
import ctypes
import ctypes.util
import math
import os
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("look.py: no X display")
root = x11.XDefaultRootWindow(display)
width = int(sys.argv[1])
marks_dir = sys.argv[2]


def grab(x, y, w, h):
    """The rectangle as rows of (r, g, b)."""
    image = x11.XGetImage(display, root, x, y, w, h, 0xFFFFFFFF, 2)
    if not image:
        return None
    i = image.contents
    raw = ctypes.string_at(i.data, i.bytes_per_line * h)
    line = i.bytes_per_line
    x11.XDestroyImage(image)
    # A 24-bit screen keeps each pixel in four bytes, blue first.
    return [[(raw[r * line + 4 * c + 2], raw[r * line + 4 * c + 1], raw[r * line + 4 * c]) for c in range(w)]
            for r in range(h)]


def near(pixel, colour, fuzz):
    return sum((a - b) ** 2 for a, b in zip(pixel, colour)) <= (fuzz * 255) ** 2 * 3


ORANGE, GREEN, BLUE, WHITE = (0xff, 0xb0, 0x20), (0x4f, 0xd6, 0x7f), (0x22, 0x77, 0xdd), (255, 255, 255)


def hud():
    middle = width // 2
    answer = {}
    # The arrow under the clock: its tip is the orange point farthest from the middle of the orange.
    dial = grab(middle - 32, 143, 64, 64)
    points = [(c, r) for r in range(64) for c in range(64)
              if (c - 31.5) ** 2 + (r - 31.5) ** 2 < 23 ** 2 and near(dial[r][c], ORANGE, 0.08)]
    answer["arrow"] = ""
    if len(points) >= 30:
        cx = sum(p[0] for p in points) / len(points)
        cy = sum(p[1] for p in points) / len(points)
        tip = max(points, key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)
        answer["arrow"] = str(int(math.degrees(math.atan2(tip[0] - cx, -(tip[1] - cy)))))
    # The speed's digits: one narrow, a leading 1 wider, any other two the widest.
    digits = grab(width - 167, 565, 90, 46)
    columns = [c for c in range(90) if sum(near(digits[r][c], WHITE, 0.15) for r in range(46)) > 4]
    span = columns[-1] - columns[0] if columns else -1
    answer["speed"] = "" if span < 0 else "0" if span < 50 else "1" if span < 65 else "2"
    # The parking bar, under the arrow: its P badge, then the amber and green of its fill.
    badge = grab(middle - 202, 233, 24, 24)
    shown = sum(near(p, BLUE, 0.10) for row in badge for p in row) >= 40
    bar = grab(middle - 149, 237, 342, 16) if shown else []
    answer["bay"] = sum(near(p, ORANGE, 0.10) for row in bar for p in row)
    answer["good"] = sum(near(p, GREEN, 0.10) for row in bar for p in row)
    answer["parking"] = int(shown)
    return " ".join(f"{k}={v}" for k, v in answer.items())


def glyphs(rows):
    """The white shapes of a rectangle from left to right, each cut to its own box, as rows of booleans."""
    lit = [[min(p) > 170 for p in row] for row in rows]
    h, w = len(lit), len(lit[0])
    found, start = [], None
    for c in range(w + 1):
        on = c < w and sum(lit[r][c] for r in range(h)) >= 2
        if on and start is None:
            start = c
        elif not on and start is not None:
            inked = [r for r in range(h) if any(lit[r][start:c])]
            found.append([row[start:c] for row in lit[inked[0]:inked[-1] + 1]])
            start = None
    return found


def shape(glyph, columns=5, rows=8):
    """How much of each cell of a coarse grid over the glyph is inked, and how wide it stands to its height."""
    h, w = len(glyph), len(glyph[0])
    cells = []
    for gr in range(rows):
        for gc in range(columns):
            box = [glyph[r][c] for r in range(gr * h // rows, max(gr * h // rows + 1, (gr + 1) * h // rows))
                   for c in range(gc * w // columns, max(gc * w // columns + 1, (gc + 1) * w // columns))]
            cells.append(sum(box) / len(box))
    return cells + [2 * w / h]


digit_shapes = []


def kmh():
    """The speed's figure: each digit is the one of desktop/digits.png (0 to 9 in a row) whose shape is nearest."""
    if not digit_shapes:
        known = piece("digits")
        if not known:
            return "kmh="
        w, h, pixels = known
        strip = [[tuple(pixels[3 * (r * w + c):3 * (r * w + c) + 3]) for c in range(w)] for r in range(h)]
        digit_shapes.extend(shape(g) for g in glyphs(strip))
    figure = ""
    for g in glyphs(grab(width - 192, 560, 134, 56)):
        if len(g) < 30:  # a digit stands about 40 pixels tall; anything else is not the speed
            return "kmh="
        cells = shape(g)
        figure += str(min(range(10), key=lambda d: sum((a - b) ** 2 for a, b in zip(cells, digit_shapes[d]))))
    return f"kmh={figure}"


stored = {}


def piece(name):
    if name not in stored:
        path = os.path.join(marks_dir, name + ".ppm")
        if not os.path.exists(path):
            stored[name] = None
        else:
            with open(path, "rb") as f:
                data = f.read()
            fields, at = [], 0
            while len(fields) < 4:  # P6, width, height, most
                while data[at:at + 1].isspace():
                    at += 1
                start = at
                while not data[at:at + 1].isspace():
                    at += 1
                fields.append(data[start:at])
            stored[name] = (int(fields[1]), int(fields[2]), data[at + 1:])
    return stored[name]


def shows(name, x, y, w, h):
    known = piece(name)
    if not known or known[0] != w or known[1] != h:
        return False
    seen = grab(x, y, w, h)
    if not seen:
        return False
    pixels = known[2]
    total = 0
    for r in range(0, h):
        row = seen[r]
        for c in range(0, w):
            at = 3 * (r * w + c)
            p = row[c]
            total += (p[0] - pixels[at]) ** 2 + (p[1] - pixels[at + 1]) ** 2 + (p[2] - pixels[at + 2]) ** 2
    return math.sqrt(total / (3 * w * h)) / 255 < 0.09


def save(path):
    image = x11.XGetImage(display, root, 0, 0, width, 720, 0xFFFFFFFF, 2)
    i = image.contents
    raw = ctypes.string_at(i.data, i.bytes_per_line * 720)
    line = i.bytes_per_line
    x11.XDestroyImage(image)
    out = bytearray()
    for r in range(720):
        row = raw[r * line:r * line + 4 * width]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
        out += rgb
    with open(path, "wb") as f:
        f.write(b"P6\n%d 720\n255\n" % width + bytes(out))


for request in sys.stdin:
    words = request.split()
    if not words:
        continue
    if words[0] == "hud":
        print(hud(), flush=True)
    elif words[0] == "count":
        x, y, w, h, *colour = map(int, words[1:8])
        print(f"count={sum(near(p, colour, 0.12) for row in grab(x, y, w, h) for p in row)}", flush=True)
    elif words[0] == "kmh":
        print(kmh(), flush=True)
    elif words[0] == "marks":
        found = ""
        for at in range(1, len(words), 5):
            name, x, y, w, h = words[at], *map(int, words[at + 1:at + 5])
            if shows(name, x, y, w, h):
                found = name
                break
        print(f"seen={found}", flush=True)
    elif words[0] == "save":
        save(words[1])
        print("saved", flush=True)
