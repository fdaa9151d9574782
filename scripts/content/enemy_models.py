"""Procedural models of the targets, hunters, wanderers and bombs (imported by make_enemies.py)."""

import copy
import json
import os


def part(name, shape, color, pos=(0, 0, 0), rot=None, scale=None, mirror=False, **keys):
    p = {"name": name, "shape": shape, "color": color, "position": list(pos)}
    if rot:
        p["rotation"] = list(rot)
    if scale is not None:
        p["scale"] = list(scale) if isinstance(scale, (list, tuple)) else scale
    if mirror:
        p["mirror"] = "x"
    p.update(keys)
    return p


def joint(parts, name):
    """Marks parts as moving with a joint of the hunter (its tail, jaw or a pair of legs)."""
    parts = parts if isinstance(parts, list) else [parts]
    for p in parts:
        p["joint"] = name
    return parts


def split(model):
    """A hunter's model cut at its joints: {"": the body, "tail": ..., ...}, each joint's parts
    placed about its pivot (model["joints"]), which is where the template puts the joint."""
    pivots = model.get("joints", {})
    out = {"": {"name": model["name"], "parts": []}}
    for p in model["parts"]:
        p = dict(p)
        j = p.pop("joint", "")
        if j not in out:
            out[j] = {"name": "%s %s" % (model["name"], j), "parts": []}
        if j:
            p["position"] = [round(a - b, 4) for a, b in zip(p.get("position", [0, 0, 0]), pivots[j])]
        out[j]["parts"].append(p)
    return out


def eyes(z, y, x, r=0.06, color="#f4e04a", pupil="#111111"):
    return [part("eye", "sphere", color, (x, y, z), mirror=True, radius=r, segments=10, rings=6),
            part("pupil", "sphere", pupil, (x * 1.04, y, z + r * 0.7), mirror=True, radius=r * 0.5,
                 segments=8, rings=5)]


def teeth(z0, z1, y, x, count, color="#f2efe4", size=0.05, down=True):
    step = (z1 - z0) / max(1, count - 1)
    return [part("tooth", "cone", color, (x, y, z0), rot=(180 if down else 0, 0, 0), mirror=True,
                 radius=size * 0.5, height=size * 1.6, segments=6,
                 repeat={"count": [1, 1, count], "step": [0, 0, step]})]


# --- vehicles ---------------------------------------------------------------------------------

def recoloured_car(content, name, body, roof_extra):
    with open(os.path.join(content, "models", "car.json")) as f:
        car = json.load(f)
    car = copy.deepcopy(car)
    car["name"] = name
    for p in car["parts"]:
        if p["name"] in ("body", "hood", "roof", "pillar"):
            p["color"] = body
    car["parts"] += roof_extra
    return car


def taxi(content):
    return recoloured_car(content, "taxi", "#f1c232", [
        part("checker", "box", "#1b1b1b", (0, 0.75, 0), size=[1.82, 0.12, 3.6]),
        part("sign", "box", "#fff6c9", (0, 1.6, -0.3), size=[0.7, 0.22, 0.3]),
        part("sign base", "box", "#2b2b2e", (0, 1.5, -0.3), size=[0.8, 0.05, 0.36])])


def police(content):
    return recoloured_car(content, "police", "#f4f4f6", [
        part("door panel", "box", "#1a2a55", (0, 0.66, -0.1), size=[1.83, 0.5, 1.9]),
        part("light bar", "box", "#2b2b2e", (0, 1.53, -0.3), size=[1.2, 0.08, 0.3]),
        part("light", "box", "#e0201c", (0.32, 1.62, -0.3), size=[0.5, 0.14, 0.26]),
        part("light blue", "box", "#1f5fe0", (-0.32, 1.62, -0.3), size=[0.5, 0.14, 0.26])])


