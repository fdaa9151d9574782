#!/usr/bin/env python3
"""Writes the enemy models and templates: targets, mission animals, wanderers, bombs, path pools
and the HUD pieces of the target indicator and distance readout.

Standard library only; running it again rewrites identical files.

    scripts/content/make_enemies.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import enemy_models  # noqa: E402

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def comp(type_, fields=None, id_=None, enabled=True):
    c = {"type": type_}
    if id_:
        c["id"] = id_
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, components=(), children=(), tag=None, pos=None, rot=None, active=True, id_=None, scale=None):
    o = {"name": name}
    if id_:
        o["id"] = id_
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def ref(id_):
    return {"ref": id_}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                  "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)})


# --- kill targets -----------------------------------------------------------------------------

# name, model, life, box size, box centre, bar height, detection radius. The detection zone is where
# a target turns on a shark that has caught up with it: just past its own body, so a shark has to
# run it down first; it is a trigger, and triggers never count as a bite.
VEHICLES = [
    ("car", "models/car.json", 60, [1.9, 1.5, 4.3], [0, 0.75, 0], 2.4, 3.5),
    ("bus", "models/bus.json", 120, [2.6, 3.2, 11.1], [0, 1.6, 0], 4.2, 6.5),
    ("truck", "models/truck.json", 90, [2.5, 3.4, 7.8], [0, 1.7, 0], 4.3, 5),
    ("taxi", "models/taxi.json", 45, [1.9, 1.7, 4.3], [0, 0.85, 0], 2.5, 3.5),
    ("police", "models/police.json", 75, [1.9, 1.7, 4.3], [0, 0.85, 0], 2.5, 3.5),
]
MONSTERS = [
    ("kraken", "models/monster_kraken.json", 150, [3.6, 4.2, 3.6], [0, 2.0, 0], 5.0, 4),
    ("serpent", "models/monster_serpent.json", 110, [1.4, 2.6, 8.6], [0, 1.4, -0.4], 4.0, 5.5),
    ("crab", "models/monster_crab.json", 90, [4.4, 2.2, 3.2], [0, 1.1, 0.4], 3.2, 4),
    ("golem", "models/monster_golem.json", 130, [3.2, 5.0, 2.0], [0, 2.5, 0], 5.6, 4),
]


# Spinning wheel sets laid over the vehicle models' own wheels.
WHEELS = {"car": "car", "police": "car", "taxi": "car", "bus": "bus", "truck": "truck"}


def vehicle_lights(box, centre, head="#ffe2a8", tail="#ff3020", glow=2.6):
    """Headlights and taillights for a vehicle of this collision box: small glowing boxes at the
    front and back corners. Returns child objects to add to the vehicle's root."""
    width, height, length = box
    y = centre[1] - height * 0.5 + min(0.75, height * 0.3)
    x = width * 0.5 - 0.3
    lights = []
    for side, sx in (("L", -x), ("R", x)):
        for kind, z, colour in (("Head", length * 0.5 + 0.02, head), ("Tail", -length * 0.5 - 0.02, tail)):
            rgb = [int(colour[i:i + 2], 16) / 255 * glow for i in (1, 3, 5)]
            lights.append(obj("%slight%s" % (kind, side), pos=[sx, y, z], scale=[0.34, 0.2, 0.06],
                              components=[comp("MeshRenderer", {"model": "primitive:box", "color": rgb + [1]})]))
    return lights


def vehicle_wake(box, centre):
    """A stream of bubbles from behind a vehicle while it drives (the Wake component)."""
    return obj("Wake", pos=[0, centre[1] - box[1] * 0.25, -box[2] * 0.5 - 0.3], components=[
        comp("ParticleSystem", {"effect": "effects/vehicle_wake.json", "cullDistance": 60}),
        comp("Wake", {"minSpeed": 1})])


