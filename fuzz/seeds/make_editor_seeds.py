#!/usr/bin/env python3
"""Writes the seed inputs of editor_fuzz: the cases of the operations' own
tables (a split, a door, a lift, a merge, a copy and drag, a rotation, a
shape, the repairs...), each followed by undo and redo, on the hand-made
maps, a Freedoom level and a damaged map, with the whole heap and a small one.

Input layout (see editor_fuzz.cpp): level choice, flags, heap slack, view,
[patch count and patches for a damaged level], then six bytes per command."""
import os
import sys

ROOM, TWO_ROOMS, ROW_OF_THREE, PILLAR, TOUCHING, FAR_ROOM, LEFTOVERS = range(7)
FREEDOOM_E1M1 = 112  # the first choice past the hand-made maps
T, L, V, S = range(4)


def level(n, damaged=False):
    return (n << 1) | int(damaged)


def cmd(op, a=0, b=0, c=0, d=0, e=0):
    return bytes([op, a & 255, b & 255, c & 255, d & 255, e & 255])


def mode(k): return cmd(0, k)
def pick(n): return cmd(2, n & 255, n >> 8)
def mark(): return cmd(3)
def point(x, y): return cmd(1, x & 255, x >> 8, y & 255, y >> 8)
def insert(x, y, v1=0, v2=1): return cmd(6, x & 255, x >> 8, v1, v2)
def delete(yes=True): return cmd(7, int(yes))
def copy(): return cmd(8)
def drag(x, y, end=True): return cmd(9, x & 255, x >> 8, y & 255, y >> 8, 2 if end else 0)
def flip(swap_only=False): return cmd(10, int(swap_only))
def split(): return cmd(11)
def misc(item, b=0, c=0, d=0, answers=0xFF): return cmd(12, item - 1, b, c, d, answers)
def shape(x, y, polygon=False, w=32, h=16): return bytes([13, x & 255, x >> 8, y & 255, y >> 8, 2 if polygon else 0])
def check(item, answers=0xFF): return cmd(14, item - 1, answers)
def view(scale, grid): return cmd(15, scale - 1, grid)
def undo(): return cmd(16)
def redo(): return cmd(17)


def seed(choice, commands, small_heap=False, expert=False, slack=16, patches=None):
    head = bytes([choice, int(small_heap) | int(expert) << 1, slack, 8])
    if choice & 1:
        patches = patches or []
        head += bytes([len(patches)]) + b"".join(bytes(p) for p in patches)
    return head + b"".join(commands)


CASES = {
    "split-linedef": seed(level(ROOM), [mode(L), pick(0), split(), undo(), redo()]),
    "flip-linedef": seed(level(TWO_ROOMS), [mode(L), pick(3), flip(), flip(True), undo(), undo(), redo()]),
    "door": seed(level(TWO_ROOMS), [mode(S), pick(1), mark(), misc(3), undo(), redo()]),
    "lift": seed(level(ROW_OF_THREE), [mode(S), pick(1), mark(), misc(4), undo(), redo()]),
    "stairs": seed(level(ROW_OF_THREE), [mode(S), pick(0), mark(), pick(1), mark(), pick(2), mark(), misc(5)]),
    "merge-vertices": seed(level(PILLAR), [mode(V), pick(4), mark(), pick(5), mark(), misc(4), undo(), redo()]),
    "join-linedefs": seed(level(ROOM), [mode(L), pick(1), split(), mode(V), pick(4), mark(), misc(3), undo()]),
    "split-sector": seed(level(TOUCHING), [mode(V), pick(0), mark(), pick(2), mark(), misc(5), undo(), redo()]),
    "split-linedefs-and-sector": seed(level(TWO_ROOMS), [mode(L), pick(0), mark(), pick(3), mark(), misc(4),
                                                        undo(), redo()]),
    "copy-and-drag-room": seed(level(TWO_ROOMS), [mode(S), pick(0), mark(), copy(), drag(900, 300), undo(), redo()]),
    "drag-vertex-onto-another": seed(level(ROOM), [mode(V), pick(0), mark(), drag(384, 128), undo(), redo()]),
    "rotate-and-scale": seed(level(FAR_ROOM), [mode(V), pick(0), mark(), pick(1), mark(), misc(2, 45, 150, 0),
                                               undo(), redo()]),
    "rectangle-inside": seed(level(ROOM), [point(256, 256), shape(256, 256), undo(), redo()]),
    "polygon-outside": seed(level(ROOM), [point(500, 500), shape(500, 500, True, 8, 12), undo()]),
    "delete-sector": seed(level(TWO_ROOMS), [mode(S), pick(0), delete(), undo(), redo()]),
    "insert-chain": seed(level(ROOM), [mode(V), pick(0), mark(), pick(2), mark(), insert(0, 0), undo(), redo()]),
    "insert-sector": seed(level(LEFTOVERS), [mode(L), pick(7), mark(), insert(0, 0), undo()]),
    "repairs": seed(level(LEFTOVERS), [check(3, 0xFF), undo(), redo()]),
    "checks": seed(level(LEFTOVERS), [check(2, 0), check(4, 0), check(1, 0)]),
    "align-textures": seed(level(ROW_OF_THREE), [mode(L), pick(3), mark(), pick(6), mark(), misc(7)]),
    "freedoom-split-door": seed(level(FREEDOOM_E1M1), [mode(L), pick(100), split(), mode(S), pick(5), mark(),
                                                       misc(3), undo()]),
    "damaged-leftovers": seed(level(LEFTOVERS, True), [mode(L), pick(2), split(), check(3)],
                              patches=[[1, 6, 0, 0x40, 0x00]]),
    "damaged-room": seed(level(ROOM, True), [mode(S), pick(0), mark(), misc(3)], patches=[[2, 28, 0, 5, 0]]),
    # Findings of the target, kept as seeds (patch 131: LINEDEFS cut short): Ins of a linedef on a level
    # left without vertices, and the rebuild of a level of one seg.
    "insert-linedef-without-vertices": seed(level(ROOM, True), [mode(L), insert(0, 0)], patches=[[131, 0, 0, 0, 0]]),
    "one-seg-level": seed(level(ROOM, True), [mode(T)], patches=[[131, 14, 0, 0, 0]]),
}
for name in ["door", "lift", "merge-vertices", "copy-and-drag-room", "rectangle-inside", "repairs"]:
    data = bytearray(CASES[name])
    data[1] |= 1
    CASES[name + "-small-heap"] = bytes(data)
for name in ["delete-sector", "merge-vertices"]:
    data = bytearray(CASES[name])
    data[1] |= 2
    CASES[name + "-expert"] = bytes(data)

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)) + "/editor_fuzz"
os.makedirs(out, exist_ok=True)
for name, data in CASES.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