def truck():
    wheel = dict(radius=0.48, height=0.34, segments=12)
    return {"name": "truck", "parts": [
        part("chassis", "box", "#2b2b2e", (0, 0.62, -0.3), size=[2.3, 0.3, 7.6]),
        part("cab", "box", "#c0392b", (0, 1.55, 2.6), size=[2.3, 1.9, 1.9]),
        part("cab roof", "box", "#a93226", (0, 2.55, 2.5), size=[2.2, 0.12, 1.7]),
        part("windscreen", "box", "#1d2a33", (0, 1.95, 3.56), size=[2.0, 0.8, 0.04]),
        part("side window", "box", "#1d2a33", (1.16, 1.95, 2.75), mirror=True, size=[0.04, 0.7, 0.9]),
        part("grille", "box", "#7f8c8d", (0, 1.0, 3.56), size=[1.6, 0.5, 0.05]),
        part("headlight", "box", "#f4efd2", (0.85, 1.0, 3.57), mirror=True, size=[0.3, 0.2, 0.04]),
        part("cargo box", "box", "#ecf0f1", (0, 2.05, -1.3), size=[2.4, 2.6, 5.2]),
        part("cargo stripe", "box", "#2e86c1", (0, 1.6, -1.3), size=[2.44, 0.35, 5.22]),
        part("wheel", "cylinder", "#17171a", (1.1, 0.48, 2.6), rot=(0, 0, 90), mirror=True,
             repeat={"count": [1, 1, 3], "step": [0, 0, -2.3]}, **wheel),
        part("hub", "cylinder", "#9a9ea3", (1.1, 0.48, 2.6), rot=(0, 0, 90), mirror=True,
             repeat={"count": [1, 1, 3], "step": [0, 0, -2.3]}, radius=0.22, height=0.36, segments=8),
    ]}


# --- monsters (kill targets for the larger sharks) -------------------------------------------

def kraken():
    parts = [
        part("mantle", "sphere", "#7d3c98", (0, 2.6, -0.6), scale=[1.0, 1.25, 1.1], radius=1.4,
             segments=24, rings=14),
        part("head", "sphere", "#8e44ad", (0, 1.5, 0.4), radius=1.05, segments=22, rings=12),
        part("spots", "sphere", "#5b2c6f", (0.8, 3.2, -0.2), mirror=True, radius=0.22, segments=8, rings=6),
    ] + eyes(1.1, 1.75, 0.55, r=0.24, color="#f9e79f")
    for i, (x, z, yaw) in enumerate([(1.0, 0.9, 30), (1.3, 0.0, 80), (1.1, -0.9, 130), (0.45, 1.2, 8)]):
        parts.append(part("tentacle", "capsule", "#76448a", (x, 0.55, z), rot=(0, yaw, 80), mirror=True,
                          radius=0.26, height=3.0, segments=12))
        parts.append(part("tentacle tip", "capsule", "#a569bd", (x * 2.3, 0.2, z * 2.3),
                          rot=(0, yaw, 95), mirror=True, radius=0.14, height=1.6, segments=10))
    return {"name": "kraken", "parts": parts}


def serpent():
    rings = [[-5.0, 0.0, 0.0, 0.2], [-4.6, 0.18, 0.18, 0.25], [-3.5, 0.42, 0.42, 0.6],
             [-2.2, 0.55, 0.55, 1.1], [-1.0, 0.62, 0.62, 1.3], [0.3, 0.6, 0.6, 1.25],
             [1.4, 0.52, 0.55, 1.5], [2.2, 0.5, 0.52, 2.0], [2.8, 0.55, 0.5, 2.4],
             [3.6, 0.42, 0.35, 2.45], [4.1, 0.0, 0.0, 2.4]]
    parts = [part("body", "loft", "#1e8449", rings=rings, segments=22, bellyColor="#d4ac0d", bellyLine=-0.35),
             part("crest", "fin", "#a93226", (0, 0, 0), thickness=0.06,
                  outline=[[3.2, 2.8], [2.6, 3.5], [1.8, 2.6], [1.0, 2.3], [0.2, 2.4], [-1.0, 2.5],
                           [-2.2, 2.2], [-3.4, 1.3], [-3.4, 0.9], [-1.0, 1.8], [1.4, 1.9], [2.8, 2.6]]),
             part("jaw", "box", "#186a3b", (0, 2.1, 3.6), rot=(12, 0, 0), size=[0.6, 0.16, 0.9])]
    parts += eyes(3.55, 2.6, 0.32, r=0.12, color="#f4d03f")
    parts += teeth(3.35, 3.95, 2.2, 0.22, 4, size=0.09)
    return {"name": "serpent", "parts": parts}


