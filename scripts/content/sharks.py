#!/usr/bin/env python3
"""Writes the playable sharks: jointed models (content/models/shark_N_*.json) and the garage's
templates (content/templates/shark_N.json). Run from the repository root; commit what it writes."""
import json
import math
import os

# Profile of the base body: z, half-width, half-height, centre height.
PROFILE = [(-1.11, 0.0, 0.0, 0.0), (-1.06, 0.035, 0.055, 0.0), (-0.92, 0.06, 0.085, 0.0),
           (-0.62, 0.125, 0.165, 0.0), (-0.25, 0.19, 0.235, 0.0), (0.1, 0.215, 0.265, 0.01),
           (0.45, 0.2, 0.235, 0.0), (0.72, 0.15, 0.175, -0.01), (0.92, 0.095, 0.11, -0.025),
           (1.05, 0.045, 0.05, -0.035), (1.11, 0.0, 0.0, -0.04)]

# Joints along the body: the head, rear and tail segments turn about these z.
HEAD_Z, REAR_Z, TAIL_Z = 0.35, -0.30, -0.70

SHARKS = [
    # Garage order; entry 0 is the free one. Each plays its own way: the tiger is a sturdier reef
    # shark, the hammerhead turns sharpest and its wide head bites widest, the great white is the
    # biggest and toughest, bites hardest and turns slowest.
    dict(name="Reef", top="#5d7183", belly="#e6eaec", fin="#566a7c", girth=1.0, scale=1.0,
         head="plain", stripes=None, life=100, rex=0, turn=75, range=0.85),
    dict(name="Tiger", top="#6d7258", belly="#ece6d2", fin="#646a50", girth=1.08, scale=1.15,
         head="plain", stripes="#3d4030", life=140, rex=1, turn=90, range=0.95),
    dict(name="Hammer", top="#7b8088", belly="#eceae6", fin="#70757d", girth=0.95, scale=1.3,
         head="hammer", stripes=None, life=160, rex=1, turn=120, range=1.15),
    dict(name="White", top="#4a545e", belly="#f4f4f2", fin="#444d57", girth=1.28, scale=1.6,
         head="plain", stripes=None, life=260, rex=2, turn=68, range=1.1),
]


def profile_at(z):
    for (z0, *a), (z1, *b) in zip(PROFILE, PROFILE[1:]):
        if z0 <= z <= z1:
            t = (z - z0) / (z1 - z0)
            return [a[i] + (b[i] - a[i]) * t for i in range(3)]
    raise ValueError(z)


def rings(z0, z1, pivot, girth, steps):
    """Loft rings from z0 to z1 in the segment's own frame (its joint at z = 0)."""
    out = []
    for i in range(steps + 1):
        z = z0 + (z1 - z0) * i / steps
        rx, ry, oy = profile_at(z)
        out.append([round(z - pivot, 4), round(rx * girth, 4), round(ry * girth, 4), round(oy, 4)])
    return out


def loft(name, rs, s, segments=24):
    return {"name": name, "shape": "loft", "segments": segments, "color": s["top"],
            "bellyColor": s["belly"], "bellyLine": 0.05, "rings": rs}


def stripes(s, z0, z1, pivot, count):
    if not s["stripes"]:
        return []
    out = []
    for i in range(count):
        z = z0 + (z1 - z0) * (i + 0.5) / count
        rx, ry, oy = profile_at(z)
        g = s["girth"] * 1.015
        out.append({"name": f"stripe {i}", "shape": "loft", "segments": 24, "color": s["stripes"],
                    "bellyColor": s["belly"], "bellyLine": 0.35,
                    "rings": [[round(z - pivot, 4), round(rx * g, 4), round(ry * g, 4), oy],
                              [round(z - pivot + 0.035, 4), round(rx * g, 4), round(ry * g, 4), oy]]})
    return out


def fin(name, outline, s, thickness, dz=0.0, dy=0.0, **extra):
    g = s["girth"]
    part = {"name": name, "shape": "fin", "thickness": thickness, "color": s["fin"],
            "outline": [[round(z - dz, 4), round(y * g - dy, 4)] for z, y in outline]}
    part.update(extra)
    return part


