#!/usr/bin/env python3
"""Draws the eight application-area pictograms of the add-one-product
dialog as 32 x 32 bitmaps with 16 colours (area_<id>.bmp). Standard library
only; run it in this folder."""
import struct

# The 16 standard colours (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)
SIZE = 32


class Picture:
    def __init__(self, background=WHITE):
        self.p = [[background] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.p[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def polygon(self, points, c):
        for y in range(SIZE):
            for x in range(SIZE):
                inside = False
                j = len(points) - 1
                for i in range(len(points)):
                    (xi, yi), (xj, yj) = points[i], points[j]
                    if (yi > y + 0.5) != (yj > y + 0.5) and \
                            x + 0.5 < (xj - xi) * (y + 0.5 - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.dot(x, y, c)

    def circle(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)


def architectural():
    p = Picture()
    p.polygon([(3, 10), (16, 2), (29, 10)], GREY)
    p.rect(4, 10, 27, 12, SILVER)
    for x in (6, 12, 18, 24):
        p.rect(x, 13, x + 2, 25, SILVER)
    p.rect(3, 26, 28, 28, GREY)
    p.circle(16, 7, 1, YELLOW)
    return p


def residential():
    p = Picture()
    p.polygon([(2, 15), (16, 3), (30, 15)], DARK_RED)
    p.rect(5, 15, 26, 29, OLIVE)
    p.rect(8, 18, 12, 22, YELLOW)
    p.rect(19, 18, 23, 22, YELLOW)
    p.rect(14, 22, 17, 29, NAVY)
    return p


def floodlight():
    p = Picture()
    p.polygon([(12, 6), (31, 0), (31, 25), (12, 16)], YELLOW)
    p.rect(4, 6, 12, 16, GREY)
    p.rect(7, 17, 9, 29, BLACK)
    p.rect(3, 29, 13, 30, BLACK)
    return p


def interior():
    p = Picture()
    p.rect(0, 0, 31, 2, SILVER)
    p.rect(15, 3, 16, 8, BLACK)
    p.polygon([(9, 14), (12, 8), (19, 8), (22, 14)], GREY)
    p.polygon([(9, 15), (22, 15), (30, 31), (1, 31)], YELLOW)
    return p


def industrial():
    p = Picture()
    for x in (0, 11, 22):
        p.polygon([(x, 8), (x + 10, 2), (x + 10, 8)], GREY)
    p.rect(0, 8, 31, 9, GREY)
    for x in (6, 22):
        p.rect(x + 1, 10, x + 2, 12, BLACK)
        p.polygon([(x - 2, 16), (x + 1, 12), (x + 3, 12), (x + 6, 16)], TEAL)
        p.polygon([(x - 2, 17), (x + 6, 17), (x + 9, 31), (x - 5, 31)], YELLOW)
    return p


def street():
    p = Picture(NAVY)
    p.rect(0, 28, 31, 31, GREY)
    p.rect(7, 6, 8, 28, SILVER)
    p.line(8, 6, 20, 6, SILVER)
    p.rect(17, 7, 23, 8, WHITE)
    p.polygon([(17, 9), (23, 9), (30, 28), (10, 28)], OLIVE)
    p.rect(17, 7, 23, 8, YELLOW)
    return p


def special():
    p = Picture()
    import math
    points = []
    for i in range(10):
        r = 14 if i % 2 == 0 else 6
        a = math.pi / 2 + i * math.pi / 5
        points.append((16 + r * math.cos(a), 16.5 - r * math.sin(a)))
    p.polygon(points, MAGENTA)
    return p


def tunnel():
    p = Picture(DARK_GREEN)
    p.circle(16, 18, 14, GREY)
    p.rect(0, 18, 31, 31, DARK_GREEN)
    p.circle(16, 18, 11, BLACK)
    p.rect(5, 18, 26, 31, BLACK)
    for x in (9, 16, 23):
        p.rect(x - 1, 9 if x == 16 else 11, x, 9 if x == 16 else 11, YELLOW)
    p.polygon([(13, 31), (15, 20), (17, 20), (19, 31)], GREY)
    return p


def write_bmp(path, picture):
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        row = picture.p[y]
        rows.append(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)))
    pixels = b"".join(rows)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + table + pixels)


for number, draw in [(24016, architectural), (24017, residential), (24018, floodlight),
                     (24019, interior), (24020, industrial), (24021, street),
                     (24022, special), (24023, tunnel)]:
    write_bmp("area_%d.bmp" % number, draw())
