"""The props' models, the three environments, the city around every level and free play's extras."""
import math
import random

from level_common import GROUND, exists, mesh, prim, write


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


def write_models():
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


def street_dressing(rng):
    out = []
    for i, z in enumerate(range(-20, 121, 20)):
        out.append(mesh("Road%d" % i, "models/road.json", (0, GROUND, z)))
    n = 0
    for side in (-1, 1):
        for i, z in enumerate(range(-15, 125, 11)):
            out.append(mesh("Building%d" % n, "models/building.json", (side * 19, GROUND, z),
                            (0, 90 * side, 0), (1, rng.uniform(0.8, 1.4), 1),
                            rng.choice(["#d9e6ff", "#ffe2c8", "#e0f0d8", "#f0d8e0", "#ffffff"])))
            n += 1
        for i, z in enumerate(range(-10, 121, 24)):
            out.append(mesh("Lamp%d" % n, "models/streetlamp.json", (side * 7, GROUND + 0.15, z),
                            (0, 90 * side, 0)))
            n += 1
    for i in range(8):
        side = rng.choice((-1, 1))
        out.append(mesh("Parked%d" % i, "models/car.json", (side * 4.4, GROUND, rng.uniform(-10, 115)),
                        (0, rng.uniform(-12, 12), 0), 1,
                        rng.choice(["#80d98c", "#d98080", "#80a8d9", "#d9c780", "#c0c0c0"])))
    for i in range(10):
        out.append(mesh("Weed%d" % i, "models/seaweed.json",
                        (rng.choice((-1, 1)) * rng.uniform(8, 10), GROUND + 0.15, rng.uniform(-10, 120)),
                        (0, rng.uniform(0, 360), 0), 1.4))
    return out


def harbour_dressing(rng):
    out = [prim("Quay", "box", (-24, GROUND + 1, 50), (16, 2, 150), "#8d8a80"),
           prim("Basin", "box", (12, GROUND - 0.9, 50), (40, 0.2, 150), "#314a55")]
    for i in range(3):
        out.append(mesh("Dock%d" % i, "models/env_dock.json", (8 + i * 14, GROUND, 20 + i * 30)))
        out.append(mesh("Boat%d" % i, "models/env_boat.json", (13 + i * 14, GROUND + 1, 24 + i * 30),
                        (0, rng.uniform(-10, 10), 0), 1.2))
    for i in range(4):
        out.append(mesh("Crane%d" % i, "models/env_crane.json", (-22, GROUND + 2, 5 + i * 32),
                        (0, 90, 0)))
    colors = ["#c0392b", "#2e86c1", "#27ae60", "#d68910", "#7d3c98", "#1abc9c"]
    n = 0
    for row in range(3):
        for i in range(7):
            for level in range(rng.randint(1, 3)):
                out.append(mesh("Container%d" % n, "models/env_container.json",
                                (-28 + row * 3, GROUND + 2 + level * 2.6, -8 + i * 18),
                                (0, 0, 0), 1, rng.choice(colors)))
                n += 1
    for i in range(10):
        out.append(mesh("Buoy%d" % i, "models/env_buoy.json",
                        (rng.uniform(20, 34), GROUND + 2, rng.uniform(0, 110)), (0, 0, 0), 1))
    return out


def park_dressing(rng):
    out = [prim("Path", "box", (0, GROUND + 0.05, 50), (6, 0.1, 150), "#c2b280"),
           prim("CrossPath", "box", (0, GROUND + 0.05, 40), (70, 0.1, 6), "#c2b280"),
           mesh("Fountain", "models/env_fountain.json", (0, GROUND, 40), (0, 0, 0), 1)]
    for i in range(24):
        x = rng.choice((-1, 1)) * rng.uniform(9, 34)
        out.append(mesh("Tree%d" % i, "models/env_tree.json", (x, GROUND, rng.uniform(-12, 120)),
                        (0, rng.uniform(0, 360), 0), rng.uniform(0.9, 1.5)))
    for i in range(10):
        side = (-1, 1)[i % 2]
        out.append(mesh("Bench%d" % i, "models/env_bench.json", (side * 4.5, GROUND, 8 + i * 10),
                        (0, -90 * side, 0), 1))
    for i in range(12):
        out.append(mesh("Weed%d" % i, "models/seaweed.json",
                        (rng.uniform(-30, 30), GROUND + 0.1, rng.uniform(-10, 120)),
                        (0, rng.uniform(0, 360), 0), rng.uniform(1.2, 2.2)))
    return out


def with_school(dressing, where):
    def build(rng):
        out = dressing(rng)
        if exists("templates/side_fish_school.json"):
            for k, p in enumerate(where):
                out.append({"instance": "templates/side_fish_school.json", "name": "School%d" % k,
                            "position": list(p)})
        return out
    return build


DRESSING = {"street": street_dressing,
            "harbour": with_school(harbour_dressing, [(13, GROUND + 6, 24), (27, GROUND + 5, 54)]),
            "park": with_school(park_dressing, [(0, GROUND + 5, 40)])}


def write_environments():
    for name, env in ENVIRONMENTS.items():
        rng = random.Random(name)
        root = {"name": "Env_" + name, "children": [
            {"name": "Sun", "rotation": [55, 25, 0], "components": [
                {"type": "Light", "fields": {"color": env["sun"], "ambient": env["ambient"]}}]},
            {"name": "Water", "components": [{"type": "WaterVolume", "fields": env["water"]}]},
            prim("Ground", "plane", (0, GROUND - 0.02, 50), (260, 1, 300), env["ground"]),
            {"name": "Dressing", "children": DRESSING[name](rng)}]}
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
    wrecks = [mesh("Wreck%d" % i, rng.choice(["models/car.json", "models/bus.json"]),
                   (rng.uniform(-30, 30), GROUND, rng.uniform(0, 100)),
                   (rng.uniform(-8, 8), rng.uniform(0, 360), rng.choice([0, 0, 90, 180])), 1,
                   "#6d7a70") for i in range(16)]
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