def crab():
    shell = "#c0392b"
    parts = [
        part("shell", "sphere", shell, (0, 1.3, 0), scale=[1.6, 0.55, 1.1], radius=1.2, segments=24, rings=12),
        part("shell ridge", "sphere", "#922b21", (0, 1.75, -0.1), scale=[1.2, 0.3, 0.8], radius=1.0,
             segments=18, rings=8),
        part("eye stalk", "cylinder", "#e6b0aa", (0.35, 2.0, 1.0), mirror=True, radius=0.06, height=0.5),
        part("arm", "capsule", shell, (1.55, 1.15, 1.0), rot=(0, 35, 70), mirror=True, radius=0.22, height=1.5),
        part("claw", "sphere", "#e74c3c", (2.05, 1.25, 1.9), mirror=True, scale=[0.7, 0.55, 1.2], radius=0.55),
        part("pincer", "cone", "#f5b7b1", (1.95, 1.45, 2.5), rot=(80, 0, 0), mirror=True, radius=0.15, height=0.6),
        part("leg", "capsule", "#a93226", (1.9, 0.6, 0.3), rot=(0, 0, 55), mirror=True, radius=0.12,
             height=1.7, repeat={"count": [1, 1, 3], "step": [0, 0, -0.55]}),
    ]
    parts += eyes(1.05, 2.3, 0.35, r=0.1, color="#1b1b1b", pupil="#f4f6f6")
    return {"name": "crab", "parts": parts}


def golem():
    mud, moss = "#5d4e37", "#4a6b2f"
    parts = [
        part("torso", "capsule", mud, (0, 2.6, 0), scale=[1.3, 1.0, 0.9], radius=0.9, height=2.6),
        part("moss", "sphere", moss, (0, 3.5, -0.15), scale=[1.4, 0.5, 1.0], radius=0.9, segments=14, rings=8),
        part("head", "sphere", mud, (0, 4.3, 0.3), radius=0.55),
        part("brow", "box", "#3e3425", (0, 4.5, 0.75), size=[0.8, 0.15, 0.2]),
        part("arm", "capsule", mud, (1.45, 2.7, 0.25), rot=(15, 0, 12), mirror=True, radius=0.38, height=2.4),
        part("fist", "sphere", "#4b3f2c", (1.7, 1.5, 0.5), mirror=True, radius=0.5),
        part("leg", "capsule", mud, (0.55, 0.8, 0), mirror=True, radius=0.42, height=1.7),
        part("weed", "cone", moss, (0.4, 3.9, -0.4), mirror=True, radius=0.15, height=0.7),
    ]
    parts += eyes(0.78, 4.35, 0.22, r=0.09, color="#58d68d", pupil="#1d8348")
    return {"name": "golem", "parts": parts}


# --- hunters (mission animals), centred on their origin, facing +z -------------------------

