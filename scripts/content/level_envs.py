"""The props' models, the three environments, the city around every level and free play's extras."""
import math
import random

import water_life
from level_common import GROUND, exists, mesh, prim, write
from level_layout import ARENA, BLOCKS, blocked, plan


# ---------------------------------------------------------------------------------------------
# Models of our own props.

MODELS = {
    # A flat arrow, head along +z, in its own x-z plane: the arrow's controller keeps that plane
    # facing the camera, so it reads at any heading. A dark rim under the yellow keeps it clear
    # against the bright water and the sand alike.
    "env_arrow": {"parts": [
        {"name": "rim shaft", "shape": "box", "size": [0.2, 0.03, 0.4], "color": "#3a2200",
         "position": [0, -0.025, -0.15]},
        {"name": "rim head", "shape": "fin", "outline": [[-0.03, -0.26], [0.38, 0], [-0.03, 0.26]],
         "thickness": 0.03, "color": "#3a2200", "position": [0, -0.025, 0], "rotation": [0, 0, 90]},
        {"name": "shaft", "shape": "box", "size": [0.13, 0.05, 0.35], "color": "#ffd23f",
         "position": [0, 0, -0.15]},
        {"name": "head", "shape": "fin", "outline": [[0.0, -0.2], [0.32, 0], [0.0, 0.2]],
         "thickness": 0.05, "color": "#ffb000", "rotation": [0, 0, 90]}]},
    "env_gate": {"parts": [
        {"name": "post", "shape": "cylinder", "radius": 0.22, "height": 5, "color": "#ff7b2e",
         "position": [2.4, 0, 0], "mirror": "x"},
        {"name": "beam", "shape": "box", "size": [5.2, 0.45, 0.45], "color": "#ffd23f",
         "position": [0, 2.5, 0]},
        {"name": "sill", "shape": "box", "size": [5.2, 0.3, 0.3], "color": "#ffd23f",
         "position": [0, -2.5, 0]},
        {"name": "light", "shape": "sphere", "radius": 0.35, "color": "#fff3a0",
         "position": [2.4, 2.7, 0], "mirror": "x"}]},
    "env_mark": {"parts": [
        {"name": "buoy", "shape": "sphere", "radius": 1.1, "color": "#e8383d"},
        {"name": "band", "shape": "cylinder", "radius": 1.12, "height": 0.4, "color": "#ffffff",
         "position": [0, -0.2, 0]},
        {"name": "flag pole", "shape": "cylinder", "radius": 0.06, "height": 2.2, "color": "#dddddd",
         "position": [0, 2.0, 0]},
        {"name": "flag", "shape": "box", "size": [0.05, 0.6, 0.9], "color": "#ffd23f",
         "position": [0, 2.7, 0.45]}]},
    "env_crane": {"parts": [
        {"name": "leg", "shape": "box", "size": [0.6, 16, 0.6], "color": "#d9a02b",
         "position": [2, 8, 2], "repeat": {"count": [2, 1, 2], "step": [-4, 0, -4]}},
        {"name": "deck", "shape": "box", "size": [5, 1, 5], "color": "#b37f1c", "position": [0, 16, 0]},
        {"name": "jib", "shape": "box", "size": [1, 1, 22], "color": "#e2b03d", "position": [0, 17, 7]},
        {"name": "cab", "shape": "box", "size": [2.2, 2, 2.2], "color": "#3a4a52", "position": [0, 17.5, -1]},
        {"name": "cable", "shape": "cylinder", "radius": 0.05, "height": 9, "color": "#222222",
         "position": [0, 12, 15]}]},
    "env_container": {"parts": [
        {"name": "box", "shape": "box", "size": [2.4, 2.6, 6], "position": [0, 1.3, 0]},
        {"name": "rib", "shape": "box", "size": [2.5, 2.5, 0.12], "color": "#00000040",
         "position": [0, 1.3, -2.7], "repeat": {"count": [1, 1, 10], "step": [0, 0, 0.6]}},
        {"name": "doors", "shape": "box", "size": [2.3, 2.4, 0.1], "color": "#2b2b2b60",
         "position": [0, 1.3, 3.02]}]},
    "env_boat": {"parts": [
        {"name": "hull", "shape": "loft", "rings": [[-4, 0.2, 0.6], [-3.5, 1.5, 1.0], [2.5, 1.6, 1.1],
                                                     [4.2, 0.1, 0.8, 0.4]],
         "color": "#f2f2f2", "bellyColor": "#a83232", "position": [0, 1, 0]},
        {"name": "cabin", "shape": "box", "size": [2, 1.4, 2.6], "color": "#dfe8ee", "position": [0, 2.4, -0.8]},
        {"name": "window", "shape": "box", "size": [2.05, 0.4, 1.8], "color": "#203442", "position": [0, 2.7, -0.6]},
        {"name": "mast", "shape": "cylinder", "radius": 0.08, "height": 4, "color": "#bbbbbb",
         "position": [0, 4.5, -0.8]}]},
    "env_tree": {"parts": [
        {"name": "trunk", "shape": "cylinder", "radius": 0.35, "height": 4, "color": "#6b4a2b",
         "position": [0, 2, 0]},
        {"name": "crown", "shape": "sphere", "radius": 2.2, "color": "#3f7d3a", "position": [0, 5, 0]},
        {"name": "crown top", "shape": "sphere", "radius": 1.5, "color": "#4f9a48", "position": [0.4, 6.4, 0.3]},
        {"name": "weed", "shape": "cone", "radius": 0.25, "height": 1.6, "color": "#2f8a6a",
         "position": [1.8, 5.2, 0], "rotation": [0, 0, -30]}]},
    "env_bench": {"parts": [
        {"name": "seat", "shape": "box", "size": [2.2, 0.12, 0.6], "color": "#8a5a32", "position": [0, 0.5, 0]},
        {"name": "back", "shape": "box", "size": [2.2, 0.5, 0.1], "color": "#8a5a32", "position": [0, 0.85, -0.28]},
        {"name": "leg", "shape": "box", "size": [0.1, 0.5, 0.5], "color": "#333333",
         "position": [0.95, 0.25, 0], "mirror": "x"}]},
    "env_fountain": {"parts": [
        {"name": "basin", "shape": "cylinder", "radius": 4, "height": 0.8, "color": "#b9b3a6", "position": [0, 0.4, 0]},
        {"name": "pool", "shape": "cylinder", "radius": 3.6, "height": 0.1, "color": "#3a8fb0", "position": [0, 0.82, 0]},
        {"name": "column", "shape": "cylinder", "radius": 0.5, "height": 3, "color": "#c9c3b6", "position": [0, 1.5, 0]},
        {"name": "bowl", "shape": "cone", "radius": 1.6, "height": 0.8, "color": "#c9c3b6",
         "position": [0, 3.2, 0], "rotation": [180, 0, 0]}]},
    "env_buoy": {"parts": [
        {"name": "float", "shape": "cylinder", "radius": 0.6, "height": 1.2, "color": "#f2c230", "position": [0, 0.6, 0]},
        {"name": "top", "shape": "cone", "radius": 0.5, "height": 0.9, "color": "#e8383d", "position": [0, 1.65, 0]},
        {"name": "chain", "shape": "cylinder", "radius": 0.05, "height": 3, "color": "#444444", "position": [0, -1.5, 0]}]},
    "env_dock": {"parts": [
        {"name": "deck", "shape": "box", "size": [6, 0.5, 30], "color": "#7a5c3e", "position": [0, 3, 0]},
        {"name": "plank", "shape": "box", "size": [6.05, 0.52, 0.08], "color": "#5e452d",
         "position": [0, 3, -14.5], "repeat": {"count": [1, 1, 30], "step": [0, 0, 1]}},
        {"name": "pile", "shape": "cylinder", "radius": 0.3, "height": 6, "color": "#4a3726",
         "position": [-2.6, 0, -14], "repeat": {"count": [2, 1, 8], "step": [5.2, 0, 4]}}]},
}


