#!/usr/bin/env python3
# Writes test_app_toolbar.png: the test application's tool bar images, 19 x 19
# pixels each, left to right in button order (new, open, save, copy, print,
# upper case, wrap, unhandled). Plain shapes; needs only the standard library.
import struct
import zlib

W = H = 19
ICONS = 8
BLACK, WHITE, BLUE, YELLOW, GREY, RED, GREEN = (
    (0, 0, 0, 255), (255, 255, 255, 255), (40, 80, 200, 255), (230, 190, 40, 255),
    (128, 128, 128, 255), (200, 40, 40, 255), (40, 150, 60, 255))
pixels = [[(0, 0, 0, 0)] * (W * ICONS) for _ in range(H)]


def rect(i, x0, y0, x1, y1, fill, frame=BLACK):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            pixels[y][i * W + x] = frame if edge and frame else fill


def line(i, x0, y0, x1, y1, colour):
    steps = max(abs(x1 - x0), abs(y1 - y0)) or 1
    for s in range(steps + 1):
        x = round(x0 + (x1 - x0) * s / steps)
        y = round(y0 + (y1 - y0) * s / steps)
        pixels[y][i * W + x] = colour


rect(0, 4, 2, 14, 16, WHITE)                      # new: a page
rect(1, 2, 6, 16, 15, YELLOW)                     # open: a folder
rect(1, 2, 4, 8, 6, YELLOW)
rect(2, 3, 3, 15, 15, BLUE)                       # save: a disk
rect(2, 6, 3, 12, 7, WHITE)
rect(3, 2, 2, 10, 12, WHITE)                      # copy: two pages
rect(3, 7, 6, 15, 16, WHITE)
rect(4, 5, 2, 13, 7, WHITE)                       # print: a printer
rect(4, 2, 7, 16, 13, GREY)
rect(4, 5, 11, 13, 16, WHITE)
for x0, x1 in ((4, 9), (9, 14)):                  # upper case: an A
    line(5, x0, 16 if x0 == 4 else 3, x1, 3 if x0 == 4 else 16, RED)
line(5, 6, 11, 12, 11, RED)
for y in (4, 8, 12):                              # wrap: lines and a hook
    line(6, 2, y, 15, y, GREEN)
line(6, 15, 12, 15, 16, GREEN)
line(6, 15, 16, 10, 16, GREEN)
line(7, 3, 3, 15, 15, GREY)                       # unhandled: a cross
line(7, 15, 3, 3, 15, GREY)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W * ICONS, H, 8, 6, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
with open("test_app_toolbar.png", "wb") as f:
    f.write(png)
