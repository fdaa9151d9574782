"""The HUD and the systems every level needs."""
from level_common import GROUND, write
from level_ui import (at, bar, binding, button, focus_frame, fullscreen, group, label,  # noqa: F401
                      panel, rect)


def M(op, arg=None, comp="UIManager"):
    return binding("managers", comp, op, arg)


def P(op):
    return binding("managers", "PauseManager", op)


def T(op):
    return binding("managers", "TrexButtonController", op)


# P, the Pause key and a pad's Start pause the level and resume it.
PAUSE_KEYS = ["P", "Pause"]

# The answers to the player's events (LevelFeedback): one source per sound, on the managers.
SOUNDS = {"crunch0": 0.8, "crunch1": 0.8, "crunch2": 0.8, "crunch3": 0.8, "stinger": 0.9,
          "chime": 0.75, "chime_last": 0.85, "thud": 0.9, "boost": 0.6, "saveme": 0.8,
          "win": 0.85, "loss": 0.85}
FLYING_COINS = 10  # two kills' worth in the air at once
WRECK_PIECES = 16  # a target's parts, twice over


def sound_id(name):
    return "snd_" + name


def hurt_edge():
    """Red bands at the screen's edge, layered so the red fades inwards; hidden until a blow."""
    bands = []
    for depth in (90, 54, 24):
        for side, (amin, amax, size, pivot) in {
                "Top": ((0, 0), (1, 0), (0, depth), (0.5, 0)),
                "Bottom": ((0, 1), (1, 1), (0, depth), (0.5, 1)),
                "Left": ((0, 0), (0, 1), (depth, 0), (0, 0.5)),
                "Right": ((1, 0), (1, 1), (depth, 0), (1, 0.5))}.items():
            bands.append({"name": "%s%d" % (side, depth), "components": [
                rect(amin, amax, (0, 0), size, pivot),
                {"type": "Image", "fields": {"color": "#ff1a1a38", "raycastTarget": False}}]})
    return group("HurtEdge", oid="hurtEdge", active=False, children=bands)


def flying_coins():
    coins = [{"name": "Coin%d" % i, "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), (26, 26)),
        {"type": "Image", "fields": {"color": "#ffd23f", "cornerRadius": 13,
                                     "raycastTarget": False}}]} for i in range(FLYING_COINS)]
    return group("FlyingCoins", oid="flyingCoins", children=coins)


