#!/usr/bin/env python3
"""Writes content/scenes/player_arena.json: a shark, its HUD and a target on the flooded street,
for looking at the shark in a window (--scene) and for the player tests. Run from the repository
root; commit what it writes."""
import json


def rect(amin, amax, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax,
                                                "pivot": [0.5, 0.5], "anchoredPosition": pos,
                                                "sizeDelta": size}}


def label(text, size):
    return {"name": "Label", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "Text", "fields": {"text": text, "fontSize": size, "color": "#ffffff",
                                    "alignment": "MiddleCenter", "bold": True}}]}


def text(name, value, size, pos, id=None, anchor=(0.5, 0.5)):
    o = {"name": name, "components": [
        rect(list(anchor), list(anchor), pos, [600, 50]),
        {"type": "Text", "fields": {"text": value, "fontSize": size, "color": "#ffffff",
                                    "alignment": "MiddleCenter", "bold": True}}]}
    if id:
        o["id"] = id
    return o


def call(op):
    return [{"target": "hud", "component": "TrexButtonController", "operation": op}]


def button(name, text, pos, size, color, fields):
    f = {"normalColor": "#ffffff", "highlightedColor": "#d8eef6", "pressedColor": "#b0b0b0"}
    f.update(fields)
    return {"name": name, "components": [
        rect([1, 1], [1, 1], pos, [size, size]),
        {"type": "Image", "fields": {"color": color, "cornerRadius": size // 2}},
        {"type": "Button", "fields": f}], "children": [label(text, 30 if size > 120 else 22)]}


def panel(name, active=False):
    return {"name": name, "active": active, "id": name.lower(),
            "components": [rect([0, 0], [1, 1], [0, 0], [0, 0])]}


canvas = {
    "name": "Canvas", "id": "hud",
    "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}},
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "TrexButtonController"},
        {"type": "PlayerUiControls", "fields": {"bar": {"ref": "healthBar"}}},
        {"type": "AllowPlayerMove", "fields": {"isMove": True}},
        {"type": "UIManager", "fields": {
            "ControlsCanvas": {"ref": "controls"}, "Mainpanel": {"ref": "mainpanel"},
            "levelfaildplane": {"ref": "endpanel"}, "PlayerHealth": {"ref": "healthBar"}}},
        {"type": "CoinManager", "fields": {"CoinsEarn": {"ref": "coins"}, "CoinBonus": {"ref": "bonus"},
                                           "TotalR": {"ref": "total"}}},
        {"type": "LevelContrller", "fields": {"CarSpawner": {"ref": "spawner"},
                                              "uiLevelText": {"ref": "mission"},
                                              "UiText": {"ref": "mission"}}},
    ],
    "children": [
        {"name": "Mainpanel", "id": "mainpanel", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0])],
         "children": [
             {"name": "HealthPanel", "components": [
                 rect([0, 0], [0, 0], [235, 53], [430, 70]),
                 {"type": "Image", "fields": {"color": "#05141fa6", "cornerRadius": 12}}],
              "children": [
                  {"name": "Caption", "components": [
                      rect([0, 0], [1, 0], [0, 18], [-36, 24]),
                      {"type": "Text", "fields": {"text": "HEALTH", "fontSize": 18,
                                                  "color": "#bfe6f2", "alignment": "UpperLeft",
                                                  "bold": True}}]},
                  {"name": "HealthBar", "id": "healthBar", "components": [
                      rect([0, 1], [1, 1], [0, -22], [-36, 22]),
                      {"type": "ValueBar", "fields": {"maxValue": 100, "currentValue": 100,
                                                      "fillColor": "#f25a33",
                                                      "backColor": "#0000008c"}}]}]}]},
        {"name": "Controls", "id": "controls", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0])],
         "children": [
             button("Bite", "BITE", [-110, -120], 140, "#c23b2ecc",
                    {"onPointerDown": call("OnAttackButtonEnter")}),
             button("Boost", "BOOST", [-270, -80], 110, "#1b6f8fcc",
                    {"onPointerDown": call("OnBoastButtonEnter"),
                     "onPointerEnter": call("OnBoastButtonEnter"),
                     "onPointerUp": call("OnBoastButtonExit"),
                     "onPointerExit": call("OnBoastButtonExit")}),
             button("Roar", "ROAR", [-110, -280], 110, "#1b6f8fcc",
                    {"onClick": call("OnRoarButtonPlay")})]},
        {"name": "EndPanel", "id": "endpanel", "active": False, "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0, 0], [520, 160]),
            {"type": "Image", "fields": {"color": "#05141fd9", "cornerRadius": 16}}],
         "children": [text("Title", "LEVEL COMPLETE", 40, [0, -40]),
                      text("Coins", "0", 24, [-150, 30], "coins"),
                      text("Bonus", "0", 24, [0, 30], "bonus"),
                      text("Total", "0", 24, [150, 30], "total")]},
        text("Mission", "", 28, [0, 40], "mission", anchor=[0.5, 0]),
        {"name": "Spawner", "id": "spawner", "active": False},
    ],
}