def container_stack():
    # A block of containers three high as one model: 5 across, 6 along, 2.4 x 2.6 x 6 each.
    colors = [["#c0392b", "#2e86c1"], ["#27ae60", "#d68910"], ["#7d3c98", "#1abc9c"]]
    parts = []
    for level in range(3):
        for parity in range(2):
            parts.append({"name": "container", "shape": "box", "size": [2.34, 2.54, 5.9],
                          "color": colors[level][(parity + level) % 2],
                          "position": [-4.8 + 2.4 * parity, 1.3 + 2.6 * level, -15 + 6 * parity],
                          "repeat": {"count": [3 - parity, 1, 3], "step": [4.8, 0, 12]}})
            parts.append({"name": "container", "shape": "box", "size": [2.34, 2.54, 5.9],
                          "color": colors[level][(parity + level + 1) % 2],
                          "position": [-4.8 + 2.4 * (1 - parity), 1.3 + 2.6 * level, -15 + 6 * parity],
                          "repeat": {"count": [2 + parity, 1, 3], "step": [4.8, 0, 12]}})
    return {"parts": parts}


def grove():
    # A dense grove on a 16 x 30 footprint behind a hedge: the trees close ranks, no way through.
    # Its 39 crowns and 24 trunks are drawn in every view of the park: at the shapes' default
    # detail they were most of the level's triangles, so they are cut to what still reads round.
    return {"parts": [
        {"name": "hedge", "shape": "box", "size": [16, 2.2, 30], "color": "#2f5e2c", "position": [0, 1.1, 0]},
        {"name": "trunk", "shape": "cylinder", "radius": 0.35, "height": 5, "color": "#6b4a2b", "segments": 8,
         "position": [-6, 2.5, -12.5], "repeat": {"count": [4, 1, 6], "step": [4, 0, 5]}},
        {"name": "crown", "shape": "sphere", "radius": 2.6, "color": "#3f7d3a", "segments": 12, "rings": 8,
         "position": [-6, 5.4, -12.5], "repeat": {"count": [4, 1, 6], "step": [4, 0, 5]}},
        {"name": "crown", "shape": "sphere", "radius": 2.2, "color": "#4f9a48", "segments": 12, "rings": 8,
         "position": [-4, 6.2, -10], "repeat": {"count": [3, 1, 5], "step": [4, 0, 5]}},
        {"name": "canopy", "shape": "box", "size": [15, 1.6, 29], "color": "#37703a", "position": [0, 6.6, 0]}]}


