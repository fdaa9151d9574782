"""Helpers shared by the level content generators: paths, writing, meshes and primitives."""
import json
import os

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