def target(name, model, life, box, centre, bar, zone):
    # Patrols its path until the shark enters the zone, then chases it; the bite kills it.
    wheels = [{"instance": "templates/side_wheels_%s.json" % WHEELS[name], "name": "Wheels"}] if name in WHEELS else []
    if name in WHEELS:
        wheels += vehicle_lights(box, centre) + [vehicle_wake(box, centre)]
    return {"root": obj(name.capitalize(), tag="Enemy", children=wheels, components=[
        comp("MeshRenderer", {"model": model}),
        comp("BoxCollider", {"size": box, "center": centre}),
        comp("SphereCollider", {"isTrigger": True, "radius": zone, "center": centre}),
        comp("ValueBarSpawner", {"offset": [0, bar, 0], "size": [90, 11]}),
        comp("EnemyDemageHandler", {"Life": life}),
        comp("CameraPath", {"isEnemy": True}),
        comp("SharkMovement", enabled=False),
        comp("EnemySharkCollidetController"),
    ])}


# --- the target each mission type hunts -------------------------------------------------------

# Mission type k hunts MISSION_TARGETS[k]: its own body, size, speed and way of driving, so a
# player knows the mission from the first look at the target. The spawner of every level asks the
# mission type's entry, so the level's routes stay the level's and only the driving differs.
# name, model, life, box, box centre, bar height, detection radius, step a frame, weave.
# Steps stay between the cruising shark's 3 u/s (0.05 a frame at 60 fps) and its 5 u/s boost:
# every target outruns a cruising shark and none outruns a boosting one.
MISSION_TARGETS = [
    ("car", "models/car.json", 60, [1.9, 1.5, 4.3], [0, 0.75, 0], 2.4, 3.5, 0.075, 0),
    ("taxi", "models/taxi.json", 45, [1.9, 1.7, 4.3], [0, 0.85, 0], 2.5, 3.5, 0.08, 0.6),
    ("bus", "models/bus.json", 120, [2.6, 3.2, 11.1], [0, 1.6, 0], 4.2, 6.5, 0.06, 0),
    ("truck", "models/truck.json", 90, [2.5, 3.4, 7.8], [0, 1.7, 0], 4.3, 5, 0.068, 0),
    ("police", "models/police.json", 75, [1.9, 1.7, 4.3], [0, 0.85, 0], 2.5, 3.5, 0.08, 0),
    ("boat", "models/target_boat.json", 80, [2.4, 2.2, 6.4], [0, 1.1, 0], 3.2, 4.5, 0.072, 0.3),
    ("jetski", "models/target_jetski.json", 40, [1.6, 1.4, 3.0], [0, 0.7, 0], 2.0, 3.2, 0.08, 1.4),
    ("kraken", "models/monster_kraken.json", 150, [3.6, 4.2, 3.6], [0, 2.0, 0], 5.0, 4, 0.062, 0),
    ("serpent", "models/monster_serpent.json", 110, [1.8, 2.6, 8.6], [0, 1.4, -0.4], 4.0, 5.5, 0.07,
     0.9),
    ("crab", "models/monster_crab.json", 90, [4.4, 2.2, 3.2], [0, 1.1, 0.4], 3.2, 4, 0.066, 0.7),
]


def mission_target(name, model, life, box, centre, bar, zone, step, weave):
    t = target(name, model, life, box, centre, bar, zone)
    # Craft that run on propellers churn a wake of their own.
    if name in ("boat", "jetski"):
        t["root"].setdefault("children", []).append(vehicle_wake(box, centre))
    for c in t["root"]["components"]:
        if c["type"] == "CameraPath":
            c["fields"].update(step=step, weave=weave)
    return t


def mission_spawner(name):
    # What the mission type hands the level's spawner: a spawner of its own target, which drives
    # the level's route like any target (both lists, so every shark hunts the mission's target).
    t = "templates/hunt_%s.json" % name
    return {"root": obj("Mission_%s" % name, id_="self", components=[
        comp("CarSpawner", {"Cars": [t, t], "Monsters": [t, t], "monstersPoints": ref("self")})])}


def mission_animals():
    """The mission types' targets for a scene that holds the level systems: their spawner asks."""
    return obj("Animals", components=[comp("AnimalManager", {
        "Animals": ["templates/mission_%s.json" % m[0] for m in MISSION_TARGETS]})])


