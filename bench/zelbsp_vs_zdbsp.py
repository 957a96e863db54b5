#!/usr/bin/env python3
"""Times zelbsp against Debian's zdbsp on every level of freedoom1.wad.

Each level is first copied into a one-level WAD of its own, so that both
programs read and write about the same amount; each run is repeated and the
fastest time kept. Prints the time per level, the totals and the ratio.

usage: bench/zelbsp_vs_zdbsp.py [BUILD_DIR] [--repeat N] [--wad FREEDOOM1.WAD]
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time

LUMPS = ["THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS", "REJECT",
         "BLOCKMAP"]


def read_directory(data):
    count, start = struct.unpack_from("<ii", data, 4)
    entries = []
    for i in range(count):
        pos, size, name = struct.unpack_from("<ii8s", data, start + 16 * i)
        entries.append((name.rstrip(b"\0").decode("latin-1"), pos, size))
    return entries


def level_wad(data, entries, marker):
    """The level's marker and ten lumps as a WAD of their own."""
    at = [e[0] for e in entries].index(marker)
    lumps = [(marker, b"")] + [(e[0], data[e[1]:e[1] + e[2]]) for e in entries[at + 1:at + 11]]
    assert [name for name, _ in lumps[1:]] == LUMPS, marker
    body, directory, offset = b"", b"", 12
    for name, blob in lumps:
        directory += struct.pack("<ii8s", offset, len(blob), name.encode())
        body += blob
        offset += len(blob)
    return b"IWAD" + struct.pack("<ii", len(lumps), offset) + body + directory


def best_time(cmd, cwd, repeat):
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        result = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit("failed: %s\n%s" % (" ".join(cmd), result.stderr.decode(errors="replace")))
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--wad", default="/usr/share/games/doom/freedoom1.wad")
    args = parser.parse_args()
    zelbsp = os.path.abspath(os.path.join(args.build_dir, "zelbsp"))
    zdbsp = "/usr/bin/zdbsp"
    for program in (zelbsp, zdbsp, args.wad):
        if not os.path.exists(program):
            sys.exit("missing " + program)

    data = open(args.wad, "rb").read()
    entries = read_directory(data)
    markers = ["E%dM%d" % (e, m) for e in range(1, 5) for m in range(1, 10)]
    rows, total_zel, total_zd = [], 0.0, 0.0
    with tempfile.TemporaryDirectory() as tmp:
        for marker in markers:
            src = os.path.join(tmp, marker + ".WAD")
            with open(src, "wb") as f:
                f.write(level_wad(data, entries, marker))
            t_zel = best_time([zelbsp, "-w", src, marker, os.path.join(tmp, "ZEL.WAD")], tmp, args.repeat)
            # All-zero reject, as zelbsp writes; otherwise zdbsp's defaults.
            t_zd = best_time([zdbsp, "-R", "-t", "-m", marker, "-o", os.path.join(tmp, "ZD.WAD"), src], tmp,
                             args.repeat)
            rows.append((marker, t_zel, t_zd))
            total_zel += t_zel
            total_zd += t_zd

    print("%-6s %12s %12s %8s" % ("level", "zelbsp ms", "zdbsp ms", "ratio"))
    for marker, t_zel, t_zd in rows:
        print("%-6s %12.2f %12.2f %8.2f" % (marker, t_zel * 1000, t_zd * 1000, t_zel / t_zd))
    print("%-6s %12.2f %12.2f %8.2f" % ("total", total_zel * 1000, total_zd * 1000, total_zel / total_zd))
    print("(best of %d runs per level; ratio = zelbsp time / zdbsp time)" % args.repeat)


if __name__ == "__main__":
    main()
