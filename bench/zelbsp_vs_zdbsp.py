#!/usr/bin/env python3
"""Times zelbsp against Debian's zdbsp on every level of freedoom1.wad, on one
large level made of Freedoom levels placed side by side (about 30,000 segs,
near what the lumps can number), on two levels spread 40,000 units across,
and on whole WADs in one run each (zelbsp --all), with zelbsp on several
thread counts.

Each level is first copied into a one-level WAD of its own, so that both
programs read and write about the same amount; each run is repeated and the
fastest time kept. Prints the time per level for zdbsp and for zelbsp on each
thread count (ZEL_THREADS), the totals, the ratios to zdbsp and the speed-up
of each thread count over one thread, and the load of the machine before
and after, since other work on it shows in the figures.

usage: bench/zelbsp_vs_zdbsp.py [BUILD_DIR] [--repeat N] [--wad FREEDOOM1.WAD]
                                [--threads 1,2,4,all] [--large E1M5,E2M5,E1M7,E1M2]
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


def level_lumps(data, entries, marker):
    """The level's ten lumps by name."""
    at = [e[0] for e in entries].index(marker)
    lumps = {e[0]: data[e[1]:e[1] + e[2]] for e in entries[at + 1:at + 11]}
    assert sorted(lumps) == sorted(LUMPS), marker
    return lumps


def used_sides(lumps):
    """The segs a level starts with: one per used side of a linedef."""
    count = 0
    for at in range(0, len(lumps["LINEDEFS"]), 14):
        s1, s2 = struct.unpack_from("<hh", lumps["LINEDEFS"], at + 10)
        count += (s1 != -1) + (s2 != -1)
    return count