# The showcase's street and fish, without its own camera and shark.
with open("content/scenes/showcase.json") as f:
    street = [o for o in json.load(f)["objects"] if o["name"] in ("Street", "Life")]
for o in street:
    o["children"] = [c for c in o.get("children", []) if c.get("tag") != "Enemy"]

scene = {"objects": [
    {"name": "Environment", "children": [
        {"name": "Sun", "rotation": [55, 25, 0], "components": [
            {"type": "Light", "fields": {"color": [1, 0.97, 0.9], "ambient": [0.28, 0.36, 0.42]}}]},
        {"name": "Water", "components": [
            {"type": "WaterVolume", "fields": {"surfaceY": 15, "fogDensity": 0.032}}]},
        {"name": "Camera", "position": [0, 4, -6], "components": [
            {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 220}},
            {"type": "PlayerSharkCamera", "fields": {"speed": 0.2}}]}]},
    *street,
    {"instance": "templates/shark_0.json", "name": "Shark", "position": [0, 3, 0]},
    {"name": "Target", "tag": "Enemy", "position": [1.0, 3.0, 7], "rotation": [0, -70, 0],
     "components": [
         {"type": "MeshRenderer", "fields": {"model": "models/diver.json"}},
         {"type": "BoxCollider", "fields": {"size": [0.8, 1.8, 0.8]}},
         {"type": "ValueBarSpawner"},
         {"type": "EnemyDemageHandler", "fields": {"Life": 40}}]},
    {"name": "Checkpoint", "tag": "Mark", "position": [-6, 3, 14], "components": [
        {"type": "MeshRenderer", "fields": {"model": "primitive:sphere", "color": "#ffd23a99"}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.5}}]},
    canvas,
]}



def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


write("content/scenes/player_arena.json", scene)

# The same street seen from the side: the shark holds still at a car and bites it, so the jaw
# can be looked at. The chase rig follows the shark on an object of its own, the view stays put.
bite = json.loads(json.dumps(scene))
env = bite["objects"][0]["children"]
env[2] = {"name": "Camera", "position": [3.3, 1.5, 1.1], "rotation": [3, -90, 0],
          "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "farClipPlane": 220}}]}
env.append({"name": "ChaseRig", "components": [{"type": "PlayerSharkCamera"}]})
for o in bite["objects"]:
    if o.get("name") == "Shark":
        o["position"] = [0, 1.3, 0]
    if o.get("name") == "Target":
        o.update({"position": [0.3, 0, 3.3], "rotation": [0, 0, 0]})
        o["components"][0]["fields"] = {"model": "models/car.json", "color": "#f24d40"}
        o["components"][1]["fields"] = {"size": [1.9, 1.5, 4.2], "center": [0, 0.75, 0]}
        o["components"].append({"type": "ValueBarSpawner", "fields": {"offset": [0, 2.4, 0]}})
        o["components"] = [c for i, c in enumerate(o["components"]) if c["type"] != "ValueBarSpawner" or i > 2]
bite["objects"] = [o for o in bite["objects"] if o.get("name") != "Checkpoint"]
canvas = bite["objects"][-1]
for c in canvas["components"]:
    if c["type"] == "AllowPlayerMove":
        c["fields"]["isMove"] = False
write("content/scenes/player_bite.json", bite)


# Free swimming: the two physics swimmers on the street, watched from a fixed view; the stick
# and Space drive both.
swim = {"objects": [
    scene["objects"][0], *street,
    {"name": "Ground", "position": [0, -0.5, 100],
     "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 300]}}]},
    {"instance": "templates/swimmer_diver.json", "name": "Diver", "position": [-1.5, 0.25, 6]},
    {"instance": "templates/swimmer_shark.json", "name": "FreeShark", "position": [1.5, 3, 6]},
]}
swim["objects"][0] = json.loads(json.dumps(scene["objects"][0]))
swim["objects"][0]["children"][2] = {"name": "Camera", "position": [0, 4.5, -2], "rotation": [22, 0, 0],
                                     "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]}
write("content/scenes/player_swimmers.json", swim)
