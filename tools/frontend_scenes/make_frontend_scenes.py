#!/usr/bin/env python3
"""Writes the front-end scenes of the main flow (build indices 0 to 4) into content/scenes/:
splash.json, main_menu.json, mode_selection.json, level_selection.json, garage.json.

    python3 tools/frontend_scenes/make_frontend_scenes.py

Laid out on a 1280 x 720 canvas that scales with the window. The garage's guns, prices and
skins come from content/guns.json when the game starts; this script only makes a button,
a display and a skin row per gun of that file. Run it again after changing either; the
output is committed beside it.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "mission_scene"))

from scene_json import CENTRE, FULL, button, call, comp, image, instance, label, obj, panel, rect, write  # noqa: E402
from scene_json import icon_sprite  # noqa: E402
from player_template import held, model_file  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")

with open(os.path.join(CONTENT, "guns.json"), encoding="utf-8") as _f:
    GUNS = json.load(_f)["guns"]

BACKGROUND = [0.1, 0.12, 0.1, 1]
KHAKI = [0.33, 0.36, 0.22, 1]
DARK = [0.16, 0.18, 0.15, 0.95]
ORANGE = (0.9, 0.55, 0.12, 1)
GREY = (0.3, 0.3, 0.32, 1)
RED = (0.7, 0.16, 0.12, 1)
GREEN = (0.2, 0.6, 0.25, 1)
LOCK = [0.05, 0.05, 0.06, 0.85]


def canvas(children, sort=0):
    return obj("Canvas", [comp("Canvas", sortOrder=sort, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
               children=children)


def background(colour=BACKGROUND):
    return image("Background", colour, *FULL, raycast=False)


def click_sound():
    return obj("ClickSound", [comp("AudioSource", clip="uiClick", playOnAwake=False)])


def on(owner, operation, argument=None):
    return call(owner, operation, argument)


def title(text, y=-60, font=52):
    return label("Title", text, (0.5, 1), (0.5, 1), (1000, 80), (0, y), font=font)


def loading_panel():
    return panel("LoadingPanel", [
        label("Title", "Loading...", *CENTRE, (600, 60), (0, 60), font=36),
        image("BarBack", [0.2, 0.2, 0.2, 1], *CENTRE, (640, 30), (0, 0), raycast=False),
        image("Bar", list(ORANGE), *CENTRE, (630, 22), (0, 0), raycast=False, filled=True)], color=(0, 0, 0, 1))


# --- 0 splash ---------------------------------------------------------------------

def splash():
    music = obj("MenuMusic", [comp("AudioSource", clip="menuMusic", loop=True, playOnAwake=True)])
    return {"objects": [music, canvas([
        background([0.05, 0.06, 0.05, 1]),
        image("Stripe", list(ORANGE), (0, 0.5), (1, 0.5), (0, 6), (0, -70), raycast=False),
        label("Title", "COMMANDO", *CENTRE, (1000, 140), (0, 40), font=110),
        label("Subtitle", "Base Assault", *CENTRE, (800, 60), (0, -120), font=40),
        label("Hint", "Loading...", (0.5, 0), (0.5, 0), (600, 40), (0, 50), font=24)]),
        obj("Splash", [comp("Splash", menuSound="MenuMusic", time=3)])]}


# --- a base seen behind the menus --------------------------------------------------

# (prop kind, x, z, yaw): a corner of an enemy base, walled on two sides, the view
# turning slowly round it.
BASE = [("tower", -7, 9, 0), ("tower", 9, 13, 0), ("building", 2, 17, 0), ("tent", -12, 4, 70),
        ("vehicle", 6, 5, 35), ("sandbags", -1, 1, 0), ("sandbags", 1.2, 1.4, 20), ("sandbags", -3.2, 1.6, -25),
        ("rock", -4, -3, 40), ("rock", 11, 0, 10), ("fence", -16, 12, 90), ("fence", -16, 15, 90)] + \
       [("wall", x, 22, 0) for x in range(-14, 18, 4)] + [("wall", 18, z, 90) for z in range(0, 22, 4)] + \
       [("tree", x, z, 0) for x, z in ((-20, 26), (-9, 28), (4, 30), (15, 29), (24, 18), (26, 4), (-22, 8))]
# The menus' panel over the base: dark enough for white text, light enough to see through.
DIMMED = [0.05, 0.07, 0.05, 0.55]
BACKDROP_LOOK = {"RenderSettings": {"ambientLight": "#9AA0A0", "skybox": "SkyDay", "fog": True,
                                    "fogColor": "#BDD4E8", "fogDensity": 0.012}}


def backdrop():
    """The base, its sun and a camera on a slow turntable round it: behind the main menu
    and the mode and level screens."""
    props = [instance("templates/props/%s.json" % kind, "%s%d" % (kind.title(), i), [x, 0, z], [0, yaw, 0])
             for i, (kind, x, z, yaw) in enumerate(BASE)]
    ground = obj("Ground", [comp("MeshRenderer", mesh="Plane", material="Ground")], position=[0, 0, 10],
                 scale=[10, 1, 10])
    view = obj("View", [comp("Camera", fieldOfView=55)], position=[0, 4.5, -24], rotation=[6, 0, 0],
               tag="MainCamera")
    pivot = obj("Pivot", [comp("Turntable", degreesPerSecond=2.5)], children=[view], position=[2, 0, 10])
    return [obj("Sun", [comp("Light")], rotation=[48, -40, 0]), ground, obj("Base", children=props), pivot]


# --- 1 main menu -------------------------------------------------------------------

# The character-select flow's base scene, which the menu's Field Ops button opens.
with open(os.path.join(CONTENT, "build.json"), encoding="utf-8") as _f:
    SECOND_FLOW = [e["name"] for e in json.load(_f)["scenes"]].index("SecondFlow")

# The shared settings panel, opened by the menu's Settings button.
SETTINGS = "SettingsMenu"


def main_menu():
    m = "MainMenu"
    buttons = [("PlayButton", "Play", "OnClickPlay", (0, 90), (360, 84), ORANGE, 40),
               ("SettingsButton", "Settings", "SETTINGS", (0, -10), (300, 64), GREY, 28),
               ("FieldOpsButton", "Field Ops", "FIELD_OPS", (330, -10), (260, 64), GREEN, 28),
               ("RateButton", "Rate Us", "OnClickRate", (-330, -110), (260, 60), GREY, 26),
               ("MoreGamesButton", "More Games", "OnClickMoreGames", (0, -110), (260, 60), GREY, 26),
               ("PrivacyButton", "Privacy Policy", "OnClickPrivacyPolicy", (330, -110), (260, 60), GREY, 26),
               ("ExitButton", "Exit", "OnClickExit", (0, -210), (260, 60), RED, 28)]
    kids = [background(DIMMED), title("COMMANDO", -70, 72),
            label("Subtitle", "Clear the enemy bases, level by level", (0.5, 1), (0.5, 1), (900, 40), (0, -140), font=26)]
    for name, caption, op, pos, size, colour, font in buttons:
        if op == "SETTINGS":
            calls = [call(SETTINGS, "SettingsMenu.Open")]
        elif op == "FIELD_OPS":
            calls = [call("Navigator", "SceneNavigator.Load", SECOND_FLOW)]
        else:
            calls = [on(m, "MainMenuLocal." + op)]
        b = button(name, caption, calls, *CENTRE, size, pos, color=colour)
        b["children"][0]["components"][1]["fontSize"] = font
        kids.append(b)
    # The sound switch: its picture and caption follow the global volume.
    sound = button("SoundButton", "Sound On", [on(m, "MainMenuLocal.OnClickSound")], (1, 1), (1, 1), (200, 60),
                   (-130, -60), color=GREY)
    sound["components"][2]["targetGraphic"] = "Canvas/SoundButton"
    kids.append(sound)
    policy = panel("PolicyPanel", [
        image("Box", list(DARK), *CENTRE, (820, 360), raycast=False),
        label("Heading", "Privacy Policy", *CENTRE, (760, 60), (0, 120), font=36),
        label("Text", "We keep your progress on this computer. Read how we treat your data\n"
                      "in our privacy policy before you play.", *CENTRE, (760, 120), (0, 30), font=22),
        button("ReadButton", "Read Policy", [call("PrivacyPolicy", "PrivacyPolicy.PrivacyPolicyRedirection")],
               *CENTRE, (220, 56), (-240, -100), color=GREY),
        button("LaterButton", "Later", [call("PrivacyPolicy", "PrivacyPolicy.Later")], *CENTRE, (220, 56), (0, -100),
               color=GREY),
        button("AcceptButton", "Accept", [call("PrivacyPolicy", "PrivacyPolicy.Accept")], *CENTRE, (220, 56),
               (240, -100), color=GREEN)], active=False)
    kids.append(policy)
    return {"statics": BACKDROP_LOOK,
            "objects": backdrop() + [click_sound(), canvas(kids), instance("templates/settings_menu.json", SETTINGS),
                        obj("PrivacyPolicy", [comp("PrivacyPolicy", policyPanel="Canvas/PolicyPanel")]),
                        obj("Navigator", [comp("SceneNavigator")]),
                        obj(m, [comp("MainMenuLocal", buttonClickSound="ClickSound", soundOn="soundOn",
                                     SoundOff="soundOff", soundButton="Canvas/SoundButton")])]}


# --- 2 mode selection ---------------------------------------------------------------

MODES = [  # name, caption, button number, lock operation (None: always open)
    ("Day", "Mountain Assault", 1, None),
    ("Airstrike", "Aerial Strike Assault", 5, "OnClickAirstrikeModeLock"),
    ("ChiefRescue", "Commando Rescue", 3, "OnClickChiefRescueModeLock"),
    ("Night", "Night Assault", 2, "OnClickNightModeLock"),
    ("StoryMode", "Winter Squad", 6, "OnClickStoryModeLock"),
    ("CommandoNight", "Commando Night", 4, "OnClickCommandoNightModeLock"),
]


def mode_selection():
    s = "SelectMode"
    kids = [background(DIMMED), title("Select Mode")]
    for i, (name, caption, number, lock_op) in enumerate(MODES):
        pos = (-400 + 400 * (i % 3), 110 - 240 * (i // 3))
        card = button(name + "Button", caption, [on(s, "SelectMode.OnClickModeButton", number)], *CENTRE, (360, 200),
                      pos, color=KHAKI)
        card["children"][0]["components"][1]["fontSize"] = 30
        # CommandoNight has no unlock of its own: the scene shows it locked for good.
        kids.append(dict(card, active=lock_op is None))
        if lock_op:
            kids.append(button(name + "Lock", None, [on(s, "SelectMode." + lock_op)], *CENTRE, (360, 200), pos,
                               color=LOCK, children=[
                label("Caption", caption, (0, 0.55), (1, 1), font=28),
                image("Padlock", [0.85, 0.7, 0.2, 1], *CENTRE, (44, 44), (0, -30), sprite="lockIcon", raycast=False),
                label("Locked", "Locked", (0, 0), (1, 0.3), font=22)]))
    kids.append(button("BackButton", "Back", [on(s, "SelectMode.OnClickBack")], (0, 0), (0, 0), (180, 60), (130, 60),
                       color=GREY))
    kids.append(panel("InfoPanel", [
        image("Box", list(DARK), *CENTRE, (860, 300), raycast=False),
        label("Statement", "", *CENTRE, (800, 160), (0, 40), font=28),
        button("OkButton", "OK", [on(s, "SelectMode.OnClickNightModeLockInfoOk")], *CENTRE, (200, 60), (0, -90))]))
    c = "Canvas/"
    fields = dict(buttonClickSound="ClickSound", nightModeBtn=c + "NightButton", nightModeLock=c + "NightLock",
                  infoPanel=c + "InfoPanel", chiefRescueModeBtn=c + "ChiefRescueButton",
                  chiefRescueModeLock=c + "ChiefRescueLock", commandoNightModeBtn=c + "CommandoNightButton",
                  commandoNightModeLock=c + "CommandoNightLock", airstrikeModeBtn=c + "AirstrikeButton",
                  airstrikeModeLock=c + "AirstrikeLock", infoStatement=c + "InfoPanel/Statement",
                  StoryModelock=c + "StoryModeLock", StoryModebtn=c + "StoryModeButton")
    return {"statics": BACKDROP_LOOK,
            "objects": backdrop() + [click_sound(), canvas(kids), obj(s, [comp("SelectMode", **fields)])]}


# --- 3 level selection ---------------------------------------------------------------

def level_grid(prefix, count, columns, size, gap, origin, owner="SelectLevel"):
    buttons, locks = [], []
    for i in range(count):
        x = origin[0] + (i % columns) * (size[0] + gap)
        y = origin[1] - (i // columns) * (size[1] + gap)
        level = i + 1
        buttons.append(button("Level%d" % level, None, [on(owner, "SelectLevel.OnClickLevelButton", level)],
                              (0, 1), (0, 1), size, (x, y), color=KHAKI, active=False, children=[
            image("Selected", [0.2, 0.9, 0.3, 0.55], *FULL, active=False, raycast=False),
            label("Number", str(level), font=30)]))
        locks.append(image("Lock%d" % level, LOCK, (0, 1), (0, 1), size, (x, y), raycast=False, children=[
            label("Number", str(level), (0, 0.45), (1, 1), font=22),
            image("Padlock", [0.85, 0.7, 0.2, 1], *CENTRE, (28, 28), (0, -14), sprite="lockIcon", raycast=False)]))
    return (obj(prefix + "Buttons", [rect(*FULL)], children=buttons),
            obj(prefix + "Locks", [rect(*FULL)], children=locks))


def level_selection():
    s = "SelectLevel"
    others = level_grid("", 20, 5, (110, 90), 14, (75, -60))
    night = level_grid("Night", 40, 8, (74, 62), 10, (45, -40))
    story = level_grid("Story", 10, 5, (110, 90), 14, (75, -110))
    view = lambda name, grid: obj(name, [rect((0.03, 0.16), (0.55, 0.86))], children=list(grid), active=False)
    briefing = comp("Animator", controller={
        "parameters": [{"name": "FadeIn", "type": "Trigger"}],
        # The old text fades out over half a second, the new one (set at 0.5 s) fades in.
        "clips": [{"name": "Shown", "length": 1, "loop": True},
                  {"name": "FadeIn", "length": 1, "events": [
                      {"time": t / 10, "operation": "UiGroup.alpha", "argument": abs(5 - t) / 5}
                      for t in range(11)]}],
        "states": [{"name": "Shown", "clip": "Shown"}, {"name": "FadeIn", "clip": "FadeIn"}],
        "transitions": [{"from": "Shown", "to": "FadeIn", "conditions": [{"parameter": "FadeIn", "mode": "If"}]},
                        {"from": "FadeIn", "to": "Shown", "hasExitTime": True, "exitTime": 1}]})
    kids = [background(DIMMED), title("Select Level"),
            view("OtherModesView", others), view("NightModeView", night),
            obj("StoryScrollView", [rect((0.03, 0.16), (0.55, 0.86))], children=list(story), active=False),
            image("BriefingBox", list(DARK), (0.58, 0.16), (0.97, 0.86), raycast=False, children=[
                label("Heading", "Briefing", (0, 1), (1, 1), (0, 50), (0, -30), font=30),
                label("Statement", "", (0.05, 0.05), (0.95, 0.85), font=24, align="UpperLeft",
                      extra=[comp("UiGroup"), briefing])]),
            button("BackButton", "Back", [on(s, "SelectLevel.OnClickBack")], (0, 0), (0, 0), (180, 60), (130, 55),
                   color=GREY),
            # The arrow hint is the Select button's first child.
            button("SelectButton", None, [on(s, "SelectLevel.OnClickSelect")], (1, 0), (1, 0), (240, 70),
                   (-160, 55), children=[
                image("Arrow", [1, 0.95, 0.3, 1], (0, 0.5), (0, 0.5), (40, 40), (-40, 0), active=False, raycast=False),
                label("Label", "Select", font=24)]),
            loading_panel()]
    c = "Canvas/"
    fields = dict(buttonClickSound="ClickSound", levelButtons=c + "OtherModesView/Buttons",
                  ScrollViewStory=c + "StoryScrollView", MissionStoryMode=c + "StoryScrollView/StoryButtons",
                  lockStates=c + "OtherModesView/Locks", nextButton=c + "SelectButton",
                  otherModesButtonsView=c + "OtherModesView", nightModeButtonsView=c + "NightModeView",
                  levelButtonsNightMode=c + "NightModeView/NightButtons",
                  lockStatesNightMode=c + "NightModeView/NightLocks",
                  lockStateStoryMode=c + "StoryScrollView/StoryLocks",
                  missionStatement=c + "BriefingBox/Statement",
                  loadingPanel=c + "LoadingPanel", loadingBar=c + "LoadingPanel/Bar")
    return {"statics": BACKDROP_LOOK,
            "objects": backdrop() + [click_sound(), canvas(kids), obj(s, [comp("SelectLevel", **fields)])]}


# --- 4 garage ---------------------------------------------------------------------------

PROPERTIES = [("Scope", "scope"), ("Range", "range"), ("Stability", "stability"), ("Magazine", "magzine"),
              ("Damage", "damage")]


def gun_displays():
    """The turntable: one model per gun, the display inventory's weapons, gun i at position i + 2."""
    # The knife stands apart so that child i of the turntable is gun i.
    knife = obj("DisplayKnife", [comp("Weapon", gunName="Knife", carried=False)], active=False)
    models = []
    for g in GUNS:
        # Every model 2.8 m long with its middle on the table's axis; its finish is the
        # catalogue's material by name, so the skins paint it.
        k, grip, _ = held(CONTENT, g["name"], 2.8, (0, 0, 0))
        models.append(obj(g["name"], [comp("Weapon", gunName=g["name"], carried=True),
                                      comp("ModelRenderer", model=model_file(g["name"]))],
                          active=False, position=grip, scale=[k] * 3))
    inventory = comp("WeaponInventory", startPosition=2, switchTime=0,
                     weapons=["DisplayKnife"] + ["Turntable/" + m["name"] for m in models])
    return [knife, obj("Camera", [comp("Camera", fieldOfView=40, nearClipPlane=0.1, farClipPlane=100)],
                position=[0, 1.2, -6], rotation=[6, 0, 0]),
            obj("Light", [comp("Light")], rotation=[50, 30, 0]),
            obj("Pedestal", [comp("MeshRenderer", mesh="Cylinder", color=[0.22, 0.24, 0.2, 1])],
                position=[-0.4, 0.05, 0.4], scale=[3.4, 0.12, 3.4]),
            obj("Turntable", [inventory, comp("Turntable", degreesPerSecond=25)], children=models,
                position=[-0.4, 0.9, 0], rotation=[0, 60, 0])]


