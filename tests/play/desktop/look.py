#!/usr/bin/env python3
"""The eyes of desktop.sh: reads pieces of the X screen straight from the server, many times a second.

    look.py WIDTH MARKS_DIR      # then one request a line on the standard input, one answer a line back

    hud                          -> arrow=DEG speed=0|1|2 kmh=N bay=N good=N parking=0|1 (empty where not seen)
    kmh                          -> kmh=N, the speed's figure alone (empty where not seen)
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
width = 1280  # of the screen, set by the caller
marks_dir = ""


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
    return " ".join(f"{k}={v}" for k, v in read_hud().items())


def read_hud():
    """What hud answers, as a dictionary; arrow and speed are None where unseen."""
    middle = width // 2
    answer = {}
    # The arrow under the clock: the turn of the stored arrow, pointing straight ahead, that covers it best.
    dial = grab(middle - 32, 143, 64, 64)
    answer["arrow"] = turn_of_arrow([[near(p, ORANGE, 0.08) for p in row] for row in dial])
    # The speed's digits: one narrow, a leading 1 wider, any other two the widest.
    digits = grab(width - 167, 565, 90, 46)
    columns = [c for c in range(90) if sum(near(digits[r][c], WHITE, 0.15) for r in range(46)) > 4]
    span = columns[-1] - columns[0] if columns else -1
    answer["speed"] = None if span < 0 else 0 if span < 50 else 1 if span < 65 else 2
    answer["kmh"] = read_number([[near(p, WHITE, 0.15) for p in row] for row in digits])
    # The parking bar, under the arrow: its P badge, then the amber and green of its fill.
    badge = grab(middle - 202, 233, 24, 24)
    shown = sum(near(p, BLUE, 0.10) for row in badge for p in row) >= 40
    bar = grab(middle - 149, 237, 342, 16) if shown else []
    answer["bay"] = sum(near(p, ORANGE, 0.10) for row in bar for p in row)
    answer["good"] = sum(near(p, GREEN, 0.10) for row in bar for p in row)
    answer["parking"] = int(shown)
    return answer


def glyphs(lit):
    """The figures of a picture of light and dark, left to right, each cut to its box and sampled on a small grid."""
    height, wide = len(lit), len(lit[0]) if lit else 0
    columns = [sum(lit[r][c] for r in range(height)) > 1 for c in range(wide)]
    found, c = [], 0
    while c < wide:
        if not columns[c]:
            c += 1
            continue
        start = c
        while c < wide and columns[c]:
            c += 1
        rows = [r for r in range(height) if any(lit[r][start:c])]
        if len(rows) < 8:
            continue
        top, bottom = rows[0], rows[-1] + 1
        found.append(tuple(lit[top + (bottom - top) * y // GLYPH_H][start + (c - start) * x // GLYPH_W]
                           for y in range(GLYPH_H) for x in range(GLYPH_W)))
    return found


def orange_points(lit):
    """The lit pixels within the dial, about their middle."""
    points = [(c, r) for r in range(64) for c in range(64) if (c - 31.5) ** 2 + (r - 31.5) ** 2 < 23 ** 2 and lit[r][c]]
    if len(points) < 30:
        return []
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    return [(c - cx, r - cy) for c, r in points]


upright = []  # MARKS_DIR/arrow.ppm's orange, the arrow pointing straight ahead.


def turn_of_arrow(lit):
    """Degrees clockwise from straight ahead, or None when no arrow is shown."""
    if not upright:
        known = piece("arrow")
        if not known:
            return None
        w, h, pixels = known
        upright.extend(orange_points([[near(pixels[3 * (r * w + c):3 * (r * w + c) + 3], ORANGE, 0.08)
                                       for c in range(w)] for r in range(h)]))
    seen = orange_points(lit)
    if not seen or not upright:
        return None
    cover = {(round(x), round(y)) for x, y in seen}
    best, turn = -1, 0
    for degrees in range(-180, 180, 3):
        cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        score = sum((round(x * cos - y * sin), round(x * sin + y * cos)) in cover for x, y in upright)
        if score > best:
            best, turn = score, degrees
    return turn


GLYPH_W, GLYPH_H = 10, 16
figures = []  # The digits 0 to 9 as glyphs, from MARKS_DIR/digits.ppm: the speed's font, white on black.


def read_number(lit):
    """The number written in white on the picture, or None."""
    if not figures:
        known = piece("digits")
        if not known:
            return None
        w, h, pixels = known
        figures.extend(glyphs([[pixels[3 * (r * w + c)] > 128 for c in range(w)] for r in range(h)]))
    seen = glyphs(lit)
    if not seen or len(figures) != 10:
        return None
    value = 0
    for glyph in seen:
        value = 10 * value + min(range(10), key=lambda d: sum(a != b for a, b in zip(glyph, figures[d])))
    return value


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


def serve():
    global width, marks_dir
    width, marks_dir = int(sys.argv[1]), sys.argv[2]
    for request in sys.stdin:
        answer(request.split())


def answer(words):
    if not words:
        return
    if words[0] == "hud":
        print(hud().replace("None", ""), flush=True)
    elif words[0] == "kmh":
        speed = read_hud()["kmh"]
        print(f"kmh={'' if speed is None else speed}", flush=True)
    elif words[0] == "count":
        x, y, w, h, *colour = map(int, words[1:8])
        print(f"count={sum(near(p, colour, 0.12) for row in grab(x, y, w, h) for p in row)}", flush=True)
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


if __name__ == "__main__":
    serve()