def quadruped(name, fur, belly, length, height, head, snout, legs, tail, extra=()):
    """A four-legged predator: loft body, head with a snout and teeth, four legs and a tail."""
    hl, hr = length / 2, height
    rings = [[-hl, 0.0, 0.0, 0.0], [-hl * 0.85, hr * 0.35, hr * 0.38, 0.02],
             [-hl * 0.4, hr * 0.5, hr * 0.5, 0.05], [hl * 0.2, hr * 0.52, hr * 0.55, 0.08],
             [hl * 0.7, hr * 0.45, hr * 0.5, 0.1], [hl * 0.95, hr * 0.3, hr * 0.32, 0.12],
             [hl * 1.02, 0.0, 0.0, 0.12]]
    hz = hl + head * 0.6
    parts = [part("body", "loft", fur, rings=rings, segments=20, bellyColor=belly),
             part("head", "sphere", fur, (0, hr * 0.35, hz), radius=head),
             part("snout", "box", fur, (0, hr * 0.2, hz + head + snout / 2 - 0.1),
                  size=[head * 1.1, head * 0.7, snout]),
             part("nose", "sphere", "#1b1b1b", (0, hr * 0.32, hz + head + snout - 0.12), radius=head * 0.22),
             part("ear", "cone", fur, (head * 0.6, hr * 0.35 + head * 0.9, hz - 0.1), mirror=True,
                  radius=head * 0.3, height=head * 0.6),
             part("leg", "capsule", fur, (hr * 0.4, -hr * 0.55, hl * 0.55), mirror=True,
                  radius=legs[0], height=legs[1], joint="legsFront"),
             part("leg", "capsule", fur, (hr * 0.4, -hr * 0.55, -hl * 0.55), mirror=True,
                  radius=legs[0], height=legs[1], joint="legsBack"),
             part("tail", "cone", fur, (0, hr * 0.1, -hl - tail / 2 + 0.1), rot=(-90, 0, 0),
                  radius=hr * 0.18, height=tail, joint="tail")]
    parts += eyes(hz + head * 0.7, hr * 0.35 + head * 0.35, head * 0.45, r=head * 0.16)
    parts += teeth(hz + head + 0.05, hz + head + snout - 0.25, hr * 0.2 - head * 0.38, head * 0.42, 3,
                   size=head * 0.2)
    # The lower jaw hangs under the snout, hinged behind it, with teeth of its own.
    jy = hr * 0.2 - head * 0.35
    parts += joint([part("lower jaw", "box", belly, (0, jy - head * 0.1, hz + head * 0.3 + snout * 0.45),
                         size=[head * 0.85, head * 0.2, snout * 0.9 + head * 0.6]),
                    part("mouth", "box", "#5a1a22", (0, jy - 0.01, hz + head * 0.3 + snout * 0.45),
                         size=[head * 0.75, 0.02, snout * 0.85 + head * 0.5])]
                   + teeth(hz + head + 0.05, hz + head + snout - 0.25, jy, head * 0.36, 3,
                           size=head * 0.18, down=False), "jaw")
    top = -hr * 0.55 + legs[1] / 2 - legs[0]
    joints = {"tail": [0, hr * 0.1, -hl + 0.1], "jaw": [0, jy, hz],
              "legsFront": [0, top, hl * 0.55], "legsBack": [0, top, -hl * 0.55]}
    return {"name": name, "parts": parts + list(extra), "joints": joints,
            "gait": {"tailSwing": 30, "legSwing": 40, "sway": 6}}


def crocodile():
    tail = [[-3.2, 0.0, 0.0, 0.0], [-2.4, 0.18, 0.12, 0.0], [-1.2, 0.45, 0.3, 0.05]]
    rings = [[-1.2, 0.45, 0.3, 0.05], [0.0, 0.62, 0.38, 0.05],
             [0.9, 0.55, 0.34, 0.05], [1.5, 0.35, 0.25, 0.05], [2.6, 0.3, 0.16, 0.0], [3.1, 0.0, 0.0, 0.0]]
    skin, belly = "#4d5d23", "#c9c28a"
    parts = [part("body", "loft", skin, rings=rings, segments=20, bellyColor=belly, bellyLine=-0.3),
             part("tail", "loft", skin, rings=tail, segments=16, bellyColor=belly, bellyLine=-0.3, joint="tail"),
             part("scutes", "box", "#3b4a1a", (0, 0.38, -0.3), size=[0.5, 0.12, 0.25],
                  repeat={"count": [1, 1, 3], "step": [0, 0, -0.3]}),
             # The tail's crest of scutes: its silhouette is the crocodile's.
             part("tail scutes", "box", "#3b4a1a", (0, 0.3, -1.3), size=[0.12, 0.22, 0.22],
                  mirror=True, repeat={"count": [1, 1, 7], "step": [0.0, -0.02, -0.27]}, joint="tail"),
             part("leg", "capsule", skin, (0.7, -0.25, 0.8), rot=(0, 0, 60), mirror=True,
                  radius=0.14, height=0.9, joint="legsFront"),
             part("leg", "capsule", skin, (0.75, -0.25, -0.9), rot=(0, 0, 60), mirror=True,
                  radius=0.16, height=0.95, joint="legsBack")]
    parts += eyes(1.45, 0.32, 0.22, r=0.09, color="#e5c100")
    parts += teeth(1.6, 3.0, -0.02, 0.25, 7, size=0.09)
    parts += joint([part("lower jaw", "box", belly, (0, -0.12, 2.25), size=[0.5, 0.1, 1.6]),
                    part("mouth", "box", "#5a1a22", (0, -0.065, 2.2), size=[0.44, 0.02, 1.4])]
                   + teeth(1.7, 2.9, -0.06, 0.21, 6, size=0.08, down=False), "jaw")
    return {"name": "crocodile", "parts": parts,
            "joints": {"tail": [0, 0.05, -1.2], "jaw": [0, -0.07, 1.45],
                       "legsFront": [0, -0.1, 0.8], "legsBack": [0, -0.1, -0.9]},
            "gait": {"tailSwing": 32, "legSwing": 30, "sway": 7}}


