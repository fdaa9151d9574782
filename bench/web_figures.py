#!/usr/bin/env python3
"""Figures of the web build beside the native one (a benchmark, not a test; scripts/web first).

  bench/web_figures.py [--site DIR] [--native EXE] [--seconds S]

- download: the page's files gzip-compressed (what a server sends), goal 10 MB at most;
- first frame: from opening the page to the game's first frame in headless Chromium;
- headless frame cost: a native recording of the seeded demo replayed under Node.js and natively,
  per frame without start-up (a one-frame run's time taken off), goal 2x at most;
- fps: frames per second in Chromium's software WebGL at 1280x720 while the menu plays.
"""
import argparse, gzip, os, re, subprocess, sys, tempfile, time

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


def per_frame(exe, rec, frames):
    # A replay of the seeded demo less a one-frame run: start-up and content loading cancel out.
    play = min(run_time(exe + ["--replay", rec, "--headless"]) for _ in range(3))
    start = min(run_time(exe + ["--headless", "--frames", "1"]) for _ in range(3))
    return (play - start) / frames


with tempfile.TemporaryDirectory(prefix="floodbite-bench-") as work:
    rec = os.path.join(work, "demo.rec")
    out = subprocess.run([a.native, "demo", "--seed", "1", "--record", rec], cwd=ROOT,
                         capture_output=True, text=True, check=True).stdout
    frames = int(re.search(r"recorded .*: (\d+) frames", out).group(1))
    native = per_frame([a.native], rec, frames)
    node = per_frame([os.path.join(ROOT, "scripts/web_node")], rec, frames)
print(f"headless frame (demo, {frames} frames): native {native * 1e3:.3f} ms, "
      f"Node.js {node * 1e3:.3f} ms, {node / native:.2f}x (goal <= 2x)")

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
