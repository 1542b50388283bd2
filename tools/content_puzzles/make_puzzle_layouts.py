#!/usr/bin/env python3
"""Writes the photo viewer's five jigsaw layouts, one per piece count (4, 6, 12, 20 and 42), into
content/puzzles/Puzzle<count>Pieces.json.

A layout cuts the viewer's photo (1400 x 900 units of the viewer's canvas, centred on the
layout's origin) into a grid of cells, one piece per cell, numbered from 1 row by row from the
top-left. Every inner edge carries a round tab that sticks out of one of its two pieces and into
the other (drawn from a seed per layout, so running the script again gives the same files).
Each piece lists:
  "num"    its number;
  "home"   the centre of its cell (layout units): where it sits when the jigsaw is complete;
  "size"   its rectangle: the cell grown by the tab size on every side, so a tab fits inside
           (cell edges and tabs are whole mask pixels, so the pieces share one pixel grid);
  "edges"  top, right, bottom, left: 0 straight (the photo's border), 1 a tab sticking out,
           -1 a hole taking the neighbour's tab;
  "mask"   the key of its outline picture, drawn at build time by tools/content_gen from these
           numbers at "maskPixelsPerUnit" (the photo's own resolution: 700 pixels across).

A tab is a disc of radius 0.55 x "tab" centred 0.45 x "tab" beyond the middle of its edge, so it
reaches "tab" out of the cell; the hole of the neighbour is the same disc.

Run from the repository root: python3 tools/content_puzzles/make_puzzle_layouts.py
"""
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PHOTO_WIDTH = 1400
PHOTO_HEIGHT = 900
MASK_PIXELS_PER_UNIT = 0.5
# The tab's reach out of its cell, as a fraction of the cell's shorter side.
TAB_FRACTION = 0.22
# Piece count -> (columns, rows).
GRIDS = {4: (2, 2), 6: (3, 2), 12: (4, 3), 20: (5, 4), 42: (7, 6)}


def boundaries(pixels, cells):
    """Cell edges in layout units, each on a whole pixel of the mask (and of the photo)."""
    return [round(k * pixels / cells) / MASK_PIXELS_PER_UNIT for k in range(cells + 1)]


def layout(count):
    columns, rows = GRIDS[count]
    rng = random.Random(1000 + count)
    xs = boundaries(PHOTO_WIDTH * MASK_PIXELS_PER_UNIT, columns)
    # Rows from the top of the photo.
    ys = [PHOTO_HEIGHT - y for y in boundaries(PHOTO_HEIGHT * MASK_PIXELS_PER_UNIT, rows)]
    shorter = min(PHOTO_WIDTH / columns, PHOTO_HEIGHT / rows)
    # A whole number of mask pixels, so every piece's rectangle lies on the pixel grid.
    tab = round(TAB_FRACTION * shorter * MASK_PIXELS_PER_UNIT) / MASK_PIXELS_PER_UNIT
    # Sign of the tab on the edge right of cell (c, r) and below cell (c, r), seen from that cell.
    right = [[rng.choice((1, -1)) for _ in range(columns - 1)] for _ in range(rows)]
    below = [[rng.choice((1, -1)) for _ in range(columns)] for _ in range(rows - 1)]
    name = "Puzzle%dPieces" % count
    pieces = []
    for r in range(rows):
        for c in range(columns):
            num = r * columns + c + 1
            top = 0 if r == 0 else -below[r - 1][c]
            bottom = 0 if r == rows - 1 else below[r][c]
            left = 0 if c == 0 else -right[r][c - 1]
            rgt = 0 if c == columns - 1 else right[r][c]
            pieces.append({
                "num": num,
                "home": [(xs[c] + xs[c + 1]) / 2 - PHOTO_WIDTH / 2, (ys[r] + ys[r + 1]) / 2 - PHOTO_HEIGHT / 2],
                "size": [xs[c + 1] - xs[c] + 2 * tab, ys[r] - ys[r + 1] + 2 * tab],
                "edges": [top, rgt, bottom, left],
                "mask": "%s_mask%d" % (name, num),
            })
    return {
        "notes": "Jigsaw layout %s. Written by tools/content_puzzles/make_puzzle_layouts.py: edit the "
                 "tables there." % name,
        "name": name,
        "count": count,
        "columns": columns,
        "rows": rows,
        "photoSize": [PHOTO_WIDTH, PHOTO_HEIGHT],
        "tab": tab,
        "maskPixelsPerUnit": MASK_PIXELS_PER_UNIT,
        "pieces": pieces,
    }


def main():
    folder = os.path.join(ROOT, "content", "puzzles")
    os.makedirs(folder, exist_ok=True)
    for count in sorted(GRIDS):
        path = os.path.join(folder, "Puzzle%dPieces.json" % count)
        with open(path + ".tmp", "w") as f:
            json.dump(layout(count), f, indent=1)
            f.write("\n")
        os.replace(path + ".tmp", path)
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