def mission_target_models():
    P = enemy_models.part
    boat = {"name": "target_boat", "parts": [
        P("hull", "loft", "#f4f1ea", (0, 0.6, 0), rings=[[-3.0, 0.9, 0.5], [-2.6, 1.1, 0.65],
                                                        [1.6, 1.1, 0.6], [3.2, 0.15, 0.2, 0.3]],
          bellyColor="#1f4e8c"),
        P("stripe", "box", "#e8383d", (0, 1.15, -0.2), size=[2.3, 0.18, 5.0]),
        P("deck", "box", "#b98b5a", (0, 1.25, -0.9), size=[2.0, 0.12, 3.4]),
        P("screen", "box", "#9fd3f0a0", (0, 1.75, 0.7), rot=(-30, 0, 0), size=[1.8, 0.7, 0.08]),
        P("seat", "box", "#2b2b2b", (0, 1.55, -0.4), size=[1.4, 0.5, 0.7]),
        P("motor", "box", "#333333", (0, 1.0, -3.2), size=[0.6, 1.2, 0.5]),
        P("light", "sphere", "#fff3a0", (0, 1.5, 2.6), radius=0.16)]}
    jetski = {"name": "target_jetski", "parts": [
        P("hull", "loft", "#ffd23f", (0, 0.35, 0), rings=[[-1.4, 0.5, 0.3], [-1.1, 0.65, 0.4],
                                                        [0.8, 0.6, 0.4], [1.5, 0.1, 0.15, 0.2]],
          bellyColor="#1b1b1b"),
        P("nose", "box", "#e8383d", (0, 0.85, 0.8), rot=(-12, 0, 0), size=[0.9, 0.25, 0.9]),
        P("seat", "box", "#222222", (0, 0.95, -0.5), size=[0.5, 0.25, 1.2]),
        P("bars", "box", "#555555", (0, 1.25, 0.35), size=[1.0, 0.08, 0.08]),
        P("rider", "cylinder", "#2e86c1", (0, 1.45, -0.2), radius=0.22, height=0.9),
        P("helmet", "sphere", "#e8383d", (0, 2.05, -0.15), radius=0.2)]}
    return {"target_boat": boat, "target_jetski": jetski}


# --- mission animals ----------------------------------------------------------------------------

# name, life, body box [width, height, length], bar height, attack, roar and step sounds
ANIMALS = [
    ("crocodile", 80, [1.4, 0.9, 6.0], 1.6, "bite", "growl", "footstep"),
    ("trex", 160, [1.8, 4.6, 5.2], 4.2, "chomp", "roar", "stomp"),
    ("raptor", 60, [1.0, 2.4, 2.8], 2.4, "bite", "screech", "footstep"),
    ("wolf", 50, [0.9, 1.6, 2.4], 1.8, "bite", "growl", "footstep"),
    ("bear", 120, [1.6, 2.2, 3.0], 2.6, "chomp", "roar", "stomp"),
    ("tiger", 90, [1.1, 1.8, 3.2], 2.0, "bite", "growl", "footstep"),
    ("gorilla", 110, [2.4, 2.8, 1.8], 2.8, "chomp", "roar", "stomp"),
    ("orca", 140, [1.9, 2.0, 5.6], 2.6, "chomp", "screech", "swish"),
    ("barracuda", 40, [0.7, 0.8, 3.0], 1.3, "bite", "growl", "swish"),
    ("piranha", 30, [0.9, 1.3, 1.5], 1.5, "bite", "screech", "swish"),
]


JOINT_NAMES = {"tail": "Tail", "jaw": "Jaw", "legsFront": "LegsFront", "legsBack": "LegsBack"}
JOINT_FILES = {"tail": "tail", "jaw": "jaw", "legsFront": "legs_front", "legsBack": "legs_back"}


def hunter_model(name):
    return enemy_models.models(CONTENT)["hunter_%s" % name]


