#!/usr/bin/env python3
"""Time to first frame, headless: runs `floodbite --headless --frames 1` N times on a fresh save
folder and prints the median, fastest and slowest wall time from start to exit (an upper bound: it
includes the shutdown after that frame).

    scripts/startup_time.py [EXECUTABLE] [-n RUNS]

EXECUTABLE defaults to build/app/floodbite. Extra arguments after `--` go to the game."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("exe", nargs="?", default="build/app/floodbite")
    ap.add_argument("-n", "--runs", type=int, default=50)
    argv = sys.argv[1:]
    extra = argv[argv.index("--") + 1:] if "--" in argv else []
    a = ap.parse_args(argv[:len(argv) - len(extra) - (1 if extra or "--" in argv else 0)])
    if not os.access(a.exe, os.X_OK):
        sys.exit(f"startup_time: {a.exe} is not an executable (build it first)")
    times = []
    with tempfile.TemporaryDirectory(prefix="floodbite-startup-") as save:
        cmd = [a.exe, "--headless", "--frames", "1", "--save-dir", save, *extra]
        for _ in range(a.runs + 2):
            t0 = time.perf_counter()
            r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            t = time.perf_counter() - t0
            if r.returncode != 0:
                sys.exit(f"startup_time: {' '.join(cmd)} failed ({r.returncode}):\n"
                         + r.stderr.decode(errors="replace"))
            times.append(t * 1000)
    times = times[2:]  # the first runs warm the file cache
    print(f"{a.exe}: time to first frame (headless, {a.runs} runs): median "
          f"{statistics.median(times):.1f} ms, fastest {min(times):.1f} ms, "
          f"slowest {max(times):.1f} ms")


if __name__ == "__main__":
    main()
