#!/usr/bin/env python3
# Writes main_frame_toolbar.png: the main window's 24 tool bar images, 19 x 19
# pixels each, left to right in button order. Each image is drawn from
# simple shapes at four times the size and scaled down, which smooths the
# edges. Needs only the standard library: python3 make_main_frame_toolbar.py
import math
import struct
import zlib

SIZE = 19
SCALE = 4
ICONS = 24
W, H = SIZE * ICONS * SCALE, SIZE * SCALE

INK = (52, 60, 74)
PAPER = (255, 255, 255)
BLUE = (48, 110, 200)
LIGHT_BLUE = (170, 205, 240)
YELLOW = (240, 196, 60)
GREEN = (50, 150, 80)
RED = (200, 60, 50)
GREY = (150, 156, 166)
LIGHT_GREY = (220, 224, 230)

canvas = [[None] * W for _ in range(H)]


def paint(icon, test, colour, box=(0, 0, SIZE, SIZE)):
    """Sets every sub-sample of the icon inside box for which test(x, y)
    holds (x, y in icon pixels, sample centres) to colour."""
    x0, y0, x1, y1 = box
    for sy in range(max(0, int(y0 * SCALE) - 1), min(H, int(math.ceil(y1 * SCALE)) + 1)):
        for sx in range(max(0, int(x0 * SCALE) - 1), min(SIZE * SCALE, int(math.ceil(x1 * SCALE)) + 1)):
            x, y = (sx + 0.5) / SCALE, (sy + 0.5) / SCALE
            if test(x, y):
                canvas[sy][icon * SIZE * SCALE + sx] = colour


def fill_rect(i, x0, y0, x1, y1, colour):
    paint(i, lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour, (x0, y0, x1, y1))


def frame_rect(i, x0, y0, x1, y1, fill, line=INK, width=1.0):
    fill_rect(i, x0, y0, x1, y1, line)
    if fill:
        fill_rect(i, x0 + width, y0 + width, x1 - width, y1 - width, fill)


def seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def line(i, ax, ay, bx, by, colour, width=1.2):
    box = (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width, max(ay, by) + width)
    paint(i, lambda x, y: seg_dist(x, y, ax, ay, bx, by) <= width / 2, colour, box)


def polyline(i, points, colour, width=1.2, closed=False):
    pts = points + [points[0]] if closed else points
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        line(i, ax, ay, bx, by, colour, width)


def inside(points, x, y):
    result = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            result = not result
    return result


def polygon(i, points, fill, outline=INK, width=1.0):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    paint(i, lambda x, y: inside(points, x, y), fill, (min(xs), min(ys), max(xs), max(ys)))
    if outline:
        polyline(i, points, outline, width, closed=True)


def disc(i, cx, cy, r, colour):
    paint(i, lambda x, y: math.hypot(x - cx, y - cy) <= r, colour, (cx - r, cy - r, cx + r, cy + r))


