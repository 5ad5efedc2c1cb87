#!/usr/bin/env python3
"""Finds a drawn line in a PNG picture: the colour along a ray from a point, read with zlib alone.

    png_ray.py PICTURE X Y ANGLE LENGTH RRGGBB

Walks from (X, Y) at ANGLE degrees (0 to the right, counter-clockwise, as a phasor diagram draws)
over 25% to 85% of LENGTH pixels, and prints "hits N of M": how many of those pixels lie within a
small distance of the colour, or have a neighbour that does (anti-aliasing aside). Exit code 0 when at least 80%
do, 1 otherwise, 2 for a picture it cannot read. 8-bit RGB or RGBA, not interlaced (what Qt writes).
"""
import math
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unsupported PNG layout")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    path, x, y, angle, length, colour = sys.argv[1:7]
    try:
        width, height, channels, rows = read_png(path)
    except (OSError, ValueError, zlib.error) as error:
        print("cannot read", path, error)
        return 2
    x, y, angle, length = float(x), float(y), math.radians(float(angle)), float(length)
    want = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
    hits = total = 0
    for step in range(25, 86):
        px = int(round(x + math.cos(angle) * length * step / 100.0))
        py = int(round(y - math.sin(angle) * length * step / 100.0))
        if not (0 <= px < width and 0 <= py < height):
            continue
        total += 1
        # The line may lie a pixel beside the ray where it is drawn smooth.
        for nx, ny in ((px, py), (px - 1, py), (px + 1, py), (px, py - 1), (px, py + 1)):
            if 0 <= nx < width and 0 <= ny < height:
                pixel = rows[ny][nx * channels:nx * channels + 3]
                if all(abs(pixel[i] - want[i]) <= 40 for i in range(3)):
                    hits += 1
                    break
    print("hits %d of %d" % (hits, total))
    return 0 if total and hits * 100 >= total * 80 else 1


if __name__ == "__main__":
    sys.exit(main())
