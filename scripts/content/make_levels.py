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
from level_common import CONTENT, GROUND, exists, templates, write  # noqa: E402,F401
from level_envs import write_environments, write_models  # noqa: E402
from level_hud import write_hud  # noqa: E402
from level_ui import binding, label, panel, button  # noqa: E402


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
        # It covers all of the spawner's drop area (x -250..80, z -80..320), with a margin.
        children.append({"name": "BombFloor", "position": [-85, GROUND - 0.5, 120], "components": [
            {"type": "BoxCollider", "fields": {"size": [350, 1, 420]}}]})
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

