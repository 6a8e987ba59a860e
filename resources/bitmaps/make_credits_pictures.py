#!/usr/bin/env python3
# Writes the credits box's 15 pictures, credits_<name>.png: simple lighting
# motifs on black (the credits area's colour), 160 x 80 pixels. Each pixel
# averages 3 x 3 samples of a few shapes, which smooths the edges. Needs
# only the standard library: python3 make_credits_pictures.py
import math
import struct
import zlib

W, H, SS = 160, 80, 3

BLACK = (0, 0, 0)
WHITE = (240, 240, 240)
YELLOW = (250, 210, 60)
PALE = (255, 240, 170)
ORANGE = (240, 140, 40)
GREY = (140, 146, 156)
DARK = (70, 74, 82)
BLUE = (70, 130, 220)
CYAN = (80, 220, 230)
GREEN = (50, 150, 70)
RED = (220, 60, 50)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, rx, ry, width):
    def test(x, y):
        d = math.hypot((x - cx) / rx, (y - cy) / ry)
        return abs(d - 1) * min(rx, ry) <= width / 2
    return test


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(*points):
    def test(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    return test


def line(ax, ay, bx, by, width):
    def test(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return test


def rays(cx, cy, r0, r1, count, width, phase=0.0):
    parts = []
    for i in range(count):
        a = phase + 2 * math.pi * i / count
        parts.append(line(cx + r0 * math.cos(a), cy + r0 * math.sin(a),
                          cx + r1 * math.cos(a), cy + r1 * math.sin(a), width))
    return lambda x, y: any(p(x, y) for p in parts)


def lamp():
    return [(rays(80, 34, 24, 34, 12, 2), YELLOW), (circle(80, 34, 18), PALE),
            (rect(72, 50, 88, 64), GREY), (rect(74, 64, 86, 68), DARK)]


def spot():
    return [(polygon((70, 14), (90, 14), (130, 76), (30, 76)), (60, 56, 20)),
            (ellipse(80, 74, 50, 5), YELLOW), (rect(68, 4, 92, 16), GREY)]


def street():
    return [(polygon((108, 22), (120, 22), (150, 76), (80, 76)), (55, 52, 22)),
            (rect(40, 14, 46, 78), GREY), (rect(40, 14, 116, 18), GREY),
            (rect(102, 18, 124, 24), YELLOW)]


def beam():
    return [(polygon((80, 10), (20 + 40 * i, 78), (40 + 40 * i, 78)), c)
            for i, c in enumerate([BLUE, CYAN, YELLOW])] + [(circle(80, 10, 6), WHITE)]


def polar():
    parts = [(ring(80, 40, r, r, 1), DARK) for r in (12, 24, 36)]
    parts.append((line(44, 40, 116, 40, 1), DARK))
    parts.append((line(80, 4, 80, 76, 1), DARK))
    lobe = lambda x, y: (lambda r, a: r <= 36 * max(0.0, math.sin(a)) ** 1.5)(
        math.hypot(x - 80, y - 40), math.atan2(y - 40, x - 80))
    parts.append((lobe, RED))
    return parts


def iso():
    colours = [BLUE, CYAN, GREEN, YELLOW, ORANGE, RED]
    return [(ellipse(80, 40, 70 - 11 * i, 36 - 6 * i), c) for i, c in enumerate(colours)]


def grid():
    parts = []
    for i in range(8):
        for j in range(4):
            level = 1 - math.hypot(i - 3.5, j - 1.5) / 4.5
            colour = tuple(int(c * (0.3 + 0.7 * level)) for c in YELLOW)
            parts.append((circle(24 + 16 * i, 16 + 16 * j, 4), colour))
    return parts


def room():
    return [(polygon((30, 10), (130, 10), (110, 24), (50, 24)), DARK),
            (polygon((50, 56), (110, 56), (130, 74), (30, 74)), (90, 70, 50)),
            (rect(50, 24, 110, 56), (40, 44, 52)),
            (polygon((66, 26), (94, 26), (108, 56), (52, 56)), (70, 66, 36)),
            (rect(66, 24, 94, 27), PALE)]


def sun():
    return [(rays(80, 40, 22, 36, 16, 3, 0.1), ORANGE), (circle(80, 40, 18), YELLOW)]


def floodlight():
    parts = [(polygon((60, 14), (100, 14), (150, 78), (10, 78)), (50, 50, 24)),
             (rect(77, 20, 83, 78), GREY)]
    for i in range(4):
        parts.append((rect(58 + 11 * i, 8, 66 + 11 * i, 18), PALE))
    return parts


def road():
    return [(polygon((70, 10), (90, 10), (150, 78), (10, 78)), DARK),
            (polygon((79, 14), (81, 14), (82, 26), (78, 26)), WHITE),
            (polygon((78, 34), (82, 34), (84, 50), (76, 50)), WHITE),
            (polygon((76, 58), (84, 58), (86, 78), (74, 78)), WHITE)]


def pendant():
    return [(line(80, 0, 80, 30, 2), GREY),
            (polygon((80, 26), (104, 50), (56, 50)), BLUE),
            (polygon((60, 52), (100, 52), (130, 78), (30, 78)), (46, 46, 30)),
            (ellipse(80, 51, 20, 3), PALE)]


def field():
    return [(rect(16, 8, 144, 72), GREEN),
            (lambda x, y: 15 <= x <= 145 and 7 <= y <= 73 and (
                abs(x - 16) < 1 or abs(x - 144) < 1 or abs(y - 8) < 1 or abs(y - 72) < 1 or
                abs(x - 80) < 0.8), WHITE),
            (ring(80, 40, 12, 12, 1.5), WHITE)]


def glare():
    return [(rays(40, 40, 12, 24, 8, 2), YELLOW), (circle(40, 40, 9), WHITE),
            (ellipse(110, 40, 26, 14), WHITE), (circle(110, 40, 10), BLUE),
            (circle(110, 40, 4), BLACK)]


def moon():
    stars = [(20, 14), (40, 60), (130, 20), (140, 64), (60, 10), (118, 50)]
    return [(lambda x, y: circle(80, 40, 26)(x, y) and not circle(92, 32, 22)(x, y), PALE)] + \
        [(circle(sx, sy, 1.6), WHITE) for sx, sy in stars]


PICTURES = {
    "lamp": lamp, "spot": spot, "street": street, "beam": beam, "polar": polar,
    "iso": iso, "grid": grid, "room": room, "sun": sun, "floodlight": floodlight,
    "road": road, "pendant": pendant, "field": field, "glare": glare, "moon": moon,
}


def render(shapes):
    rows = []
    for py in range(H):
        row = bytearray([0])  # filter: none
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    x, y = px + (sx + 0.5) / SS, py + (sy + 0.5) / SS
                    colour = BLACK
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    for k in range(3):
                        acc[k] += colour[k]
            row += bytes(v // (SS * SS) for v in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, data):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(data, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    for name, make in PICTURES.items():
        write_png(f"credits_{name}.png", render(make()))
