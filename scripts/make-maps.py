#!/usr/bin/env python3
"""Writes the building layouts assets/maps/<name>.json (an authoring aid; the game reads the JSON).

Every room is 7 x 7 units, entered through a 1.8-unit gap in the wall it shares with a corridor:
its door stands in that gap, the bosses' attack spot one unit outside it, its computer (the seat
the character claims) at the back, and 15 build cells in three rows of five; the row next to the
door comes first, so guns (the first cells) face the door and other devices fill the back rows.
Walls are 0.3 thick. Floors (corridors, halls, rooms) overlap where they meet, so the navigation
mesh is one piece; walls are cut out of it. "Item" obstacles are crates in the corridors that
bosses smash on their way (they are not cut out of the mesh). The supply crates fall 20 units from
the airdrop point, placed over the right half of the first room (the first night's room, where
the first crate waits 6 units down, just above that room, in view of the camera).

    python3 scripts/make-maps.py            # rewrites the three buildings
"""

import json
import os

ROOM = 7.0
WALL = 0.3
GAP = 1.8
INROOM_INSET = 1.2  # from the door wall to the start of the "InRoom" area
CELL_COLUMNS = (-2.4, -1.2, 0.0, 1.2, 2.4)


def area(cx, cy, w, h):
    return {"center": [round(cx, 3), round(cy, 3)], "size": [round(w, 3), round(h, 3)]}