def coin_tally():
    """The level's coins, counted up as the coins of each kill land on it."""
    return panel("CoinTally", (1, 0), (-320, 40), (130, 52), children=[
        {"name": "Coin", "id": "tallyCoin", "components": [at((0, 0.5), (28, 0), (28, 28)), {
            "type": "Image", "fields": {"color": "#ffd23f", "cornerRadius": 14,
                                        "raycastTarget": False}}],
         "children": [{"name": "Rim", "components": [at((0.5, 0.5), (0, 0), (14, 14)), {
             "type": "Image", "fields": {"color": "#e0a400", "cornerRadius": 7,
                                         "raycastTarget": False}}]}]},
        label("Count", "0", (0.5, 0.5), (18, 0), (80, 40), 28, "#ffe9a0", oid="coinCount"),
        label("Pop", "+15", (0.5, 1), (10, 18), (110, 30), 26, "#ffd23f", oid="coinPop")])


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
        coin_tally(),
        flying_coins(),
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
    # The panels over play are opaque: nothing of the street, its bars or its labels shows through.
    save_me = fullscreen("SaveMe", "#00000080", oid="saveme", active=False, children=[
        panel("Box", centre, (0, 0), (520, 320), color="#0b2a3cff", children=[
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
        panel("Box", centre, (0, 0), (420, 380), color="#0b2a3cff", children=[
            label("Title", "PAUSED", (0.5, 0), (0, 50), (300, 60), 50, "#ffffff"),
            button("Resume", "RESUME", (0.5, 0), (0, 140), (300, 64), [P("Resume")], color="#2e8b57",
                   keys=PAUSE_KEYS),
            button("Replay", "REPLAY", (0.5, 0), (0, 220), (300, 64), [P("Replay")]),
            button("Menu", "MAIN MENU", (0.5, 0), (0, 300), (300, 64), [P("MainMenu")],
                   color="#5a5a7a")])])
    end = fullscreen("End", "#000000a0", oid="end", active=False, children=[
        panel("Box", centre, (0, 0), (560, 460), color="#0b2a3cff", children=[
            group("Won", oid="won", active=False, children=[
                label("Title", "LEVEL COMPLETE", (0.5, 0), (0, 50), (500, 60), 46, "#ffd23f"),
                label("CoinsCaption", "Coins", (0.5, 0), (-110, 100), (200, 32), 24, "#bfe6f2"),
                label("Coins", "0", (0.5, 0), (110, 100), (200, 32), 26, "#ffffff", oid="coins"),
                label("BonusCaption", "Bonus", (0.5, 0), (-110, 134), (200, 32), 24, "#bfe6f2"),
                label("Bonus", "0", (0.5, 0), (110, 134), (200, 32), 26, "#ffffff", oid="bonus"),
                label("TotalCaption", "Total", (0.5, 0), (-110, 170), (200, 36), 28, "#ffd23f"),
                label("Total", "0", (0.5, 0), (110, 170), (200, 36), 30, "#ffd23f", oid="total"),
                # Offered only when there are coins to double; once doubled, the panel says so,
                # so Coins + Bonus still add up to the total shown.
                button("Double", "DOUBLE REWARD (video)", (0.5, 0), (0, 232), (360, 56),
                       [M("DoubleRewardButton")], color="#7a5c1f", font=22, oid="double"),
                group("Doubled", oid="doubled", active=False, children=[
                    label("Text", "x2  REWARD DOUBLED", (0.5, 0), (0, 232), (360, 40), 26,
                          "#ffd23f")]),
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
        "children": [main, controls, hurt_edge(), save_me, pause, end,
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
            "failedPanel": r("lost"), "doubleReward": r("double"), "rewardDoubled": r("doubled"),
            # The kill or the last gate is seen and heard before the panel covers it.
            "endPanelDelay": 1.2}},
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
        {"type": "MissionCaption", "fields": {"caption": r("caption")}},
        {"type": "AdsScript"},
    ]
    managers += [{"type": "AudioSource", "id": sound_id(n),
                  "fields": {"clip": "audio/%s.wav" % n, "volume": v}} for n, v in SOUNDS.items()]
    c = lambda n: {"component": sound_id(n)}  # noqa: E731
    managers.append({"type": "LevelFeedback", "fields": {
        "crunch": [c("crunch%d" % i) for i in range(4)], "stinger": c("stinger"),
        "chime": c("chime"), "lastChime": c("chime_last"), "thud": c("thud"),
        "boostSound": c("boost"), "saveMeSound": c("saveme"), "winSound": c("win"),
        "lossSound": c("loss"), "edge": r("hurtEdge"), "coins": r("flyingCoins"),
        "coinTarget": r("tallyCoin"), "coinCount": r("coinCount"), "coinPop": r("coinPop"),
        "wreck": r("wreck"), "biteFx": r("fxBite"), "killFx": r("fxKill"),
        "gateFx": r("fxGate"), "boostWake": r("fxBoost")}})
    wreck = {"name": "Wreck", "id": "wreck", "children": [
        {"name": "Piece%d" % i, "active": False, "components": [{"type": "MeshRenderer"}]}
        for i in range(WRECK_PIECES)]}
    # Particles live in the world: one system per answer bursts wherever the event happens.
    effects = {"name": "Effects", "children": [
        {"name": name, "id": id_, "components": [
            {"type": "ParticleSystem", "fields": {"effect": "effects/%s.json" % fx}}]}
        for name, id_, fx in [("Bite", "fxBite", "bite"), ("Kill", "fxKill", "kill"),
                              ("Gate", "fxGate", "gate"), ("BoostWake", "fxBoost", "boost_wake")]]}
    # Each activation brings the mission type's own spawner, which puts its target on a route.
    spawner = {"name": "Spawner", "id": "spawner", "active": False, "components": [
        {"type": "AnimalInitializer"}], "children": []}
    monster_points = {"name": "MonsterPoints", "id": "monsterPoints", "children": [
        {"name": "Point%d" % i, "position": [x, GROUND + 1, z]}
        for i, (x, z) in enumerate([(-12, 40), (12, 40), (0, 60)])]}
    camera = {"name": "Camera", "id": "camera", "position": [0, 1.5, -4.8], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 240}},
        {"type": "PlayerSharkCamera"}], "children": [
        {"name": "Arrow", "id": "arrow", "position": [0, 0.55, 3.4], "scale": [1.4, 1.4, 1.4],
         "components": [{"type": "MeshRenderer", "fields": {"model": "models/env_arrow.json"}},
                        {"type": "LookAtTargetController", "fields": {
                            "tilt": 62, "fadeNear": 5, "fadeFar": 11}}]}]}
    ready = hud_canvas()
    # The edge marker lives in the in-play panel, so it goes with it when an offer or the end
    # panel takes the screen, and under the panel's own labels.
    main = ready["children"][0]
    if ext["indicator"]:
        main["children"].insert(0, {"instance": ext["indicator"], "name": "TargetIndicator"})
    # The start delay lives on the "get ready" caption, which it hides when play starts.
    for c in main["children"]:
        if c["name"] == "GetReady":
            c["components"].append({"type": "LevelUpContent",
                                    "fields": {"debugtext": r("readyCount")}})
    root = {"name": "LevelSystems", "children": [
        {"name": "Managers", "id": "managers", "components": managers},
        spawner, monster_points, camera, wreck, effects, ready]}
    write("templates/hud_play.json", {"root": root})
