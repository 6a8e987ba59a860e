#!/usr/bin/env python3
# Writes icon_24007.png, the question dialog's icon: a white question mark
# on a blue disc, 32 x 32 pixels with transparency. Each pixel averages
# 4 x 4 samples, which smooths the edges. Needs only the standard library:
# python3 make_question_icon.py
import math
import struct
import zlib

N, SS = 32, 4
BLUE = (40, 100, 200)
WHITE = (255, 255, 255)


def in_disc(x, y):
    return (x - 16) ** 2 + (y - 16) ** 2 <= 15 ** 2


def in_mark(x, y):
    # The hook: an arc of a ring round (16, 11.5), open at the lower left.
    d = math.hypot(x - 16, y - 11.5)
    angle = math.degrees(math.atan2(y - 11.5, x - 16))
    if 3.2 <= d <= 6.6 and not (90 < angle < 200):
        return True
    # The stem down from the arc, and the dot.
    if 14.3 <= x <= 17.7 and 15 <= y <= 20.5:
        return True
    return (x - 16) ** 2 + (y - 25) ** 2 <= 2.1 ** 2


def pixel(px, py):
    disc = mark = 0
    for i in range(SS):
        for j in range(SS):
            x, y = px + (i + 0.5) / SS, py + (j + 0.5) / SS
            if in_disc(x, y):
                disc += 1
                if in_mark(x, y):
                    mark += 1
    n = SS * SS
    if disc == 0:
        return (0, 0, 0, 0)
    t = mark / disc
    colour = tuple(round(b * (1 - t) + w * t) for b, w in zip(BLUE, WHITE))
    return colour + (round(255 * disc / n),)


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


write_png("icon_24007.png", [[pixel(x, y) for x in range(N)] for y in range(N)])