def biped(name, skin, belly, scale, arms, stripes=None):
    """A two-legged dinosaur: a forward-leaning loft body, big head with teeth, strong legs."""
    s = scale
    tail = [[-3.0 * s, 0.0, 0.0, 0.0], [-2.2 * s, 0.2 * s, 0.2 * s, 0.1 * s],
            [-1.0 * s, 0.55 * s, 0.6 * s, 0.3 * s]]
    rings = [[-1.0 * s, 0.55 * s, 0.6 * s, 0.3 * s], [0.0, 0.7 * s, 0.8 * s, 0.45 * s],
             [0.8 * s, 0.55 * s, 0.7 * s, 0.8 * s], [1.3 * s, 0.35 * s, 0.4 * s, 1.3 * s],
             [1.6 * s, 0.3 * s, 0.35 * s, 1.6 * s]]
    parts = [part("body", "loft", skin, rings=rings, segments=20, bellyColor=belly),
             part("tail", "loft", skin, rings=tail, segments=16, bellyColor=belly, joint="tail"),
             part("head", "box", skin, (0, 1.95 * s, 2.05 * s), rot=(8, 0, 0), size=[0.7 * s, 0.6 * s, 1.3 * s]),
             part("jaw", "box", belly, (0, 1.55 * s, 2.1 * s), rot=(-14, 0, 0), size=[0.6 * s, 0.2 * s, 1.1 * s], joint="jaw"),
             part("thigh", "capsule", skin, (0.55 * s, 0.0, -0.2 * s), rot=(20, 0, 0), mirror=True,
                  radius=0.35 * s, height=1.4 * s, joint="legsBack"),
             part("shin", "capsule", skin, (0.6 * s, -0.95 * s, -0.35 * s), rot=(-20, 0, 0), mirror=True,
                  radius=0.2 * s, height=1.1 * s, joint="legsBack"),
             part("foot", "box", "#2c2c2c", (0.6 * s, -1.5 * s, -0.1 * s), mirror=True,
                  size=[0.3 * s, 0.12 * s, 0.6 * s], joint="legsBack"),
             part("arm", "capsule", skin, (0.45 * s, 0.8 * s, 1.1 * s), rot=(60, 0, 0), mirror=True,
                  radius=0.08 * s * arms, height=0.55 * s * arms, joint="legsFront")]
    parts += eyes(2.45 * s, 2.15 * s, 0.3 * s, r=0.08 * s, color="#f39c12")
    parts += teeth(1.6 * s, 2.6 * s, 1.66 * s, 0.27 * s, 6, size=0.1 * s)
    if stripes:
        parts.append(part("stripe", "box", stripes, (0, 0.95 * s, 0.3 * s), size=[1.2 * s, 0.08 * s, 0.12 * s],
                          repeat={"count": [1, 1, 6], "step": [0, 0, -0.45 * s]}))
    return {"name": name, "parts": parts,
            "joints": {"tail": [0, 0.3 * s, -1.0 * s], "jaw": [0, 1.62 * s, 1.55 * s],
                       "legsBack": [0, 0.45 * s, -0.2 * s], "legsFront": [0, 0.95 * s, 1.0 * s]},
            "gait": {"tailSwing": 16, "legSwing": 28, "sway": 4}}