# What closes each level: sunken walls with rubble heaped against them, a 20-unit stretch each.
WALLS = {"downtown": ("#3c4250", "#2a2f3a", "#4a4a52"),
         "docks": ("#6b4a36", "#4a3426", "#8a6a4a"),
         "oldtown": ("#b0a088", "#8a7a62", "#9a8a70"),
         "street": ("#7d8288", "#5d6168", "#8e8478"),
         "harbour": ("#6f6a5c", "#55524a", "#a8a294"),
         "park": ("#6d6a5f", "#4f4c44", "#3e6a3a")}


def wall_model(theme, height):
    face, cap, rubble = WALLS[theme]
    parts = [
        {"name": "wall", "shape": "box", "size": [20, height, 2], "color": face, "position": [0, height / 2, 0]},
        {"name": "pillar", "shape": "box", "size": [1.4, height + 0.4, 2.6], "color": cap,
         "position": [-9.3, height / 2 + 0.2, 0], "repeat": {"count": [2, 1, 1], "step": [18.6, 0, 0]}},
        {"name": "course", "shape": "box", "size": [20.05, 0.25, 2.05], "color": cap,
         "position": [0, 3, 0], "repeat": {"count": [1, 4, 1], "step": [0, 4, 0]}},
        {"name": "rubble", "shape": "box", "size": [2.2, 1.4, 1.8], "color": rubble,
         "position": [-8, 0.5, -1.6], "rotation": [12, 30, 8], "repeat": {"count": [5, 1, 1], "step": [4, 0, 0]}},
        {"name": "rubble", "shape": "box", "size": [1.4, 0.9, 1.2], "color": cap,
         "position": [-6, 0.35, -2.3], "rotation": [-10, -25, 15], "repeat": {"count": [4, 1, 1], "step": [4.3, 0, 0]}},
    ]
    if theme in ("park", "oldtown"):
        parts.append({"name": "ivy", "shape": "box", "size": [6, height * 0.6, 0.2], "color": "#3f7d3a",
                      "position": [-5, height * 0.3, -1.05], "repeat": {"count": [2, 1, 1], "step": [11, 0, 0]}})
    return {"parts": parts}


