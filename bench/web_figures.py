#!/usr/bin/env python3
"""Figures of the web build beside the native one (a benchmark, not a test; scripts/web first).

  bench/web_figures.py [--site DIR] [--native EXE] [--seconds S]

- download: the page's files gzip-compressed (what a server sends), goal 10 MB at most;
- first frame: from opening the page to the game's first frame in headless Chromium;
- headless frame cost: the demo under Node.js and natively, per frame without start-up (two
  lengths of the same seeded demo; the difference over the frames between), goal 2x at most;
- fps: frames per second in Chromium's software WebGL at 1280x720 while the menu plays.
"""
import argparse, gzip, os, re, subprocess, sys, time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import ROOT, Browser, Site  # noqa: E402

ap = argparse.ArgumentParser()
ap.add_argument("--site", default=os.path.join(ROOT, "build-web/game/site"))
ap.add_argument("--native", default=os.path.join(ROOT, "build/app/floodbite"))
ap.add_argument("--seconds", type=float, default=8, help="how long the fps is measured")
a = ap.parse_args()

total = 0
for name in sorted(os.listdir(a.site)):
    with open(os.path.join(a.site, name), "rb") as f:
        total += len(gzip.compress(f.read(), 9))
print(f"download (gzip): {total / 1e6:.2f} MB (goal <= 10 MB)")


def run_time(cmd):
    start = time.perf_counter()
    subprocess.run(cmd, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def per_frame(cmd):
    # The same run for 600 and 3600 frames: start-up and the first scene load cancel out.
    best = {}
    for n in (600, 3600):
        best[n] = min(run_time(cmd + ["--frames", str(n)]) for _ in range(3))
    return (best[3600] - best[600]) / 3000


headless = ["--headless", "--seed", "1", "--fps", "60"]
native = per_frame([a.native] + headless)
node = per_frame([os.path.join(ROOT, "scripts/web_node")] + headless)
print(f"headless frame: native {native * 1e3:.3f} ms, Node.js {node * 1e3:.3f} ms, "
      f"{node / native:.2f}x (goal <= 2x)")

site = Site(a.site)
b = Browser(echo=False)
try:
    b.navigate(site.url)
    if b.wait("window.floodbiteTurns > 0", timeout=60):
        first = b.eval("window.floodbiteFirstTurn")
        print(f"first frame: {first / 1e3:.2f} s after the page was opened (headless Chromium, "
              "content from 127.0.0.1)")
    time.sleep(3)
    n0 = b.eval("window.floodbiteTurns")
    time.sleep(a.seconds)
    n1 = b.eval("window.floodbiteTurns")
    print(f"Chromium software WebGL 1280x720: {(n1 - n0) / a.seconds:.1f} fps (consent over the "
          "menu street)")
finally:
    b.close()
    site.close()