def side_by_side(data, entries, markers, marker_out, width=None):
    """One level made of several, placed in a row from west to east with a gap
    between them, their vertices, sidedefs and sectors renumbered. The node
    lumps are left empty: both builders make them anew. With a width, the gaps
    are as wide as makes the row that wide."""
    things, lines, sides, verts, sectors = [], [], [], [], []
    x_at = -32000
    nverts = nsides = nsectors = 0
    gap = 256
    if width is not None and len(markers) > 1:
        spans = 0
        for marker in markers:
            vs = level_lumps(data, entries, marker)["VERTEXES"]
            xs = [struct.unpack_from("<h", vs, at)[0] for at in range(0, len(vs), 4)]
            spans += max(xs) - min(xs)
        gap = max(256, (width - spans) // (len(markers) - 1))
    for marker in markers:
        lumps = level_lumps(data, entries, marker)
        vs = [struct.unpack_from("<hh", lumps["VERTEXES"], at) for at in range(0, len(lumps["VERTEXES"]), 4)]
        minx = min(x for x, _ in vs)
        miny = min(y for _, y in vs)
        maxx = max(x for x, _ in vs)
        dx, dy = x_at - minx, -16000 - miny
        if maxx + dx > 32000:
            sys.exit("the levels do not fit side by side in 16-bit coordinates")
        for x, y in vs:
            verts.append(struct.pack("<hh", x + dx, y + dy))
        for at in range(0, len(lumps["THINGS"]), 10):
            x, y, rest = struct.unpack_from("<hh6s", lumps["THINGS"], at)
            things.append(struct.pack("<hh6s", x + dx, y + dy, rest))
        for at in range(0, len(lumps["LINEDEFS"]), 14):
            v1, v2, flags, special, tag, s1, s2 = struct.unpack_from("<hhhhhhh", lumps["LINEDEFS"], at)
            lines.append(struct.pack("<hhhhhhh", v1 + nverts, v2 + nverts, flags, special, tag,
                                     s1 + nsides if s1 != -1 else -1, s2 + nsides if s2 != -1 else -1))
        for at in range(0, len(lumps["SIDEDEFS"]), 30):
            head, sector = struct.unpack_from("<28sh", lumps["SIDEDEFS"], at)
            sides.append(struct.pack("<28sh", head, sector + nsectors))
        sectors.append(lumps["SECTORS"])
        nverts += len(vs)
        nsides += len(lumps["SIDEDEFS"]) // 30
        nsectors += len(lumps["SECTORS"]) // 26
        x_at = maxx + dx + gap
    blobs = {"THINGS": b"".join(things), "LINEDEFS": b"".join(lines), "SIDEDEFS": b"".join(sides),
             "VERTEXES": b"".join(verts), "SECTORS": b"".join(sectors)}
    lumps = [(marker_out, b"")] + [(name, blobs.get(name, b"")) for name in LUMPS]
    body, directory, offset = b"", b"", 12
    for name, blob in lumps:
        directory += struct.pack("<ii8s", offset, len(blob), name.encode())
        body += blob
        offset += len(blob)
    return b"IWAD" + struct.pack("<ii", len(lumps), offset) + body + directory


def large_level(data, entries, markers):
    """The level of the given ones side by side, and the segs it starts with."""
    return markers, sum(used_sides(level_lumps(data, entries, m)) for m in markers)


def seg_count(wad_path, marker):
    data = open(wad_path, "rb").read()
    entries = read_directory(data)
    at = [e[0] for e in entries].index(marker)
    for name, _, size in entries[at + 1:at + 11]:
        if name == "SEGS":
            return size // 12
    return 0


def best_time(cmd, cwd, repeat, env=None):
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        result = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit("failed: %s\n%s" % (" ".join(cmd), result.stderr.decode(errors="replace")))
        best = elapsed if best is None else min(best, elapsed)
    return best


def thread_env(n):
    env = dict(os.environ)
    env.pop("ZEL_THREADS", None)
    if n:
        env["ZEL_THREADS"] = str(n)
    return env


def load_text():
    try:
        return "%.2f %.2f %.2f" % os.getloadavg()
    except OSError:
        return "unknown"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--wad", default="/usr/share/games/doom/freedoom1.wad")
    parser.add_argument("--threads", default="1,4,all,default",
                        help="zelbsp thread counts, comma-separated; 'all' is the processors, 'default' "
                             "leaves ZEL_THREADS unset")
    # Levels of few rows of blocks, so that the blockmap of the row stays
    # within what its 16-bit offsets can reach.
    parser.add_argument("--large", default="E1M5,E2M5,E1M7,E1M2",
                        help="the levels placed side by side for the large level")
    parser.add_argument("--wide", default="E1M5,E2M5", help="the levels spread over 40,000 units for the wide level")
    parser.add_argument("--all-wads", default="/usr/share/games/doom/freedoom1.wad,/usr/share/games/doom/freedoom2.wad",
                        help="WADs rebuilt whole in one run each")
    args = parser.parse_args()
    zelbsp = os.path.abspath(os.path.join(args.build_dir, "zelbsp"))
    zdbsp = "/usr/bin/zdbsp"
    for program in (zelbsp, zdbsp, args.wad):
        if not os.path.exists(program):
            sys.exit("missing " + program)
    processors = len(os.sched_getaffinity(0))
    counts = []
    for word in args.threads.split(","):
        # 0: ZEL_THREADS unset, the builder's own choice by the work.
        n = processors if word.strip() == "all" else 0 if word.strip() == "default" else int(word)
        if n not in counts:
            counts.append(n)

    data = open(args.wad, "rb").read()
    entries = read_directory(data)
    markers = ["E%dM%d" % (e, m) for e in range(1, 5) for m in range(1, 10)]
    parts, start_segs = large_level(data, entries, args.large.split(","))
    load_before = load_text()

    def time_level(tmp, marker, wad_bytes):
        src = os.path.join(tmp, marker + ".WAD")
        with open(src, "wb") as f:
            f.write(wad_bytes)
        zel = []
        for n in counts:
            env = thread_env(n)
            zel.append(best_time([zelbsp, "-w", src, marker, os.path.join(tmp, "ZEL.WAD")], tmp, args.repeat, env))
        # All-zero reject, as zelbsp writes; otherwise zdbsp's defaults.
        t_zd = best_time([zdbsp, "-R", "-t", "-m", marker, "-o", os.path.join(tmp, "ZD.WAD"), src], tmp,
                         args.repeat)
        return zel, t_zd

    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for marker in markers:
            zel, t_zd = time_level(tmp, marker, level_wad(data, entries, marker))
            rows.append((marker, zel, t_zd))
        large_zel, large_zd = time_level(tmp, "E1M1", side_by_side(data, entries, parts, "E1M1"))
        large_out = seg_count(os.path.join(tmp, "ZEL.WAD"), "E1M1")
        wide_zel, wide_zd = time_level(tmp, "E1M1", side_by_side(data, entries, args.wide.split(","), "E1M1",
                                                                   width=40000))
        # Whole WADs in one run each: zelbsp --all against zdbsp on the WAD.
        whole = []
        for wad in args.all_wads.split(","):
            if not os.path.exists(wad):
                continue
            zel = []
            for n in counts:
                env = thread_env(n)
                zel.append(best_time([zelbsp, "-w", wad, "--all", os.path.join(tmp, "ALL.WAD")], tmp, args.repeat,
                                     env))
            t_zd = best_time([zdbsp, "-R", "-t", "-o", os.path.join(tmp, "ZDALL.WAD"), wad], tmp, args.repeat)
            whole.append((os.path.basename(wad), zel, t_zd))
    load_after = load_text()

    heads = ["zelbsp %dT" % n if n else "zelbsp def" for n in counts]
    print(("%-6s %10s" + " %11s" * len(counts)) % tuple(["level", "zdbsp ms"] + heads))
    totals = [0.0] * len(counts)
    total_zd = 0.0
    for marker, zel, t_zd in rows:
        print(("%-6s %10.2f" + " %11.2f" * len(counts)) % tuple([marker, t_zd * 1000] + [t * 1000 for t in zel]))
        totals = [a + b for a, b in zip(totals, zel)]
        total_zd += t_zd
    print(("%-6s %10.2f" + " %11.2f" * len(counts)) % tuple(["total", total_zd * 1000] + [t * 1000 for t in totals]))
    print(("%-17s" + " %11.3f" * len(counts)) % tuple(["ratio to zdbsp"] + [t / total_zd for t in totals]))
    print(("%-17s" + " %11.2f" * len(counts)) % tuple(["speed-up"] + [totals[0] / t for t in totals]))
    print()
    print("large level: %s side by side, %d segs to start with, %d in zelbsp's output"
          % ("+".join(parts), start_segs, large_out))
    print(("%-6s %10s" + " %11s" * len(counts)) % tuple(["", "zdbsp ms"] + heads))
    print(("%-6s %10.2f" + " %11.2f" * len(counts))
          % tuple(["large", large_zd * 1000] + [t * 1000 for t in large_zel]))
    print(("%-17s" + " %11.3f" * len(counts)) % tuple(["ratio to zdbsp"] + [t / large_zd for t in large_zel]))
    print(("%-17s" + " %11.2f" * len(counts)) % tuple(["speed-up"] + [large_zel[0] / t for t in large_zel]))
    print()
    print("wide level: %s placed 40,000 units across" % "+".join(args.wide.split(",")))
    print(("%-6s %10s" + " %11s" * len(counts)) % tuple(["", "zdbsp ms"] + heads))
    print(("%-6s %10.2f" + " %11.2f" * len(counts)) % tuple(["wide", wide_zd * 1000] + [t * 1000 for t in wide_zel]))
    print(("%-17s" + " %11.3f" * len(counts)) % tuple(["ratio to zdbsp"] + [t / wide_zd for t in wide_zel]))
    for name, zel, t_zd in whole:
        print()
        print("whole WAD in one run: zelbsp --all against zdbsp on %s" % name)
        print(("%-14s %10s" + " %11s" * len(counts)) % tuple(["", "zdbsp ms"] + heads))
        print(("%-14s %10.2f" + " %11.2f" * len(counts)) % tuple([name, t_zd * 1000] + [t * 1000 for t in zel]))
        print(("%-25s" + " %11.3f" * len(counts)) % tuple(["ratio to zdbsp"] + [t / t_zd for t in zel]))
    print()
    print("(best of %d runs each; ratio = zelbsp time / zdbsp time; speed-up over zelbsp on one thread;"
          % args.repeat)
    print(" %d processors; load average before %s, after %s)" % (processors, load_before, load_after))


if __name__ == "__main__":
    main()