class Building:
    def __init__(self, name):
        self.name = name
        self.floors, self.walls, self.rooms, self.stations, self.items = [], [], [], [], []
        self.player_start = [0, 0]
        self.bot_starts = []
        self.airdrop = [0, 0]

    def corridor(self, x0, y0, x1, y1):
        self.floors.append(area((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0))

    def wall(self, x0, y0, x1, y1):
        """A wall along a segment (horizontal or vertical), WALL thick."""
        if abs(y1 - y0) < 1e-6:
            self.walls.append(area((x0 + x1) / 2, y0, abs(x1 - x0) + WALL, WALL))
        else:
            self.walls.append(area(x0, (y0 + y1) / 2, WALL, abs(y1 - y0) + WALL))

    def wall_with_gap(self, x0, x1, y, gap_x):
        self.wall(x0, y, gap_x - GAP / 2 - WALL / 2, y)
        self.wall(gap_x + GAP / 2 + WALL / 2, y, x1, y)

    def room(self, name, x0, edge, up):
        """A room of ROOM width starting at x0, on the side of a horizontal corridor edge at y = edge:
        above it (up) or below it (a mirrored room)."""
        s = 1.0 if up else -1.0
        cx = x0 + ROOM / 2
        y_far = edge + s * ROOM
        # The floor reaches half a unit into the corridor so the door gap joins the two.
        floor_lo, floor_hi = sorted((edge - s * 0.5, y_far))
        cells = []
        for row in (1.4, 2.6, 3.8):
            for dx in CELL_COLUMNS:
                cells.append([round(cx + dx, 3), round(edge + s * row, 3)])
        # The "InRoom" area starts well past the door gap: bosses jostling at the attack spot can be
        # pushed a little way into the gap, and only a boss truly inside may reach the owner.
        inner_lo, inner_hi = sorted((edge + s * INROOM_INSET, y_far - s * WALL))
        self.rooms.append({
            "name": name,
            "reverse": not up,
            "floor": area(cx, (floor_lo + floor_hi) / 2, ROOM, floor_hi - floor_lo),
            "door": [round(cx, 3), round(edge, 3)],
            "doorSize": [GAP - 0.2, 0.4],
            "computer": [round(cx, 3), round(edge + s * 5.8, 3)],
            "attackSpot": [round(cx, 3), round(edge - s * 1.0, 3)],
            "inRoom": area(cx, (inner_lo + inner_hi) / 2, ROOM - 2 * WALL, inner_hi - inner_lo),
            "cells": cells,
        })
        self.wall_with_gap(x0, x0 + ROOM, edge, cx)
        self.wall(x0, y_far, x0 + ROOM, y_far)
        self.wall(x0, edge, x0, y_far)
        self.wall(x0 + ROOM, edge, x0 + ROOM, y_far)

    def station(self, name, x, y, batteries=4):
        self.stations.append({"name": name, "position": [x, y], "batteries": batteries})

    def item(self, x, y, w=0.6, h=0.6):
        self.items.append(area(x, y, w, h))

    def starts(self, player, bots):
        self.player_start = list(player)
        self.bot_starts = [list(b) for b in bots]

    def write(self, folder):
        doc = {
            "version": 1,
            "name": self.name,
            "floors": self.floors,
            "walls": self.walls,
            "rooms": self.rooms,
            "stations": self.stations,
            "items": self.items,
            "playerStart": self.player_start,
            "botStarts": self.bot_starts,
            "posAirdropSupply": self.airdrop,
        }
        # One entry per line: readable diffs when a layout is tuned.
        lines = []
        for key, value in doc.items():
            if isinstance(value, list) and value and isinstance(value[0], (dict, list)):
                body = ",\n".join("    " + json.dumps(v, ensure_ascii=False) for v in value)
                lines.append(f'  "{key}": [\n{body}\n  ]')
            else:
                lines.append(f'  "{key}": {json.dumps(value, ensure_ascii=False)}')
        with open(os.path.join(folder, self.name + ".json"), "w", encoding="utf-8") as out:
            out.write("{\n" + ",\n".join(lines) + "\n}\n")


def office():
    """One long corridor, four rooms on each side."""
    b = Building("office")
    b.corridor(0, -1.5, 33, 1.5)
    for i, x0 in enumerate((2, 9, 16, 23)):
        b.room(f"North{i + 1}", x0, 1.5, True)
        b.room(f"South{i + 1}", x0, -1.5, False)
    for y in (1.5, -1.5):
        b.wall(0, y, 2, y)
        b.wall(30, y, 33, y)
    b.wall(0, -1.5, 0, 1.5)
    b.wall(33, -1.5, 33, 1.5)
    b.station("West", 1.0, 0.6)
    b.station("East", 31.8, 0.6)
    b.station("Middle", 16.0, 0.9, batteries=3)
    for x, y in ((8.5, 0.9), (15.5, -0.9), (23.0, 0.9), (29.0, -0.8)):
        b.item(x, y)
    b.starts((3.0, 0.0), ((4.0, -0.6), (5.0, 0.6), (6.0, -0.6), (7.0, 0.6), (8.0, -0.2)))
    b.airdrop = [8.0, 15.5]
    return b


def school():
    """Two corridors joined by a stairwell on the west: four rooms above the lower corridor,
    four below the upper one and two above it."""
    b = Building("school")
    b.corridor(0, -1.5, 31, 1.5)        # lower corridor
    b.corridor(0, 16.5, 31, 19.5)       # upper corridor
    b.corridor(-4, -1.5, 0.5, 19.5)     # stairwell
    for i, x0 in enumerate((2, 9, 16, 23)):
        b.room(f"Class{i + 1}", x0, 1.5, True)
        b.room(f"Lab{i + 1}", x0, 16.5, False)
    for i, x0 in enumerate((9, 16)):
        b.room(f"Office{i + 1}", x0, 19.5, True)
    b.wall(0, 1.5, 2, 1.5)
    b.wall(0, 16.5, 2, 16.5)
    b.wall(0, 1.5, 0, 16.5)
    b.wall(-4, -1.5, -4, 19.5)
    b.wall(-4, -1.5, 31, -1.5)
    b.wall(-4, 19.5, 9, 19.5)
    b.wall(23, 19.5, 31, 19.5)
    b.wall(30, 1.5, 31, 1.5)
    b.wall(30, 16.5, 31, 16.5)
    b.wall(31, -1.5, 31, 1.5)
    b.wall(31, 16.5, 31, 19.5)
    b.station("Stairs", -2.0, 9.0)
    b.station("EastLow", 29.0, 0.6)
    b.station("EastHigh", 29.0, 18.6, batteries=3)
    for x, y in ((-2.5, 4.0), (-1.0, 13.0), (9.0, 0.9), (16.0, 17.4), (23.0, -0.8)):
        b.item(x, y)
    b.starts((-2.0, 0.0), ((-1.5, 2.0), (-2.5, 3.0), (-1.5, 5.0), (-2.5, 6.0), (-2.0, 7.5)))
    b.airdrop = [8.0, 15.5]
    return b


def hospital():
    """A lobby on the west opening onto a corridor: four wards above it and three below."""
    b = Building("hospital")
    b.corridor(-9, -5, 0.5, 5)          # lobby
    b.corridor(0, -1.5, 30, 1.5)        # corridor
    for i, x0 in enumerate((1, 8, 15, 22)):
        b.room(f"Ward{i + 1}", x0, 1.5, True)
    for i, x0 in enumerate((4, 11, 18)):
        b.room(f"Surgery{i + 1}", x0, -1.5, False)
    b.wall(-9, -5, -9, 5)
    b.wall(-9, 5, 0, 5)
    b.wall(-9, -5, 0, -5)
    b.wall(0, 1.5, 0, 5)
    b.wall(0, -5, 0, -1.5)
    b.wall(0, 1.5, 1, 1.5)
    b.wall(0, -1.5, 4, -1.5)
    b.wall(25, -1.5, 30, -1.5)
    b.wall(29, 1.5, 30, 1.5)
    b.wall(30, -1.5, 30, 1.5)
    b.station("Lobby", -7.0, 3.0)
    b.station("Reception", -7.0, -2.5, batteries=3)
    b.station("End", 28.5, 0.6)
    for x, y in ((-3.0, 3.5), (-4.5, -3.5), (9.5, 0.9), (16.5, -0.8), (23.5, 0.8)):
        b.item(x, y)
    b.starts((-5.0, 0.0), ((-6.0, 1.5), (-6.0, -1.0), (-4.0, 2.0), (-4.0, -2.0), (-2.5, 0.5)))
    b.airdrop = [7.0, 15.5]
    return b


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "maps")
    os.makedirs(folder, exist_ok=True)
    for building in (office(), school(), hospital()):
        building.write(folder)
        print(f"{building.name}: {len(building.rooms)} rooms")


if __name__ == "__main__":
    main()
