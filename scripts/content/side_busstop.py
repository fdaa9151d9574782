#!/usr/bin/env python3
"""Writes the bus-stop mission template and its small pieces (wheel sets, cash popup).

side_fish_school.json is a school circling its own origin, for any level. Wheel sets go on the
vehicle templates as a child at the vehicle's origin: car (also police and
taxi), bus and truck, each over the wheels its model draws.

The mission lays three stops along the flooded street (road along +z around x = 0, ground at
y = -2, pavement from x = 6.3). Run from the repository root: python3 scripts/content/side_busstop.py
"""
import json
import math
import os
import random

GROUND = -2.0
PAVEMENT = GROUND + 0.15
BUS_X = 1.5
BUS_Z = 8.0
STOPS_Z = [18.0, 32.0, 46.0]
FARES = [10, 15, 20, 25]  # per passenger of a group, in child order


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch():
    return {"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
        "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}


def mesh(model, **extra):
    return {"type": "MeshRenderer", "fields": dict({"model": model}, **extra)}


def box(size, center=(0, 0, 0), trigger=True):
    return {"type": "BoxCollider", "fields": {"isTrigger": trigger, "size": list(size),
                                              "center": list(center)}}


def obj(name, position=None, rotation=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = list(rotation)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def wheel_set(name, model, positions, rotspeed):
    # Each wheel's own z is its axle (the vehicle's x), which is what WheelRotation spins about.
    wheels = [obj("Wheel%d" % i, p, [0, 90, 0],
                  [mesh(model), {"type": "WheelRotation", "fields": {"rotspeed": rotspeed}}])
              for i, p in enumerate(positions)]
    return {"root": obj(name, [0, 0, 0], children=wheels)}


def passenger(stop, i, z):
    return obj("Passenger%d" % i, [7.4 + 0.25 * (i % 2), PAVEMENT, z], [0, -90, 0], [
        {"type": "AnimalController", "fields": {"cash": FARES[i]}},
        {"type": "Animator", "fields": {"controller": "animators/passenger.json"}},
        box([0.6, 1.2, 0.6], [0, 0.6, 0]),
        mesh("models/side_passenger.json"),
    ], tag="STAG", active=False)


def stop(index, z):
    zone = obj("Zone", [BUS_X, GROUND, z], components=[
        {"type": "PlaneHandler"},
        # The bus counts as in the bay while it covers the bay's middle.
        box([3.4, 3.0, 2.0], [0, 1.5, 0]),
        mesh("models/side_bay.json"),
    ])
    group = obj("Passengers", [0, 0, 0], components=[{"type": "AnimatGenrator"}],
                children=[passenger(index, i, z - 4.4 + 1.5 * i) for i in range(4)])
    return obj("Stop%d" % (index + 1), [0, 0, 0], children=[zone, group], id="stop%d" % index,
               active=False)


def scenery(index, z):
    shelter = obj("Shelter%d" % (index + 1), [9.3, PAVEMENT, z + 2.6], children=[
        obj("Roof", [0, 0, 0], components=[mesh("models/side_shelter.json")]),
        obj("Vane", [0, 2.55, 1.2], components=[
            mesh("models/side_fan.json"), {"type": "RotateThisObject", "fields": {"speed": 140}}]),
    ])
    sign = obj("Sign%d" % (index + 1), [6.9, PAVEMENT, z - 6.5], components=[
        mesh("models/side_sign.json"), {"type": "ImageScript", "fields": {"target": {"ref": "bus"}}}])
    return [shelter, sign]


def fish_school(rng, centre_at):
    cx, cy, cz = centre_at
    centre = obj("SchoolCentre", [cx, cy, cz], id="schoolCentre")
    fish = []
    for i in range(9):
        a = 2 * math.pi * i / 9 + rng.uniform(-0.2, 0.2)
        r = rng.uniform(3.5, 5.0)
        at = [cx + r * math.cos(a), cy + rng.uniform(-1.0, 1.5), cz + r * math.sin(a)]
        # The orbiter faces the centre; its fish turns a quarter to swim along the circle.
        fish.append(obj("Fish%d" % i, at, components=[
            {"type": "LookatRotate", "fields": {"target": {"ref": "schoolCentre"}}}], children=[
            obj("Body", [0, 0, 0], [0, 90, 0], [mesh("models/fish.json")], scale=[3, 3, 3])]))
    return obj("FishSchool", [0, 0, 0], children=[centre] + fish, id="fishSchool")


def debris(rng):
    planks = []
    for i in range(6):
        at = [rng.uniform(-5, 5), rng.uniform(-1.2, 2.5), rng.uniform(14, 60)]
        planks.append(obj("Plank%d" % i, at, [rng.uniform(-20, 20), rng.uniform(0, 360), 0], [
            mesh("models/side_plank.json"),
            {"type": "RotateThisObject", "fields": {"speed": rng.choice([-1, 1]) * rng.uniform(12, 30)}},
            {"type": "Destroy5", "fields": {"delay": round(rng.uniform(20, 40), 1)}}]))
    return obj("Debris", [0, 0, 0], children=planks, id="debris")


def gauge(index):
    return obj("Gauge%d" % (index + 1), components=[
        rect([0.5, 0], [0, 182], [380, 34]),
        {"type": "ImageController", "fields": {"uiimage": {"ref": "fill%d" % index}}},
    ], children=[
        obj("Back", components=[stretch(), {"type": "Image", "fields": {
            "color": "#05141fb3", "cornerRadius": 8}}]),
        obj("Fill", components=[stretch(), {"type": "Image", "fields": {
            "color": "#ffd23f", "fillMethod": "Horizontal", "fillAmount": 0, "cornerRadius": 8}}],
            id="fill%d" % index, active=False),
        obj("Label", components=[stretch(), {"type": "Text", "fields": {
            "text": "PARK THE BUS IN THE BAY", "fontSize": 18, "color": "#f2efe3", "bold": True}}]),
    ], id="gauge%d" % index, active=False)


def hud():
    # Under the level HUD's canvas, so the pause, save-me and end panels cover these as they cover
    # the rest of play.
    return obj("BusStopHud", components=[
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortingOrder": -1}},
        stretch(),
    ], children=[
        obj("StopLabel", components=[rect([0, 0], [96, 160], [170, 30]), {"type": "Text", "fields": {
            "text": "STOP 1/3", "fontSize": 22, "color": "#ffd23f", "bold": True}}], id="stopLabel"),
    ] + [gauge(i) for i in range(len(STOPS_Z))] + [
        obj("Popups", components=[rect([0.5, 0.5], [0, 10], [10, 10])], id="popups"),
    ], id="busStopHud")


def level():
    rng = random.Random(13)
    bus = obj("Bus", [BUS_X, GROUND, BUS_Z], [0, 0, 0], [
        mesh("models/bus.json"),
        # The pushing zone reaches past the solid body, so a shark held at the body's face still
        # touches it.
        box([3.3, 3.6, 12.0], [0, 1.6, 0]),
        {"type": "BusDrive"},
    ], [
        obj("Body", [0, 0, 0], components=[box([2.5, 3.0, 11.0], [0, 1.55, 0], trigger=False)]),
        obj("Door", [1.4, 1.2, 3.9], components=[
            {"type": "BusGate", "fields": {"cashtext": {"template": "templates/side_cash_popup.json"},
                                           "panel": {"ref": "popups"}}},
            box([1.2, 2.4, 1.6])]),
        {"instance": "templates/side_wheels_bus.json", "name": "Wheels", "position": [0, 0, 0]},
    ], tag="Change", id="bus")
    children = [
        obj("PlayerStart", [BUS_X, -0.6, BUS_Z - 13], [0, 0, 0], id="playerStart"),
        bus,
    ] + [stop(i, z) for i, z in enumerate(STOPS_Z)]
    for i, z in enumerate(STOPS_Z):
        children += scenery(i, z)
    children += [fish_school(rng, (-3.0, 0.5, 22.0)), debris(rng), hud()]
    root = obj("BusStopLevel", [0, 0, 0], components=[
        {"type": "PassengerManager"},
        {"type": "BusRoute", "fields": {
            "stops": [{"ref": "stop%d" % i} for i in range(len(STOPS_Z))],
            "gauges": [{"ref": "gauge%d" % i} for i in range(len(STOPS_Z))],
            "playerStart": {"ref": "playerStart"},
            "stopText": {"ref": "stopLabel"}}},
        {"type": "DebugPanel", "fields": {"ButtonsDebug": [
            {"ref": "fishSchool"}, {"ref": "debris"}, {"ref": "busStopHud"}]}},
    ], children=children)
    return {"root": root}


def popup():
    return {"root": obj("CashPopup", components=[
        rect([0.5, 0.5], [0, 0], [260, 70]), {"type": "Destroys", "fields": {"dest": 1.5}},
        {"type": "FloatUp"}],
        children=[obj("Text", components=[stretch(), {"type": "Text", "fields": {
            "text": "+0", "fontSize": 52, "color": "#ffd23f", "bold": True}}])])}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    out = os.path.join("content", "templates")
    write(os.path.join(out, "busstop_level.json"), level())
    write(os.path.join(out, "side_cash_popup.json"), popup())
    # A school for any level: it circles its own origin.
    write(os.path.join(out, "side_fish_school.json"), {"root": fish_school(random.Random(7), (0, 0, 0))})
    write(os.path.join(out, "side_wheels_bus.json"), wheel_set(
        "BusWheels", "models/side_wheel_bus.json",
        [[sx * 1.1, 0.5, z] for z in (3.6, -3.2) for sx in (1, -1)], 540))
    write(os.path.join(out, "side_wheels_truck.json"), wheel_set(
        "TruckWheels", "models/side_wheel_bus.json",
        [[sx * 1.1, 0.48, z] for z in (2.6, 0.3, -2.0) for sx in (1, -1)], 540))
    write(os.path.join(out, "side_wheels_car.json"), wheel_set(
        "CarWheels", "models/side_wheel.json",
        [[sx * 0.8, 0.34, z] for z in (1.35, -1.35) for sx in (1, -1)], 720))


if __name__ == "__main__":
    main()