def gun_list(g):
    buttons = []
    for i, gun in enumerate(GUNS):
        buttons.append(button("Gun%d" % i, None, [on(g, "Garage.OnClickGunButton", i)], (0, 1), (0, 1), (220, 46),
                              (120, -30 - 52 * i), color=KHAKI, children=[
            image("Selected", [0.2, 0.9, 0.3, 0.5], *FULL, active=False, raycast=False),
            label("Name", gun["name"], (0.05, 0.36), (0.66, 1), font=20, align="MiddleLeft"),
            label("Kind", "Sniper" if "sniperIndex" in gun["weapon"] else "Assault", (0.05, 0), (0.66, 0.42),
                  font=13, align="MiddleLeft"),
            image("Recommended", [1, 0.8, 0.1, 1], (1, 1), (1, 1), (16, 16), (-8, -8), active=False, raycast=False),
            # Last, as the garage finds the children before it by their place.
            image("Icon", [1, 1, 1, 1], (1, 0.5), (1, 0.5), (76, 38), (-52, 0), sprite=icon_sprite(gun["name"]),
                  raycast=False)]))
    return obj("GunList", [rect((0, 0.12), (0, 0.88), (240, 0), (130, 0))], children=buttons)


def skin_rows(g):
    rows = []
    for i, gun in enumerate(GUNS):
        skins = []
        for k, texture in enumerate(gun["GunTexture"]):
            skins.append(button("Skin%d" % k, None, [on(g, "Garage.OnClickGunTextureButton", k)], (0, 0.5), (0, 0.5),
                                (120, 44), (70 + 130 * k, 0), color=KHAKI, children=[
                image("Lock", LOCK, (0, 0), (1, 0.45), raycast=False, children=[
                    label("Price", "%d" % gun["texturePrice"][k], font=16)]),
                label("Name", texture[len(gun["name"].replace(" ", "")):], (0, 0.45), (1, 1), font=18)]))
        rows.append(obj("Skins%d" % i, [rect(*FULL)], children=skins, active=False))
    return obj("SkinRows", [rect((0.28, 0.02), (0.72, 0.12))], children=rows)


