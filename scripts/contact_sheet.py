#!/usr/bin/env python3
"""Lays screenshots out as one contact sheet: a grid of thumbnails, in the order given.

    scripts/contact_sheet.py OUT.png COLUMNS PICTURE.png...

Standard library only: reads 8-bit RGB or RGBA PNGs (what the game writes), box-filters each to a
tile of a quarter of its width and writes an RGB PNG. A missing picture leaves its tile dark red,
so a shot that was not taken shows in the sheet.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, w, h, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB(A), not interlaced" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride if ftype else 0):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, channels, rows


def thumbnail(path, tw, th):
    """The picture box-filtered to tw x th, as rows of RGB bytes."""
    try:
        w, h, ch, rows = read_png(path)
    except (OSError, ValueError):
        return [bytearray([90, 0, 0] * tw) for _ in range(th)]
    out = []
    for ty in range(th):
        y0, y1 = ty * h // th, max(ty * h // th + 1, (ty + 1) * h // th)
        line = bytearray(tw * 3)
        for tx in range(tw):
            x0, x1 = tx * w // tw, max(tx * w // tw + 1, (tx + 1) * w // tw)
            # Every other pixel of the box: plenty for a thumbnail, and four times quicker.
            acc, n = [0, 0, 0], 0
            for y in range(y0, y1, 2):
                r = rows[y]
                for x in range(x0, x1, 2):
                    k = x * ch
                    acc[0] += r[k]
                    acc[1] += r[k + 1]
                    acc[2] += r[k + 2]
                    n += 1
            line[tx * 3:tx * 3 + 3] = bytes(v // n for v in acc)
        out.append(line)
    return out


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +  # noqa: E731
                                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    out, cols, pictures = argv[1], int(argv[2]), argv[3:]
    first = next((p for p in pictures if p), None)
    try:
        w, h = read_png(first)[:2]
    except (OSError, ValueError, TypeError):
        w, h = 1280, 720
    tw, th, gap = w // 4, h // 4, 4
    rows_n = (len(pictures) + cols - 1) // cols
    sw, sh = cols * (tw + gap) + gap, rows_n * (th + gap) + gap
    sheet = [bytearray([16, 20, 26] * sw) for _ in range(sh)]
    for i, p in enumerate(pictures):
        tile = thumbnail(p, tw, th)
        x, y = gap + (i % cols) * (tw + gap), gap + (i // cols) * (th + gap)
        for j, line in enumerate(tile):
            sheet[y + j][x * 3:(x + tw) * 3] = line
    write_png(out, sw, sh, sheet)
    print("contact sheet: %s (%d pictures, %d x %d)" % (out, len(pictures), sw, sh))


if __name__ == "__main__":
    main(sys.argv)