def ring(i, cx, cy, r, colour, width=1.2, start=0.0, end=360.0):
    def test(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start <= a <= end if start <= end else a >= start or a <= end
    paint(i, test, colour, (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def arrow_head(i, tip, direction, colour, size=3.5):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    polygon(i, [tip, (bx - dy * size * 0.6, by + dx * size * 0.6),
                (bx + dy * size * 0.6, by - dx * size * 0.6)], colour, None)


def page(i, x0=4, y0=1.5, x1=15, y1=17.5, fold=4):
    polygon(i, [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], PAPER)
    polyline(i, [(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], INK, 1.0)


def window(i, x0, y0, x1, y1, fill=PAPER):
    frame_rect(i, x0, y0, x1, y1, fill)
    fill_rect(i, x0, y0, x1, y0 + 2.5, BLUE)


def room(i):
    """A room box in plan: the common part of the six view buttons."""
    frame_rect(i, 3, 3, 16, 16, LIGHT_GREY, GREY)


def view_button(i, side):
    """A room with the eye's arrow pointing at it from one side."""
    frame_rect(i, 5.5, 5.5, 13.5, 13.5, LIGHT_BLUE, INK)
    a = {"top": ((9.5, 0.3), (9.5, 5.2)), "bottom": ((9.5, 18.7), (9.5, 13.8)),
         "front": ((9.5, 18.7), (9.5, 13.8)), "back": ((9.5, 0.3), (9.5, 5.2)),
         "left": ((0.3, 9.5), (5.2, 9.5)), "right": ((18.7, 9.5), (13.8, 9.5))}[side]
    (ax, ay), tip = a
    line(i, ax, ay, (ax + tip[0]) / 2, (ay + tip[1]) / 2, RED, 1.8)
    arrow_head(i, tip, (tip[0] - ax, tip[1] - ay), RED, 3.4)


def lamp(i, cx, cy, colour=YELLOW):
    polygon(i, [(cx - 4, cy), (cx + 4, cy), (cx + 2, cy - 3), (cx - 2, cy - 3)], GREY)
    disc(i, cx, cy + 1.5, 1.8, colour)


def magnifier(i, cx, cy, r=4.5):
    disc(i, cx, cy, r, LIGHT_BLUE)
    ring(i, cx, cy, r, INK, 1.4)
    line(i, cx + r * 0.7, cy + r * 0.7, cx + r * 0.7 + 4, cy + r * 0.7 + 4, INK, 2.2)


# 0 New: a blank page.
page(0)
# 1 Open: an open folder.
polygon(1, [(1.5, 5), (6.5, 5), (8, 6.5), (15.5, 6.5), (15.5, 15.5), (1.5, 15.5)], YELLOW)
polygon(1, [(4, 9), (18, 9), (15.5, 15.5), (1.5, 15.5)], (250, 220, 120))
# 2 Save: a disk.
polygon(2, [(2, 2), (15, 2), (17, 4), (17, 17), (2, 17)], BLUE)
fill_rect(2, 5, 2.6, 13, 7, PAPER)
fill_rect(2, 10.5, 3.2, 12, 6.4, INK)
fill_rect(2, 4.5, 10.5, 14.5, 16.4, LIGHT_GREY)
# 3 Print preview: a page under a magnifier.
page(3, 2, 1.5, 13, 17.5, 3.5)
for y in (7, 9.5, 12):
    line(3, 4, y, 9, y, GREY, 0.9)
magnifier(3, 11, 10, 3.8)
# 4 Print: a printer with a sheet.
fill_rect(4, 5, 1.5, 14, 7, PAPER)
frame_rect(4, 5, 1.5, 14, 8, PAPER)
polygon(4, [(2, 7), (17, 7), (17, 14), (2, 14)], GREY)
frame_rect(4, 5, 11, 14, 17.5, PAPER)
disc(4, 14.5, 9.3, 0.9, GREEN)
# 5 3-D view: a cube.
polygon(5, [(3, 6.5), (9.5, 3), (16, 6.5), (9.5, 10)], LIGHT_BLUE)
polygon(5, [(3, 6.5), (9.5, 10), (9.5, 17), (3, 13.5)], BLUE)
polygon(5, [(9.5, 10), (16, 6.5), (16, 13.5), (9.5, 17)], (90, 150, 220))
# 6 to 11 Top, bottom, front, back, left and right views.
view_button(6, "top")
view_button(7, "bottom")
# Front and back views look at the room's side: a wall with a door.
for icon, side in ((8, "front"), (9, "back")):
    view_button(icon, side)
    fill_rect(icon, 8, 8.5, 11, 13.5, GREY)
view_button(10, "left")
view_button(11, "right")
# 12 Rotate: a circular arrow.
ring(12, 9.5, 9.5, 6, BLUE, 1.8, 60, 330)
arrow_head(12, (12.6, 4.2), (1, 1.2), BLUE, 4)
# 13 Rotate while the rotation toggle is on: the arrow on a pressed ground.
frame_rect(13, 1, 1, 18, 18, LIGHT_BLUE, BLUE, 0.8)
ring(13, 9.5, 9.5, 6, RED, 1.8, 60, 330)
arrow_head(13, (12.6, 4.2), (1, 1.2), RED, 4)
# 14 New window: two windows.
window(14, 1.5, 1.5, 12.5, 11.5)
window(14, 6.5, 7, 17.5, 17.5)
# 15 Luminaire types from the database: a database drum and a lamp.
fill_rect(15, 2, 5, 12, 15, LIGHT_GREY)
ring(15, 7, 5, 5, INK, 1.0)
for y in (5, 10, 15):
    paint(15, lambda x, y, y0=y: abs(((x - 7) / 5) ** 2 + ((y - y0) / 2) ** 2 - 1) < 0.25,
          INK, (1, y - 3, 13, y + 3))
line(15, 2, 5, 2, 15, INK, 1.0)
line(15, 12, 5, 12, 15, INK, 1.0)
lamp(15, 14, 12.5)
# 16 Luminaire types from files: a page and a lamp.
page(16, 2, 1.5, 12, 16.5, 3)
lamp(16, 13.5, 12.5)
# 17 Calculate: a calculator.
frame_rect(17, 4, 1.5, 15, 17.5, LIGHT_GREY)
fill_rect(17, 6, 3.5, 13, 6.5, (200, 230, 200))
for row in range(3):
    for col in range(3):
        fill_rect(17, 6 + col * 2.6, 8.5 + row * 2.8, 7.6 + col * 2.6, 9.9 + row * 2.8, INK)
# 18 Close result views: a window with a red cross.
window(18, 2, 2.5, 17, 16.5)
line(18, 6.5, 8, 12.5, 14, RED, 1.8)
line(18, 12.5, 8, 6.5, 14, RED, 1.8)
# 19 Show results: iso lines on a grid.
frame_rect(19, 2, 2, 17, 17, PAPER)
for r, colour in ((2.5, RED), (5, YELLOW), (7.5, GREEN)):
    ring(19, 9.5, 9.5, r, colour, 1.3)
# 20 Tile: four tiled windows.
for x0, y0 in ((1.5, 1.5), (10, 1.5), (1.5, 10), (10, 10)):
    window(20, x0, y0, x0 + 7.5, y0 + 7.5)
# 21 Cascade: three stacked windows.
for k in range(3):
    window(21, 1.5 + k * 3, 1.5 + k * 3, 11.5 + k * 3, 11.5 + k * 3)
# 22 and 23 Zoom in and out: a magnifier with + or -.
for icon, plus in ((22, True), (23, False)):
    magnifier(icon, 8, 8, 5.5)
    line(icon, 5.5, 8, 10.5, 8, INK, 1.5)
    if plus:
        line(icon, 8, 5.5, 8, 10.5, INK, 1.5)


def pixel(ix, iy):
    """The average of the sub-samples: colour weighted by coverage."""
    r = g = b = n = 0
    for sy in range(iy * SCALE, (iy + 1) * SCALE):
        for sx in range(ix * SCALE, (ix + 1) * SCALE):
            c = canvas[sy][sx]
            if c:
                r, g, b, n = r + c[0], g + c[1], b + c[2], n + 1
    if not n:
        return (0, 0, 0, 0)
    return (r // n, g // n, b // n, 255 * n // (SCALE * SCALE))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


rows = []
for y in range(SIZE):
    row = b"\0" + b"".join(bytes(pixel(x, y)) for x in range(SIZE * ICONS))
    rows.append(row)
png = (b"\x89PNG\r\n\x1a\n"
       + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE * ICONS, SIZE, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
with open("main_frame_toolbar.png", "wb") as f:
    f.write(png)
