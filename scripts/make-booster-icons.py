#!/usr/bin/env python3
"""Draws the booster icons the booster bar and the shop show, assets/icons/booster_<kind>.png
(an authoring aid: the game reads the PNG files). Each is 128x128 RGBA: the booster's symbol
on a disc of its colour. Uses the drawing helpers of make-avatars.py.

    python3 scripts/make-booster-icons.py
"""

import math
import os
import runpy
import types

HERE = os.path.dirname(os.path.abspath(__file__))
# The avatar script's drawing helpers, without running its main.
av = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "make-avatars.py")))

SIZE = 128
OUT = os.path.join(av.ASSETS, "icons")
C = SIZE / 2.0


def disc(c, colour):
    c.fill(av.circle(C, C + 3, 58), av.SHADOW)
    c.fill(av.circle(C, C, 58), av.mix(colour, av.WHITE, 0.25))
    c.fill(av.circle(C, C, 52), colour)


def freeze(c):
    disc(c, av.rgb(0x3DA5F0))
    ice = av.rgb(0xE8F7FF)
    for k in range(3):
        a = math.radians(90 + 60 * k)
        dx, dy = math.cos(a) * 38, math.sin(a) * 38
        c.fill(av.segment(C - dx, C - dy, C + dx, C + dy, 5), ice)
        for s in (-1, 1):
            ex, ey = C + s * dx * 0.62, C + s * dy * 0.62
            for t in (-1, 1):
                b = a + t * math.radians(40) + (math.pi if s < 0 else 0)
                c.fill(av.segment(ex, ey, ex + math.cos(b) * 14, ey + math.sin(b) * 14, 3.5), ice)
    c.fill(av.circle(C, C, 9), ice)


def double_damage(c):
    disc(c, av.rgb(0xE53935))
    ink = av.rgb(0xFFF3E0)
    # "x2" made of strokes: a cross and a 2.
    c.fill(av.segment(24, 48, 54, 84, 6), ink)
    c.fill(av.segment(54, 48, 24, 84, 6), ink)
    pts = [(66, 50), (78, 40), (94, 40), (104, 50), (104, 60), (68, 90), (106, 90)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        c.fill(av.segment(ax, ay, bx, by, 6), ink)


def lightning(c):
    disc(c, av.rgb(0x6A4CC6))
    bolt = [(72, 14), (36, 70), (60, 70), (50, 114), (92, 52), (66, 52), (80, 14)]
    c.fill(av.shifted(av.polygon(bolt), 0, 3), av.SHADOW)
    c.fill(av.polygon(bolt), av.rgb(0xFFD54F))


def shield(c):
    disc(c, av.rgb(0x1FB5A8))
    outline = [(C, 18), (100, 32), (96, 74), (C, 110), (32, 74), (28, 32)]
    c.fill(av.polygon(outline), av.rgb(0xE0F7F4))
    inner = [(C, 30), (88, 40), (85, 72), (C, 98), (43, 72), (40, 40)]
    c.fill(av.polygon(inner), av.rgb(0x26A69A))
    c.fill(av.segment(48, 64, 60, 76, 5), av.WHITE)
    c.fill(av.segment(60, 76, 82, 50, 5), av.WHITE)


ICONS = {
    "booster_freeze": freeze,
    "booster_double_damage": double_damage,
    "booster_lightning": lightning,
    "booster_shield": shield,
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, draw in ICONS.items():
        c = av.Canvas(SIZE)
        draw(c)
        with open(os.path.join(OUT, name + ".png"), "wb") as f:
            f.write(c.png())
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png"), av.ROOT))


if __name__ == "__main__":
    main()