def bars():
    kids = []
    for r, (caption, key) in enumerate(PROPERTIES + [("Overall", "property")]):
        y = -40 - 42 * r
        kids.append(label(caption + "Label", caption, (0, 1), (0, 1), (140, 30), (80, y), font=20, align="MiddleLeft"))
        kids.append(image(caption + "Back", [0.2, 0.2, 0.2, 1], (0, 1), (0, 1), (220, 18), (270, y), raycast=False))
        kids.append(image(caption + "Target", [0.95, 0.75, 0.15, 0.9], (0, 1), (0, 1), (220, 18), (270, y),
                          raycast=False, filled=True))
        kids.append(image(caption + "Bar", [0.25, 0.8, 0.3, 1], (0, 1), (0, 1), (220, 18), (270, y), raycast=False,
                          filled=True))
    kids.append(label("PointsCaption", "Points", (0, 0), (0, 0), (120, 40), (80, 30), font=22, align="MiddleLeft"))
    kids.append(label("Points", "0", (0, 0), (0, 0), (120, 40), (200, 30), font=30))
    return image("Properties", list(DARK), (1, 0.5), (1, 0.5), (420, 330), (-230, 30), raycast=False, children=kids)


def upgrade_panel(g):
    rows = []
    for r, (caption, key) in enumerate(PROPERTIES):
        y = 160 - 62 * r
        rows.append(button(caption + "Row", None, [on(g, "Garage.OnClick%sUpgrade" % ("Magzine" if key == "magzine" else caption))],
                           *CENTRE, (520, 54), (0, y), color=KHAKI, children=[
            label("Caption", caption, (0.03, 0), (0.4, 1), font=22, align="MiddleLeft"),
            label("Level", "Upgrade", (0.4, 0), (0.65, 1), font=20),
            label("Price", "", (0.65, 0), (0.97, 1), font=20, align="MiddleRight"),
            label("Max", "MAX", (0.65, 0), (0.97, 1), font=22, align="MiddleRight", active=False)]))
    rows.append(button("SilencerRow", None, [on(g, "Garage.OnClickSilencerUpgrade")], *CENTRE, (520, 54), (0, -150),
                       color=KHAKI, children=[
        label("Caption", "Silencer", (0.03, 0), (0.4, 1), font=22, align="MiddleLeft"),
        label("Price", "", (0.65, 0), (0.97, 1), font=20, align="MiddleRight"),
        label("On", "On", (0.65, 0), (0.97, 1), font=22, align="MiddleRight", active=False),
        label("Off", "Off", (0.65, 0), (0.97, 1), font=22, align="MiddleRight", active=False)]))
    return image("UpgradePanel", list(DARK), *CENTRE, (600, 560), (0, 10), active=False, children=[
        label("Heading", "Upgrade", (0.5, 1), (0.5, 1), (400, 50), (0, -30), font=32)] + rows + [
        button("BackButton", "Back", [on(g, "Garage.OnClickUpgradeBack")], (0.5, 0), (0.5, 0), (180, 50), (0, 35),
               color=GREY)])