def write_models():
    MODELS["env_container_stack"] = container_stack()
    MODELS["env_grove"] = grove()
    for theme, env in ENVIRONMENTS.items():
        MODELS["env_wall_" + theme] = wall_model(theme, env["water"]["surfaceY"] - GROUND + 2)
    for name, model in MODELS.items():
        write("models/%s.json" % name, {"name": name, "parts": model["parts"]})


# ---------------------------------------------------------------------------------------------
# Environments: light, water, ground and the dressing around the arena.

ENVIRONMENTS = {
    "street": {"sun": [1, 0.97, 0.9], "ambient": [0.28, 0.36, 0.42], "ground": "#4b5560",
               "water": {"surfaceY": 16, "fogDensity": 0.03}},
    "harbour": {"sun": [1, 0.9, 0.75], "ambient": [0.3, 0.33, 0.3], "ground": "#6b6450",
                "water": {"surfaceY": 14, "fogDensity": 0.034, "topColor": [0.35, 0.6, 0.55],
                          "horizonColor": [0.12, 0.32, 0.32], "bottomColor": [0.04, 0.1, 0.1],
                          "deepTint": [0.05, 0.16, 0.14]}},
    "park": {"sun": [0.95, 1, 0.9], "ambient": [0.3, 0.4, 0.3], "ground": "#3e6a3a",
             "water": {"surfaceY": 18, "fogDensity": 0.026, "topColor": [0.42, 0.74, 0.62],
                       "horizonColor": [0.14, 0.42, 0.36], "bottomColor": [0.03, 0.12, 0.08],
                       "deepTint": [0.05, 0.22, 0.12]}},
}


# The three looks on the other plans: night downtown, the industrial docks at dusk and the old town
# under a storm sky. Each looks its own at a glance: its light and sun angle, water and fog.
ENVIRONMENTS.update({
    "downtown": {"sun": [0.42, 0.48, 0.75], "ambient": [0.16, 0.18, 0.32], "ground": "#2e3342",
                 "sunRotation": [62, -40, 0],
                 "water": {"surfaceY": 16, "fogDensity": 0.03, "topColor": [0.12, 0.2, 0.42],
                           "horizonColor": [0.04, 0.08, 0.2], "bottomColor": [0.01, 0.02, 0.06],
                           "deepTint": [0.02, 0.04, 0.12]}},
    "docks": {"sun": [1, 0.66, 0.4], "ambient": [0.4, 0.3, 0.26], "ground": "#5a4838",
              "sunRotation": [32, 70, 0],
              "water": {"surfaceY": 14, "fogDensity": 0.03, "topColor": [0.66, 0.5, 0.36],
                        "horizonColor": [0.34, 0.26, 0.18], "bottomColor": [0.1, 0.08, 0.05],
                        "deepTint": [0.2, 0.14, 0.08]}},
    "oldtown": {"sun": [0.7, 0.74, 0.8], "ambient": [0.22, 0.25, 0.3], "ground": "#6a6258",
                "sunRotation": [75, 140, 0],
                "water": {"surfaceY": 18, "fogDensity": 0.046, "topColor": [0.4, 0.46, 0.48],
                          "horizonColor": [0.16, 0.2, 0.22], "bottomColor": [0.04, 0.06, 0.07],
                          "deepTint": [0.08, 0.11, 0.12]}},
})


def recolour(objects, colours, rng):
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "MeshRenderer" and "color" in c["fields"] and o["name"].startswith(
                    tuple(colours)):
                c["fields"]["color"] = rng.choice(colours[next(k for k in colours if o["name"].startswith(k))])
    return objects


