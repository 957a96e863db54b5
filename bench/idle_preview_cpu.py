#!/usr/bin/env python3
"""CPU time of zelh's 3-D preview in a real window (sdl backend under Xvfb)
while the camera stands still, over ten seconds: with the mouse free, with
the mouse captured by a click in the view, and, for contrast, while an arrow
key is held (the camera walking, one frame per game tic).

Starts its own Xvfb, opens E1M1 of freedoom1.wad from the shell, presses 3
with xdotool and reads the program's user and system time from
/proc/PID/stat before and after each span. Leaves with Esc, Esc and Q.

usage: bench/idle_preview_cpu.py [BUILD_DIR] [--wad FREEDOOM1.WAD] [--seconds N]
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
    n = free_display(400, 700)
    display = ":%d" % n
    work = tempfile.mkdtemp(prefix="zel-preview-idle-")
    env = dict(os.environ, DISPLAY=display, ZEL_VIDEO="sdl", SDL_AUDIODRIVER="dummy", ZEL_MOUSE="1",
               XDG_CONFIG_HOME=work)
    env.pop("ZEL_EVENTS", None)
    env.pop("ZEL_SCALE", None)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    editor = None
    try:
        if not wait_for(lambda: os.path.exists("/tmp/.X11-unix/X%d" % n), 15):
            sys.exit("Xvfb did not start")

        def x(*cmd):
            return subprocess.run(["xdotool"] + list(cmd), env=env, capture_output=True, text=True).stdout.strip()

        with open(os.path.join(work, "shell.txt"), "w") as f:
            f.write("e 1 1\nq\n")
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
        time.sleep(2)
        x("mousemove", "--window", wid, "2", str(height // 10))
        x("key", "--window", wid, "3")
        time.sleep(2)

        def span(name):
            start_cpu, start = cpu_seconds(editor.pid), time.time()
            time.sleep(args.seconds)
            used, wall = cpu_seconds(editor.pid) - start_cpu, time.time() - start
            print("  %-44s %6.2f s CPU in %5.2f s (%5.1f %%)" % (name, used, wall, 100 * used / wall))

        print("zelh %s, window %dx%d on a 1600x1200 Xvfb, E1M1 preview, %.0f s per span" %
              (zelh, width, height, args.seconds))
        span("preview open, camera still, mouse free")
        x("mousemove", "--window", wid, str(width // 2), str(height // 2))
        x("click", "1")
        time.sleep(0.5)
        span("preview open, camera still, mouse captured")
        x("keydown", "Left")
        span("Left held: turning (contrast)")
        x("keyup", "Left")
        x("key", "--window", wid, "Escape")
        time.sleep(0.3)
        x("key", "--window", wid, "Escape")
        time.sleep(0.5)
        x("key", "--window", wid, "q")
        try:
            editor.wait(timeout=20)
        except subprocess.TimeoutExpired:
            print("the editor did not leave", file=sys.stderr)
    finally:
        if editor and editor.poll() is None:
            editor.kill()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
