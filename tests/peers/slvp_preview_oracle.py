#!/usr/bin/env python3
"""The preview of a single-line page, read independently of the program: the "data" attribute of
the page's sectionPreview element as Base64, zlib, then a bitmap file of 24 bits per pixel read
with struct. Prints "width height" and the one-bit copy as hex (rows from the top, each padded to
whole bytes, the first pixel in the highest bit, 1 for luminance 128 or more). Standard library
only. Usage: slvp_preview_oracle.py PAGE.slvp"""
import base64
import struct
import sys
import xml.etree.ElementTree as ET
import zlib


def main(path):
    root = ET.parse(path).getroot()
    preview = next(e for e in root if e.get('type') == 'sectionPreview')
    bmp = zlib.decompress(base64.b64decode(preview.get('data')))
    magic, _, _, _, offset = struct.unpack_from('<2sIHHI', bmp, 0)
    assert magic == b'BM'
    _, width, height, _, bits = struct.unpack_from('<IiiHH', bmp, 14)
    assert bits == 24
    top_down = height < 0
    height = abs(height)
    stride = (width * 3 + 3) // 4 * 4
    out = bytearray()
    for y in range(height):
        row = y if top_down else height - 1 - y
        line = bmp[offset + row * stride: offset + row * stride + width * 3]
        packed = bytearray((width + 7) // 8)
        for x in range(width):
            b, g, r = line[x * 3], line[x * 3 + 1], line[x * 3 + 2]
            if (r * 299 + g * 587 + b * 114) // 1000 >= 128:
                packed[x // 8] |= 0x80 >> (x % 8)
        out += packed
    print(width, height)
    print(out.hex())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