def gorilla():
    fur = "#2d2d2d"
    parts = [part("torso", "sphere", fur, (0, 0.6, 0), scale=[1.2, 1.1, 0.9], radius=0.9),
             part("chest", "sphere", "#4a4a4a", (0, 0.6, 0.45), scale=[0.9, 0.8, 0.5], radius=0.7),
             part("head", "sphere", fur, (0, 1.65, 0.4), radius=0.45),
             part("face", "sphere", "#5a4a42", (0, 1.55, 0.72), scale=[1.0, 0.8, 0.6], radius=0.3),
             part("brow", "box", "#1c1c1c", (0, 1.78, 0.78), size=[0.6, 0.1, 0.15]),
             part("arm", "capsule", fur, (1.05, 0.2, 0.35), rot=(10, 0, 8), mirror=True, radius=0.3, height=1.9,
                  joint="legsFront"),
             part("fist", "sphere", "#1c1c1c", (1.15, -0.8, 0.5), mirror=True, radius=0.3, joint="legsFront"),
             part("leg", "capsule", fur, (0.5, -0.6, -0.3), mirror=True, radius=0.3, height=1.0,
                  joint="legsBack")]
    parts += eyes(0.9, 1.62, 0.13, r=0.06, color="#c0392b")
    parts += teeth(0.86, 0.9, 1.38, 0.1, 2, size=0.1, down=False)
    return {"name": "gorilla", "parts": parts,
            "joints": {"legsFront": [0, 1.05, 0.35], "legsBack": [0, -0.2, -0.3]},
            "gait": {"legSwing": 45, "sway": 5}}


def fish_predator(name, back, belly, length, girth, dorsal, teeth_color="#f2efe4", stripes=None,
                  belly_line=-0.1, extra=()):
    hl = length / 2
    rings = [[-hl, 0.04, 0.1, 0.05], [-hl * 0.8, 0.12 * girth, 0.18 * girth, 0.02],
             [-hl * 0.3, 0.38 * girth, 0.45 * girth, 0.0], [hl * 0.2, 0.45 * girth, 0.52 * girth, 0.0],
             [hl * 0.65, 0.36 * girth, 0.4 * girth, -0.02], [hl * 0.92, 0.18 * girth, 0.2 * girth, -0.05],
             [hl, 0.0, 0.0, -0.06]]
    parts = [part("body", "loft", back, rings=rings, segments=22, bellyColor=belly, bellyLine=belly_line),
             part("dorsal", "fin", back, (0, 0, 0), thickness=0.06,
                  outline=[[hl * 0.15, 0.4 * girth], [-hl * 0.05, (0.4 + dorsal) * girth],
                           [-hl * 0.2, (0.45 + dorsal) * girth], [-hl * 0.2, 0.4 * girth]]),
             part("tail", "fin", back, (0, 0, 0), thickness=0.05,
                  outline=[[-hl * 0.95, 0.0], [-hl * 1.25, 0.55 * girth], [-hl * 1.15, 0.0],
                           [-hl * 1.25, -0.5 * girth]], joint="tail"),
             part("pectoral", "fin", back, (0.38 * girth, -0.2 * girth, hl * 0.3), rot=(0, 0, 70), mirror=True,
                  thickness=0.04, outline=[[0.0, 0.0], [-0.5 * girth, 0.12], [-0.6 * girth, 0.0]],
                  joint="legsFront")]
    parts += eyes(hl * 0.75, 0.12 * girth, 0.24 * girth, r=0.05 * girth + 0.02, color="#f7f9f9")
    parts += teeth(hl * 0.72, hl * 0.95, -0.1 * girth, 0.14 * girth, 4, color=teeth_color, size=0.05 * girth + 0.02)
    if stripes:
        # Bands round the body, each a short ring of the body's own profile a little proud of it.
        for i in range(5):
            z = hl * (0.4 - 0.28 * i)
            k = next(j for j in range(len(rings) - 1) if rings[j][0] <= z <= rings[j + 1][0])
            (z0, ax, ay, ao), (z1, bx, by, bo) = rings[k], rings[k + 1]
            t = (z - z0) / (z1 - z0)
            rx, ry, oy = (ax + (bx - ax) * t) * 1.03, (ay + (by - ay) * t) * 1.03, ao + (bo - ao) * t
            parts.append(part("stripe", "loft", stripes, segments=22, bellyColor=belly, bellyLine=0.2,
                              rings=[[round(z, 4), round(rx, 4), round(ry, 4), round(oy, 4)],
                                     [round(z + 0.09, 4), round(rx, 4), round(ry, 4), round(oy, 4)]]))
    parts += list(extra)
    jy = -0.14 * girth
    parts += joint([part("lower jaw", "box", belly, (0, jy - 0.03 * girth, hl * 0.8),
                         size=[0.26 * girth, 0.07 * girth, hl * 0.36]),
                    part("mouth", "box", "#5a1a22", (0, jy + 0.005, hl * 0.78),
                         size=[0.22 * girth, 0.02, hl * 0.3])]
                   + teeth(hl * 0.68, hl * 0.92, jy, 0.1 * girth, 3, color=teeth_color,
                           size=0.04 * girth + 0.02, down=False), "jaw")
    return {"name": name, "parts": parts,
            "joints": {"tail": [0, 0, -hl * 0.9], "jaw": [0, jy, hl * 0.62],
                       "legsFront": [0, -0.2 * girth, hl * 0.3]},
            "gait": {"tailSwing": 30, "legSwing": 20, "sway": 8}}