def models(s):
    g = s["girth"]
    body = [loft("body", rings(-0.36, 0.42, 0.0, g, 6), s, 28),
            fin("dorsal fin", [[0.3, 0.18], [0.13, 0.4], [-0.03, 0.58], [-0.15, 0.66],
                               [-0.12, 0.52], [-0.14, 0.36], [-0.22, 0.22], [-0.27, 0.16]], s, 0.05),
            fin("pectoral fin", [[0.14, 0.02], [0.07, -0.2], [-0.07, -0.42], [-0.2, -0.55],
                                 [-0.2, -0.5], [-0.11, -0.26], [-0.12, 0.02]], s, 0.035,
                position=[round(0.13 * g, 3), round(-0.12 * g, 3), 0.28], rotation=[0, 0, 62],
                mirror="x")] + stripes(s, -0.3, 0.35, 0.0, 3)
    rear = [loft("rear", rings(-0.76, -0.24, REAR_Z, g, 4), s),
            fin("second dorsal fin", [[-0.66, 0.13], [-0.74, 0.23], [-0.8, 0.25], [-0.79, 0.19],
                                      [-0.84, 0.1]], s, 0.025, dz=REAR_Z),
            fin("pelvic fin", [[0.06, 0.02], [-0.04, -0.12], [-0.14, -0.17], [-0.1, 0.02]], s,
                0.025, position=[round(0.06 * g, 3), round(-0.12 * g, 3), -0.15],
                rotation=[0, 0, 45], mirror="x")] + stripes(s, -0.7, -0.3, REAR_Z, 3)
    tail = [loft("tail stock", rings(-1.11, -0.66, TAIL_Z, g, 4), s, 16),
            fin("tail", [[-0.98, 0.07], [-1.17, 0.27], [-1.37, 0.5], [-1.5, 0.63], [-1.45, 0.46],
                         [-1.33, 0.2], [-1.27, 0.0], [-1.32, -0.15], [-1.41, -0.31],
                         [-1.36, -0.34], [-1.2, -0.2], [-0.98, -0.06]], s, 0.04, dz=TAIL_Z)]
    head = [loft("head", rings(0.3, 1.11, HEAD_Z, g, 8), s, 28),
            {"name": "gill slit", "shape": "box", "size": [0.012, 0.13 * g, 0.014],
             "color": "#3b4854", "position": [round(0.183 * g, 3), 0.0, 0.5 - HEAD_Z],
             "rotation": [0, 0, -8], "mirror": "x",
             "repeat": {"count": [1, 1, 4], "step": [0.006, 0, 0.055]}},
            {"name": "mouth line", "shape": "box", "size": [0.17 * g, 0.012, 0.08],
             "color": "#2a2226", "position": [0, round(-0.11 * g, 3), 0.87 - HEAD_Z],
             "rotation": [-12, 0, 0]},
            {"name": "upper teeth", "shape": "cone", "radius": 0.012, "height": 0.04,
             "segments": 5, "color": "#f6f2e4", "rotation": [180, 0, 0], "mirror": "x",
             "position": [round(0.065 * g, 3), round(-0.115 * g, 3), 0.62 - HEAD_Z],
             "repeat": {"count": [1, 1, 4], "step": [-0.008, 0.004, 0.075]}}]
    # Dark throat behind the jaw: shows through the gape, hidden inside the closed jaw.
    jy = -0.13 * g + 0.01
    head += [{"name": "throat", "shape": "loft", "segments": 14, "color": "#4a1820",
              "rings": [[round(0.55 - HEAD_Z, 3), round(0.13 * g, 3), round(0.05 * g, 3), round(jy, 3)],
                        [round(0.75 - HEAD_Z, 3), round(0.11 * g, 3), round(0.045 * g, 3), round(jy, 3)],
                        [round(0.89 - HEAD_Z, 3), round(0.07 * g, 3), round(0.03 * g, 3), round(jy + 0.005, 3)],
                        [round(0.97 - HEAD_Z, 3), 0.0, 0.0, round(jy + 0.01, 3)]]}]
    if s["head"] == "hammer":
        # The flat, wide head: a plate lying across the snout (a fin turned on its side).
        plate = [[0.70, -0.48], [0.76, -0.30], [0.80, 0.0], [0.76, 0.30], [0.70, 0.48],
                 [0.61, 0.50], [0.59, 0.22], [0.53, 0.0], [0.59, -0.22], [0.61, -0.50]]
        head += [{"name": "hammer", "shape": "fin", "thickness": 0.07, "color": s["top"],
                  "rotation": [0, 0, 90], "position": [0, -0.02, 0], "outline": plate},
                 {"name": "eye", "shape": "sphere", "radius": 0.032, "segments": 10, "rings": 6,
                  "color": "#0b0d10", "position": [0.49, -0.02, 0.66], "mirror": "x"}]
    else:
        head += [{"name": "eye", "shape": "sphere", "radius": 0.028, "segments": 10, "rings": 6,
                  "color": "#0b0d10", "position": [round(0.105 * g, 3), 0.035, 0.86 - HEAD_Z],
                  "mirror": "x"}]
    jaw = [{"name": "jaw", "shape": "loft", "segments": 18, "color": s["belly"],
            "rings": [[0.0, round(0.15 * g, 3), round(0.06 * g, 3), 0.0],
                      [0.2, round(0.13 * g, 3), round(0.055 * g, 3), 0.0],
                      [0.34, round(0.09 * g, 3), round(0.04 * g, 3), 0.005],
                      [0.44, round(0.04 * g, 3), 0.02, 0.01], [0.48, 0.0, 0.0, 0.01]]},
           {"name": "gums", "shape": "box", "size": [round(0.16 * g, 3), 0.012, 0.3],
            "color": "#7a2430", "position": [0, round(0.05 * g, 3), 0.2]},
           {"name": "lower teeth", "shape": "cone", "radius": 0.011, "height": 0.035,
            "segments": 5, "color": "#f6f2e4", "mirror": "x",
            "position": [round(0.07 * g, 3), round(0.06 * g, 3), 0.08],
            "repeat": {"count": [1, 1, 4], "step": [-0.01, 0, 0.075]}}]
    return {"body": body, "rear": rear, "tail": tail, "head": head, "jaw": jaw}