def downtown_dressing(rng):
    # The street's own plan and solids (its seed), dark towers with lit windows, glowing lamps.
    out = recolour(street_dressing(random.Random("street")),
                   {"Building": ["#3a4052", "#2e3446", "#44405a"], "Parked": ["#2a2a30", "#5a1e1e"]},
                   rng)
    for o in list(out):
        if o["name"].startswith("Lamp"):
            x, y, z = o["position"]
            out.append(prim("Glow" + o["name"][4:], "sphere", (x - 1.6 * (1 if x > 0 else -1), y + 5.5, z),
                            (0.7, 0.7, 0.7), "#ffe9a0"))
    n = 0
    for x0, x1, z0, z1, h in BLOCKS["downtown"]:
        face = x0 if x0 > 0 else x1
        out.append(prim("Neon%d" % n, "box", (face, GROUND + 4.5, (z0 + z1) / 2), (0.15, 0.5, z1 - z0 - 4),
                        rng.choice(["#ff3fa4", "#3ff2ff", "#ffd23f"])))
        for k in range(int((z1 - z0) // 6)):
            for row in range(3):
                if rng.random() < 0.55:
                    out.append(prim("Window%d_%d_%d" % (n, k, row), "box",
                                    (face + 0.1 * (-1 if x0 > 0 else 1), GROUND + 6.5 + 2.4 * row, z0 + 3 + 6 * k),
                                    (0.1, 1.2, 1.6), "#ffd98a"))
        n += 1
    return out


def docks_dressing(rng):
    # The harbour's plan and solids, rusted and sooty, chimneys and tanks on the quay behind it.
    out = recolour(harbour_dressing(random.Random("harbour")), {"Quay": ["#5a4e44"], "Basin": ["#3a2e22"]}, rng)
    for i, z in enumerate((0, 62, 112)):
        out.append(prim("Tank%d" % i, "cylinder", (-38, GROUND + 5, z), (8, 10, 8), "#8a5a3a"))
    for i, z in enumerate((20, 50, 86, 124)):
        out.append(prim("Chimney%d" % i, "cylinder", (-40, GROUND + 14, z), (2.2, 30, 2.2), "#5a4034"))
        out.append(prim("ChimneyBand%d" % i, "cylinder", (-40, GROUND + 26, z), (2.4, 1.2, 2.4), "#c0392b"))
    for x0, x1, z0, z1, h in BLOCKS["docks"]:
        if h > 5:
            out.append(prim("Rust%d" % int(z0), "box", ((x0 + x1) / 2, GROUND + h + 0.2, (z0 + z1) / 2),
                            (x1 - x0, 0.4, z1 - z0), "#7a3e22"))
    return out


def oldtown_dressing(rng):
    # The park's plan and solids; the groves are old houses with red roofs, the fountain the square.
    out = [o for o in park_dressing(random.Random("park")) if not o["name"].startswith("Grove")]
    out = recolour(out, {"Path": ["#8c8476"], "CrossPath": ["#8c8476"]}, rng)
    n = 0
    for x0, x1, z0, z1, h in BLOCKS["oldtown"]:
        if h <= 5:
            out.append(prim("ClockTower", "box", ((x0 + x1) / 2, GROUND + 8, (z0 + z1) / 2 + 0.01),
                            (2, 16, 2), "#a89878"))
            out.append(prim("ClockFace", "cylinder", ((x0 + x1) / 2, GROUND + 14, (z0 + z1) / 2 - 1.05),
                            (1.6, 0.1, 1.6), "#f2efe4", rot=(90, 0, 0)))
            continue
        count = max(1, round((z1 - z0) / 8))
        depth = (z1 - z0) / count
        for k in range(count):
            cz = z0 + depth * (k + 0.5)
            tall = h * rng.uniform(0.7, 1.0)
            out.append(mesh("House%d" % n, "models/building.json", ((x0 + x1) / 2, GROUND, cz), (0, 90, 0),
                            (depth / 10, tall / 13.2, (x1 - x0) / 10),
                            rng.choice(["#d8c8a8", "#c8b090", "#e0d0b8", "#b8a080"])))
            out.append(prim("Roof%d" % n, "cone", ((x0 + x1) / 2, GROUND + tall + 1.4, cz),
                            ((x1 - x0) * 0.75, 3, depth * 0.75), rng.choice(["#a0442c", "#8a3a26"])))
            n += 1
        # An arch over the block's open end.
        out.append(prim("Arch%d" % n, "box", ((x0 + x1) / 2, GROUND + h + 0.5, z0 - 0.3), (x1 - x0, 1, 0.8),
                        "#a89878"))
    return out


def collider(o, size, center=(0, 0, 0)):
    """Gives a dressing object a cheap static box, in its own (unscaled) space."""
    o["components"].append({"type": "BoxCollider", "fields": {
        "size": [round(v, 3) for v in size], "center": [round(v, 3) for v in center]}})
    return o


def solid(name, x0, x1, z0, z1, height, y0=GROUND):
    """An invisible static box from y0 up: the dressing on it shows what it is."""
    return {"name": name, "position": [(x0 + x1) / 2, y0 + height / 2, (z0 + z1) / 2],
            "components": [{"type": "BoxCollider", "fields": {"size": [x1 - x0, height, z1 - z0]}}]}


def block_solids(theme):
    return [solid("Block%d" % i, x0, x1, z0, z1, h)
            for i, (x0, x1, z0, z1, h) in enumerate(BLOCKS[theme])]


def edges(theme, surface):
    """Sunken walls just outside the arena, reaching above the surface, rubble heaped inside."""
    x0, x1, z0, z1 = ARENA
    height = surface - GROUND + 2
    off = 3.3  # the rubble's inner edge lies on the arena's edge
    sides = [("North", (x0 + x1) / 2, z1 + off, x1 - x0 + 2 * off, 0),
             ("South", (x0 + x1) / 2, z0 - off, x1 - x0 + 2 * off, 180),
             ("East", x1 + off, (z0 + z1) / 2, z1 - z0 + 2 * off, 90),
             ("West", x0 - off, (z0 + z1) / 2, z1 - z0 + 2 * off, -90)]
    out = []
    for name, cx, cz, length, yaw in sides:
        n = max(1, round(length / 20))
        stretch = length / (n * 20)
        a = math.radians(yaw)
        along = (math.cos(a), -math.sin(a))  # the wall's local x on the street plane
        segments = []
        for k in range(n):
            t = (k + 0.5) * length / n - length / 2
            segments.append(mesh("Wall%d" % k, "models/env_wall_%s.json" % theme,
                                 (cx + along[0] * t, GROUND, cz + along[1] * t), (0, yaw, 0),
                                 (stretch, 1, 1)))
        out.append({"name": "Edge" + name, "position": [cx, GROUND, cz], "rotation": [0, yaw, 0],
                    "components": [
                        {"type": "BoxCollider", "fields": {"size": [length, height, 2],
                                                           "center": [0, height / 2, 0]}},
                        {"type": "BoxCollider", "fields": {"size": [length, 1.6, 2.4],
                                                           "center": [0, 0.8, -2.2]}}]})
        out.extend(segments)
    return out


def street_dressing(rng):
    out = []
    for i, z in enumerate(range(-20, 141, 20)):
        out.append(mesh("Road%d" % i, "models/road.json", (0, GROUND, z)))
    for i, z in enumerate((38, 90)):
        out.append(prim("CrossStreet%d" % i, "box", (0, GROUND - 0.09, z), (88, 0.2, 12), "#3a3f45"))
    n = 0
    colors = ["#d9e6ff", "#ffe2c8", "#e0f0d8", "#f0d8e0", "#ffffff"]
    for x0, x1, z0, z1, _ in BLOCKS["street"]:
        side = 1 if x0 > 0 else -1
        count = max(1, round((z1 - z0) / 10))
        depth = (z1 - z0) / count
        for k in range(count):
            out.append(mesh("Building%d" % n, "models/building.json",
                            ((x0 + x1) / 2, GROUND, z0 + depth * (k + 0.5)), (0, 90 * side, 0),
                            (depth / 10, 1, (x1 - x0) / 10), rng.choice(colors)))
            n += 1
    for side in (-1, 1):
        for z in range(-10, 141, 24):
            if 30 < z < 46 or 82 < z < 98:
                continue  # the cross streets stay open
            out.append(collider(mesh("Lamp%d" % n, "models/streetlamp.json",
                                     (side * 7, GROUND + 0.15, z), (0, 90 * side, 0)),
                                (0.4, 5.6, 0.4), (0, 2.8, 0)))
            n += 1
    for i in range(8):
        side = rng.choice((-1, 1))
        out.append(collider(mesh("Parked%d" % i, "models/car.json",
                                 (side * 4.4, GROUND, rng.uniform(14, 138)),
                                 (0, rng.uniform(-12, 12), 0), 1,
                                 rng.choice(["#80d98c", "#d98080", "#80a8d9", "#d9c780", "#c0c0c0"])),
                            (1.8, 1.6, 4.3), (0, 0.8, 0)))
    for i in range(10):
        out.append(mesh("Weed%d" % i, "models/seaweed.json",
                        (rng.choice((-1, 1)) * rng.uniform(8, 10), GROUND + 0.15, rng.uniform(-10, 120)),
                        (0, rng.uniform(0, 360), 0), 1.4))
    return out


def harbour_dressing(rng):
    x0, x1, z0, z1 = ARENA
    out = [collider(prim("Quay", "box", (-24, GROUND + 1, (z0 + z1) / 2), (16, 2, z1 - z0 + 8),
                         "#8d8a80"), (1, 1, 1)),
           prim("Basin", "box", (12, GROUND - 0.9, 50), (40, 0.2, 150), "#314a55")]
    n = 0
    for bx0, bx1, bz0, bz1, h in BLOCKS["harbour"]:
        cx, cz = (bx0 + bx1) / 2, (bz0 + bz1) / 2
        if h > 5:  # container stacks on the quay, up to the block's height
            out.append(mesh("Stack%d" % n, "models/env_container_stack.json", (cx, GROUND + 2, cz),
                            (0, 0, 0), ((bx1 - bx0) / 12, (h - 2) / 7.8, (bz1 - bz0) / 36)))
        else:  # a pier, a boat moored along its open side
            out.append(mesh("Dock%d" % n, "models/env_dock.json", (cx, GROUND + h - 3.25, cz),
                            (0, 0, 0), (1, 1, (bz1 - bz0) / 30)))
            out.append(collider(mesh("Boat%d" % n, "models/env_boat.json",
                                     (bx0 - 2.3, GROUND + 1, cz), (0, rng.uniform(-4, 4), 0), 1.2),
                                (3.2, 3.5, 8.4), (0, 1.4, 0)))
        n += 1
    for i, z in enumerate((37, 87)):  # cranes on the quay, between the stacks
        out.append(collider(mesh("Crane%d" % i, "models/env_crane.json", (-26, GROUND + 2, z),
                                 (0, 90, 0)), (4.6, 16, 4.6), (0, 8, 0)))
    placed = 0
    while placed < 10:
        x, z = rng.uniform(14, 40), rng.uniform(0, 130)
        if blocked("harbour", x, z, 3):
            continue
        out.append(collider(mesh("Buoy%d" % placed, "models/env_buoy.json", (x, GROUND + 2, z),
                                 (0, 0, 0), 1), (1.2, 2.2, 1.2), (0, 1.1, 0)))
        placed += 1
    return out


def park_dressing(rng):
    out = [prim("Path", "box", (0, GROUND + 0.05, 60), (6, 0.1, 170), "#c2b280"),
           prim("CrossPath", "box", (0, GROUND + 0.05, 40), (88, 0.1, 6), "#c2b280")]
    for i, (x0, x1, z0, z1, h) in enumerate(BLOCKS["park"]):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        if h > 5:
            out.append(mesh("Grove%d" % i, "models/env_grove.json", (cx, GROUND, cz), (0, 0, 0),
                            ((x1 - x0) / 16, h / 8, (z1 - z0) / 30)))
        else:
            out.append(mesh("Fountain", "models/env_fountain.json", (cx, GROUND, cz), (0, 0, 0), 1))
    for i in range(9):
        side = (-1, 1)[i % 2]
        z = 18 + i * 12
        if 34 < z < 46:
            continue  # the fountain's square
        out.append(collider(mesh("Bench%d" % i, "models/env_bench.json", (side * 4.5, GROUND, z),
                                 (0, -90 * side, 0), 1), (2.2, 1.1, 0.7), (0, 0.55, 0)))
    for i in range(12):
        out.append(mesh("Weed%d" % i, "models/seaweed.json",
                        (rng.uniform(-30, 30), GROUND + 0.1, rng.uniform(-10, 120)),
                        (0, rng.uniform(0, 360), 0), rng.uniform(1.2, 2.2)))
    return out


DRESSING = {"street": street_dressing, "harbour": harbour_dressing, "park": park_dressing,
            "downtown": downtown_dressing, "docks": docks_dressing, "oldtown": oldtown_dressing}


def write_environments():
    water_life.main()
    for name, env in ENVIRONMENTS.items():
        rng = random.Random(name)
        root = {"name": "Env_" + name, "children": [
            {"name": "Sun", "rotation": env.get("sunRotation", [55, 25, 0]), "components": [
                {"type": "Light", "fields": {"color": env["sun"], "ambient": env["ambient"]}}]},
            # The shark and the camera stay under the surface this marks.
            {"name": "Water", "tag": "WaterSurface", "position": [0, env["water"]["surfaceY"], 0],
             "components": [{"type": "WaterVolume", "fields": env["water"]}]},
            prim("Ground", "plane", (0, GROUND - 0.02, 50), (260, 1, 300), env["ground"]),
            # The street holds the shark and sets off bombs; blocks and edges are static boxes.
            solid("StreetFloor", ARENA[0] - 12, ARENA[1] + 12, ARENA[2] - 12, ARENA[3] + 12, 1,
                  GROUND - 1),
            {"name": "Blocks", "children": block_solids(name)},
            {"name": "Edges", "children": edges(name, env["water"]["surfaceY"])},
            {"name": "Dressing", "children": DRESSING[name](rng)},
            water_life.placements(plan(name), env["water"]["surfaceY"])]}
        write("templates/env_%s.json" % name, {"root": root})
    # The city around every level, and the buoys that mark its border.
    rng = random.Random("city")
    blocks = []
    for i in range(28):
        a = i / 28 * 2 * math.pi
        r = 120 + rng.uniform(0, 20)
        blocks.append(mesh("Tower%d" % i, "models/building.json",
                           (math.sin(a) * r, GROUND, 50 + math.cos(a) * r),
                           (0, math.degrees(a) + 180, 0), (1.6, rng.uniform(1.5, 3), 1.6),
                           rng.choice(["#9fb2c8", "#b8a890", "#8fa39b"])))
    write("templates/env_city_block.json", {"root": {"name": "CityBlock", "children": blocks}})
    border = []
    for i in range(36):
        a = i / 36 * 2 * math.pi
        border.append(mesh("Buoy%d" % i, "models/env_buoy.json",
                           (math.sin(a) * 75, GROUND + 6, 50 + math.cos(a) * 75)))
    write("templates/env_borders.json", {"root": {"name": "CityBorders", "children": border}})
    # The extras chosen for free play: sea life, sunken traffic or a kelp forest.
    rng = random.Random("extras")
    fish = [mesh("Fish%d" % i, "models/fish.json",
                 (rng.uniform(-20, 20), rng.uniform(1, 9), rng.uniform(5, 90)),
                 (0, rng.uniform(0, 360), 0), rng.uniform(1, 1.6)) for i in range(40)]
    wrecks = []
    while len(wrecks) < 16:
        i = len(wrecks)
        model = rng.choice(["models/car.json", "models/bus.json"])
        at = (rng.uniform(-30, 30), GROUND, rng.uniform(0, 100))
        if math.hypot(at[0], at[2]) < 14:
            continue  # the start stays clear
        size, center = (((1.8, 1.6, 4.3), (0, 0.8, 0)) if model == "models/car.json"
                        else ((2.5, 3.2, 11), (0, 1.6, 0)))
        wrecks.append(collider(mesh("Wreck%d" % i, model, at,
                                    (rng.uniform(-8, 8), rng.uniform(0, 360), rng.choice([0, 0, 90, 180])),
                                    1, "#6d7a70"), size, center))
    kelp = [mesh("Kelp%d" % i, "models/seaweed.json",
                 (rng.uniform(-35, 35), GROUND, rng.uniform(-10, 110)),
                 (0, rng.uniform(0, 360), 0), rng.uniform(2, 4)) for i in range(60)]
    # Free play's other two choices bring swimmers that answer the same stick as the shark.
    for items in (wrecks, kelp):
        # The diver walks: it needs a floor under the street.
        items.append({"name": "Floor", "position": [0, GROUND - 0.5, 50], "components": [
            {"type": "BoxCollider", "fields": {"size": [80, 1, 140]}}]})
        for k, (t, x) in enumerate((("swimmer_diver", -4), ("swimmer_shark", 4))):
            if exists("templates/%s.json" % t):
                items.append({"instance": "templates/%s.json" % t, "name": "Swimmer%d" % k,
                              "position": [x, GROUND + 0.3 if k == 0 else 0.5, 3]})
    for name, items in (("fish", fish), ("wrecks", wrecks), ("kelp", kelp)):
        write("templates/env_extra_%s.json" % name, {"root": {"name": "Extra_" + name,
                                                               "children": items}})