def hunter_rig(name):
    """The hunter's model object: its body, and each joint at its pivot with the parts it moves."""
    m = hunter_model(name)
    joints = [obj(JOINT_NAMES[j], id_=j, pos=[round(v, 4) for v in m["joints"][j]], components=[
        comp("MeshRenderer", {"model": "models/hunter_%s_%s.json" % (name, JOINT_FILES[j])})])
        for j in JOINT_NAMES if j in m.get("joints", {})]
    pose = {j: ref(j) for j in JOINT_NAMES if j in m.get("joints", {})}
    pose.update(m.get("gait", {}))
    return obj("Model", id_="model", components=[
        comp("MeshRenderer", {"model": "models/hunter_%s.json" % name})], children=joints), pose


def hunter_colliders(box):
    """The hunter's colliders. Its body box alone is what the shark bites and cannot swim into (the
    kill switches it off). The mesh and capsule colliders that Death and Die switch off stay on the
    object but start off: both lay within the box (the mesh one a unit box, the rig's meshes being
    on a child), so they only tripled the shark's sweeps against a crowd on it, each a slow exact
    depth solve from inside, and the broadphase's work for every move."""
    return [
        comp("BoxCollider", {"size": box}),
        comp("MeshCollider", enabled=False),
        comp("CapsuleCollider", {"radius": min(box[0], box[2]) / 2, "height": box[1]}, enabled=False),
    ]


def animal(name, life, box, bar, attack, roar, steps):
    rig, pose = hunter_rig(name)
    # A hunter: chases the shark, attacks once it is within reach, and can be bitten to death
    # (the kill switches its box off). The first audio source is the attack sound the brain plays
    # at the end of each attack cycle.
    return {"root": obj(name.capitalize(), tag="Enemy", components=[
        comp("AudioSource", {"clip": "audio/%s.wav" % attack, "volume": 0.9}, id_="attackSound"),
        comp("AudioSource", {"clip": "audio/%s.wav" % steps, "volume": 0.5}, id_="step1"),
        comp("AudioSource", {"clip": "audio/%s.wav" % steps, "volume": 0.4}, id_="step2"),
        comp("AudioSource", {"clip": "audio/%s.wav" % roar}, id_="roar"),
        comp("Animator", {"controller": "animators/hunter.json"}),
    ] + hunter_colliders(box) + [
        comp("ValueBarSpawner", {"offset": [0, bar, 0], "size": [80, 10]}),
        comp("BarSight"),
        comp("Movenav", {"life": life, "step1": {"component": "step1"}, "step2": {"component": "step2"},
                         "TrexRoar": {"component": "roar"}}),
        comp("EnemyDemageHandler", {"Life": life}),
        comp("SharkMovement"),
        comp("HunterPose", dict({"model": ref("model"), "stride": 0.04 * box[1], "lunge": 0.12 * box[2]},
                                **pose)),
    ], children=[rig])}


# --- street paths ---------------------------------------------------------------------------------

def waypoint(i, pos, tag, size, active):
    return obj("W%d" % i, tag=tag, pos=pos, active=active,
               components=[comp("BoxCollider", {"isTrigger": True, "size": size})])


def local_to(start, yaw, world):
    """World point as a child position of an object at `start` turned `yaw` degrees."""
    dx, dy, dz = (w - s for w, s in zip(world, start))
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return [round(c * dx - s * dz, 4) + 0.0, dy, round(s * dx + c * dz, 4) + 0.0]


def drive_path(name, start, yaw, points):
    # Waypoints are laid out in world terms; as children they are stored relative to the path.
    kids = [waypoint(i, local_to(start, yaw, p), "Path", [3, 4, 3], i == 0) for i, p in enumerate(points)]
    # The last child only closes the list: it is not a waypoint.
    kids.append(obj("End"))
    return obj(name, pos=start, rot=[0, yaw, 0], children=kids)


