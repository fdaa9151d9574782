#!/usr/bin/env python3
"""Writes the level content: the HUD and level systems, the three environments, the loop and
challenge levels, the play scene and the main mode's game content of the menu scene.

Run from the repository root: scripts/content/make_levels.py. Standard library only.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_ui import (at, bar, binding, button, focus_frame, fullscreen, group, label,  # noqa: E402
                      panel)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
GROUND = -2.0  # the sharks start at y 0, swimming above the street


def exists(rel):
    return os.path.exists(os.path.join(CONTENT, rel))


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def mesh(name, model, pos, rot=(0, 0, 0), scale=(1, 1, 1), color=None, tag=None, active=True):
    fields = {"model": model}
    if color:
        fields["color"] = color
    o = {"name": name, "position": [round(v, 3) for v in pos], "rotation": list(rot),
         "scale": list(scale) if isinstance(scale, (list, tuple)) else [scale] * 3,
         "components": [{"type": "MeshRenderer", "fields": fields}]}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    return o


def prim(name, shape, pos, scale, color, rot=(0, 0, 0)):
    return mesh(name, "primitive:" + shape, pos, rot, scale, color)


def templates(prefix):
    folder = os.path.join(CONTENT, "templates")
    return sorted("templates/" + f for f in os.listdir(folder)
                  if f.startswith(prefix) and f.endswith(".json"))


# ---------------------------------------------------------------------------------------------
# Models of our own props.

MODELS = {
    # A flat chevron: read from above and behind, it shows the way on the screen's plane.
    "env_arrow": {"parts": [
        {"name": "shaft", "shape": "box", "size": [0.14, 0.05, 0.45], "color": "#ffd23f",
         "position": [0, 0, -0.15]},
        {"name": "head", "shape": "fin", "outline": [[0.05, -0.26], [0.4, 0], [0.05, 0.26]],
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


# ---------------------------------------------------------------------------------------------
# The HUD and the systems every level needs.

def M(op, arg=None, comp="UIManager"):
    return binding("managers", comp, op, arg)


def P(op):
    return binding("managers", "PauseManager", op)


def T(op):
    return binding("managers", "TrexButtonController", op)


# P, the Pause key and a pad's Start pause the level and resume it.
PAUSE_KEYS = ["P", "Pause"]


def touch_menu(b):
    b["components"].append({"type": "TouchMenu"})
    return b


def hud_canvas():
    top_left, top, top_right = (0, 0), (0.5, 0), (1, 0)
    bottom_left, bottom_right, centre = (0, 1), (1, 1), (0.5, 0.5)
    main = group("Main", oid="main", children=[
        panel("HealthPanel", top_left, (200, 48), (360, 64), children=[
            label("Caption", "HEALTH", (0, 0), (60, 16), (100, 22), 16, "#bfe6f2", "UpperLeft"),
            bar("HealthBar", (0.5, 1), (0, -20), (320, 20), 100, 100, "#f25a33", "health")]),
        panel("ClockPanel", top, (0, 48), (300, 76), children=[
            label("Clock", "TIME:--", (0.5, 0), (0, 24), (280, 40), 36, "#ffffff", oid="clock"),
            bar("ClockBar", (0.5, 1), (0, -14), (260, 10), 60, 60, "#3fc1e8", "clockBar")]),
        panel("CashPanel", top_right, (-130, 40), (220, 52), children=[
            {"name": "Coin", "components": [at((0, 0.5), (30, 0), (30, 30)), {
                "type": "Image", "fields": {"color": "#ffd23f", "cornerRadius": 15}}]},
            label("Cash", ":0", (0.5, 0.5), (18, 0), (150, 40), 30, "#ffe9a0", oid="cash")]),
        button("PauseButton", "II", top_right, (-40, 104), (56, 56), [P("Pausepanel")],
               color="#05141fb3", radius=28, keys=PAUSE_KEYS),
        # The window's controls panel, for a player with no keyboard.
        touch_menu(button("HelpButton", "?", top_right, (-104, 104), (56, 56),
                          [binding("help", "TouchMenu", "ShowControls")], color="#05141fb3",
                          radius=28, oid="help")),
        label("Mission", "", top, (0, 108), (600, 34), 26, "#ffd23f", oid="caption"),
        label("Distance", "", top, (0, 140), (200, 28), 20, "#bfe6f2", oid="distance"),
        # Kept for designers; nothing in play counts them yet, so they stay out of sight.
        group("Counters", active=False, children=[
            label("Kills", "Kill:0", top_left, (80, 100), (140, 28), 20, "#bfe6f2", "UpperLeft",
                  oid="kills"),
            label("Saves", "Save:0", top_left, (80, 126), (140, 28), 20, "#bfe6f2", "UpperLeft",
                  oid="saves")]),
        label("Fault", "", (0.5, 1), (0, -160), (800, 26), 16, "#ff8080", oid="fault"),
        panel("Offers", (1, 0.5), (-80, -110), (140, 150), color="#05141f80", children=[
            button("MoreTime", "+300s\n50", (0.5, 0), (0, 36), (120, 56),
                   [M("ResetTimeCash")], color="#1f7a8c", font=18, keys=["T"]),
            button("FreeCash", "+20 CASH\nvideo", (0.5, 1), (0, -36), (120, 56),
                   [M("FreeCashButton")], color="#7a5c1f", font=18, keys=["C"])]),
        group("GetReady", oid="ready", children=[
            label("Text", "GET READY", centre, (0, -60), (500, 70), 54, "#ffffff"),
            label("Count", "2", centre, (0, 0), (200, 30), 18, "#bfe6f2", bold=False,
                  oid="readyCount")]),
    ])
    controls = group("Controls", oid="controls", children=[
        {"name": "Joystick", "components": [at(bottom_left, (150, -150), (200, 200)), {
            "type": "Image", "fields": {"color": "#ffffff22", "cornerRadius": 100}},
            {"type": "OnScreenJoystick"}], "children": [
            {"name": "Knob", "components": [at(centre, (0, 0), (80, 80)), {
                "type": "Image", "fields": {"color": "#ffffff55", "cornerRadius": 40}}]}]},
        button("Bite", "BITE", bottom_right, (-110, -130), (140, 140), [],
               color="#c23b2ecc", font=30, radius=70,
               pointer={"onPointerDown": [T("OnAttackButtonEnter")]}),
        button("Boost", "BOOST", bottom_right, (-250, -70), (100, 100), [], color="#1f7a8ccc",
               font=22, radius=50,
               pointer={"onPointerDown": [T("OnBoastButtonEnter")],
                        "onPointerUp": [T("OnBoastButtonExit")],
                        "onPointerExit": [T("OnBoastButtonExit")]}, keys=["LeftShift"]),
        button("Roar", "ROAR", bottom_right, (-110, -270), (100, 100), [T("OnRoarButtonPlay")],
               color="#7a3b8ccc", font=22, radius=50, keys=["R"]),
    ])
    save_me = fullscreen("SaveMe", "#00000080", oid="saveme", active=False, children=[
        panel("Box", centre, (0, 0), (520, 320), color="#0b2a3cf0", children=[
            label("Title", "SAVE ME?", (0.5, 0), (0, 44), (400, 60), 48, "#ffd23f"),
            label("Hint", "Keep the hunt going with a fresh 300 s clock", (0.5, 0), (0, 92),
                  (480, 30), 20, "#bfe6f2", bold=False),
            bar("Countdown", (0.5, 0), (0, 134), (420, 18), 10, 10, "#ffd23f", "saveBar"),
            button("Video", "WATCH VIDEO", (0.5, 1), (-120, -70), (210, 70),
                   [M("SaveMeButtonFree")], color="#2e8b57"),
            button("Cash", "50 CASH", (0.5, 1), (120, -70), (210, 70), [M("SaveMeCash")],
                   color="#b8860b"),
            label("Offer", "", (0.5, 1), (0, -20), (460, 26), 18, "#ff9a9a", oid="saveOffer")])])
    pause = fullscreen("Pause", "#00000099", oid="pause", active=False, children=[
        panel("Box", centre, (0, 0), (420, 380), color="#0b2a3cf0", children=[
            label("Title", "PAUSED", (0.5, 0), (0, 50), (300, 60), 50, "#ffffff"),
            button("Resume", "RESUME", (0.5, 0), (0, 140), (300, 64), [P("Resume")], color="#2e8b57",
                   keys=PAUSE_KEYS),
            button("Replay", "REPLAY", (0.5, 0), (0, 220), (300, 64), [P("Replay")]),
            button("Menu", "MAIN MENU", (0.5, 0), (0, 300), (300, 64), [P("MainMenu")],
                   color="#5a5a7a")])])
    end = fullscreen("End", "#000000a0", oid="end", active=False, children=[
        panel("Box", centre, (0, 0), (560, 460), color="#0b2a3cf0", children=[
            group("Won", oid="won", active=False, children=[
                label("Title", "LEVEL COMPLETE", (0.5, 0), (0, 50), (500, 60), 46, "#ffd23f"),
                label("CoinsCaption", "Coins", (0.5, 0), (-110, 100), (200, 32), 24, "#bfe6f2"),
                label("Coins", "0", (0.5, 0), (110, 100), (200, 32), 26, "#ffffff", oid="coins"),
                label("BonusCaption", "Bonus", (0.5, 0), (-110, 134), (200, 32), 24, "#bfe6f2"),
                label("Bonus", "0", (0.5, 0), (110, 134), (200, 32), 26, "#ffffff", oid="bonus"),
                label("TotalCaption", "Total", (0.5, 0), (-110, 170), (200, 36), 28, "#ffd23f"),
                label("Total", "0", (0.5, 0), (110, 170), (200, 36), 30, "#ffd23f", oid="total"),
                button("Double", "DOUBLE REWARD (video)", (0.5, 0), (0, 232), (360, 56),
                       [M("DoubleRewardButton")], color="#7a5c1f", font=22),
                button("Next", "NEXT LEVEL", (0.5, 1), (0, -134), (300, 64), [P("next")],
                       color="#2e8b57")]),
            group("Lost", oid="lost", active=False, children=[
                label("Title", "LEVEL FAILED", (0.5, 0), (0, 50), (500, 60), 46, "#ff6b6b"),
                label("Hint", "The clock ran out", (0.5, 0), (0, 110), (500, 32), 24, "#bfe6f2",
                      bold=False)]),
            button("Replay", "REPLAY", (0.5, 1), (-140, -44), (240, 60), [P("Replay")]),
            button("Menu", "MAIN MENU", (0.5, 1), (140, -44), (240, 60), [P("MainMenu")],
                   color="#5a5a7a")])])
    # Keys and the pad reach the panels that open over play; the HUD's own buttons have keys.
    focus = {"type": "MenuFocus", "fields": {"focusFrame": {"ref": "hudFocus"},
                                             "passive": [{"ref": "main"}, {"ref": "controls"}]}}
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0]}}, focus],
        "children": [main, controls, save_me, pause, end,
                     label("Offer", "", (0.5, 1), (0, -200), (600, 32), 24, "#ffd23f",
                           oid="offer"), focus_frame("hudFocus")]}


def write_hud(ext):
    r = lambda i: {"ref": i}  # noqa: E731
    managers = [
        {"type": "AllowPlayerMove"},
        {"type": "UIManager", "fields": {
            "ControlsCanvas": r("controls"), "levelfaildplane": r("end"), "cashText": r("cash"),
            "PlayerHealth": r("health"), "SaveMePanel": r("saveme"), "Mainpanel": r("main"),
            "SaveMeEnergy": r("saveBar"), "offerText": r("offer"), "completePanel": r("won"),
            "failedPanel": r("lost")}},
        {"type": "Timer", "fields": {"playerBar": r("clockBar"), "timertext": r("clock"),
                                     "timer": 300}},
        {"type": "LevelContrller", "fields": {"uiLevelText": r("caption"),
                                              "CarSpawner": r("spawner"), "UiText": r("fault")}},
        {"type": "PauseManager", "fields": {"pausemenu": r("pause"), "UiText": r("fault")}},
        {"type": "LevelStatics", "fields": {"Killtext": r("kills"), "MarkText": r("saves")}},
        {"type": "CoinManager", "fields": {"CoinsEarn": r("coins"), "CoinBonus": r("bonus"),
                                           "TotalR": r("total")}},
        {"type": "TrexButtonController"},
        {"type": "PlayerUiControls", "fields": {"bar": r("health")}},
        {"type": "DistanceManager", "fields": {"distText": r("distance")}},
        {"type": "AdsScript"},
    ]
    spawner = {"name": "Spawner", "id": "spawner", "active": False, "components": [
        {"type": "CarSpawner", "fields": {
            "Cars": [{"template": t} for t in ext["cars"]],
            "Monsters": [{"template": t} for t in ext["monsters"]],
            "monstersPoints": r("monsterPoints")}}],
        "children": []}
    monster_points = {"name": "MonsterPoints", "id": "monsterPoints", "children": [
        {"name": "Point%d" % i, "position": [x, GROUND + 1, z]}
        for i, (x, z) in enumerate([(-12, 40), (12, 40), (0, 60)])]}
    camera = {"name": "Camera", "id": "camera", "position": [0, 1.5, -4.8], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 240}},
        {"type": "PlayerSharkCamera"}], "children": [
        {"name": "Arrow", "id": "arrow", "position": [0, 0.55, 3.4], "scale": [1.4, 1.4, 1.4],
         "components": [{"type": "MeshRenderer", "fields": {"model": "models/env_arrow.json"}},
                        {"type": "LookAtTargetController"}]}]}
    ready = hud_canvas()
    if ext["indicator"]:
        ready["children"].insert(2, {"instance": ext["indicator"], "name": "TargetIndicator"})
    # The start delay lives on the "get ready" caption, which it hides when play starts.
    main = ready["children"][0]
    for c in main["children"]:
        if c["name"] == "GetReady":
            c["components"].append({"type": "LevelUpContent",
                                    "fields": {"debugtext": r("readyCount")}})
    root = {"name": "LevelSystems", "children": [
        {"name": "Managers", "id": "managers", "components": managers},
        spawner, monster_points, camera, ready]}
    write("templates/hud_play.json", {"root": root})


# ---------------------------------------------------------------------------------------------
# Levels. Every level starts with the shark at the origin facing +z; a level is a target to
# hunt on its patrol paths (brought by the spawner), often a checkpoint chain that ends in a
# "Mark" as the other way to win, and from the fourth level on hunters and sometimes bombs.

def patrol(cx, cz, w, d, y=GROUND):
    return [(cx - w, y, cz - d), (cx + w, y, cz - d), (cx + w, y, cz + d), (cx - w, y, cz + d)]


# name, theme, patrol paths, checkpoint chain, hunters, bombs, mission animals, props
LOOP_LEVELS = [
    # child 0: the open street of endless play
    dict(theme="street", paths=[patrol(0, 24, 5, 6)], chain=[], hunters=[(8, 40), (-8, 50)],
         bombs=False, animals=[]),
    dict(theme="street", paths=[patrol(0, 16, 3, 4)], chain=[], hunters=[], bombs=False,
         animals=[]),
    dict(theme="street", paths=[patrol(10, 22, 4, 5)], chain=[(0, 0.3, 10), (0, 0.3, 20), (0, 0.2, 28)],
         hunters=[], bombs=False, animals=[]),
    dict(theme="street", paths=[patrol(-5, 26, 4, 6), patrol(5, 30, 4, 6)],
         chain=[(0, 0.5, 12), (-4, 1, 22), (-4, 0, 32), (2, 0, 40)], hunters=[(8, 36)],
         bombs=False, animals=[]),
    # the bus stop: push the bus to its three stops; a lone target patrols far past the last one
    dict(theme="street", paths=[patrol(-14, 150, 4, 6)], chain=[], hunters=[], bombs=False,
         animals=[], busstop=True),
    dict(theme="street", paths=[patrol(6, 30, 5, 7), patrol(-6, 40, 5, 7)],
         chain=[(2, 0, 12), (6, 1, 24), (0, 1.5, 36), (-6, 0.5, 46), (-6, 0, 56)],
         hunters=[(-10, 20), (10, 50)], bombs=False, animals=[(4, 60)]),
    dict(theme="harbour", paths=[patrol(8, 26, 5, 6)], chain=[], hunters=[(-6, 30), (12, 44)],
         bombs=False, animals=[(10, 40)]),
    dict(theme="harbour", paths=[patrol(10, 36, 6, 8), patrol(-4, 30, 4, 6)],
         chain=[(3, 0, 14), (8, 0.5, 26), (12, 1, 38), (12, 0, 50)],
         hunters=[(-8, 24), (6, 50), (14, 60)], bombs=False, animals=[]),
    dict(theme="harbour", paths=[patrol(12, 40, 6, 10)], chain=[],
         hunters=[(-6, 30), (4, 44), (16, 56)], bombs=True, animals=[]),
    dict(theme="harbour", paths=[patrol(0, 44, 8, 10), patrol(14, 30, 4, 6)],
         chain=[(0, 0, 14), (-4, 1, 26), (2, 2, 38), (10, 1, 48), (14, 0, 58)],
         hunters=[(-10, 40), (8, 20), (16, 64)], bombs=False, animals=[(-8, 56)]),
    dict(theme="park", paths=[patrol(0, 30, 7, 7)], chain=[], hunters=[(-12, 36), (12, 28)],
         bombs=False, animals=[(0, 52)]),
    dict(theme="park", paths=[patrol(-8, 40, 6, 8), patrol(8, 50, 6, 8)],
         chain=[(0, 0.5, 14), (6, 1, 26), (10, 0.5, 40), (4, 0, 54), (-4, 0, 64)],
         hunters=[(-14, 30), (14, 44), (0, 70)], bombs=False, animals=[]),
    dict(theme="park", paths=[patrol(0, 50, 10, 10)], chain=[],
         hunters=[(-10, 30), (10, 36), (-6, 60), (8, 66)], bombs=True, animals=[(12, 20)]),
    dict(theme="park", paths=[patrol(-6, 46, 8, 12), patrol(10, 36, 6, 8)],
         chain=[(0, 0, 14), (-6, 1, 28), (-10, 2, 42), (-4, 1, 56), (6, 0.5, 66), (12, 0, 76)],
         hunters=[(-16, 40), (14, 30), (0, 80), (16, 60)], bombs=True, animals=[(-12, 70)]),
]

CHALLENGE_LEVELS = [
    # the harbour hunt: a target among the containers, with chasers coming from the quay
    dict(theme="harbour", paths=[patrol(6, 28, 6, 6)], chain=[],
         hunters=[(-20, 40), (24, 44), (0, 70)], bombs=False, animals=[]),
    # bomb alley: a straight run down the street under falling bombs
    dict(theme="street", paths=[patrol(0, 30, 4, 8)],
         chain=[(0, 0, 12), (0, 1.5, 24), (0, 0, 36), (0, 0, 46)], hunters=[(-12, 60)],
         bombs=True, animals=[]),
    # the long run through the park: seven gates, hunters waiting at the far end
    dict(theme="park", paths=[patrol(0, 60, 10, 12)],
         chain=[(0, 0, 14), (10, 1, 26), (16, 2, 42), (8, 1, 58), (-6, 0, 70), (-14, 1, 84),
                (-4, 0, 98)],
         hunters=[(-30, 60), (30, 70), (0, 110)], bombs=True, animals=[(30, 20)]),
    # the gauntlet: two targets on the street and chasers from both sides
    dict(theme="street", paths=[patrol(-4, 26, 5, 6), patrol(6, 36, 5, 6)], chain=[],
         hunters=[(-14, 34), (14, 42), (0, 66)], bombs=False, animals=[]),
]


def path_object(i, points):
    # The path object's own pose is the target's spawn pose; its children sit relative to it.
    origin = points[-1]
    local = lambda p: [round(p[j] - origin[j], 3) for j in range(3)]  # noqa: E731
    waypoints = []
    for k, p in enumerate(points):
        waypoints.append({"name": "Point%d" % k, "tag": "Path", "position": local(p),
                          "active": k == 0, "components": [
                              {"type": "BoxCollider", "fields": {"isTrigger": True,
                                                                 "size": [1.5, 3, 1.5]}}]})
    waypoints.append({"name": "End", "position": local(points[0])})
    return {"name": "Path%d" % i, "position": list(origin), "children": waypoints}


def chain_object(points):
    gates = []
    for k, (x, y, z) in enumerate(points):
        last = k == len(points) - 1
        prev = points[k - 1] if k else (0, 0, 0)
        yaw = math.degrees(math.atan2(x - prev[0], z - prev[2]))
        if last:
            gates.append({"name": "Mark", "tag": "Mark", "active": False, "position": [x, y, z],
                          "components": [
                              {"type": "MeshRenderer", "fields": {"model": "models/env_mark.json"}},
                              {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.8}}]})
        else:
            gates.append({"name": "Gate%d" % k, "active": False, "position": [x, y, z],
                          "rotation": [0, round(yaw, 1), 0], "components": [
                              {"type": "MeshRenderer", "fields": {"model": "models/env_gate.json"}},
                              {"type": "BoxCollider", "fields": {"isTrigger": True,
                                                                 "size": [4.6, 4.6, 1.5]}},
                              {"type": "CheckPoint"}]})
    return {"name": "Checkpoints", "components": [{"type": "LoopMissions"}], "children": gates}


def level_object(name, layout, ext, index):
    # The environment is made when the level is switched on, so the levels waiting unused in a
    # scene hold none of it. Whatever free play chose, a level keeps its own look.
    env = {"template": "templates/env_%s.json" % layout["theme"]}
    children = [{"name": "Environment", "components": [
        {"type": "EnvoirmentManager", "fields": {"Envoirments": [env, env, env]}}]}]
    children.append({"name": "Targets", "components": [{"type": "EnemPathManager"}],
                     "children": [path_object(i, p) for i, p in enumerate(layout["paths"])]
                     + ([path_object(len(layout["paths"]), layout["paths"][0])]
                        if len(layout["paths"]) > 1 else [])})
    if layout["chain"]:
        children.append(chain_object(layout["chain"]))
    if layout["hunters"] and ext["hunters"]:
        hunters = []
        for k, (x, z) in enumerate(layout["hunters"]):
            t = ext["hunters"][(index + k) % len(ext["hunters"])]
            hunters.append({"instance": t, "name": "Hunter%d" % k,
                            "position": [x, GROUND + 1.5, z], "rotation": [0, 180, 0]})
        children.append({"name": "Hunters", "children": hunters})
    if layout["bombs"] and ext["bomb"]:
        # Bombs go off on the first untagged solid they meet: the street floor. Only levels with
        # bombs carry it, as everything that touches it costs contact tests every step.
        children.append({"name": "BombFloor", "position": [0, GROUND - 0.5, 50], "components": [
            {"type": "BoxCollider", "fields": {"size": [400, 1, 500]}}]})
        children.append({"name": "Bombs", "components": [
            {"type": "spawner", "fields": {"ObjectToSpawn": {"template": ext["bomb"]},
                                           "spawnTime": 3}}]})
    if layout["animals"]:
        children.append({"name": "Animals", "children": [
            {"name": "Marker%d" % k, "position": [x, GROUND + 1.5, z],
             "components": [{"type": "AnimalInitializer"}]}
            for k, (x, z) in enumerate(layout["animals"])]})
    if ext["wanderers"] and layout["theme"] != "street":
        rng = random.Random(name)
        children.append({"name": "Wanderers", "children": [
            {"instance": ext["wanderers"][k % len(ext["wanderers"])], "name": "Wanderer%d" % k,
             "position": [rng.uniform(-20, 20), rng.uniform(2, 8), rng.uniform(10, 80)]}
            for k in range(6)]})
    if layout.get("busstop") and ext["busstop"]:
        children.append({"instance": ext["busstop"], "name": "BusStop",
                         "position": [0, 0, 0]})
    return {"name": name, "children": children}


def write_levels(ext):
    names = []
    for i, layout in enumerate(LOOP_LEVELS):
        rel = "templates/level_loop_%02d.json" % i
        write(rel, {"root": level_object("Loop%02d" % i, layout, ext, i)})
        names.append(rel)
    challenges = []
    for i, layout in enumerate(CHALLENGE_LEVELS):
        rel = "templates/level_challenge_%d.json" % i
        write(rel, {"root": level_object("Challenge%d" % i, layout, ext, i + 3)})
        challenges.append(rel)
    return names, challenges


def with_component(component, o):
    o["components"].append(component)
    return o


def holder(name, oid, files, challenge, active):
    o = {"name": name, "id": oid, "components": [
        {"type": "loopParent", "fields": {"ischallenge": challenge}}],
        "children": [{"instance": f, "name": "Level%d" % i, "active": False}
                     for i, f in enumerate(files)]}
    if not active:
        o["active"] = False
    return o


def assembly(ext):
    """What both scenes need before their level holders: the animals, the character, the extras."""
    r = lambda i: {"ref": i}  # noqa: E731
    return [
        {"instance": "templates/hud_play.json", "name": "LevelSystems"},
        {"name": "Animals", "components": [{"type": "AnimalManager", "fields": {
            "Animals": [{"template": t} for t in ext["animals"]]}}]},
        {"name": "Character", "components": [
            {"type": "PlayerSpawner", "fields": {"Items": [{"template": t} for t in ext["sharks"]]}},
            {"type": "EnvoirmentManager", "fields": {
                "Envoirments": [{"template": "templates/env_extra_%s.json" % k}
                                for k in ("fish", "wrecks", "kelp")]}}]},
        {"name": "City", "components": [{"type": "SpawnCity", "fields": {
            "CityBlock2": {"template": "templates/env_city_block.json"},
            "CityBoarders": {"template": "templates/env_borders.json"}}}]},
        {"name": "Start", "components": [{"type": "PositionManager", "fields": {
            "player": r("startMarker")}}], "children": [
            {"name": "Start0", "position": [0, GROUND + 0.05, 0]}]},
        {"name": "StartMarker", "id": "startMarker", "position": [0, GROUND + 0.05, 0],
         "components": [{"type": "MeshRenderer", "fields": {
             "model": "primitive:cylinder", "color": "#ffd23f60"}}], "scale": [1.4, 0.04, 1.4]},
        {"name": "Mission", "id": "mission"},
        {"name": "MissionCar", "id": "missionCar", "position": [-4.4, GROUND, 6],
         "components": [{"type": "MeshRenderer", "fields": {"model": "models/car.json",
                                                            "color": "#d9c780"}}]},
        {"name": "CarStart", "children": [
            {"name": "Pose%d" % i, "id": "pose%d" % i, "position": [x, GROUND, z], "rotation": [0, yaw, 0]}
            for i, (x, z, yaw) in enumerate([(-4.4, 6, 0), (4.4, 12, 180), (-4.4, 30, 0), (4.4, 40, 180)])]},
    ]


def start_handler(arrow_ref):
    r = lambda i: {"ref": i}  # noqa: E731
    return {"name": "RandomStart", "components": [{"type": "StartHandler", "fields": {
        "ARROW": arrow_ref, "mISSION": r("mission"), "Car": r("missionCar"),
        "carpositions": [r("pose%d" % i) for i in range(4)]}}]}


def external():
    def named(names):
        return ["templates/%s.json" % n for n in names if exists("templates/%s.json" % n)]
    # The spawner never draws the last entry of a list, so each list repeats its first.
    cars = named(["target_car", "target_bus", "target_truck", "target_taxi", "target_police",
                  "target_car"])
    monsters = named(["monster_kraken", "monster_serpent", "monster_crab", "monster_golem",
                      "monster_kraken"])
    animals = named(["hunter_crocodile", "hunter_trex", "hunter_raptor", "hunter_wolf",
                     "hunter_bear", "hunter_tiger", "hunter_gorilla", "hunter_orca",
                     "hunter_barracuda", "hunter_piranha"])
    return {
        "sharks": templates("shark_"),
        "cars": cars,
        "monsters": monsters,
        "hunters": named(["hunter_wolf", "hunter_barracuda", "hunter_crocodile", "hunter_piranha",
                          "hunter_tiger", "hunter_orca"]),
        "animals": animals,
        "bomb": (named(["bomb"]) or [None])[0],
        "busstop": (named(["busstop_level"]) or [None])[0],
        "indicator": (named(["target_indicator"]) or [None])[0],
        "wanderers": named(["wanderer_fish", "wanderer_jelly"]),
    }


def main():
    ext = external()
    for k, v in ext.items():
        if not v:
            print("note: no %s templates yet" % k)
    write_models()
    write_environments()
    write_hud(ext)
    loops, challenges = write_levels(ext)
    # Arrow: the direction arrow lives in the level systems template, under the camera; the start
    # handler of random missions hides the mission objects only (the template's inside is not
    # reachable from the scene), so it is given the mission holder for both.
    objects = assembly(ext) + [
        start_handler({"ref": "mission"}),
        {"name": "PlayMode", "components": [{"type": "PlayModeSelector", "fields": {
            "LoopLevels": {"ref": "loops"}, "ChallengeLevels": {"ref": "challenges"}}}]},
        holder("LoopLevels", "loops", loops, False, False),
        holder("ChallengeLevels", "challenges", challenges, True, False),
        {"name": "Rewards", "components": [
            {"type": "RewardedVideoHandler"},
            {"type": "CashPanelHandler", "fields": {"Cashpanel": {"ref": "cashReward"},
                                                    "CastTotalText": {"ref": "cashTotal"}}}]},
        {"name": "RewardCanvas", "components": [
            {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortingOrder": 2}}],
         "children": [with_component({"type": "CashPanel"}, panel("CashReward", (0.5, 0.5), (0, 0), (360, 160), oid="cashReward",
                                 active=False, children=[
                                label("Text", "+20 CASH", (0.5, 0.5), (0, -20), (300, 60), 44,
                                      "#ffd23f"),
                                label("Total", "", (0.5, 0.5), (0, 24), (300, 30), 22,
                                      "#ffffff", oid="cashTotal"),
                                button("Ok", "OK", (0.5, 1), (0, -34), (140, 48), [
                                    binding("cashReward", "CashPanel", "Click")], font=22)]))]},
    ]
    write("scenes/play.json", {"objects": objects})
    main_mode = {"name": "MainModeContent", "children": assembly(ext) + [
        start_handler({"ref": "mission"}),
        holder("LoopLevels", "loops", loops, False, True)]}
    write("templates/main_mode_content.json", {"root": main_mode})


if __name__ == "__main__":
    main()
