#!/usr/bin/env python3
"""Draws the game's desktop icon: a shark fin cutting the water in front of a drowned skyline.

Standard library only and deterministic: running it again rewrites a byte-identical PNG.

    scripts/make_icon.py [--out FILE] [--size N]
"""

import argparse
import math
import os
import struct
import zlib

SAMPLES = 4  # per axis, for smooth edges


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def wave_y(x):
    return 0.60 + 0.018 * math.sin(x * 19.0) + 0.008 * math.sin(x * 43.0 + 1.3)


# Towers of the flooded city: (left, right, top), in icon units.
TOWERS = [(0.14, 0.24, 0.36), (0.22, 0.30, 0.28), (0.31, 0.40, 0.42), (0.62, 0.70, 0.30),
          (0.69, 0.80, 0.22), (0.79, 0.87, 0.38)]


def colour(x, y):
    """Colour (r, g, b, a) at icon coordinates x, y in [0, 1]."""
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r > 0.48:
        return (0, 0, 0, 0)
    rim = r > 0.455
    if rim:
        return (0.93, 0.96, 0.98, 1.0)
    wy = wave_y(x)
    if y < wy:
        sky = lerp((0.98, 0.62, 0.32), (0.20, 0.34, 0.55), min(1.0, (wy - y) / 0.5))
        c = sky
        for left, right, top in TOWERS:
            if left <= x <= right and y >= top:
                c = (0.13, 0.17, 0.25)
                # Lit windows in a regular grid.
                gx, gy = (x - left) / 0.025, (y - top) / 0.04
                if 0.3 < gx % 1 < 0.7 and 0.35 < gy % 1 < 0.75 and y < wy - 0.02 and x < right - 0.01:
                    c = (0.98, 0.83, 0.45)
                break
    else:
        depth = min(1.0, (y - wy) / 0.4)
        c = lerp((0.10, 0.52, 0.62), (0.02, 0.16, 0.30), depth)
        if (y - wy) < 0.012:
            c = (0.85, 0.95, 0.97)
    # The fin: tip at (0.56, 0.22), base from 0.34 to 0.68 on the waterline.
    base = wy + 0.015
    if 0.22 <= y <= base:
        t = (y - 0.22) / (base - 0.22)
        lead = 0.56 - 0.22 * t ** 0.8
        trail = 0.56 + 0.12 * t ** 2.2
        if lead <= x <= trail:
            shade = 0.34 + 0.18 * (x - lead) / max(1e-6, trail - lead)
            c = (shade, shade + 0.04, shade + 0.10)
    return c + (1.0,)


def render(size):
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    for i in range(3):
                        acc[i] += c[i] * c[3]
                    acc[3] += c[3]
            a = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] else 0.0 for i in range(3)]
            row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in rgb + [a])
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9))
            + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "app", "desktop", "floodbite.png"))
    parser.add_argument("--size", type=int, default=256)
    args = parser.parse_args()
    with open(args.out, "wb") as f:
        f.write(png(args.size, render(args.size)))


if __name__ == "__main__":
    main()