LANE_UP, LANE_DOWN = -2.6, 2.6
GROUND = -2.0  # street level of the shipped environments
LOOPS = [
    ("Northbound", [LANE_UP, GROUND, 2], 0,
     [[LANE_UP, GROUND, 40], [LANE_UP, GROUND, 86], [LANE_DOWN, GROUND, 92], [LANE_DOWN, GROUND, 8], [LANE_UP, GROUND, 0]]),
    ("Southbound", [LANE_DOWN, GROUND, 84], 180,
     [[LANE_DOWN, GROUND, 40], [LANE_DOWN, GROUND, 6], [LANE_UP, GROUND, 0], [LANE_UP, GROUND, 86], [LANE_DOWN, GROUND, 92]]),
    ("Midtown", [LANE_UP, GROUND, 44], 0,
     [[LANE_UP, GROUND, 86], [LANE_DOWN, GROUND, 92], [LANE_DOWN, GROUND, 8], [LANE_UP, GROUND, 0]]),
]


def path_pool():
    paths = [drive_path(*loop) for loop in LOOPS]
    # Picks never take the pool's last path, so it repeats the first.
    paths.append(drive_path("Spare", *LOOPS[0][1:]))
    return {"root": obj("EnemyPaths", components=[comp("EnemPathManager")], children=paths)}


def walk_paths():
    walk = obj("Walk", components=[comp("CreatPath", {"DINOPOS": ref("animalStart")})],
               children=[obj("P%d" % i, pos=p) for i, p in enumerate(
                   [[0, -0.5, 60], [4, -0.5, 30], [-4, -0.5, 10], [0, -0.5, 80]])])
    starts = obj("Starts", children=[obj("AnimalStart", id_="animalStart", pos=[0, -0.5, 70], rot=[0, 180, 0])])
    return {"root": obj("WalkPaths", components=[comp("PathManager")], children=[walk, starts])}


def follow_path():
    pts = [[-10, GROUND, 20], [10, GROUND, 20], [10, GROUND, 60], [-10, GROUND, 60]]
    loop = obj("DroneLoop", id_="droneLoop", components=[comp("CreateAndDrawPath")],
               children=[waypoint(i, p, "pathCam", [3, 60, 3], True) for i, p in enumerate(pts)])
    drone = obj("Drone", pos=[-10, 9, 20], components=[
        comp("MeshRenderer", {"model": "models/drone.json"}),
        comp("SphereCollider", {"isTrigger": True, "radius": 0.6}),
        comp("FollowPath", {"getpath": ref("droneLoop")})])
    beacon = obj("Beacon", tag="TargetObject", pos=[0, GROUND, 40],
                 components=[comp("MeshRenderer", {"model": "models/drone_beacon.json"})])
    return {"root": obj("DronePatrol", children=[loop, beacon, drone])}


def drone_models():
    P = enemy_models.part
    drone = {"name": "drone", "parts": [
        P("body", "box", "#2c3e50", (0, 0, 0), size=[0.7, 0.25, 0.7]),
        P("camera", "sphere", "#111111", (0, -0.2, 0.3), radius=0.14),
        P("lens", "sphere", "#5dade2", (0, -0.22, 0.42), radius=0.06),
        P("arm", "box", "#7f8c8d", (0, 0.05, 0), rot=(0, 45, 0), size=[1.6, 0.06, 0.08]),
        P("arm", "box", "#7f8c8d", (0, 0.05, 0), rot=(0, -45, 0), size=[1.6, 0.06, 0.08]),
        P("rotor", "cylinder", "#bdc3c7a0", (0.57, 0.12, 0.57), mirror=True, radius=0.32, height=0.03,
          repeat={"count": [1, 1, 2], "step": [0, 0, -1.14]}),
        P("light", "sphere", "#e74c3c", (0, 0.16, -0.3), radius=0.05)]}
    beacon = {"name": "drone_beacon", "parts": [
        P("buoy", "cylinder", "#e67e22", (0, 0.6, 0), radius=0.5, height=1.2),
        P("stripe", "cylinder", "#ecf0f1", (0, 0.7, 0), radius=0.52, height=0.25),
        P("mast", "cylinder", "#7f8c8d", (0, 1.8, 0), radius=0.05, height=1.4),
        P("lamp", "sphere", "#f4d03f", (0, 2.6, 0), radius=0.15)]}
    return {"drone": drone, "drone_beacon": beacon}


