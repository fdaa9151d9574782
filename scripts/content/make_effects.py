#!/usr/bin/env python3
"""Writes the particle effects (content/effects/): the bite's and the kill's bursts, the gate's
ring, the boosting shark's wake and the wake of a driving target. Format: platform/particles/
ParticleEffect.h. Tune here and run again; it rewrites identical files.

    scripts/content/make_effects.py
"""

import json
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))

# Bubbles rise (negative gravity) and the water slows everything (drag).
BUBBLE = "#d8f4ff"

EFFECTS = {
    # A bite: a puff of bubbles from the wound and chips of the target thrown off.
    "bite": {"maxParticles": 160, "emitters": [
        {"name": "bubbles", "burst": 34, "life": [0.6, 1.3], "speed": [1.5, 4.0], "spread": 180,
         "radius": 0.35, "size": [0.3, 0.12], "color": [BUBBLE + "e6", BUBBLE + "00"],
         "gravity": -5, "drag": 2.2},
        {"name": "debris", "burst": 12, "life": [0.5, 0.9], "speed": [2.5, 5.0], "spread": 70,
         "size": [0.2, 0.12], "color": ["#5a5048ff", "#3a342e00"], "gravity": 5, "drag": 1.6},
        {"name": "glint", "burst": 8, "life": [0.12, 0.25], "speed": [3, 6], "spread": 180,
         "size": [0.35, 0.05], "color": ["#ffffffd0", "#fff0c000"], "blend": "additive"},
    ]},
    # A kill: the wreck's larger burst. Debris sinks, an oily cloud spreads and hangs, bubbles
    # boil up out of it.
    "kill": {"maxParticles": 360, "emitters": [
        {"name": "debris", "burst": 40, "life": [0.8, 1.6], "speed": [3, 7], "spread": 80,
         "radius": 0.8, "size": [0.35, 0.18], "color": ["#4a423cff", "#2a262200"],
         "gravity": 6, "drag": 1.4},
        {"name": "oil", "burst": 26, "life": [1.4, 2.4], "speed": [0.6, 2.0], "spread": 180,
         "radius": 1.0, "size": [0.8, 2.0], "color": ["#141210d8", "#0a0a0a00"],
         "gravity": -0.6, "drag": 1.2},
        {"name": "bubbles", "burst": 60, "life": [1.0, 2.0], "speed": [1.5, 5.0], "spread": 180,
         "radius": 1.0, "size": [0.3, 0.12], "color": [BUBBLE + "f0", BUBBLE + "00"],
         "gravity": -6, "drag": 1.8},
        {"name": "flash", "burst": 14, "life": [0.15, 0.35], "speed": [4, 9], "spread": 180,
         "size": [0.7, 0.1], "color": ["#ffe6a0e0", "#ff804000"], "blend": "additive"},
    ]},
    # A gate passed: a ring of sparkles thrown out across the gate, and bubbles around it.
    "gate": {"maxParticles": 200, "emitters": [
        {"name": "sparkles", "burst": 48, "life": [0.5, 0.9], "speed": [2.0, 3.5], "shape": "ring",
         "direction": [0, 0, 1], "radius": 2.2, "size": [0.4, 0.08],
         "color": ["#fff6c8ff", "#80e0ff00"], "drag": 2.0, "blend": "additive"},
        {"name": "bubbles", "burst": 36, "life": [0.7, 1.3], "speed": [0.4, 1.2], "shape": "ring",
         "direction": [0, 0, 1], "radius": 2.0, "size": [0.2, 0.1],
         "color": [BUBBLE + "d0", BUBBLE + "00"], "gravity": -3, "drag": 1.0},
    ]},
    # The boosting shark's trail: bubbles streaming back from the tail.
    "boost_wake": {"maxParticles": 160, "emitters": [
        {"name": "bubbles", "rate": 70, "life": [0.7, 1.3], "speed": [0.6, 1.6],
         "direction": [0, 0, -1], "spread": 35, "radius": 0.3, "size": [0.16, 0.07],
         "color": [BUBBLE + "d8", BUBBLE + "00"], "gravity": -3.5, "drag": 1.5},
    ]},
    # A driving target's wake: a thin stream of bubbles from behind it.
    "vehicle_wake": {"maxParticles": 60, "emitters": [
        {"name": "bubbles", "rate": 22, "life": [0.8, 1.6], "speed": [0.3, 1.0],
         "direction": [0, 0.3, -1], "spread": 30, "radius": 0.4, "size": [0.2, 0.08],
         "color": [BUBBLE + "c0", BUBBLE + "00"], "gravity": -3, "drag": 1.2},
    ]},
}


def main():
    for name, effect in EFFECTS.items():
        with open(os.path.join(CONTENT, "effects", name + ".json"), "w") as f:
            json.dump(effect, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
