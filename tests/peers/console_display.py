#!/usr/bin/env python3
"""The front-panel display of the simulated relay, drawn as a BMP file with the standard library.

The display is 128 x 64 pixels: a menu with a cursor bar. KEY1 and KEY2 move the cursor up and
down, OK enters the entry under it, C goes back, INFO shows the device's name, CTRL marks the panel
as remotely controlled (an "R" in the top right corner). Keys come as the console service's codes
(64-67 KEY1-KEY4, 12 INFO, 10 C, 7 OK, 14 CTRL) or as RemoteHMI's names.

    console_display.py --write DIR [--depth D]

writes screen.bmp (the opening screen at depth D), screen.rgb (its pixels, 3 bytes each, rows top
to bottom), screen.zlib (the Bitmap bytes) and screen-reply.xml (the whole reply) for a test or a
fuzzer's seeds.

Bitmap modes (hostile ones included), the argument of the relay's "bitmap=MODE":
  depth1 depth4 depth8 depth16 depth24 depth32   the screen at that depth (24 by default)
  wide           a 512 x 256 screen (each display pixel 4 x 4)
  top-down       the rows stored top to bottom (negative height)
  empty-array    the reply is an empty array
  no-bitmap      the reply's struct has no Bitmap
  empty-bitmap   Bitmap holds no bytes
  text-bitmap    Bitmap is a string, not base64
  no-array       the reply is the struct itself
  not-zlib       Bitmap holds the BMP bytes without zlib
  not-bmp        the inflated bytes do not start with "BM"
  zero-width     the header's width is 0
  huge-height    the header's height is 100000
  depth3         the header's depth is 3 bits
  rle            the header says run-length compressed
  big-palette    the header's palette has 1000000 colours
  far-offset     the pixel offset lies past the end
  truncated      the last half of the pixel rows are cut off
"""
import argparse
import os
import struct
import xmlrpc.client
import zlib

WIDTH, HEIGHT = 128, 64
PAPER = (0xC8, 0xDC, 0xA0)   # the display's backlight
INK = (0x20, 0x30, 0x28)

KEY_CODES = {64: "KEY1", 65: "KEY2", 66: "KEY3", 67: "KEY4", 12: "INFO", 10: "C", 7: "OK", 14: "CTRL"}

# 3 x 5 glyphs, rows top to bottom, '#' ink.
GLYPHS = {
    "A": "###,#.#,###,#.#,#.#", "B": "##.,#.#,##.,#.#,##.", "C": "###,#..,#..,#..,###",
    "D": "##.,#.#,#.#,#.#,##.", "E": "###,#..,##.,#..,###", "F": "###,#..,##.,#..,#..",
    "G": "###,#..,#.#,#.#,###", "H": "#.#,#.#,###,#.#,#.#", "I": "###,.#.,.#.,.#.,###",
    "J": "..#,..#,..#,#.#,###", "K": "#.#,#.#,##.,#.#,#.#", "L": "#..,#..,#..,#..,###",
    "M": "#.#,###,###,#.#,#.#", "N": "##.,#.#,#.#,#.#,#.#", "O": "###,#.#,#.#,#.#,###",
    "P": "###,#.#,###,#..,#..", "Q": "###,#.#,#.#,###,..#", "R": "##.,#.#,##.,#.#,#.#",
    "S": "###,#..,###,..#,###", "T": "###,.#.,.#.,.#.,.#.", "U": "#.#,#.#,#.#,#.#,###",
    "V": "#.#,#.#,#.#,#.#,.#.", "W": "#.#,#.#,###,###,#.#", "X": "#.#,#.#,.#.,#.#,#.#",
    "Y": "#.#,#.#,.#.,.#.,.#.", "Z": "###,..#,.#.,#..,###",
    "0": "###,#.#,#.#,#.#,###", "1": ".#.,##.,.#.,.#.,###", "2": "###,..#,###,#..,###",
    "3": "###,..#,###,..#,###", "4": "#.#,#.#,###,..#,..#", "5": "###,#..,###,..#,###",
    "6": "###,#..,###,#.#,###", "7": "###,..#,..#,..#,..#", "8": "###,#.#,###,#.#,###",
    "9": "###,#.#,###,..#,###", ".": "...,...,...,...,.#.", ":": "...,.#.,...,.#.,...",
    "-": "...,...,###,...,...", " ": "...,...,...,...,...",
}