def obj(name, position=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = position
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(index, part):
    return [{"type": "MeshRenderer", "fields": {"model": f"models/shark_{index}_{part}.json"}}]


def template(i, s):
    k = s["scale"]
    gw = s["girth"]
    bubbles = [obj(f"Bubble{n}", [0, 0, 0], [{"type": "MeshRenderer", "fields": {
        "model": "primitive:sphere", "color": "#d9f3ffb3"}}]) for n in range(24)]
    model = obj("Model", [0, 0, 0], scale=[k, k, k], children=[
        obj("Body", [0, 0, 0], mesh(i, "body"), id="body", children=[
            obj("Head", [0, 0, HEAD_Z], mesh(i, "head"), id="head", children=[
                obj("Jaw", [0, round(-0.13 * gw, 3), 0.55 - HEAD_Z], mesh(i, "jaw"), id="jaw",
                    children=[obj("Mouth", [0, 0, 0.3], id="mouth")])]),
            obj("Rear", [0, 0, REAR_Z], mesh(i, "rear"), id="rear", children=[
                obj("Tail", [0, 0, TAIL_Z - REAR_Z], mesh(i, "tail"), id="tail")])])])
    reach = round(0.85 * k, 3)
    components = [
        {"type": "PlayerFishController",
         "fields": {"Life": s["life"], "lookRateSpeed": s["turn"], "activeForwarSpeed": 3,
                    # The solid body: a sphere round the fore body, the snout just past it.
                    "bodyRadius": round(0.45 * k * gw, 3), "bodyAhead": round(0.45 * k, 3)}},
        {"type": "SharkAttackController", "fields": {"RexLevel": s["rex"]}},
        {"type": "Animator", "fields": {"controller": "animators/shark_player.json"}},
        # The bite range: a sphere the size of the jaws, round the snout.
        {"type": "SphereCollider", "fields": {"isTrigger": True, "center": [0, 0, reach],
                                              "radius": round(0.45 * s["range"] * k, 3)}},
        {"type": "AudioSource", "id": "biteSound", "fields": {"clip": "audio/bite.wav"}},
        {"type": "AudioSource", "id": "roarSound", "fields": {"clip": "audio/roar.wav"}},
        {"type": "SharkSwimPose", "fields": {
            "body": {"ref": "body"}, "rear": {"ref": "rear"}, "tail": {"ref": "tail"},
            "head": {"ref": "head"}, "jaw": {"ref": "jaw"}, "mouth": {"ref": "mouth"},
            "bubbles": {"ref": "bubbles"},
            "biteSound": {"component": "biteSound"}, "roarSound": {"component": "roarSound"}}},
    ]
    root = obj(f"Shark_{s['name']}", components=components, tag="Player", children=[
        model,
        # The chase camera: some two and a half body lengths back, near one up, looking a little
        # ahead of the snout, so the shark reads whole from above and the way ahead shows.
        obj("PlayerPoint", [0, round(1.9 * k, 2), round(-5.6 * k, 2)], tag="PlayerPoint"),
        obj("PlayerLook", [0, round(0.3 * k, 2), round(2.2 * k, 2)], tag="PlayerLook"),
        obj("Bubbles", [0, 0, 0], id="bubbles", children=bubbles)])
    return {"root": root}


def swimmers():
    """Creatures moved by the physics swim controllers, for free swimming."""
    diver = obj("Diver", components=[
        {"type": "Rigidbody", "fields": {"mass": 1, "angularDrag": 25}},
        {"type": "BoxCollider", "fields": {"size": [0.6, 0.4, 1.8], "center": [0, 0, 0.05]}},
        # On the street bottom: it kicks along (input pushes it between forward and right),
        # Left Shift hurries it, Space kicks it up.
        {"type": "PlayerControllerUnderWater", "fields": {
            "isUnderWater": False, "walkSpeed": 15, "runSpeed": 24, "jumpForce": 5,
            "fakeFriction": 0.93,
            "isGroundCheck": 0.6}},
        {"type": "MeshRenderer", "fields": {"model": "models/diver.json"}}])
    s = SHARKS[0]
    bubbles = [obj(f"Bubble{n}", [0, 0, 0], [{"type": "MeshRenderer", "fields": {
        "model": "primitive:sphere", "color": "#d9f3ffb3"}}]) for n in range(12)]
    model = template(0, s)["root"]["children"][0]
    model["scale"] = [0.7, 0.7, 0.7]
    shark = obj("FreeShark", components=[
        {"type": "Rigidbody", "fields": {"mass": 2, "drag": 1.2, "angularDrag": 4,
                                         "useGravity": False}},
        # A box along the body: its spin inertia is a shark's, long about yaw and pitch.
        {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 1.5]}},
        # Banks gently (a slim body rolls easily) and turns with the stick, pitches with up and down, thrusts with Space.
        {"type": "CharacterMotion", "fields": {"force": 6, "PYR": [0.02, 1.4, 1.0]}},
        {"type": "SharkSwimPose", "fields": {
            "body": {"ref": "body"}, "rear": {"ref": "rear"}, "tail": {"ref": "tail"},
            "head": {"ref": "head"}, "jaw": {"ref": "jaw"}, "bubbles": {"ref": "bubbles"},
            "bubbleSpeed": 3}}],
        children=[model, obj("Bubbles", [0, 0, 0], id="bubbles", children=bubbles)])
    return {"swimmer_diver": {"root": diver}, "swimmer_shark": {"root": shark}}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for i, s in enumerate(SHARKS):
        for part, parts in models(s).items():
            write(f"content/models/shark_{i}_{part}.json", {"name": f"shark {s['name']} {part}",
                                                            "parts": parts})
        write(f"content/templates/shark_{i}.json", template(i, s))
    for name, t in swimmers().items():
        write(f"content/templates/{name}.json", t)


if __name__ == "__main__":
    main()
