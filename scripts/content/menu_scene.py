#!/usr/bin/env python3
"""Writes content/scenes/menu.json: the menu scene (main panel, mission types and shop, level
panel, free mode, garage, reward and message panels) over the flooded street.

Run from the repository root: scripts/content/menu_scene.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_ui import binding as bind, focus_frame, rect  # noqa: E402

LOOP_TIMES = [40, 110, 140, 170, 210, 250, 300, 340, 400, 440, 480, 520, 560]
CHALLENGE_TIMES = [120, 120, 400, 120]
TYPE_PRICES = [1000, 1500, 2000, 5000, 8000, 10000, 12000, 15000, 18000, 20000]

# Mission types on the panel: (name, mission type value, purchase number or None when free).
MISSION_TYPES = [
    ("Street Hunt", 0, None),
    ("Taxi Dash", 1, 1), ("Bus Hunt", 2, 2), ("Truck Run", 3, 3),
    ("Police Chase", 4, 4), ("Boat Raid", 5, 5), ("Jet-Ski Zigzag", 6, 6), ("Kraken Hunt", 7, 7),
    ("Serpent Hunt", 8, 8), ("Crab Hunt", 9, 9), ("Mixed Hunt", 10, 10),
]
# What each mission type hunts, under its name (make_enemies.py MISSION_TARGETS).
HUNTS = {0: "the car", 1: "the darting taxi", 2: "the lumbering bus", 3: "the truck",
         4: "the police car", 5: "the speedboat", 6: "the weaving jet-ski", 7: "the kraken",
         8: "the sea serpent", 9: "the giant crab", 10: "any of them"}

# Garage entries in the order of the playable shark templates: (title, price, ownership key).
SHARKS = [
    ("Reef Shark", 0, "Shark_0"),
    ("Tiger Shark", 1500, "Shark_1"),
    ("Hammerhead", 3000, "Shark_2"),
    ("Great White", 6000, "Shark_3"),
]

# Main-mode levels with a mission of their own.
LEVEL_TAGS = {4: "BUS STOP"}

PROMOS = [("Reef Patrol", "adPromoA"), ("Tide Racer", "adPromoB"),
          ("Harbour Tug", "adPromoC"), ("Coral Quest", "adPromoD")]

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

INK = "#e8f6ff"
PALE = "#7fd3e8"
GOLD = "#ffec99"
BLUE = "#1b6f8f"
SHADE = "#031826"


def fill():
    return rect((0, 0), (1, 1))


def at(x, y, w, h):
    """A rect by its top-left corner in reference pixels of the parent."""
    return rect((0, 0), (0, 0), (x, y), (w, h), (0, 0))


def label(name, text, r, size=24, color=INK, bold=False, align="MiddleCenter", oid=None):
    o = {"name": name, "components": [r, {"type": "Text", "fields": {
        "text": text, "fontSize": size, "color": color, "alignment": align, "bold": bold}}]}
    if oid:
        o["id"] = oid
    return o


def box(name, r, color, radius=0, children=(), active=True, oid=None, extra=()):
    o = {"name": name, "components": [r, {"type": "Image", "fields": {
        "color": color, "cornerRadius": radius}}] + list(extra), "children": list(children)}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def shade(color, factor):
    """The colour scaled towards white (factor > 1) or black (factor < 1)."""
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    if factor >= 1:
        rgb = [round(c + (255 - c) * (factor - 1)) for c in rgb]
    else:
        rgb = [round(c * factor) for c in rgb]
    return "#" + "".join(f"{min(255, max(0, c)):02x}" for c in rgb)


def button_fields(clicks, color, interactable=True):
    # The button's state colour tints its white image, so hover and press show on every button.
    return {"onClick": clicks, "normalColor": color, "highlightedColor": shade(color, 1.25),
            "pressedColor": shade(color, 0.7), "disabledColor": "#4a5860",
            "interactable": interactable}


def button(name, r, text, clicks, color=BLUE, size=24, active=True, oid=None, interactable=True,
           children=(), text_color=INK):
    return box(name, r, "#ffffff", 10, [label("Label", text, fill(), size, text_color, bold=True)] +
               list(children), active, oid,
               [{"type": "Button", "fields": button_fields(clicks, color, interactable)}])


def touch_button(name, r, text, op, color):
    oid = name[0].lower() + name[1:] + "Button"
    b = button(name, r, text, [bind(oid, "TouchMenu", op)], color, 22, oid=oid)
    b["components"].append({"type": "TouchMenu"})
    return b


def menu_call(op, arg=None):
    return bind("managers", "MenuManager", op, arg)


def select_call(op, arg=None):
    return bind("managers", "levelUnlockSystem", op, arg)


def free_call(op, arg=None):
    return bind("managers", "FreeModManager", op, arg)


# --- Main panel -------------------------------------------------------------------------------

def main_panel():
    promos = [button(f"Promo{i}", fill(), f"More games: {title}", [bind("promo", "MyAds", op)],
                     "#24536b", 20, oid=f"promo{i}")
              for i, (title, op) in enumerate(PROMOS)]
    return box("MainPanel", fill(), "#03182633", children=[
        label("Title", "FLOODBITE", at(340, 60, 600, 100), 76, "#bff3ff", True),
        label("Caption", "Main menu", at(340, 150, 600, 40), 30, PALE),
        button("Play", at(490, 250, 300, 80), "PLAY", [menu_call("PlayButton")], "#1f8a5b", 40,
               oid="playButton"),
        button("MissionTypes", at(490, 350, 300, 64), "MISSION TYPES",
               [menu_call("ShowLevelTypePanel")], size=28),
        button("Rate", at(490, 430, 300, 56), "RATE US", [menu_call("RateUs")], "#3a5f7a", 24),
        # What the back key and F2 open, for a player with no keyboard or pad.
        touch_button("Quit", at(490, 500, 300, 56), "QUIT", "OpenQuitDialog", "#7a3a3a"),
        touch_button("Controls", at(20, 570, 180, 56), "CONTROLS", "ShowControls", "#3b4a52"),
        button("FreeCash", at(1010, 110, 250, 56), "FREE CASH +20",
               [bind("managers", "RewardedVideoHandler", "ShowRewarded", 1)], "#b07a12", 22,
               text_color="#fff6d8"),
        label("FreeCashHint", "watch a short video", at(1010, 168, 250, 24), 16, PALE),
        button("SoundOff", at(20, 640, 180, 56), "Sound: on",
               [bind("sound", "SoundController", "OnSoundOFF")], BLUE, 22, oid="soundOff"),
        button("SoundOn", at(20, 640, 180, 56), "Sound: off",
               [bind("sound", "SoundController", "OnSoundON")], "#3b4a52", 22, active=False,
               oid="soundOn"),
        {"name": "Promotion", "id": "promo",
         "components": [at(880, 640, 380, 56), {"type": "MyAds", "fields": {
             "uibuttons": [{"ref": f"promo{i}"} for i in range(len(PROMOS))]}}],
         "children": promos},
    ])


def cash_bar():
    # Shared by the main panel and the garage; the reward panel and purchases refresh it.
    return box("CashBar", at(1010, 20, 250, 76), "#031826c0", 14, [
        box("Coin", at(14, 16, 44, 44), "#f2c14e", 22),
        label("Caption", "CASH", at(70, 8, 160, 24), 18, PALE, align="MiddleLeft"),
        label("Total", "0", at(70, 30, 170, 40), 32, GOLD, True, "MiddleLeft", oid="cashTotal"),
    ])


# --- Mission types, shop and free mode --------------------------------------------------------

def mission_card(i, name, mtype, number):
    x = 40 + (i % 4) * 300
    y = 120 + (i // 4) * 124
    sub = "hunts %s%s" % (HUNTS[mtype], "" if number is None else f" - type {number}")
    children = [label("Kind", sub, at(0, 70, 280, 30), 18, PALE)]
    if number is not None:
        price = TYPE_PRICES[number - 1]
        children.append(box("Lock", fill(), "#0a1a24ff", 12, [
            label("Name", name, at(0, 4, 280, 34), 22, "#9fb4c0", True),
            label("Locked", "LOCKED", at(14, 48, 120, 26), 18, "#ff9b8a", True, "MiddleLeft"),
            label("Price", f"{price}", at(14, 74, 120, 26), 20, GOLD, True, "MiddleLeft"),
            button("Buy", at(150, 50, 118, 50), "BUY", [bind("managers", "CashController", "Unlock",
                                                             number)], "#b07a12", 22),
        ], oid=f"typeLock{number}"))
    card = button(f"Type{mtype}", at(x, y, 280, 110), name,
                  [select_call("LoadAnimalPanel", mtype)], "#1d5670", 26,
                  oid=f"typeButton{number}" if number is not None else None,
                  interactable=number is None, children=children)
    # The name sits in the card's upper half.
    card["children"][0]["components"][0] = at(0, 8, 280, 56)
    return card


def free_mode():
    rows = [
        ("Vehicle", "LoadCartype", [("First", 0), ("None", 1), ("Level's", 2), ("Custom", 3)]),
        ("Interface", "LoadFreeUI", [("Classic", 0), ("Compact", 1)]),
        ("Scenery", "LoadEnvoirment", [("Street", 0), ("Wrecks", 1), ("Kelp", 2)]),
        ("Start", "LoadFreeMod", [("Hunt", 0), ("Mixed", 10), ("Lucky", 13)]),
    ]
    children = [label("Heading", "FREE MODE", at(0, 0, 680, 34), 24, GOLD, True, "MiddleLeft")]
    for r, (title, op, choices) in enumerate(rows):
        y = 40 + r * 44
        starts = op == "LoadFreeMod"
        children.append(label(f"{title}Caption", title, at(0, y, 110, 38), 20, PALE, False,
                              "MiddleLeft"))
        marks = []
        for c, (text, arg) in enumerate(choices):
            name = f"{title}{text.replace(chr(39), '')}"
            clicks = [free_call(op, arg)]
            extra = []
            if not starts:
                # A gold bar under the option picked last in this visit.
                mark = box("Chosen", rect((0, 1), (1, 1), (0, 0), (-16, 5), (0.5, 1)), GOLD, 2,
                           active=False, oid=f"{name}Mark")
                extra = [mark]
                marks.append({"ref": f"{name}Mark"})
                clicks.append(bind(f"{title}Choice", "ChoiceMarks", "Mark", c))
            children.append(button(name, at(120 + c * 140, y, 130, 38), text, clicks,
                                   "#1f8a5b" if starts else "#24536b", 20, children=extra))
        if marks:
            children.append({"name": f"{title}Choice", "id": f"{title}Choice", "components": [
                {"type": "ChoiceMarks", "fields": {"marks": marks}}]})
    return {"name": "FreeMode", "components": [at(560, 500, 700, 216)], "children": children}


def mode_panel():
    return box("ModePanel", fill(), "#041c2cff", active=False, oid="modePanel", children=[
        label("Heading", "MISSION TYPES", at(340, 20, 600, 60), 44, "#bff3ff", True),
        button("Back", at(30, 26, 150, 56), "BACK", [menu_call("HideLevelTypePanel")], "#3a5f7a"),
        label("Cash", ":0", at(1040, 26, 200, 56), 32, GOLD, True, "MiddleRight", oid="shopCash"),
        {"name": "Types", "components": [fill()],
         "children": [mission_card(i, n, t, k) for i, (n, t, k) in enumerate(MISSION_TYPES)]},
        box("Hint", at(940, 368, 280, 110), "#0b2a3a", 12, [
            label("Text", "Types are sold in order.", at(10, 14, 260, 30), 18, INK),
            label("More", "Missions and videos pay cash.", at(10, 54, 260, 30), 18, PALE),
        ]),
        label("ModesHeading", "MORE WAYS TO PLAY", at(40, 500, 480, 34), 24, GOLD, True,
              "MiddleLeft"),
        button("Endless", at(40, 544, 230, 70), "ENDLESS", [select_call("LoadKeyEndless")],
               "#1f8a5b", 26),
        label("EndlessHint", "one long hunt", at(40, 616, 230, 24), 16, PALE),
        button("CityRun", at(290, 544, 230, 70), "CITY RUN", [select_call("SetLevelNumber", 0)],
               "#1f8a5b", 26),
        label("CityRunHint", f"street level 1, {LOOP_TIMES[0]} s", at(290, 616, 230, 24), 16, PALE),
        free_mode(),
    ])


def message_panel():
    return box("MessagePanel", fill(), "#000000a0", active=False, oid="messagePanel", children=[
        box("Box", at(340, 250, 600, 220), "#0b2a3a", 16, [
            label("Message", "", at(20, 30, 560, 90), 26, INK, oid="messageText"),
            button("Close", at(220, 140, 160, 56), "OK", [bind("managers", "CashController",
                                                              "PanelbUTTON")]),
        ]),
    ])


# --- Levels and challenges --------------------------------------------------------------------

def level_button(level):
    i = level - 1
    x = 60 + (i % 7) * 168
    y = 190 + (i // 7) * 130
    children = [label("Time", f"{LOOP_TIMES[i]} s", at(0, 66, 150, 30), 18, PALE)]
    if level in LEVEL_TAGS:
        children.append(label("Tag", LEVEL_TAGS[level], at(0, 2, 150, 20), 14, GOLD, True))
    if level >= 2:
        # Opaque, with the level's name and the word on lines of their own: a see-through cover
        # stamped the word across the ghost of the name beneath.
        lock = [label("Name", f"LEVEL {level}", at(0, 16, 150, 34), 22, "#9fb4c0", True),
                label("Text", "LOCKED", at(0, 60, 150, 30), 18, "#ff9b8a", True)]
        if level in LEVEL_TAGS:
            lock.insert(0, label("Tag", LEVEL_TAGS[level], at(0, 2, 150, 18), 13, "#9fb4c0", True))
        children.append(box("Lock", fill(), "#0a1a24ff", 12, lock, oid=f"levelLock{level}"))
    b = button(f"Level{level}", at(x, y, 150, 110), f"LEVEL {level}",
               [select_call("AnimallevelNumber", level)], "#1d5670", 26,
               oid=f"levelButton{level}", interactable=level == 1, children=children)
    b["children"][0]["components"][0] = at(0, 10, 150, 56)
    return b


def levels_panel():
    challenges = [button(f"Challenge{n + 1}", at(60 + n * 300, 520, 270, 90),
                         f"CHALLENGE {n + 1}", [select_call("SetChallengeLevel", n)], "#7a3d8f", 24,
                         children=[label("Time", f"{CHALLENGE_TIMES[n]} s", at(0, 58, 270, 28), 18,
                                         "#e7c8f2")])
                  for n in range(4)]
    for c in challenges:
        c["children"][0]["components"][0] = at(0, 6, 270, 52)
    back = [bind("levelsPanel", "CashPanel", "Click"), bind("animalPanel", "CashPanel", "Click"),
            menu_call("ShowLevelTypePanel")]
    return box("LevelsPanel", fill(), "#041c2cff", active=False, oid="levelsPanel",
               extra=[{"type": "CashPanel"}], children=[
                   button("Back", at(30, 26, 150, 56), "BACK", back, "#3a5f7a"),
                   label("LevelsHeading", "LEVELS", at(60, 140, 600, 40), 26, GOLD, True,
                         "MiddleLeft"),
                   {"name": "Levels", "components": [fill()],
                    "children": [level_button(l) for l in range(1, 14)]},
                   label("ChallengesHeading", "CHALLENGES", at(60, 470, 600, 40), 26, GOLD, True,
                         "MiddleLeft"),
                   {"name": "Challenges", "components": [fill()], "children": challenges},
               ])


def animal_panel():
    # Shown with the level panel once a mission type is picked; drawn over its top.
    return box("AnimalTypePanel", at(340, 20, 600, 100), "#00000000", active=False,
               oid="animalPanel", extra=[{"type": "CashPanel"}], children=[
                   label("Heading", "PICK A LEVEL", at(0, 0, 600, 60), 44, "#bff3ff", True),
                   label("Hint", "finish a level to open the next", at(0, 60, 600, 30), 20, PALE),
               ])


# --- Garage -----------------------------------------------------------------------------------

def garage_panel():
    return box("GaragePanel", fill(), "#00000000", active=False, oid="garagePanel", children=[
        box("TopBar", at(0, 0, 1280, 110), "#031826b0"),
        label("Caption", "GARAGE", at(340, 12, 600, 36), 26, PALE, True),
        label("Title", "", at(340, 44, 600, 60), 44, "#bff3ff", True, oid="garageTitle"),
        button("Back", at(30, 26, 150, 56), "BACK", [menu_call("GrageBackButton")], "#3a5f7a"),
        button("Prev", at(40, 320, 90, 90), "<", [bind("managers", "CarGarageHandler", "LoadPrev")],
               size=48, oid="garagePrev"),
        button("Next", at(1150, 320, 90, 90), ">",
               [bind("managers", "CarGarageHandler", "NextButton")], size=48, oid="garageNext"),
        box("Lock", at(540, 470, 200, 44), "#0a1a24d8", 12,
            [label("Text", "LOCKED", fill(), 24, "#ff9b8a", True)], oid="garageLock"),
        box("Selected", at(540, 470, 200, 44), "#1f8a5bd8", 12,
            [label("Text", "SELECTED", fill(), 24, INK, True)], oid="garageSelected"),
        label("Price", "0", at(540, 520, 200, 44), 32, GOLD, True, oid="garagePrice"),
        box("BottomBar", at(0, 590, 1280, 130), "#031826b0"),
        button("Buy", at(490, 620, 300, 72), "BUY", [bind("managers", "CarGarageHandler",
                                                          "UnlockButton")], "#b07a12", 32,
               oid="garageBuy"),
        button("Select", at(330, 620, 300, 72), "SELECT",
               [bind("managers", "CarGarageHandler", "SelectButton")], oid="garageSelect"),
        button("Play", at(650, 620, 300, 72), "PLAY",
               [menu_call("GrageBackButton"), menu_call("ShowLevelTypePanel")], "#1f8a5b", 32,
               oid="garagePlay"),
    ])


def less_cash_panel():
    return box("PanelLessCash", fill(), "#000000a0", active=False, oid="lessCash", children=[
        box("Box", at(340, 230, 600, 260), "#0b2a3a", 16, [
            label("Heading", "Not enough cash", at(20, 20, 560, 50), 34, "#ff9b8a", True),
            label("Message", "Finish missions, or watch a video for 20 cash.", at(20, 80, 560, 50),
                  22),
            button("Video", at(60, 170, 230, 60), "VIDEO +20",
                   [bind("managers", "RewardedVideoHandler", "ShowRewarded", 1)], "#b07a12", 24),
            button("Close", at(310, 170, 230, 60), "CLOSE",
                   [bind("managers", "CarGarageHandler", "PanelCashFalse")]),
        ]),
    ])


def reward_panel():
    return box("CashRewardPanel", fill(), "#000000a0", active=False, oid="rewardPanel",
               extra=[{"type": "CashPanel"}], children=[
                   box("Box", at(390, 240, 500, 240), "#0b2a3a", 16, [
                       box("Coin", at(40, 40, 80, 80), "#f2c14e", 40),
                       label("Heading", "Cash reward!", at(140, 40, 340, 50), 36, GOLD, True,
                             "MiddleLeft"),
                       label("Message", "added to your cash", at(140, 90, 340, 30), 22, PALE,
                             False, "MiddleLeft"),
                       button("Collect", at(150, 160, 200, 56), "COLLECT",
                              [bind("rewardPanel", "CashPanel", "Click")], "#1f8a5b"),
                   ]),
               ])


def ads_panel():
    return box("AdsPanel", rect((0.5, 0), (0.5, 0), (0, 60), (420, 60)), "#000000b0", 10, [
        label("Caption", "Advertisement in", rect((0, 0), (0.7, 1)), 24),
        label("Seconds", "3 ", rect((0.7, 0), (1, 1)), 28, GOLD, True, oid="adsSeconds"),
    ], active=False, oid="adsPanel")


def canvas():
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}, fill(),
        {"type": "MenuFocus", "fields": {"focusFrame": {"ref": "focusFrame"}}}],
        "children": [main_panel(), garage_panel(), cash_bar(), mode_panel(), levels_panel(),
                     animal_panel(), message_panel(), less_cash_panel(), ads_panel(),
                     focus_frame("focusFrame")]}


def popups():
    # The cash reward shows over the menu and over the main mode's game content alike.
    frame = focus_frame("popupFocus")
    return {"name": "Popups", "components": [
        {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "sortingOrder": 2}},
        fill(),
        {"type": "MenuFocus", "fields": {"focusFrame": {"ref": "popupFocus"}, "isModal": True}}],
        "children": [reward_panel(), frame]}


# --- 3D ---------------------------------------------------------------------------------------

def model(name, path, pos, rot, scale=1.0, tint="#ffffff", oid=None, active=True):
    scale = list(scale) if isinstance(scale, (list, tuple)) else [scale] * 3
    o = {"name": name, "position": list(pos), "rotation": list(rot), "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"model": path, "color": tint}}]}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def display_model(index):
    """The model part of playable shark `index`, without its behaviour: the garage only shows it."""
    path = os.path.join(CONTENT, "templates", f"shark_{index}.json")
    with open(path) as f:
        root = json.load(f)["root"]
    (part,) = [c for c in root.get("children", []) if c.get("name") == "Model"]
    return part


def garage_content():
    sharks = [{"name": f"Shark{i}", "id": f"garageShark{i}", "active": False,
               "position": [0, 2.0, 0], "rotation": [0, -62, 0], "children": [display_model(i)]}
              for i in range(len(SHARKS))]
    return {"name": "Garage", "id": "garageContent", "active": False, "position": [0, 0, 46],
            "children": [
                {"name": "GarageCamera", "position": [0, 2.5, -5.8], "rotation": [4, 0, 0],
                 "components": [{"type": "Camera", "fields": {"fieldOfView": 45,
                                                              "farClipPlane": 120}}]},
                model("Plinth", "primitive:cylinder", (0, 0.25, 0), (0, 0, 0), (2.4, 0.5, 2.4), "#2d5566"),
            # The shark on show turns slowly above its plinth.
            {"name": "Turntable", "components": [{"type": "RotateThisObject",
                                                  "fields": {"speed": 14}}],
             "children": sharks},
            ]}


def menu_sharks():
    return {"name": "MenuSharks", "id": "menuSharks", "children": [
        {"name": "Leader", "position": [-3.3, 2.4, 1.6], "rotation": [0, 70, 0],
         "children": [display_model(3)]},
        {"name": "Follower", "position": [3.4, 3.6, 7.5], "rotation": [-6, 40, 0],
         "children": [display_model(1)]},
    ]}


def scene():
    cars = [{"Car": {"ref": f"garageShark{i}"}, "titile": title, "UnlockStatus": 0,
             "UnlockPrice": price, "CarKey": key}
            for i, (title, price, key) in enumerate(SHARKS)]
    purchasable = [k for _, _, k in MISSION_TYPES if k is not None]
    managers = {"name": "Managers", "id": "managers", "components": [
        # Before MenuManager: its first frame hides the game content, which a restart then shows.
        {"type": "PlayerGameContant", "fields": {
            "gameContant": [{"ref": "mainModeContent"}], "menuContant": [{"ref": "menu"}]}},
        {"type": "MenuManager", "fields": {
            "MainPanel": {"ref": "mainPanel"}, "MainCamera": {"ref": "menuCamera"},
            "MenuSharks": {"ref": "menuSharks"}, "ModePanel": {"ref": "modePanel"},
            "GaragePanel": {"ref": "garagePanel"}, "GarageContent": {"ref": "garageContent"},
            "MenuContant": {"ref": "menu"}, "GameContant": [{"ref": "mainModeContent"}]}},
        {"type": "levelUnlockSystem", "fields": {
            "Unlock": [{"ref": f"levelLock{l}"} for l in range(2, 14)],
            "intracable": [{"ref": f"levelButton{l}"} for l in range(2, 14)],
            "UnlockMenu": [{"ref": f"typeLock{k}"} for k in purchasable],
            "intracableMenu": [{"ref": f"typeButton{k}"} for k in purchasable],
            "LevelTypePanel": {"ref": "modePanel"}, "AnimalTypePanel": {"ref": "animalPanel"},
            "LevelsPanel": {"ref": "levelsPanel"}}},
        {"type": "FreeModManager"},
        {"type": "CashController", "fields": {
            "cashtext": {"ref": "shopCash"}, "paneltext": {"ref": "messageText"},
            "panel": {"ref": "messagePanel"}}},
        {"type": "CashPanelHandler", "fields": {
            "CastTotalText": {"ref": "cashTotal"}, "Cashpanel": {"ref": "rewardPanel"}}},
        {"type": "CarGarageHandler", "fields": {
            "carlist": cars, "TitleText": {"ref": "garageTitle"},
            "PriceText": {"ref": "garagePrice"}, "ButtonSelect": {"ref": "garageSelect"},
            "ButtonUnlock": {"ref": "garageBuy"}, "ImageLock": {"ref": "garageLock"},
            "ButtonPlay": {"ref": "garagePlay"}, "SelectedImage": {"ref": "garageSelected"},
            "nextButton": {"ref": "garageNext"}, "PrevButton": {"ref": "garagePrev"},
            "PanelLessCash": {"ref": "lessCash"}}},
        {"type": "RewardedVideoHandler", "fields": {"Alreadinit": False}},
    ]}
    c = canvas()
    c["children"][0]["id"] = "mainPanel"
    menu = {"name": "Menu", "id": "menu", "children": [
        garage_content(),
        {"name": "MenuCamera", "id": "menuCamera", "position": [3.5, 3.2, -6.5],
         "rotation": [6, -18, 0], "components": [{"type": "Camera", "fields": {
             "fieldOfView": 55, "farClipPlane": 160}}]},
        menu_sharks(),
        {"instance": "templates/street_backdrop.json", "name": "Backdrop"},
        c,
    ]}
    return {"objects": [
        menu,
        {"instance": "templates/main_mode_content.json", "name": "MainModeContent",
         "id": "mainModeContent", "active": False},
        popups(),
        managers,
        {"name": "Sound", "id": "sound", "components": [{"type": "SoundController", "fields": {
            "soundoff": {"ref": "soundOff"}, "soundon": {"ref": "soundOn"}}}]},
        {"name": "AdsCountdown", "components": [{"type": "AdsTimer", "fields": {
            "showads": False, "adsTimer": 3, "adsPanel": {"ref": "adsPanel"},
            "adstext": {"ref": "adsSeconds"}}}]},
    ]}


def main():
    path = os.path.join(CONTENT, "scenes", "menu.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