MENU = [
    ("MEASUREMENTS", ["IA   41.7 A", "IB   40.9 A", "IC   41.2 A"]),
    ("PARAMETERS", ["SET 1 ACTIVE", "I> 1.20 IN"]),
    ("EVENTS", ["6 EVENTS", "LAST: TRIP"]),
    ("DEVICE INFO", ["KSR-F400", "V1.20"]),
]


class FrontPanel:
    """The panel's state and its screen."""

    def __init__(self, device="KSR-F400"):
        self.device = device
        self.cursor = 0
        self.entered = None
        self.info = False
        self.remote = False

    def key(self, key):
        """A key by code or name; False for an unknown one."""
        name = KEY_CODES.get(key, key) if isinstance(key, int) else key
        if name not in KEY_CODES.values():
            return False
        if name == "CTRL":
            self.remote = True
        elif name == "INFO":
            self.info = not self.info
        elif name == "C":
            self.entered, self.info = None, False
        elif self.entered is None and not self.info:
            if name == "KEY1":
                self.cursor = (self.cursor - 1) % len(MENU)
            elif name == "KEY2":
                self.cursor = (self.cursor + 1) % len(MENU)
            elif name == "OK":
                self.entered = self.cursor
        return True

    def pixels(self):
        """Rows top to bottom of booleans, True for ink."""
        screen = [[False] * WIDTH for _ in range(HEIGHT)]

        def text(x, y, words, invert=False):
            for glyph in words.upper():
                rows = GLYPHS.get(glyph, GLYPHS[" "]).split(",")
                for gy, row in enumerate(rows):
                    for gx, cell in enumerate(row):
                        if cell == "#":
                            for dy in range(2):
                                for dx in range(2):
                                    screen[y + gy * 2 + dy][x + gx * 2 + dx] = not invert
                x += 8

        def bar(y, height):
            for row in range(y, y + height):
                screen[row] = [True] * WIDTH

        if self.info:
            title, lines = "INFO", [self.device, "REMOTE HMI"]
        elif self.entered is not None:
            title, lines = MENU[self.entered]
        else:
            title, lines = "MAIN MENU", [entry[0] for entry in MENU]
        text(2, 1, title)
        for x in range(WIDTH):
            screen[12][x] = True
        if self.remote:
            text(WIDTH - 8, 1, "R")
        for index, line in enumerate(lines[:4]):
            y = 15 + index * 12
            selected = self.entered is None and not self.info and index == self.cursor
            if selected:
                bar(y - 1, 12)
            text(4, y, line, invert=selected)
        return screen


def colour_rows(screen, scale=1):
    """The screen as RGB tuples, each pixel scale x scale."""
    rows = []
    for row in screen:
        line = []
        for ink in row:
            line.extend([INK if ink else PAPER] * scale)
        rows.extend([line] * scale)
    return rows


def as_depth(colour, depth):
    """The colour as the file of that depth gives it back."""
    if depth != 16:
        return colour
    return tuple((c >> 3) << 3 | (c >> 3) >> 2 for c in colour)


