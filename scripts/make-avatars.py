#!/usr/bin/env python3
"""Draws the pictures the build and upgrade panels show, assets/avatars/<name>.png (an authoring
aid: the game reads the PNG files). The names are the "avatar" values of assets/data/*.json
("avatars/door_3", "avatars/gun_7", "avatars/atm2_1", ...): the part before the last "_" picks
the icon, the number after it the level. Each picture is 128x128 RGBA: the icon of its kind on
the kind's colour, a frame in the level's colour and the level's number in a badge, so kinds
tell apart at a glance and every level of a kind looks different. Run it again after the
content gains or renames levels; pictures no name uses any more are removed.

    python3 scripts/make-avatars.py
"""

import glob
import json
import math
import os
import struct
import zlib

SIZE = 128
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "avatars")


# --- colours ---------------------------------------------------------------------------------

def rgb(hex_value, alpha=1.0):
    return ((hex_value >> 16 & 255) / 255.0, (hex_value >> 8 & 255) / 255.0,
            (hex_value & 255) / 255.0, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


WHITE = rgb(0xFFFFFF)
INK = rgb(0x14202E)
SHADOW = rgb(0x000000, 0.28)

# Frame and badge colour per level (1-based); levels past the list keep the last colour.
TIERS = [rgb(c) for c in (0x9EA7B0, 0x5CBF60, 0x1FB5A8, 0x3D9BF0, 0x6470D8,
                          0xA64CC6, 0xE84A86, 0xFF7A3D, 0xE53935, 0xFFC21A)]


def tier(level):
    return TIERS[min(max(level, 1), len(TIERS)) - 1]


# --- drawing: signed distances, one sample per pixel with a one-pixel soft edge ---------------

class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def fill(self, shape, colour):
        """Paints `shape` (a signed-distance function and its bounding box) in `colour`, a
        colour or a function of (x, y) giving one."""
        dist, (x0, y0, x1, y1) = shape
        lo_x, lo_y = max(0, int(x0) - 1), max(0, int(y0) - 1)
        hi_x, hi_y = min(self.size, int(x1) + 2), min(self.size, int(y1) + 2)
        for y in range(lo_y, hi_y):
            cy = y + 0.5
            row = y * self.size
            for x in range(lo_x, hi_x):
                cx = x + 0.5
                cover = 0.5 - dist(cx, cy)
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                c = colour(cx, cy) if callable(colour) else colour
                a = c[3] * cover
                p = self.px[row + x]
                out_a = a + p[3] * (1.0 - a)
                if out_a <= 0.0:
                    continue
                for i in range(3):
                    p[i] = (c[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
                p[3] = out_a

    def png(self):
        raw = bytearray()
        for y in range(self.size):
            raw.append(0)  # no filter
            for x in range(self.size):
                p = self.px[y * self.size + x]
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def box(cx, cy, hw, hh, radius=0.0):
    def dist(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return (dist, (cx - hw, cy - hh, cx + hw, cy + hh))


def segment(ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def dist(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - half_width
    w = half_width
    return (dist, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w))


def polygon(points):
    n = len(points)

    def dist(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy or 1e-9
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (dist, (min(xs), min(ys), max(xs), max(ys)))


def ring(shape, half_width):
    dist, (x0, y0, x1, y1) = shape
    w = half_width
    return (lambda x, y: abs(dist(x, y)) - w, (x0 - w, y0 - w, x1 + w, y1 + w))


def inset(shape, amount):
    dist, bounds = shape
    return (lambda x, y: dist(x, y) + amount, bounds)


def cut(shape, other):
    """`shape` without `other`."""
    dist, bounds = shape
    odist = other[0]
    return (lambda x, y: max(dist(x, y), -odist(x, y)), bounds)


def clip(shape, other):
    """`shape` inside `other`."""
    dist, bounds = shape
    odist = other[0]
    return (lambda x, y: max(dist(x, y), odist(x, y)), bounds)


def shifted(shape, dx, dy):
    dist, (x0, y0, x1, y1) = shape
    return (lambda x, y: dist(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def with_shadow(c, shape, colour, drop=3):
    c.fill(shifted(shape, 0, drop), SHADOW)
    c.fill(shape, colour)


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


# --- digits for the level badge: rounded strokes on a 7-segment layout ------------------------

SEGMENTS = {  # a b c d e f g
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def digits(c, text, cx, cy, height, colour):
    w = height * 0.5
    gap = height * 0.22
    stroke = height * 0.11
    total = len(text) * w + (len(text) - 1) * gap
    left = cx - total / 2
    for k, ch in enumerate(text):
        x0 = left + k * (w + gap)
        x1 = x0 + w
        top, mid, bottom = cy - height / 2, cy, cy + height / 2
        ends = {
            "a": (x0, top, x1, top), "b": (x1, top, x1, mid), "c": (x1, mid, x1, bottom),
            "d": (x0, bottom, x1, bottom), "e": (x0, mid, x0, bottom), "f": (x0, top, x0, mid),
            "g": (x0, mid, x1, mid),
        }
        if ch == "1":  # a centred stroke reads better than a right-hand one
            c.fill(segment(x0 + w / 2, top, x0 + w / 2, bottom, stroke), colour)
            c.fill(segment(x0 + w / 2, top, x0 + w * 0.1, top + height * 0.2, stroke), colour)
            continue
        for s in SEGMENTS[ch]:
            c.fill(segment(*ends[s], stroke), colour)


# --- the tile: the kind's colour, the level's frame and badge ---------------------------------

def tile(c, background, level):
    frame = tier(level)
    outer = box(64, 64, 62, 62, 20)
    top = mix(background, WHITE, 0.18)
    c.fill(outer, lambda x, y: mix(top, background, y / SIZE))
    c.fill(ring(inset(outer, 4), 4), frame)


def badge(c, level):
    frame = tier(level)
    c.fill(circle(104, 104, 21), INK)
    c.fill(circle(104, 104, 18), frame)
    text = str(level)
    dark = sum(frame[:3]) / 3 > 0.62
    digits(c, text, 104, 104, 18 if len(text) == 1 else 15, INK if dark else WHITE)


# --- icons, one per kind -----------------------------------------------------------------------

def door(c, level):
    # Wood at first, iron from level 4, steel with gold trim from level 7.
    if level <= 3:
        leaf, dark, trim = rgb(0xC48B5A), rgb(0x7A4E2D), rgb(0xF4C95D)
    elif level <= 6:
        leaf, dark, trim = rgb(0x8D99A6), rgb(0x4A5561), rgb(0xD8DEE4)
    else:
        leaf, dark, trim = rgb(0x6F8FB8), rgb(0x2E4766), rgb(0xFFCF40)
    c.fill(box(60, 64, 34, 48, 6), dark)
    with_shadow(c, box(60, 66, 28, 42, 4), leaf)
    for x in (46, 60, 74):  # planks or panels
        c.fill(segment(x, 30, x, 102, 1.2), dark)
    bands = min(level - 1, 4)
    for i in range(bands):
        y = 38 + i * (56 / max(bands - 1, 1)) if bands > 1 else 66
        c.fill(box(60, y, 28, 3.5, 1.5), dark)
        if level >= 5:
            for x in (38, 82):
                c.fill(circle(x, y, 2.2), trim)
    c.fill(circle(80, 70, 4.5), trim)
    c.fill(circle(80, 70, 2), dark)


def computer(c, level):
    glow = mix(tier(level), WHITE, 0.35)
    if level >= 7:  # a server beside the desk
        with_shadow(c, box(94, 60, 12, 30, 3), rgb(0x37474F))
        for i in range(4):
            c.fill(box(94, 40 + i * 12, 8, 2, 1), rgb(0x263238))
            c.fill(circle(99, 40 + i * 12, 1.6), glow)
    if level >= 4:  # a second screen behind
        with_shadow(c, box(36, 44, 18, 13, 3), rgb(0x263238))
        c.fill(box(36, 44, 14, 9, 1.5), mix(glow, INK, 0.3))
    with_shadow(c, box(58, 56, 32, 23, 4), rgb(0x263238))
    c.fill(box(58, 55, 27, 17, 2), glow)
    for i in range(min(level, 3)):
        c.fill(segment(38, 46 + i * 8, 62 + (i % 2) * 10, 46 + i * 8, 1.6), rgb(0x263238, 0.7))
    c.fill(polygon([(52, 79), (64, 79), (68, 90), (48, 90)]), rgb(0x455A64))
    with_shadow(c, box(58, 96, 30, 5, 2.5), rgb(0xCFD8DC))


def gun(c, level):
    metal, dark = rgb(0xB0BEC5), rgb(0x37474F)
    barrels = 1 if level <= 3 else 2 if level <= 6 else 3
    spread = 10
    for i in range(barrels):
        x = 60 + (i - (barrels - 1) / 2) * spread
        c.fill(segment(x, 70, x, 22, 5.5), dark)
        c.fill(segment(x, 70, x, 24, 3.5), metal)
        c.fill(box(x, 22, 6.5, 3, 1.5), dark)
    with_shadow(c, circle(60, 74, 24), dark)
    c.fill(circle(60, 74, 19), metal)
    c.fill(ring(circle(60, 74, 12), 2.2), tier(level))
    c.fill(circle(60, 74, 6), dark)


def energy_generator(c, level):
    with_shadow(c, box(60, 64, 32, 40, 8), rgb(0x37474F))
    c.fill(box(60, 64, 26, 34, 6), rgb(0x263238))
    bolt = [(66, 30), (42, 68), (58, 68), (52, 98), (80, 56), (63, 56), (72, 30)]
    with_shadow(c, polygon(bolt), rgb(0xFFD54F), 2)


def repair_engine(c, level):
    steel, dark = rgb(0xCFD8DC), rgb(0x546E7A)
    head = cut(circle(44, 42, 16), box(36, 34, 7, 7))
    c.fill(shifted(head, 0, 3), SHADOW)
    c.fill(segment(46, 44, 84, 86, 7), dark)
    c.fill(segment(46, 44, 84, 86, 4.5), steel)
    c.fill(head, steel)
    c.fill(circle(44, 42, 5), dark)
    c.fill(circle(82, 40, 14), rgb(0x43A047))
    c.fill(box(82, 40, 9, 3), WHITE)
    c.fill(box(82, 40, 3, 9), WHITE)


def atm(number):
    def draw(c, level):
        body = [rgb(0x546E7A), rgb(0x5D6BAA), rgb(0x7B5EA7), rgb(0x8D6E63)][(number - 1) % 4]
        with_shadow(c, box(50, 60, 26, 40, 5), body)
        c.fill(box(50, 42, 18, 12, 2), rgb(0xB3E5FC))
        c.fill(box(50, 66, 14, 2.5, 1), INK)
        c.fill(box(50, 76, 11, 7, 1), rgb(0x66BB6A))  # a note in the slot
        c.fill(circle(50, 76, 3), rgb(0x2E7D32))
        for i in range(number):  # one coin per machine tier, stacked clear of the badge
            y = 72 - i * 9
            c.fill(shifted(box(94, y, 13, 4.5, 4.5), 0, 2), SHADOW)
            c.fill(box(94, y, 13, 4.5, 4.5), rgb(0xFFC107))
            c.fill(segment(85, y, 103, y, 0.9), rgb(0xB8860B))
    return draw


def shock_engine(c, level):
    pole = rgb(0x78909C)
    for x in (30, 90):
        with_shadow(c, box(x, 76, 7, 26, 3), pole)
        c.fill(circle(x, 46, 9), rgb(0x4FC3F7))
        c.fill(circle(x, 46, 5), WHITE)
    zig = [(38, 46), (50, 36), (58, 54), (68, 38), (76, 56), (84, 46)]
    for a, b in zip(zig, zig[1:]):
        c.fill(segment(*a, *b, 3.5), rgb(0x81D4FA))
        c.fill(segment(*a, *b, 1.5), WHITE)


def siren(c, level):
    red = rgb(0xE53935)
    for angle in (-160, -125, -90, -55, -20):
        a = math.radians(angle)
        c.fill(segment(60 + 36 * math.cos(a), 68 + 36 * math.sin(a),
                       60 + 50 * math.cos(a), 68 + 50 * math.sin(a), 3), rgb(0xFFEB3B))
    dome = clip(circle(60, 68, 26), box(60, 55, 30, 13))
    with_shadow(c, dome, red)
    c.fill(segment(50, 50, 50, 64, 3), rgb(0xFFCDD2, 0.85))
    with_shadow(c, box(60, 76, 34, 9, 3), rgb(0x455A64))
    c.fill(box(60, 92, 22, 5, 2), rgb(0x37474F))


def gear(cx, cy, r, teeth):
    points = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        radius = r if (i % 4) in (1, 2) else r * 0.78
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return polygon(points)


def coin_engine(c, level):
    with_shadow(c, gear(60, 64, 42, 10), rgb(0x78909C))
    c.fill(circle(60, 64, 24), rgb(0xFFC107))
    c.fill(ring(circle(60, 64, 18), 2), rgb(0xB8860B))
    c.fill(polygon(star_points(60, 64, 11, 5)), rgb(0xFFF3C4))


def fridge(c, level):
    with_shadow(c, box(58, 64, 28, 44, 7), rgb(0xE3F2FD))
    c.fill(segment(32, 50, 84, 50, 1.5), rgb(0x90A4AE))
    c.fill(segment(76, 30, 76, 42, 2.5), rgb(0x78909C))
    c.fill(segment(76, 58, 76, 80, 2.5), rgb(0x78909C))
    ice = rgb(0x29B6F6)
    for angle in (0, 60, 120):
        a = math.radians(angle)
        c.fill(segment(52 - 12 * math.cos(a), 80 - 12 * math.sin(a),
                       52 + 12 * math.cos(a), 80 + 12 * math.sin(a), 2), ice)


def scan_machine(c, level):
    green, dark = rgb(0x69F0AE), rgb(0x1B3A2F)
    with_shadow(c, circle(60, 62, 40), dark)
    for r in (30, 18):
        c.fill(ring(circle(60, 62, r), 1.6), mix(green, dark, 0.45))
    c.fill(segment(20, 62, 100, 62, 1), mix(green, dark, 0.5))
    c.fill(segment(60, 22, 60, 102, 1), mix(green, dark, 0.5))
    wedge = clip(circle(60, 62, 38), polygon([(60, 62), (60, 20), (100, 28)]))
    c.fill(wedge, rgb(0x69F0AE, 0.55))
    c.fill(segment(60, 62, 92, 32, 2), green)
    c.fill(circle(78, 78, 4), rgb(0xFF5252))


def death_machine(c, level):
    bone = rgb(0xECEFF1)
    with_shadow(c, circle(60, 54, 30), bone)
    c.fill(box(60, 84, 17, 12, 5), bone)
    c.fill(circle(48, 56, 8.5), INK)
    c.fill(circle(72, 56, 8.5), INK)
    c.fill(polygon([(60, 64), (55, 74), (65, 74)]), INK)
    for x in (51, 60, 69):
        c.fill(segment(x, 82, x, 94, 1.6), INK)


def trap(c, level):
    metal, dark = rgb(0xB0BEC5), rgb(0x455A64)
    with_shadow(c, box(60, 88, 40, 6, 3), dark)
    jaw = clip(ring(circle(60, 76, 34), 4), box(60, 56, 40, 22))
    c.fill(jaw, metal)
    for i in range(7):
        a = math.radians(-160 + i * 23.3)
        bx, by = 60 + 31 * math.cos(a), 76 + 31 * math.sin(a)
        tx, ty = 60 + 18 * math.cos(a), 76 + 18 * math.sin(a)
        na = a + math.pi / 2
        c.fill(polygon([(bx + 5 * math.cos(na), by + 5 * math.sin(na)), (tx, ty),
                        (bx - 5 * math.cos(na), by - 5 * math.sin(na))]), metal)
    c.fill(circle(60, 84, 7), rgb(0xFFC107))


def navigation_system(c, level):
    with_shadow(c, circle(60, 62, 38), rgb(0xECEFF1))
    c.fill(ring(circle(60, 62, 34), 3), rgb(0x546E7A))
    for angle in range(0, 360, 45):
        a = math.radians(angle)
        c.fill(segment(60 + 26 * math.cos(a), 62 + 26 * math.sin(a),
                       60 + 30 * math.cos(a), 62 + 30 * math.sin(a), 1.5), rgb(0x546E7A))
    c.fill(polygon([(60, 30), (68, 62), (52, 62)]), rgb(0xE53935))
    c.fill(polygon([(60, 94), (68, 62), (52, 62)]), rgb(0x37474F))
    c.fill(circle(60, 62, 4), rgb(0xFFC107))


def chemical_bottle(c, level):
    glass = rgb(0xE1F5FE, 0.9)
    liquid = rgb(0x76FF03)
    bottle = polygon([(52, 26), (68, 26), (68, 50), (90, 96), (30, 96), (52, 50)])
    with_shadow(c, bottle, glass)
    c.fill(clip(inset(bottle, 4), box(60, 84, 40, 14)), liquid)
    c.fill(box(60, 24, 11, 5, 2), rgb(0x8D6E63))
    for (x, y, r) in ((54, 80, 3.5), (66, 86, 2.5), (61, 74, 2)):
        c.fill(circle(x, y, r), rgb(0xF1F8E9))


def power_booster(c, level):
    orange = rgb(0xFF9800)
    with_shadow(c, polygon([(60, 22), (92, 58), (72, 58), (72, 98), (48, 98), (48, 58), (28, 58)]),
                orange)
    c.fill(polygon([(60, 34), (80, 56), (66, 56), (66, 92), (54, 92), (54, 56), (40, 56)]),
           rgb(0xFFCC80))
    for (x, y, r) in ((90, 34, 7), (30, 84, 5)):
        c.fill(polygon(star_points(x, y, r, r * 0.4, 4, 0)), rgb(0xFFF59D))


def unknown(c, level):
    with_shadow(c, gear(60, 62, 36, 8), rgb(0x90A4AE))
    c.fill(circle(60, 62, 12), rgb(0x37474F))


# Kind name (as the avatar names write it) → (background colour, icon).
KINDS = {
    "door": (rgb(0x3E2A20), door),
    "computer": (rgb(0x1E3A5F), computer),
    "gun": (rgb(0xB23A48), gun),
    "energy_generator": (rgb(0x8A6D00), energy_generator),
    "repair_engine": (rgb(0x2E6B3A), repair_engine),
    "atm1": (rgb(0x245E8C), atm(1)),
    "atm2": (rgb(0x3C4C9A), atm(2)),
    "atm3": (rgb(0x5E3C8C), atm(3)),
    "atm4": (rgb(0x6B4A2E), atm(4)),
    "shock_engine": (rgb(0x0D47A1), shock_engine),
    "siren": (rgb(0x4A2C5A), siren),
    "coin_engine": (rgb(0x7A5A00), coin_engine),
    "fridge": (rgb(0x0277BD), fridge),
    "scan_machine": (rgb(0x0F5132), scan_machine),
    "death_machine": (rgb(0x3B1F2B), death_machine),
    "trap": (rgb(0x5D4037), trap),
    "navigation_system": (rgb(0x00695C), navigation_system),
    "chemical_bottle": (rgb(0x33691E), chemical_bottle),
    "power_booster": (rgb(0xBF360C), power_booster),
}


def draw(kind, level):
    background, icon = KINDS.get(kind, (rgb(0x455A64), unknown))
    c = Canvas(SIZE)
    tile(c, background, level)
    icon(c, level)
    badge(c, level)
    return c.png()


# --- the names the content uses -----------------------------------------------------------------

def avatar_names(value):
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "avatar" and isinstance(item, str) and item:
                yield item
            else:
                yield from avatar_names(item)
    elif isinstance(value, list):
        for item in value:
            yield from avatar_names(item)


def parse(name):
    """'avatars/gun_7' → ('gun', 7); None for a name outside avatars/ or without a level."""
    folder, _, base = name.rpartition("/")
    kind, _, number = base.rpartition("_")
    if folder != "avatars" or not kind or not number.isdigit() or int(number) < 1:
        return None
    return kind, int(number)


def main():
    names = set()
    for path in sorted(glob.glob(os.path.join(ASSETS, "data", "*.json"))):
        with open(path, encoding="utf-8") as f:
            names.update(avatar_names(json.load(f)))
    os.makedirs(OUT, exist_ok=True)
    written = set()
    for name in sorted(names):
        parsed = parse(name)
        if not parsed:
            print(f"make-avatars: skipped '{name}' (not avatars/<kind>_<level>)")
            continue
        kind, level = parsed
        if kind not in KINDS:
            print(f"make-avatars: '{name}': no icon for the kind '{kind}', a plain gear drawn")
        file = name.split("/")[-1] + ".png"
        with open(os.path.join(OUT, file), "wb") as f:
            f.write(draw(kind, level))
        written.add(file)
    for stale in sorted(set(os.listdir(OUT)) - written):
        if stale.endswith(".png"):
            os.remove(os.path.join(OUT, stale))
            print(f"make-avatars: removed {stale} (no content names it)")
    print(f"make-avatars: {len(written)} pictures in {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
