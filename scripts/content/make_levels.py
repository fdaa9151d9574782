#!/usr/bin/env python3
"""Writes the level content: the HUD and level systems, the three environments, the loop and
challenge levels, the play scene and the main mode's game content of the menu scene.

Run from the repository root: scripts/content/make_levels.py. Standard library only.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_common import CONTENT, GROUND, exists, mesh, templates, write  # noqa: E402,F401
from level_envs import DRESSING, ENVIRONMENTS, write_environments, write_models  # noqa: E402
from level_hud import write_hud  # noqa: E402
from level_layout import PLAN, START_CLEAR, blocked, inside  # noqa: E402
from level_ui import binding, label, panel, button  # noqa: E402


# ---------------------------------------------------------------------------------------------
# Levels. Every level starts with the shark at the origin facing +z. A hunt is a target brought
# by the spawner onto one of the level's routes; a checkpoint level is a chain of gates ending in
# a "Mark"; from the fourth level on hunters wait along the way and sometimes bombs fall.
#
# Nothing a level is won by lies where a shark left alone goes: straight up the main lane (x 0)
# or round in a tight circle at the start. Routes and gates keep well to a side of that lane
# (NO_GO), and every route starts out of reach and drives away, round the blocks, so the target is
# run down with the boost and cut off at its corners.

# Rings of corners round the blocks of level_layout.py, in driving order, per theme.
RINGS = {
    "street": {
        "east": [(10, 38), (10, 90), (30, 90), (30, 38)],
        "west": [(-10, 38), (-10, 90), (-30, 90), (-30, 38)],
        "east_far": [(10, 90), (30, 90), (30, 136), (40, 136), (40, 20), (30, 20), (30, 38),
                     (10, 38)],
        "east_long": [(10, 38), (10, 90), (34, 90), (34, 136), (40, 136), (40, 38)],
        "west_near": [(-10, -16), (-10, 38), (-32, 38), (-32, -16)],
    },
    "harbour": {
        "pier": [(14, 34), (14, 68), (30, 68), (30, 34)],
        # On the quay's top, and across it between the cranes and the container stacks.
        "quay": [(-12, 41.5), (-12, 91.5), (-38, 91.5), (-38, 41.5)],
        "outer": [(26.5, 68), (26.5, 106), (42, 106), (42, 68)],
        "basin": [(14, 31), (14, 106), (42, 106), (42, 31)],
        "north": [(12, 110), (12, 138), (40, 138), (40, 110)],
    },
    "park": {
        "grove": [(8, 48), (8, 94), (32, 94), (32, 48)],
        "west": [(-8, 62), (-8, 108), (-34, 108), (-34, 62)],
        "north": [(8, 98), (8, 138), (32, 138), (32, 98)],
        "south": [(8, -6), (8, 38), (32, 38), (32, -6)],
        "far_west": [(-8, 104), (-8, 138), (-34, 138), (-34, 104)],
    },
}

# The looks on another's plan drive its rings.
for _look, _plan in PLAN.items():
    RINGS[_look] = RINGS[_plan]

# Where each level stands: the later levels of each plan play it in another look, so the loop
# passes through six places (night downtown, the docks at dusk, the old town in a storm). The bus
# stop keeps the street's daylight: its waiting passengers must read against the pavement.
LOOKS = {"loop": {3: "downtown", 5: "downtown", 8: "docks", 9: "docks",
                  12: "oldtown", 13: "oldtown"},
         "challenge": {0: "docks", 1: "downtown", 2: "oldtown"}}


def looked(kind, i, layout):
    theme = LOOKS[kind].get(i)
    return dict(layout, theme=theme) if theme else layout


# Half-width of the lane up the middle, and radius round the start, kept clear of goals.
NO_GO = 8


# Ruins: a level's own walls standing above the water, so the shark cannot swim over them as it
# does over the blocks' roofs, and must go round where the target's route goes round.
RUBBLE = 2.4  # how far the rubble heaped against a ruin's walls reaches out from its face


def ruin_height(theme):
    return ENVIRONMENTS[theme]["water"]["surfaceY"] - GROUND + 2


def ruin_solids(layout):
    """Each ruin of the layout as footprints (x, z, half x, half z, top): its walls, and the
    low skirt of rubble round them."""
    out = []
    top = GROUND + ruin_height(layout["theme"])
    for x0, x1, z0, z1 in layout.get("ruins", []):
        cx, cz, hx, hz = (x0 + x1) / 2, (z0 + z1) / 2, (x1 - x0) / 2, (z1 - z0) / 2
        out.append((cx, cz, hx, hz, top))
        out.append((cx, cz, hx + RUBBLE, hz + RUBBLE, GROUND + 1.6))
    return out


def ruin_object(k, theme, rect):
    """A walled ruin on the footprint rect: a wall on each side, its rubble heaped outward, one
    solid box for the walls and one for the rubble."""
    x0, x1, z0, z1 = rect
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    height = ruin_height(theme)
    model = "models/env_wall_%s.json" % theme
    # The wall model's rubble lies on its -z side: each side is turned to heap it outward.
    sides = [((0, z1 - 1 - cz), 180, x1 - x0), ((0, z0 + 1 - cz), 0, x1 - x0),
             ((x1 - 1 - cx, 0), -90, z1 - z0), ((x0 + 1 - cx, 0), 90, z1 - z0)]
    walls = [mesh("Wall%d" % n, model, (dx, 0, dz), (0, yaw, 0), (length / 20, 1, 1))
             for n, ((dx, dz), yaw, length) in enumerate(sides)]
    return {"name": "Ruin%d" % k, "position": [cx, GROUND, cz], "children": walls, "components": [
        {"type": "BoxCollider", "fields": {"size": [x1 - x0, height, z1 - z0],
                                           "center": [0, height / 2, 0]}},
        {"type": "BoxCollider", "fields": {"size": [x1 - x0 + 2 * RUBBLE, 1.6, z1 - z0 + 2 * RUBBLE],
                                           "center": [0, 0.8, 0]}}]}


# Rings driven above the street: over the quay's top rather than through it.
RING_Y = {("harbour", "quay"): GROUND + 2.2, ("docks", "quay"): GROUND + 2.2}


def route(theme, ring, start=0, reverse=False, y=GROUND):
    """A ring of the theme driven from its corner `start` on (the target spawns there)."""
    y = RING_Y.get((theme, ring), y)
    corners = RINGS[theme][ring]
    if reverse:
        corners = corners[::-1]
    k = start % len(corners)
    order = corners[k + 1:] + corners[:k + 1]  # the spawn corner last: it heads for the next
    return [(x, y, z) for x, z in order]


# theme, routes, checkpoint chain (x, y, z), hunters (x, z), bombs, mission animals
LOOP_LEVELS = [
    # child 0: the street of endless play and the city run
    dict(theme="street", paths=[route("street", "east", 1), route("street", "west", 1, True)],
         chain=[], hunters=[(6, 60), (-6, 70)], bombs=False, animals=[]),
    # 1, hunt: the target drives up the main lane's east side, away from the shark
    dict(theme="street", paths=[route("street", "east", 0)], chain=[], hunters=[], bombs=False,
         animals=[]),
    # 2, gates: up the east side, over the cross street and up the back street
    dict(theme="street", paths=[route("street", "east_far", 1)],
         chain=[(9, 0.3, 14), (10, 0.3, 28), (12, 0.3, 40), (24, 0.2, 40), (32, 0.5, 48),
                (32, 0.5, 66), (32, 0.5, 80)],
         hunters=[], bombs=False, animals=[]),
    # 3, gates: over to the west side and round its block, a hunter in the cross street
    dict(theme="street", paths=[route("street", "east", 2)],
         chain=[(-9, 0.5, 14), (-10, 1, 28), (-12, 0.5, 40), (-30, 0, 44), (-32, 0, 66),
                (-30, 0, 88), (-22, 0, 90)],
         hunters=[(-20, 38)], bombs=False, animals=[]),
    # 4, the bus stop: push the bus to its three stops; a lone target drives the far west ring
    dict(theme="street", paths=[route("street", "west", 2)], chain=[], hunters=[], bombs=False,
         animals=[], busstop=True),
    # 5, gates: east side, the back street and back by the far cross street
    dict(theme="street", paths=[route("street", "west", 1), route("street", "east_long", 2)],
         chain=[(9, 0, 14), (10, 1, 30), (14, 1, 40), (28, 0.5, 42), (32, 0, 62), (30, 0.5, 86),
                (14, 0, 90), (10, 0.5, 104), (10, 0.5, 112)],
         hunters=[(20, 38), (34, 70)], bombs=False, animals=[(30, 100)]),
    # 6, hunt: round the whole basin, the target setting off from its near east corner and up
    # past the piers away from the shark, hunters along the way
    dict(theme="harbour", paths=[route("harbour", "basin", 3)], chain=[],
         hunters=[(-10, 30), (36, 50), (16, 80), (28, 112)], bombs=False, animals=[(12, 80)],
         ruins=[(-44, 36, 18, 20), (-36, 44, 24, 26)]),
    # 7, gates: out along the piers
    dict(theme="harbour", paths=[route("harbour", "outer", 1), route("harbour", "quay", 2)],
         chain=[(9, 0, 6), (16, 0.5, 10), (17, 1, 28), (14, 1, 46), (14, 1.5, 68), (24, 3, 72),
                (27, 1, 104), (40, 1, 112), (40, 1, 130), (30, 0.5, 138),
                (22, 0.5, 138)],
         hunters=[(-10, 40), (36, 60), (28, 108)], bombs=False, animals=[]),
    # 8, hunt under bombs: the quay ring driven the other way round, from its near corner, beyond a
    # sea wall with its gap at the east end and a second one back at the west
    dict(theme="harbour", paths=[route("harbour", "north", 3, True)], chain=[],
         hunters=[(-40, 34), (-40, 60), (-14, 92)], bombs=True, animals=[],
         ruins=[(-31, -21, 47, 78), (-44, 38, 18, 20), (-36, 44, 25, 27), (-20, 44, 33, 35)]),
    # 9, gates: round the basin and back along the quay, and down the far container stack
    dict(theme="harbour", paths=[route("harbour", "basin", 1), route("harbour", "quay", 3)],
         chain=[(-9, 0, 14), (-12, 1, 34), (-14, 2, 50), (-12, 1, 70), (-14, 1.5, 91.5),
                (-30, 1.5, 91.5), (-39, 1, 92), (-40, 1, 110), (-40, 1, 136), (-20, 1, 138),
                (-12, 1, 120), (-12, 1, 117)],
         hunters=[(-13, 40), (-40, 62), (-10, 96)], bombs=False, animals=[(-8, 120)]),
    # 10, hunt: the far north ring, behind three walls that leave a gap at the west end, then the
    # east and the west again, and a short one beyond, two hunters on the way
    dict(theme="park", paths=[route("park", "north", 0, True)], chain=[],
         hunters=[(-6, 56), (36, 60)], bombs=False, animals=[(0, 120)],
         ruins=[(-34, 44, 18, 20), (-44, 34, 45, 47), (-34, 44, 75, 77), (-44, 2, 88, 90)]),
    # 11, gates: round the east groves
    dict(theme="park", paths=[route("park", "west", 1), route("park", "north", 2)],
         chain=[(-9, 0.5, 8), (8, 1, 40), (9, 0.5, 52), (30, 0, 50), (32, 0.5, 74),
                (30, 0, 96), (9, 0, 100), (-30, 0.5, 108), (-34, 0.5, 130), (-14, 0.5, 138),
                (10, 0.5, 140)],
         hunters=[(-14, 44), (36, 80), (20, 96)], bombs=False, animals=[]),
    # 12, hunt under bombs: the far west ring beyond the groves, hunters on every lane to it
    # and five walls across the way, their gaps at the east and west ends in turn
    dict(theme="park", paths=[route("park", "far_west", 0, True)], chain=[],
         hunters=[(-6, 50), (34, 66), (-6, 80), (34, 100)], bombs=True, animals=[(20, 40)],
         ruins=[(-28, -14, 110, 132), (-44, 30, 18, 20), (-30, 44, 36, 38), (-44, 30, 54, 56),
                (-30, 44, 72, 74), (-44, 30, 90, 92)]),
    # 13, gates under bombs: the west groves, back by the north and across the far end
    dict(theme="park", paths=[route("park", "west", 2), route("park", "grove", 3)],
         chain=[(-9, 0, 8), (-8, 1, 44), (-9, 1.5, 62), (-30, 1, 64), (-34, 0.5, 86),
                (-30, 0, 106), (-9, 0.5, 110), (10, 0, 98), (30, 0.5, 100), (34, 0.5, 120),
                (30, 0.5, 138), (-14, 0.5, 138), (-36, 0.5, 136)],
         hunters=[(-16, 48), (-38, 74), (-6, 126), (28, 100)], bombs=True, animals=[(-20, 120)]),
]

CHALLENGE_LEVELS = [
    # the harbour hunt: a target round the pier, with chasers coming from the quay
    dict(theme="harbour", paths=[route("harbour", "pier", 1)], chain=[],
         hunters=[(-14, 40), (36, 44), (10, 80)], bombs=False, animals=[]),
    # bomb alley: gates down the east side of the street under falling bombs
    dict(theme="street", paths=[route("street", "east_far", 2)],
         chain=[(9, 0, 14), (10, 1.5, 30), (10, 0, 50), (11, 0, 70), (10, 0.5, 88)],
         hunters=[(-10, 60)], bombs=True, animals=[]),
    # the long run through the park: eight gates, hunters waiting at the far end
    dict(theme="park", paths=[route("park", "grove", 1)],
         chain=[(-9, 0, 8), (8, 1, 40), (9, 2, 52), (30, 1, 50), (34, 0, 76), (30, 1, 96),
                (32, 0.5, 118), (28, 0, 138)],
         hunters=[(-30, 60), (36, 70), (-6, 130)], bombs=True, animals=[(30, 20)]),
    # the gauntlet: two targets on both sides of the street and chasers from both sides
    dict(theme="street", paths=[route("street", "east_long", 2), route("street", "west", 2, True)],
         chain=[], hunters=[(-14, 40), (14, 42), (0, 100)], bombs=False, animals=[]),
]


def dressing_solids(theme):
    """The theme's solid dressing (cranes, boats, buoys, lamps...) as footprints (x, z, half x,
    half z, top), placed exactly as the environment writes it (same seed), turned by its yaw."""
    out = []
    for o in DRESSING[theme](random.Random(theme)):
        for c in o.get("components", []):
            if c["type"] != "BoxCollider":
                continue
            scale = o.get("scale", [1, 1, 1])
            size = [c["fields"].get("size", [1, 1, 1])[j] * scale[j] for j in range(3)]
            center = [c["fields"].get("center", [0, 0, 0])[j] * scale[j] for j in range(3)]
            x, y, z = (o["position"][j] + center[j] for j in range(3))
            yaw = math.radians(o.get("rotation", [0, 0, 0])[1])
            co, si = abs(math.cos(yaw)), abs(math.sin(yaw))
            hx, hz = size[0] / 2, size[2] / 2
            out.append((x, z, co * hx + si * hz, si * hx + co * hz, y + size[1] / 2))
    return out


def hits_dressing(solids, x, y, z, margin):
    """Whether (x, z) comes within margin of a solid standing higher than y."""
    return any(abs(x - sx) < hx + margin and abs(z - sz) < hz + margin and top > y - 0.5
               for sx, sz, hx, hz, top in solids)


def check_layout(name, layout):
    """Refuses a layout that puts a route, gate or hunter on a block, outside the arena, or a goal
    where a shark left alone swims."""
    theme = layout["theme"]
    solids = dressing_solids(theme) + ruin_solids(layout)
    faults = []
    for x0, x1, z0, z1 in layout.get("ruins", []):
        if math.hypot(min(max(0, x0), x1), min(max(0, z0), z1)) < START_CLEAR + RUBBLE:
            faults.append("ruin at the start (%g, %g)" % (x0, z0))
    for path in layout["paths"]:
        for a, b in zip(path, path[1:] + path[:1]):
            for t in range(11):
                x, z = a[0] + (b[0] - a[0]) * t / 10, a[2] + (b[2] - a[2]) * t / 10
                if blocked(theme, x, z, 1.5) or not inside(x, z, 1.5):
                    faults.append("route through (%.0f, %.0f)" % (x, z))
                if abs(x) < NO_GO:
                    faults.append("route in the middle lane at (%.0f, %.0f)" % (x, z))
                if hits_dressing(solids, x, a[1] + 1, z, 0.5):
                    faults.append("route through dressing at (%.0f, %.0f)" % (x, z))
    # A gate is in view of the one before it: the leg between them swims clear of every solid.
    legs = [(0, 0, 0)] + list(layout["chain"])
    for a, b in zip(legs, legs[1:]):
        for t in range(1, 20):
            x, y, z = (a[j] + (b[j] - a[j]) * t / 20 for j in range(3))
            if blocked(theme, x, z, 1.0) or hits_dressing(solids, x, y, z, 1.0):
                faults.append("gate leg through (%.0f, %.0f)" % (x, z))
    for x, y, z in layout["chain"]:
        if (blocked(theme, x, z, 2.3) or not inside(x, z, 2.3) or abs(x) < NO_GO or
                hits_dressing(solids, x, y, z, 1.0)):
            faults.append("gate at (%g, %g)" % (x, z))
    for x, z in layout["hunters"]:
        if (blocked(theme, x, z, 1.5) or not inside(x, z, 1.5) or math.hypot(x, z) < START_CLEAR or
                hits_dressing(solids, x, GROUND, z, 1.5)):
            faults.append("hunter at (%g, %g)" % (x, z))
    if faults:
        raise SystemExit("%s: %s" % (name, "; ".join(sorted(set(faults)))))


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


def lurker(ext, index, k, x, z):
    # The mission type's own template is the level's target (the spawner brings it), so the
    # creatures lying in wait are hunters of the level's own.
    t = ext["hunters"][(index + k + 3) % len(ext["hunters"])]
    return {"instance": t, "name": "Lurker%d" % k, "position": [x, GROUND + 1.5, z],
            "rotation": [0, 180, 0]}


def mission_targets():
    """The spawners of the mission types' targets, in mission type order (make_enemies.py)."""
    from make_enemies import MISSION_TARGETS
    return ["mission_%s" % m[0] for m in MISSION_TARGETS]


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
    if layout.get("ruins"):
        children.append({"name": "Ruins", "children": [
            ruin_object(k, layout["theme"], r) for k, r in enumerate(layout["ruins"])]})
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
        # It covers all of the spawner's drop area (x -250..80, z -80..320), with a margin.
        children.append({"name": "BombFloor", "position": [-85, GROUND - 0.5, 120], "components": [
            {"type": "BoxCollider", "fields": {"size": [350, 1, 420]}}]})
        children.append({"name": "Bombs", "components": [
            {"type": "spawner", "fields": {"ObjectToSpawn": {"template": ext["bomb"]},
                                           "spawnTime": 3}}]})
    if layout["animals"] and ext["hunters"]:
        children.append({"name": "Animals", "children": [
            lurker(ext, index, k, x, z) for k, (x, z) in enumerate(layout["animals"])]})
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
        layout = looked("loop", i, layout)
        check_layout("loop level %d" % i, layout)
        rel = "templates/level_loop_%02d.json" % i
        write(rel, {"root": level_object("Loop%02d" % i, layout, ext, i)})
        names.append(rel)
    challenges = []
    for i, layout in enumerate(CHALLENGE_LEVELS):
        layout = looked("challenge", i, layout)
        check_layout("challenge %d" % i, layout)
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
    animals = named(mission_targets())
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

