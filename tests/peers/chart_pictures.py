#!/usr/bin/env python3
"""Checks a picture of a characteristic chart against its plot rectangle and axis limits, with zlib
alone (the PNG reader of png_ray.py).

    chart_pictures.py PICTURE FRAME X Y RRGGBB [X Y RRGGBB ...]

FRAME is the text file written beside the picture:
    plot LEFT TOP WIDTH HEIGHT
    x LOG MIN MAX
    y LOG MIN MAX
Each value pair is mapped to a pixel here (decimal logarithm on a logarithmic axis) and the colour
must lie within 3 pixels of it. No pixel of any of the colours may lie left of or below the plot
(where the tick texts and axis names stand). Prints "ok" and exits 0, else prints what failed and
exits 1.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_ray import read_png  # noqa: E402


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    frame = {}
    for line in open(sys.argv[2]):
        parts = line.split()
        if parts:
            frame[parts[0]] = [float(p) for p in parts[1:]]
    left, top, plot_width, plot_height = frame["plot"]

    def pixel(x, y):
        row = rows[y]
        return tuple(row[x * channels:x * channels + 3])

    def fraction(axis, value):
        log, low, high = axis
        if log:
            return (math.log10(value) - math.log10(low)) / (math.log10(high) - math.log10(low))
        return (value - low) / (high - low)

    failures = []
    args = sys.argv[3:]
    colours = []
    for i in range(0, len(args), 3):
        x, y, colour = float(args[i]), float(args[i + 1]), args[i + 2]
        rgb = tuple(int(colour[j:j + 2], 16) for j in (0, 2, 4))
        colours.append(rgb)
        px = left + fraction(frame["x"], x) * plot_width
        py = top + plot_height - fraction(frame["y"], y) * plot_height
        found = any(
            0 <= int(round(px)) + dx < width and 0 <= int(round(py)) + dy < height
            and near(pixel(int(round(px)) + dx, int(round(py)) + dy), rgb)
            for dx in range(-3, 4) for dy in range(-3, 4))
        if not found:
            failures.append("no %s at (%g, %g) = pixel (%.0f, %.0f)" % (colour, x, y, px, py))
    # Left of the plot and below it: tick texts and names only, no curve.
    outside = 0
    for y in range(height):
        for x in range(width):
            if (x < left - 2 or y > top + plot_height + 2) and any(near(pixel(x, y), c, 12) for c in colours):
                outside += 1
    if outside:
        failures.append("%d pixels of a curve colour outside the plot" % outside)
    print("\n".join(failures) if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