# --- spawners, wanderers, bombs ---------------------------------------------------------------------

def target_spawner():
    # Picks never take a list's last entry: each list ends with a repeat of its first.
    cars = ["templates/target_%s.json" % v[0] for v in VEHICLES] + ["templates/target_car.json"]
    monsters = ["templates/monster_%s.json" % m[0] for m in MONSTERS] + ["templates/monster_kraken.json"]
    points = [obj("Point%d" % i, pos=p, rot=[0, y, 0]) for i, (p, y) in enumerate(
        [([LANE_UP, GROUND, 10], 0), ([LANE_DOWN, GROUND, 70], 180), ([LANE_UP, GROUND, 50], 0), ([LANE_DOWN, GROUND, 30], 180),
         ([LANE_UP, GROUND, 10], 0)])]
    return {"root": obj("CarSpawner", id_="spawner", active=False, components=[
        comp("CarSpawner", {"Cars": cars, "Monsters": monsters, "monstersPoints": ref("spawner")})],
        children=points)}


def bomb():
    boom = obj("Explosion", id_="boom", active=False, components=[
        comp("MeshRenderer", {"model": "models/explosion.json"}),
        comp("AudioSource", {"clip": "audio/explosion.wav", "playOnAwake": True})])
    # Sinks through the flood water at a few metres a second and goes off on whatever untagged
    # thing it meets (street, roofs, seabed); the fireball shows until the bomb is removed.
    return {"root": obj("Bomb", tag="Bomb", components=[
        comp("Rigidbody", {"mass": 40, "drag": 0.8, "angularDrag": 2}),
        comp("SphereCollider", {"radius": 0.55}),
        comp("MeshRenderer", {"model": "models/bomb.json"}),
        comp("TriggerExplosion", {"mytag": "Untagged", "child": ref("boom"), "time": 1.5})],
        children=[boom])}


def bomb_spawner():
    return {"root": obj("BombDropper", components=[
        comp("spawner", {"ObjectToSpawn": "templates/bomb.json", "spawnTime": 2})])}


def wanderer(name, model, scale, radius):
    return {"root": obj(name, scale=[scale] * 3, components=[
        comp("MeshRenderer", {"model": model}),
        comp("Rigidbody", {"mass": 1, "useGravity": False, "drag": 0.15, "angularDrag": 1}),
        comp("SphereCollider", {"radius": radius}),
        comp("SimpleAI")])}


def animal_sounds():
    clips = {"hit": ["hit", "hit"], "attack": ["bite", "chomp"], "death": ["growl", "screech"]}
    comps, banks = [], {}
    for bank, names in clips.items():
        banks[bank] = []
        for i, c in enumerate(names):
            cid = "%s%d" % (bank, i)
            comps.append(comp("AudioSource", {"clip": "audio/%s.wav" % c}, id_=cid))
            banks[bank].append({"component": cid})
    comps.append(comp("AudioSource", {"clip": "audio/roar.wav"}, id_="multikill"))
    comps.append(comp("AudioSource", {"clip": "audio/explosion.wav"}, id_="explode"))
    comps.append(comp("SoundMaster", {"audios": banks["hit"], "attack": banks["attack"], "death": banks["death"],
                                      "Multikill": {"component": "multikill"},
                                      "explode": {"component": "explode"}}))
    return {"root": obj("AnimalSounds", components=comps)}


# --- HUD pieces -------------------------------------------------------------------------------------