# --- hazards ----------------------------------------------------------------------------------

def bomb():
    return {"name": "bomb", "parts": [
        part("shell", "capsule", "#22262b", (0, 0, 0), radius=0.45, height=1.6, segments=18),
        part("band", "cylinder", "#c9a227", (0, 0.25, 0), radius=0.47, height=0.1, segments=18),
        part("nose", "sphere", "#c0392b", (0, -0.62, 0), radius=0.2, segments=12, rings=8),
        part("tail", "cylinder", "#22262b", (0, 0.85, 0), radius=0.18, height=0.4, segments=12),
        part("fin", "box", "#3d4349", (0, 0.95, 0), size=[1.1, 0.5, 0.05]),
        part("fin", "box", "#3d4349", (0, 0.95, 0), size=[0.05, 0.5, 1.1]),
        part("stencil", "box", "#f1c40f", (0, 0.0, 0.44), size=[0.3, 0.3, 0.04])]}


def explosion():
    # A starburst of flame tongues round a white-hot core, so it reads as a blast even in murky water.
    import math
    centre = (0.0, 1.2, 0.0)
    parts = [part("core", "sphere", "#ffe27a", centre, radius=1.5, segments=18, rings=10),
             part("fire", "sphere", "#ff5a10", centre, radius=1.25, segments=18, rings=10)]
    colours = ["#ff2a00", "#ff6a00", "#ffcc33"]
    k = 0
    for pitch, count, height in ((0, 1, 4.2), (45, 5, 4.0), (90, 7, 3.6), (135, 5, 2.6)):
        for i in range(count):
            yaw = i * 360.0 / count + pitch * 0.37
            t, f = math.radians(pitch), math.radians(yaw)
            d = (math.sin(t) * math.sin(f), math.cos(t), math.sin(t) * math.cos(f))
            pos = tuple(round(c + di * height * 0.5, 3) for c, di in zip(centre, d))
            parts.append(part("flame", "cone", colours[k % 3], pos, rot=(pitch, round(yaw, 2), 0),
                              radius=0.55, height=height, segments=8))
            k += 1
    # Under water a blast throws up a cloud of bubbles.
    import random
    rng = random.Random("floodbite-explosion")
    for i in range(18):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(1.6, 3.4)
        parts.append(part("bubble", "sphere", "#eaf8ff", (round(r * math.cos(a), 2), round(rng.uniform(0.5, 5.5), 2),
                                                           round(r * math.sin(a), 2)),
                          radius=round(rng.uniform(0.18, 0.5), 2), segments=10, rings=6))
    parts += [part("debris", "box", "#2b2b2b", (2.9, 2.6, -0.4), rot=(30, 20, 10), mirror=True,
                   size=[0.35, 0.25, 0.25])]
    return {"name": "explosion", "parts": parts}


