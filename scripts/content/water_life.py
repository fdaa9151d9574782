#!/usr/bin/env python3
"""The living water of every environment: schools of small fish that scatter from the shark,
drifting debris and rising bubbles. Writes their models and templates; level_envs.py places them
(and runs this first). Standard library only; running it again rewrites identical files.

    python3 scripts/content/water_life.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_common import GROUND, mesh, write  # noqa: E402
from level_layout import ARENA, blocked  # noqa: E402

MODELS = {
    # A small silvery fish, about a third of a metre: dark back, bright flank, forked tail.
    "life_fish": {"parts": [
        {"name": "body", "shape": "loft", "segments": 10, "color": "#7fa6c4",
         "bellyColor": "#f4f8fa", "bellyLine": 0.3,
         "rings": [[-0.14, 0.008, 0.015, 0.0], [-0.09, 0.025, 0.045, 0.0], [0.0, 0.04, 0.07, 0.0],
                   [0.09, 0.032, 0.05, 0.0], [0.15, 0.0, 0.0, -0.005]]},
        {"name": "tail", "shape": "fin", "thickness": 0.006, "color": "#9cbfd8",
         "outline": [[-0.12, 0.0], [-0.21, 0.06], [-0.19, 0.0], [-0.21, -0.06]]},
        {"name": "eye", "shape": "sphere", "radius": 0.01, "segments": 6, "rings": 4,
         "color": "#101010", "position": [0.03, 0.015, 0.1], "mirror": "x"}]},
    "life_crate": {"parts": [
        {"name": "box", "shape": "box", "size": [0.7, 0.5, 0.5], "color": "#8a6a43"},
        {"name": "slat", "shape": "box", "size": [0.72, 0.08, 0.52], "color": "#6b5133",
         "repeat": {"count": [1, 2, 1], "step": [0, 0.3, 0]}, "position": [0, -0.15, 0]}]},
    "life_bottle": {"parts": [
        {"name": "glass", "shape": "cylinder", "radius": 0.07, "height": 0.26, "color": "#3f8f5ac0"},
        {"name": "neck", "shape": "cylinder", "radius": 0.03, "height": 0.12, "color": "#3f8f5ac0",
         "position": [0, 0.18, 0]}]},
    "life_sheet": {"parts": [
        {"name": "paper", "shape": "box", "size": [0.5, 0.01, 0.36], "color": "#d9d4c3"},
        {"name": "print", "shape": "box", "size": [0.4, 0.012, 0.05], "color": "#6f6a60",
         "repeat": {"count": [1, 1, 4], "step": [0, 0, 0.07]}, "position": [0, 0, -0.11]}]},
    "life_tyre": {"parts": [
        {"name": "tyre", "shape": "cylinder", "radius": 0.36, "height": 0.22, "color": "#1d1d20"},
        {"name": "rim", "shape": "cylinder", "radius": 0.2, "height": 0.24, "color": "#7c8085"}]},
    "life_plank": {"parts": [
        {"name": "plank", "shape": "box", "size": [0.18, 0.05, 1.3], "color": "#7d6446"}]},
}
DEBRIS = ["life_crate", "life_bottle", "life_sheet", "life_tyre", "life_plank", "life_sheet"]


def school(rng, count=10):
    # Lanes of a ring 2.5 to 4.5 m out, the fish in a loose band a couple of metres deep.
    fish = []
    for i in range(count):
        a = 2 * math.pi * i / count + rng.uniform(-0.25, 0.25)
        r = rng.uniform(2.5, 4.5)
        fish.append(mesh("Fish%d" % i, "models/life_fish.json",
                         (r * math.cos(a), rng.uniform(-1.0, 1.0), r * math.sin(a)),
                         scale=round(rng.uniform(2.2, 2.8), 2)))
    return {"name": "School", "components": [{"type": "FishSchool", "fields": {
        "speed": round(rng.uniform(1.4, 2.2) * rng.choice([-1, 1]), 2)}}], "children": fish}


def debris(rng, count=6):
    items = [mesh("Debris%d" % i, "models/%s.json" % DEBRIS[(i + rng.randrange(6)) % 6],
                  (rng.uniform(-6, 6), rng.uniform(-1.5, 2.5), rng.uniform(-6, 6)),
                  (rng.uniform(0, 360), rng.uniform(0, 360), rng.uniform(0, 360)))
             for i in range(count)]
    return {"name": "Debris", "components": [{"type": "Drifters", "fields": {
        "sway": 0.5, "swayRate": round(rng.uniform(0.12, 0.2), 3), "spin": round(rng.uniform(10, 25), 1),
        "pushRadius": 2.5}}], "children": items}


def bubbles(rng, height, count=8):
    # A column rising from a drain or a wreck on the street to near the surface.
    items = [mesh("Bubble%d" % i, "primitive:sphere",
                  (rng.uniform(-0.3, 0.3), 0, rng.uniform(-0.3, 0.3)),
                  scale=round(rng.uniform(0.07, 0.16), 3), color="#dff4ffa8") for i in range(count)]
    return {"name": "Bubbles", "components": [{"type": "Drifters", "fields": {
        "rise": round(rng.uniform(1.1, 1.6), 2), "height": round(height, 2), "sway": 0.12,
        "swayRate": 1.1, "spin": 0, "pushRadius": 1.5}}], "children": items}


def open_spot(rng, theme, y0, y1, margin=3.0, wide=False):
    """A point in open water, off the blocks and inside the arena, away from the start; near the
    main lane, where the shark swims most, unless wide."""
    x0, x1, z0, z1 = ARENA
    if not wide:
        x0, x1, z0, z1 = -14, 14, 6, 120
    while True:
        x, z = rng.uniform(x0 + margin, x1 - margin), rng.uniform(z0 + margin, z1 - margin)
        if not blocked(theme, x, z, margin) and math.hypot(x, z) > 8:
            return [round(x, 2), round(rng.uniform(y0, y1), 2), round(z, 2)]


def placements(theme, surface):
    """The water life of an environment: its own randomness, so the dressing's stays as it was."""
    rng = random.Random("life-" + theme)
    out = []
    # Few and small: they move every frame of every headless run too.
    for k in range(5):
        out.append(dict(school(rng), name="School%d" % k,
                        position=open_spot(rng, theme, GROUND + 1.8, GROUND + 3.8, wide=k >= 3)))
    for k in range(4):
        out.append(dict(debris(rng), name="Debris%d" % k,
                        position=open_spot(rng, theme, GROUND + 2, GROUND + 5, wide=k >= 3)))
    top = surface - GROUND - 1.5
    for k in range(4):
        at = open_spot(rng, theme, GROUND, GROUND, wide=k >= 3)
        out.append(dict(bubbles(rng, top), name="Bubbles%d" % k, position=at))
    return {"name": "WaterLife", "children": out}


def main():
    for name, model in MODELS.items():
        write("models/%s.json" % name, dict(name=name, **model))


if __name__ == "__main__":
    main()