def indicator():
    dot = obj("Pointer", id_="pointer", components=[
        rect([0.5, 0.5], [0.5, 0.5], size=[22, 22]),
        comp("Image", {"color": "#ffd23f", "cornerRadius": 11, "raycastTarget": False})])
    label = obj("Label", id_="label", components=[
        rect([0.5, 0.5], [0.5, 0.5], pos=[0, 0], size=[70, 30]),
        comp("Text", {"text": "TARGET", "fontSize": 14, "color": "#fff3c4", "bold": True})])
    marker = obj("Marker", id_="marker", active=False, components=[
        rect([0.5, 0.5], [0.5, 0.5], size=[76, 76]),
        comp("Image", {"color": "#3a2a05d0", "cornerRadius": 38, "raycastTarget": False})],
        children=[label, dot])
    # The marker rides an ellipse clear of the HUD's corners and side columns (clock, offers,
    # joystick and action buttons), off the arcs over the caption and under the shark; its dot
    # rides outside the disc so the caption stays readable.
    return {"root": obj("TargetIndicator", components=[
        rect([0, 0], [1, 1], size=[0, 0]),
        comp("EnemyIndicator", {"arrow": ref("marker"), "pointer": ref("pointer"),
                                "label": ref("label"), "inset": [200, 130],
                                "clearAbove": 35, "clearBelow": 35, "pointerRadius": 46})],
        children=[marker])}


def distance_readout():
    return {"root": obj("TargetDistance", id_="dist", components=[
        rect([0.5, 0], [0.5, 0], pos=[0, 96], size=[220, 40], pivot=[0.5, 0]),
        comp("Text", {"text": "", "fontSize": 30, "color": "#ffe08a", "bold": True}),
        comp("DistanceManager", {"distText": {"ref": "dist"}})])}


def arena():
    """A street full of enemies to look at and to soak: not in the build list, opened with --scene."""
    inst = lambda t, name, pos=None, rot=None: {k: v for k, v in (
        ("instance", "templates/%s.json" % t), ("name", name), ("position", pos), ("rotation", rot)) if v is not None}
    hunters = [inst("hunter_trex", "Trex", [9, -0.3, 70], [0, 200, 0]),
               inst("hunter_wolf", "Wolf", [-8, -1.1, 55], [0, 160, 0]),
               inst("hunter_crocodile", "Crocodile", [6, -1.6, 35], [0, 220, 0]),
               inst("hunter_orca", "Orca", [-12, 4, 90], [0, 180, 0])]
    life = [inst("wanderer_fish", "Fish%d" % i, [-6 + 4 * i, 1 + i % 3, 20 + 9 * i], [0, 37 * i, 0])
            for i in range(4)] + [inst("wanderer_jelly", "Jelly%d" % i, [5 - 7 * i, 3, 48 + 6 * i]) for i in range(2)]
    canvas = obj("IndicatorCanvas", components=[
        comp("Canvas", {"referenceResolution": [1280, 720], "sortingOrder": 5}),
        rect([0, 0], [1, 1], size=[0, 0])], children=[inst("target_indicator", "TargetIndicator")])
    return {"objects": [
        mission_animals(), inst("hud_play", "LevelSystems"),
        inst("env_street", "Environment"),
        obj("Seabed", pos=[-85, -2.52, 120], components=[comp("BoxCollider", {"size": [400, 1, 460]})]),
        inst("shark_0", "Shark", [0, 0, 4]),
        inst("path_pool_street", "EnemyPaths"),
        dict(inst("spawner_targets", "TargetSpawner"), active=True),  # one target as the scene opens
        inst("path_follow_drone", "DronePatrol"),
        inst("spawner_bombs", "BombDropper"),
        inst("animal_sounds", "AnimalSounds"),
        obj("Hunters", children=hunters),
        obj("Wildlife", children=life),
        canvas]}