def dialog(name, heading, children):
    return panel(name, [image("Box", list(DARK), *CENTRE, (820, 320), raycast=False),
                        label("Title", heading, *CENTRE, (760, 50), (0, 110), font=32)] + children)


def garage():
    g = "Garage"
    c = "Canvas/"
    kids = [gun_list(g), skin_rows(g), bars(),
            label("Heading", "Garage", (0.5, 1), (0.5, 1), (500, 60), (0, -40), font=44),
            image("Wallet", list(DARK), (1, 1), (1, 1), (420, 56), (-230, -40), raycast=False, children=[
                label("CashCaption", "Cash", (0, 0), (0.2, 1), font=20),
                label("Cash", "0", (0.2, 0), (0.5, 1), font=26, align="MiddleLeft"),
                label("DiamondCaption", "Diamonds", (0.5, 0), (0.75, 1), font=20),
                label("Diamonds", "0", (0.75, 0), (1, 1), font=26, align="MiddleLeft")]),
            button("BuyDiamondButton", "+1 Diamond", [on(g, "Garage.OnClickDiamond")], (1, 1), (1, 1), (190, 46),
                   (-330, -100), color=GREY),
            button("FreeCoinsButton", "Free Coins", [on(g, "Garage.OnClickWatchVideoFreeCoins")], (1, 1), (1, 1),
                   (190, 46), (-125, -100), color=GREY),
            label("MessageLine", "", (0.5, 1), (0.5, 1), (700, 40), (0, -95), font=24),
            button("PreviousButton", "<", [on(g, "Garage.OnClickPreviousButton")], (0.5, 0.5), (0.5, 0.5), (60, 80),
                   (-300, 40), color=GREY),
            button("NextButton", ">", [on(g, "Garage.OnClickNextButton")], (0.5, 0.5), (0.5, 0.5), (60, 80),
                   (165, 40), color=GREY),
            obj("PriceObject", [rect((0.5, 0), (0.5, 0), (420, 60), (-60, 175))], children=[
                image("Box", [0, 0, 0, 0.6], *FULL, raycast=False),
                label("Price", "Price: 0", (0, 0), (0.55, 1), font=28),
                label("Diamonds", "+0", (0.55, 0), (0.72, 1), font=28, align="MiddleRight"),
                label("DiamondCaption", "Diamond", (0.74, 0), (1, 1), font=20, align="MiddleLeft")]),
            button("BuyButton", "Buy", [on(g, "Garage.OnClickBuy")], (0.5, 0), (0.5, 0), (220, 64), (-60, 110),
                   color=GREEN),
            image("LockedMark", [0.05, 0.05, 0.06, 0.7], (0.5, 0.5), (0.5, 0.5), (160, 40), (-60, 190), raycast=False,
                  children=[label("Text", "Locked", font=24)]),
            button("UpgradeButton", "Upgrade", [on(g, "Garage.OnClickUpgrade")], (0.5, 0), (0.5, 0), (220, 64),
                   (-180, 110), color=GREY),
            button("SelectButton", "Select", [on(g, "Garage.OnClickSelect")], (0.5, 0), (0.5, 0), (220, 64),
                   (60, 110)),
            button("BackButton", "Back", [on(g, "Garage.OnClickBack")], (0, 0), (0, 0), (180, 56), (130, 40),
                   color=GREY),
            obj("GunScroll", [rect((0, 0), (0, 0), (10, 10), (-100, -100)), comp("Scrollbar")]),
            upgrade_panel(g),
            dialog("PurchasePanel", "", [
                label("Statement", "", *CENTRE, (760, 120), (0, 20), font=24),
                button("YesButton", "Yes", [on(g, "Garage.OnBuyYes")], *CENTRE, (180, 56), (-110, -100), color=GREEN),
                button("YesDiamondButton", "Yes", [on(g, "Garage.OnBuyYesDiamond")], *CENTRE, (180, 56), (-110, -100),
                       color=GREEN),
                button("YesTextureButton", "Yes", [on(g, "Garage.OnBuyYesTexture")], *CENTRE, (180, 56), (-110, -100),
                       color=GREEN),
                button("NoButton", "No", [on(g, "Garage.OnBuyNo")], *CENTRE, (180, 56), (110, -100), color=GREY),
                button("OkButton", "OK", [on(g, "Garage.OnBuyNo")], *CENTRE, (180, 56), (0, -100))]),
            dialog("HintPanel", "", [
                label("Text", "", *CENTRE, (760, 160), (0, 30), font=24),
                button("ContinueButton", "Continue", [on(g, "Garage.OnClickSelectaAndContinue")], *CENTRE, (200, 56),
                       (-120, -100), color=GREEN),
                button("OkButton", "OK", [on(g, "Garage.OnClickSelectaAndContinueOk")], *CENTRE, (200, 56),
                       (120, -100), color=GREY)]),
            dialog("MandatoryPanel", "", [
                label("Text", "", *CENTRE, (760, 120), (0, 20), font=24),
                button("OkButton", "OK", [on(g, "Garage.OnClickmandatoryUpgradePanelOk")], *CENTRE, (200, 56),
                       (0, -100))]),
            loading_panel()]
    # The dialogs' titles are their own labels, found by the controller's fields.
    for d in kids:
        if d.get("name") in ("HintPanel", "MandatoryPanel"):
            d["children"][1]["components"][1]["text"] = ""
    unlock = obj("UnlockSound", [comp("AudioSource", clip="unlock", playOnAwake=True)], active=False)
    u = c + "UpgradePanel/"
    fields = dict(buttonClickSound="ClickSound", lockedUI=[c + "BuyButton", c + "LockedMark"],
                  selectButton=c + "SelectButton", gunsScrollViewButtons=c + "GunList", unlockSound="UnlockSound",
                  upgradeInfoPanel=c + "HintPanel", priceTextObject=c + "PriceObject", textureParent=c + "SkinRows",
                  priceText=c + "PriceObject/Price", priceInDiamondText=c + "PriceObject/Diamonds",
                  availableCashText=c + "Wallet/Cash", availableDiamondText=c + "Wallet/Diamonds",
                  playerWeaponsScript="Turntable", purchasePanel=c + "PurchasePanel",
                  purchaseTitleText=c + "PurchasePanel/Title", purchaseStatementText=c + "PurchasePanel/Statement",
                  buyYesButton=c + "PurchasePanel/YesButton", buyNoButton=c + "PurchasePanel/NoButton",
                  isOkButton=c + "PurchasePanel/OkButton", buyYesButtonDiamond=c + "PurchasePanel/YesDiamondButton",
                  buyYesButtonGunTexture=c + "PurchasePanel/YesTextureButton", rewardedVideoText=c + "MessageLine",
                  upgradeButton=c + "UpgradeButton", loadingPanel=c + "LoadingPanel",
                  loadingBar=c + "LoadingPanel/Bar", mandatoryUpgradePanel=c + "MandatoryPanel",
                  mandatoryUpgradeText=c + "MandatoryPanel/Text", mandatoryUpgradeHeadingText=c + "MandatoryPanel/Title",
                  upgradeInfoText=c + "HintPanel/Text", scrollBarGuns=c + "GunScroll",
                  propertyBar=c + "Properties/OverallBar", propertyUpgradeBar=c + "Properties/OverallTarget",
                  pointsText=c + "Properties/Points", upgradePanel=c + "UpgradePanel",
                  silencerPriceText=u + "SilencerRow/Price", enableSilencer=u + "SilencerRow/On",
                  disableSilencer=u + "SilencerRow/Off", gunDisplays="Turntable")
    for caption, key in PROPERTIES:
        fields[key] = c + "Properties/%sLabel" % caption
        fields[key + "Bar"] = c + "Properties/%sBar" % caption
        fields[key + "UpgradeBar"] = c + "Properties/%sTarget" % caption
        fields[key + "PriceText"] = u + caption + "Row/Price"
        fields[key + "LevelText"] = u + caption + "Row/Level"
        fields[key + "MaxUpgraded"] = u + caption + "Row/Max"
    return {"statics": {"RenderSettings": {"ambientLight": "#8A8F80"}},
            "objects": gun_displays() + [click_sound(), unlock, canvas([background([0, 0, 0, 0])] + kids),
                                         obj(g, [comp("Garage", **fields)])]}


def main():
    scenes = {"splash": splash(), "main_menu": main_menu(), "mode_selection": mode_selection(),
              "level_selection": level_selection(), "garage": garage()}
    for name, body in scenes.items():
        write(os.path.join(CONTENT, "scenes", name + ".json"), body)


if __name__ == "__main__":
    main()