def jelly():
    return {"name": "jelly", "parts": [
        part("bell", "sphere", "#f5b7d9b0", (0, 0.2, 0), scale=[1, 0.65, 1], radius=0.55, segments=18, rings=10),
        part("core", "sphere", "#e86fb0", (0, 0.15, 0), radius=0.22, segments=10, rings=6),
        part("tentacle", "cylinder", "#f8c6e0a0", (0.25, -0.5, 0.0), mirror=True, radius=0.03, height=1.0,
             repeat={"count": [1, 1, 3], "step": [0, 0, 0.2]})]}


def models(content):
    """Every model this script writes, by file name."""
    return {
        "taxi": taxi(content), "police": police(content), "truck": truck(),
        "monster_kraken": kraken(), "monster_serpent": serpent(), "monster_crab": crab(),
        "monster_golem": golem(),
        "hunter_crocodile": crocodile(),
        "hunter_trex": biped("trex", "#8c7040", "#d8c69a", 1.0, 0.7, stripes="#4e3f28"),
        "hunter_raptor": biped("raptor", "#3f6b4a", "#d5d8a8", 0.55, 1.5, stripes="#27412e"),
        "hunter_wolf": quadruped("wolf", "#707b7c", "#d5d8dc", 1.7, 0.9, 0.36, 0.45, (0.11, 0.9), 0.9),
        "hunter_bear": quadruped("bear", "#5b3a1e", "#7b5230", 2.2, 1.4, 0.5, 0.35, (0.22, 1.0), 0.3),
        "hunter_tiger": quadruped("tiger", "#e67e22", "#fdebd0", 2.0, 1.0, 0.42, 0.3, (0.14, 1.0), 1.2,
                                  extra=[part("stripe", "box", "#1b1b1b", (0, 0.35, 0.8),
                                              size=[1.0, 0.08, 0.12],
                                              repeat={"count": [1, 1, 7], "step": [0, 0, -0.28]})]),
        "hunter_gorilla": gorilla(),
        # The orca's white eye patch and flank mark it apart from any shark at a glance.
        "hunter_orca": fish_predator("orca", "#111418", "#f4f6f7", 5.0, 1.9, 0.9, belly_line=0.05, extra=[
            part("eye patch", "sphere", "#f4f6f7", (0.62, 0.3, 1.45), scale=[0.25, 0.5, 1.0], mirror=True,
                 radius=0.38, segments=12, rings=8),
            part("flank patch", "sphere", "#e8ecee", (0.55, -0.25, -0.9), scale=[0.3, 0.55, 1.2],
                 mirror=True, radius=0.55, segments=12, rings=8)]),
        "hunter_barracuda": fish_predator("barracuda", "#5d6d7e", "#d6eaf8", 2.6, 0.7, 0.3,
                                          stripes="#34495e"),
        # Deep bodied and red bellied, with an anal fin that mirrors the dorsal: a disc with fins.
        "hunter_piranha": fish_predator("piranha", "#8c9ba6", "#e0452f", 1.3, 1.3, 0.45, belly_line=0.15, extra=[
            part("anal fin", "fin", "#b9372a", thickness=0.05,
                 outline=[[0.05, -0.5], [-0.2, -0.85], [-0.45, -0.78], [-0.38, -0.45]]),
            part("spots", "sphere", "#6a7782", (0.4, 0.2, 0.0), mirror=True, radius=0.06, segments=8,
                 rings=5, repeat={"count": [1, 2, 3], "step": [0, -0.2, -0.17]})]),
        "bomb": bomb(), "explosion": explosion(), "wanderer_jelly": jelly(),
    }