def look_scenes():
    """Small framed scenes for the window checks: a target on its loop, a hunter biting, a bomb."""
    inst = lambda t, name, pos=None, rot=None: {k: v for k, v in (
        ("instance", "templates/%s.json" % t), ("name", name), ("position", pos), ("rotation", rot)) if v is not None}
    cam = lambda pos, rot: obj("ViewCamera", pos=pos, rot=rot, components=[
        comp("Camera", {"fieldOfView": 55, "farClipPlane": 200})])
    ground = obj("Seabed", pos=[0, -2.52, 50], components=[comp("BoxCollider", {"size": [200, 1, 300]})])

    bus = target(*VEHICLES[1])["root"]
    for c in bus["components"]:
        if c["type"] == "CameraPath":
            c["fields"] = {"PathGet": ref("loop")}
    bus.update(position=[-2.6, GROUND, 16], rotation=[0, 0, 0])
    loop = drive_path("Loop", [-2.6, GROUND, 16], 0,
                      [[-2.6, GROUND, 40], [2.6, GROUND, 46], [2.6, GROUND, 10], [-2.6, GROUND, 4]])
    loop["id"] = "loop"
    target_scene = {"objects": [cam([9, 3.5, 8], [8, -35, 0]), inst("env_street", "Environment"), loop, bus]}

    stand_in = obj("Shark", tag="Player", pos=[0, -0.6, 22], rot=[0, 90, 0], scale=[1.6, 1.6, 1.6],
                   components=[comp("MeshRenderer", {"model": "models/shark.json"})])
    hunter_scene = {"objects": [
        cam([5.5, 1.2, 14], [2, -30, 0]), mission_animals(), inst("hud_play", "LevelSystems"), inst("env_street", "Environment"),
        stand_in, inst("hunter_trex", "Trex", [0, 0.3, 24.4], [0, 180, 0])]}

    bomb_scene = {"objects": [
        cam([1.5, 1.5, 9], [0, -6, 0]), inst("env_street", "Environment"), ground,
        inst("bomb", "Bomb", [0, 6, 22])]}
    # Every hunter side on, in two rows, swimming across the view towards a shark stand-in off
    # to the right: how each reads up close, and (the camera drawn back) as a silhouette far
    # down the street.
    def gallery(depth):
        objects = [cam([0, 1.5, 0], [4, 0, 0]), mission_animals(), inst("hud_play", "LevelSystems"),
                   inst("env_street", "Environment"),
                   obj("Shark", tag="Player", pos=[400, 0, 30])]
        for k, a in enumerate(ANIMALS):
            objects.append(inst("hunter_%s" % a[0], a[0].capitalize(),
                                [-18 + 9 * (k % 5), 0.5 + 2.5 * (k // 5), depth + 9 * (k // 5)], [0, 90, 0]))
        return {"objects": objects}
    return {"enemies_look_target": target_scene, "enemies_look_hunter": hunter_scene,
            "enemies_look_bomb": bomb_scene, "enemies_look_hunters": gallery(20),
            "enemies_look_hunters_far": gallery(60)}


def main():
    for name, model in (list(enemy_models.models(CONTENT).items()) + list(drone_models().items()) +
                        list(mission_target_models().items())):
        if name.startswith("hunter_"):
            # Cut at the joints the swim cycle moves: the body keeps the model's own name.
            for j, piece in enemy_models.split(model).items():
                write("models/%s%s.json" % (name, "_" + JOINT_FILES[j] if j else ""), piece)
        else:
            write("models/%s.json" % name, model)
    for v in VEHICLES:
        write("templates/target_%s.json" % v[0], target(*v))
    for m in MONSTERS:
        write("templates/monster_%s.json" % m[0], target(*m))
    for a in ANIMALS:
        write("templates/hunter_%s.json" % a[0], animal(*a))
    for m in MISSION_TARGETS:
        write("templates/hunt_%s.json" % m[0], mission_target(*m))
        write("templates/mission_%s.json" % m[0], mission_spawner(m[0]))
    write("templates/wanderer_fish.json", wanderer("WanderingFish", "models/fish.json", 1.6, 0.4))
    write("templates/wanderer_jelly.json", wanderer("Jellyfish", "models/wanderer_jelly.json", 1.2, 0.5))
    write("templates/bomb.json", bomb())
    write("templates/spawner_bombs.json", bomb_spawner())
    write("templates/spawner_targets.json", target_spawner())
    write("templates/path_pool_street.json", path_pool())
    write("templates/path_walk_street.json", walk_paths())
    write("templates/path_follow_drone.json", follow_path())
    write("templates/animal_sounds.json", animal_sounds())
    write("templates/target_indicator.json", indicator())
    write("templates/target_distance.json", distance_readout())
    write("scenes/enemies_arena.json", arena())
    for name, scene in look_scenes().items():
        write("scenes/%s.json" % name, scene)


if __name__ == "__main__":
    main()
