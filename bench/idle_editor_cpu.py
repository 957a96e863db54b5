#!/usr/bin/env python3
"""CPU time of the editor of zelh in a real window (sdl backend under Xvfb)
while it has nothing to do, over ten seconds each: with the pointer resting
over the map, with the pointer outside the window, with a pull-down menu
open, and, for contrast, with the pointer on the window's side edges, where
the map keeps scrolling.

Starts its own Xvfb, opens E1M1 of freedoom1.wad from the shell, moves the
real pointer with xdotool, and reads the program's user and system time from
/proc/PID/stat before and after each span. Leaves the editor with Esc (no
changes were made) and the shell by the end of its input.

usage: bench/idle_editor_cpu.py [BUILD_DIR] [--wad FREEDOOM1.WAD] [--seconds N]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_run import cpu_seconds, free_display, wait_for  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--wad", default="/usr/share/games/doom/freedoom1.wad")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    zelh = os.path.abspath(os.path.join(args.build, "zelh"))
    if not os.path.exists(args.wad):
        sys.exit("%s is not there" % args.wad)

    n = free_display(120, 400)
    display = ":%d" % n
    env = dict(os.environ, DISPLAY=display, ZEL_VIDEO="sdl", SDL_AUDIODRIVER="dummy", ZEL_MOUSE="1")
    env.pop("ZEL_EVENTS", None)
    env.pop("ZEL_SCALE", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="zel-idle-")
    editor = None
    try:
        if not wait_for(lambda: os.path.exists("/tmp/.X11-unix/X%d" % n), 15):
            sys.exit("Xvfb did not start")

        def x(*cmd):
            return subprocess.run(["xdotool"] + list(cmd), env=env, capture_output=True, text=True).stdout.strip()

        with open(os.path.join(work, "shell.txt"), "w") as f:
            f.write("e 1 1\n")
        editor = subprocess.Popen([zelh, "-w", os.path.abspath(args.wad)], cwd=work, env=env,
                                  stdin=open(os.path.join(work, "shell.txt")), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        wid = wait_for(lambda: x("search", "--name", "ZEL/h").split("\n")[0], 30)
        if not wid:
            sys.exit("the editor's window did not open")
        x("windowfocus", "--sync", wid)
        geometry = x("getwindowgeometry", wid)
        size = [line for line in geometry.split("\n") if "Geometry" in line][0].split()[-1]
        width, height = (int(v) for v in size.split("x"))
        time.sleep(2)  # loaded and drawn

        spans = [
            ("pointer over the map, idle", lambda: x("mousemove", "--window", wid, str(width // 3), str(height // 2))),
            ("pointer outside the window", lambda: x("mousemove", "0", "0")),
        ]
        edges = [str(width - 2), "1"]
        print("zelh %s, window %dx%d on a 1600x1200 Xvfb, E1M1, %.0f s per span" %
              (zelh, width, height, args.seconds))
        for name, place in spans:
            place()
            time.sleep(0.5)
            start_cpu, start = cpu_seconds(editor.pid), time.time()
            time.sleep(args.seconds)
            used, wall = cpu_seconds(editor.pid) - start_cpu, time.time() - start
            print("  %-44s %6.2f s CPU in %5.2f s (%5.1f %%)" % (name, used, wall, 100 * used / wall))
        # A pull-down menu left open: it waits for input as the map does.
        x("mousemove", "--window", wid, str(width * 30 // 640), str(height * 8 // 480))
        x("click", "1")
        time.sleep(0.5)
        start_cpu, start = cpu_seconds(editor.pid), time.time()
        time.sleep(args.seconds)
        used, wall = cpu_seconds(editor.pid) - start_cpu, time.time() - start
        print("  %-44s %6.2f s CPU in %5.2f s (%5.1f %%)" % ("the File menu open", used, wall, 100 * used / wall))
        x("key", "Escape")
        time.sleep(0.5)
        # Slow scrolling (Space: one pixel steps), from edge to edge and back,
        # so that the map never stops at its bounds.
        x("mousemove", "--window", wid, str(width // 3), str(height // 2))
        x("key", "space")
        start_cpu, start = cpu_seconds(editor.pid), time.time()
        for i in range(4):
            x("mousemove", "--window", wid, edges[i % 2], str(height // 2))
            time.sleep(args.seconds / 4)
        used, wall = cpu_seconds(editor.pid) - start_cpu, time.time() - start
        print("  %-44s %6.2f s CPU in %5.2f s (%5.1f %%)" %
              ("pointer on the side edges (scrolling, contrast)", used, wall, 100 * used / wall))
        x("mousemove", "--window", wid, str(width // 3), str(height // 2))
        x("key", "Escape")
        try:
            editor.wait(timeout=20)
        except subprocess.TimeoutExpired:
            print("the editor did not leave on Esc", file=sys.stderr)
    finally:
        if editor and editor.poll() is None:
            editor.kill()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