def bmp_file(rows, depth=24, top_down=False):
    """A BMP file of the RGB rows (top to bottom); palette depths carry the two colours."""
    height, width = len(rows), len(rows[0])
    palette = [PAPER, INK] if depth <= 8 else []
    stride = (width * depth + 31) // 32 * 4
    body = bytearray()
    order = rows if top_down else list(reversed(rows))
    for row in order:
        line = bytearray(stride)
        for x, colour in enumerate(row):
            if depth <= 8:
                index = palette.index(colour)
                bit = x * depth
                line[bit // 8] |= index << (8 - depth - bit % 8)
            elif depth == 16:
                r, g, b = (c >> 3 for c in colour)
                struct.pack_into("<H", line, x * 2, r << 10 | g << 5 | b)
            elif depth == 24:
                line[x * 3:x * 3 + 3] = bytes((colour[2], colour[1], colour[0]))
            else:
                line[x * 4:x * 4 + 4] = bytes((colour[2], colour[1], colour[0], 0))
        body += line
    offset = 14 + 40 + 4 * len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, depth, 0, len(body),
                       2835, 2835, len(palette), 0)
    table = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)
    return header + info + table + bytes(body)


def rgb_bytes(rows, depth=24):
    return b"".join(bytes(as_depth(colour, depth)) for row in rows for colour in row)


def damaged(image, mode):
    """The BMP file changed as the hostile mode says, or None for a mode that is no header damage."""
    data = bytearray(image)
    if mode == "not-bmp":
        data[0:2] = b"XX"
    elif mode == "zero-width":
        struct.pack_into("<i", data, 18, 0)
    elif mode == "huge-height":
        struct.pack_into("<i", data, 22, 100000)
    elif mode == "depth3":  # a depth no BMP has
        struct.pack_into("<H", data, 28, 3)
    elif mode == "rle":
        struct.pack_into("<I", data, 30, 1)
    elif mode == "big-palette":
        struct.pack_into("<H", data, 28, 8)
        struct.pack_into("<I", data, 46, 1000000)
    elif mode == "far-offset":
        struct.pack_into("<I", data, 10, 0x7FFFFFF0)
    elif mode == "truncated":
        offset = struct.unpack_from("<I", data, 10)[0]
        del data[offset + (len(data) - offset) // 2:]
    else:
        return None
    return bytes(data)


def screen_reply(panel, mode, compress):
    """The GetDisplayBitmap reply for the panel in the bitmap mode, and the RGB pixels it shows
    (None when the reply carries no readable picture). compress turns the BMP into the Bitmap bytes."""
    mode = mode or ""
    depths = {"depth%d" % d: d for d in (1, 4, 8, 16, 24, 32)}
    depth = depths.get(mode, 24)
    scale = 4 if mode == "wide" else 1
    rows = colour_rows(panel.pixels(), scale)
    image = bmp_file(rows, depth, top_down=(mode == "top-down"))
    pixels = rgb_bytes(rows, depth)
    if mode == "empty-array":
        return [], None
    if mode == "no-bitmap":
        return [{"Size": str(len(image))}], None
    if mode == "empty-bitmap":
        return [{"Bitmap": b""}], None
    if mode == "text-bitmap":
        return [{"Bitmap": "Qk0="}], None
    if mode == "no-array":
        return {"Bitmap": compress(image)}, None
    if mode == "not-zlib":
        return [{"Bitmap": image}], None
    hostile = damaged(image, mode)
    if hostile is not None:
        return [{"Bitmap": compress(hostile)}], None
    return [{"Bitmap": compress(image)}], pixels


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--write", required=True)
    parser.add_argument("--depth", type=int, default=24)
    args = parser.parse_args()
    os.makedirs(args.write, exist_ok=True)
    rows = colour_rows(FrontPanel().pixels())
    with open(os.path.join(args.write, "screen.bmp"), "wb") as out:
        out.write(bmp_file(rows, args.depth))
    with open(os.path.join(args.write, "screen.rgb"), "wb") as out:
        out.write(rgb_bytes(rows, args.depth))
    packed = zlib.compress(bmp_file(rows, args.depth))
    with open(os.path.join(args.write, "screen.zlib"), "wb") as out:
        out.write(packed)
    with open(os.path.join(args.write, "screen-reply.xml"), "w", encoding="utf-8") as out:
        out.write(xmlrpc.client.dumps(([{"Bitmap": packed}],), methodresponse=True))


if __name__ == "__main__":
    main()
