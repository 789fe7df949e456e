#!/usr/bin/env python3
"""Writes the character-select flow's scenes into content/scenes/: its base scene with the
loader, the menu, the character selection, its mode and level selections, the activity
level and the free level.

    python3 tools/secondflow_scenes/make_secondflow_scenes.py

The output is committed beside it; run it again after a change.
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "mission_scene"))
sys.path.insert(0, os.path.join(HERE, "..", "shared"))

from characters_table import CHARACTERS as PLAYABLE, model_file  # noqa: E402
from scene_json import CENTRE, FULL, button, call, comp, image, instance, label, obj, panel, write  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")

NAVY = [0.08, 0.1, 0.16, 1]
TEAL = (0.1, 0.55, 0.6, 1)
GREY = (0.3, 0.3, 0.34, 1)
RED = (0.7, 0.16, 0.12, 1)
GREEN = (0.2, 0.6, 0.25, 1)
GOLD = (0.95, 0.75, 0.2, 1)

LEVELS = 11  # levels 0 to 9 through the level screen, and one more by "next level"
# Seconds for each level; level 1 (the second) is short enough to lose on time.
LEVEL_TIMES = [90, 20, 100, 110, 120, 130, 140, 150, 160, 170, 180]
CHARACTERS = [(c["name"], c["jacket"], c["price"], c["height"]) for c in PLAYABLE]  # name, colour, price, height
# What each one wears on the arms seen in first person: glove colour and sleeve thickness.
OUTFITS = {c["name"]: (c["glove"], c["sleeve"]) for c in PLAYABLE}
MODEL_HEIGHT = 1.79  # the soldier model's, feet to helmet


def canvas(children, sort=0):
    return obj("Canvas", [comp("Canvas", sortOrder=sort, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
               children=children)


def title(text, y=-60, font=52):
    return label("Title", text, (0.5, 1), (0.5, 1), (1000, 80), (0, y), font=font)


def cash_label(name="Cash"):
    return label(name, "500", (1, 1), (1, 1), (240, 50), (-150, -50), font=30,
                 extra=())


def btn(name, caption, calls, pos, size=(300, 70), colour=TEAL, amin=CENTRE[0], amax=CENTRE[1], active=True):
    return button(name, caption, calls, amin, amax, size, pos, color=colour, active=active)


# --- base -------------------------------------------------------------------------

def base():
    loading = panel("LoadingPanel", [
        label("Text", "Loading...", *CENTRE, (600, 60), (0, 60), font=36),
        image("Slider", [0.2, 0.2, 0.2, 1], *CENTRE, (640, 26), (0, 0), raycast=False,
              extra=[comp("Slider", min=0, max=1, value=0, fillRect="LoaderCanvas/LoadingPanel/Slider/Fill")],
              children=[image("Fill", list(TEAL), (0, 0), (0, 1), raycast=False)])], active=True, color=(0, 0, 0, 1))
    # What the loader switches on with the flow; the screens bring their own cameras.
    backdrop = obj("Backdrop", active=False)
    loader_canvas = obj("LoaderCanvas", [comp("Canvas", sortOrder=50, referenceResolution=[1280, 720],
                                              matchWidthOrHeight=0.5)], children=[loading])
    return {"objects": [backdrop, loader_canvas,
                        obj("SceneLoader", [comp("SceneLoader", Scene="Backdrop", Loading="LoaderCanvas/LoadingPanel",
                                                 slider="LoaderCanvas/LoadingPanel/Slider")])]}


# --- menu -------------------------------------------------------------------------

def main_menu():
    m = "MenuManager"
    options = panel("Options", [
        image("Box", [0.12, 0.14, 0.2, 0.97], *CENTRE, (700, 360), raycast=False),
        label("Heading", "Options", *CENTRE, (600, 60), (0, 120), font=36),
        label("SensitivityLabel", "Sensitivity", *CENTRE, (300, 40), (-150, 30), font=24),
        image("Sensitivity", [0.2, 0.2, 0.24, 1], *CENTRE, (260, 22), (150, 30),
              extra=[comp("Slider", min=0.1, max=2, value=1, fillRect="Canvas/Options/Sensitivity/Fill",
                          onValueChanged=[call(m, "MenuManager.setSensitivity")])],
              children=[image("Fill", list(TEAL), (0, 0), (0, 1), raycast=False)]),
        btn("BackButton", "Back", [call(m, "MenuManager._backbutton")], (0, -110), (220, 60), GREY)])
    cover = panel("Loading", [label("Text", "Loading...", *CENTRE, (600, 60), font=36)], color=(0, 0, 0, 1))
    kids = [image("Background", NAVY, *FULL, raycast=False), title("FIELD OPS", -80, 72),
            label("Subtitle", "Activity missions", (0.5, 1), (0.5, 1), (900, 40), (0, -150), font=26),
            cash_label("CashText"),
            btn("PlayButton", "Play", [call(m, "MenuManager.play")], (0, 60), (360, 84), GOLD),
            btn("OptionsButton", "Options", [call(m, "MenuManager._Option")], (0, -40)),
            btn("MoreCashButton", "+100 Coins", [call(m, "MenuManager.MoreCash")], (0, -130), colour=GREEN),
            btn("RateButton", "Rate Us", [call(m, "MenuManager.rateUs")], (-330, -230), (260, 60), GREY),
            btn("MoreGamesButton", "More Games", [call(m, "MenuManager.moreGames")], (330, -230), (260, 60), GREY),
            options, cover]
    return {"objects": [canvas(kids), obj(m, [comp("MenuManager", loading="Canvas/Loading",
                                                   SensitivitSlider="Canvas/Options/Sensitivity",
                                                   CashText="Canvas/CashText", Object="Canvas/Options")])]}


# --- characters -------------------------------------------------------------------

def character_model(i, character):
    # The soldier's build in the character's own outfit, drawn to his height, turning
    # slowly on a stand as the garage's guns do.
    name, k = character["name"], character["height"] / MODEL_HEIGHT
    figure = obj("Figure", [comp("ModelRenderer", model=model_file(character), clip="idle"),
                            comp("Turntable", degreesPerSecond=20)], rotation=[0, 200, 0], scale=[k, k, k])
    stand = obj("Stand", [comp("MeshRenderer", mesh="Cylinder", material="Metal", color=[0.45, 0.47, 0.5, 1])],
                position=[0, -0.04, 0], scale=[1.3, 0.04, 1.3])
    return obj(name, [comp("CharacterInfo", CharacterType=name, Name=name, Description=name)],
               children=[stand, figure], position=[i * 4, 0.08, 0])


def character_selector():
    s = "CharacterSelection"
    models = [character_model(i, c) for i, c in enumerate(PLAYABLE)]
    # Each view looks a little down on its stand, so the tallest stands clear of the title
    # and the shortest's boots of the buttons.
    views = [obj("View%d" % i, position=[i * 4, 1.5, -3.6], rotation=[9, 0, 0]) for i in range(len(CHARACTERS))]
    camera = obj("Camera", [comp("Camera", fieldOfView=50), comp("camera_movment_object",
                                                                 views=["Views/View%d" % i for i in range(len(CHARACTERS))],
                                                                 transitionSpeed=4, CurrentView="Views/View0")],
                 position=[0, 1.5, -3.6], rotation=[9, 0, 0])
    kids = [title("Choose Your Soldier", -50, 44), cash_label(),
            label("Name", "", (0.5, 0), (0.5, 0), (400, 40), (0, 170), font=28),
            btn("BackArrow", "<", [call(s, "CharacterSelection.Back")], (-520, 0), (90, 90), GREY),
            btn("NextArrow", ">", [call(s, "CharacterSelection.Next")], (520, 0), (90, 90), GREY),
            # Beside the figure, so the locked soldier still shows whole.
            image("Lock", [0.12, 0.12, 0.14, 0.9], *CENTRE, (84, 84), (200, 60), sprite="lockIcon", raycast=False),
            panel("PricePanel", [label("Price", "0", *CENTRE, (300, 50), (0, 0), font=32)], color=(0.1, 0.1, 0.1, 0.8)),
            btn("BuyButton", "Buy", [call(s, "CharacterSelection.Buy")], (0, -240), (240, 70), GOLD),
            btn("PlayButton", "Play", [call(s, "CharacterSelection.Play")], (0, -240), (240, 70), GREEN),
            btn("MoreCashButton", "+200 Coins", [call(s, "CharacterSelection.MoreCash")], (480, -290), (240, 56),
                GREY, ),
            btn("MenuButton", "Menu", [call(s, "CharacterSelection.BackLevel")], (-480, -290), (240, 56), GREY)]
    # The price panel is a small box, not a full cover.
    kids[6] = image("PricePanel", [0.1, 0.1, 0.1, 0.85], *CENTRE, (200, 56), (200, -20), active=False,
                    children=[label("Price", "0", font=30)])
    c = "Canvas/"
    # Its own daylight: added over the flow's base, it would otherwise keep an activity
    # level's look.
    look = {"ambientLight": "#8A8F80", "skybox": "SkyDay", "fog": False}
    return {"statics": {"RenderSettings": look},
            "objects": [obj("Floor", [comp("MeshRenderer", mesh="Cube", material="Concrete")],
                            position=[4, -0.05, 6], scale=[60, 0.1, 40]),
                        obj("Light", [comp("Light")], rotation=[50, 30, 0]),
                        obj("Characters", children=models), obj("Views", children=views), camera, canvas(kids),
                        obj(s, [comp("CharacterSelection",
                                     characters=["Characters/" + n for n, *_ in CHARACTERS],
                                     Cash=c + "Cash", Price=c + "PricePanel/Price",
                                     prices=[p for _, _, p, _ in CHARACTERS], lockImg=c + "Lock",
                                     buyBtn=c + "BuyButton", PlayBtn=c + "PlayButton", back=c + "BackArrow",
                                     next=c + "NextArrow", PricePnl=c + "PricePanel", camera_Movment_="Camera")])]}


# --- mode and level selection -----------------------------------------------------

def mode_selection():
    kids = [image("Background", NAVY, *FULL, raycast=False), title("Select Mode"), cash_label("CashText"),
            btn("CareerButton", "Career", [call("ModeSelection", "ModeSelection.CareerMode")], (-220, 40), (360, 200),
                GOLD),
            btn("FreeButton", "Free Mode", [call("ModeSelection", "ModeSelection.FreeMode")], (220, 40), (360, 200)),
            btn("MoreCashButton", "+20 Coins", [call("More", "More.MoreCash")], (220, -200), (260, 60), GREEN),
            btn("BackButton", "Back", [call("More", "More.back")], (-220, -200), (260, 60), GREY)]
    return {"objects": [canvas(kids), obj("ModeSelection", [comp("ModeSelection")]),
                        obj("More", [comp("More", tx="Canvas/CashText")])]}


def level_selection():
    s = "LevelSelection"
    buttons = []
    for i in range(10):
        b = btn("Level%d" % (i + 1), str(i + 1), [call(s, "LevelSelection.PlayLvl", i)],
                (-440 + 220 * (i % 5), 90 - 170 * (i // 5)), (180, 130), GOLD)
        b["components"][2].update(interactable=False, targetGraphic="Canvas/Levels/Level%d" % (i + 1),
                                  disabledColor=[0.3, 0.3, 0.32, 1])
        buttons.append(b)
    kids = [image("Background", NAVY, *FULL, raycast=False), title("Select Level"), cash_label(),
            obj("Levels", children=buttons),
            btn("MoreCashButton", "+20 Coins", [call(s, "LevelSelection.MoreCash")], (440, -270), (240, 56), GREEN),
            btn("ModesButton", "Modes", [call(s, "LevelSelection.backButton")], (-440, -270), (240, 56), GREY),
            btn("MenuButton", "Menu", [call(s, "LevelSelection.Back")], (-180, -270), (240, 56), GREY)]
    return {"objects": [canvas(kids), obj(s, [comp("LevelSelection", levels="Canvas/Levels", Cash="Canvas/Cash")])]}


# --- levels ----------------------------------------------------------------------

def block(name, position, scale, material, yaw=0):
    return obj(name, [comp("MeshRenderer", mesh="Cube", material=material), comp("BoxCollider")], position=position,
               rotation=[0, yaw, 0], scale=scale)


def course(i):
    """Level i's own ground between the spawn point (the origin, facing +z) and its beacon:
    a wall across the straight way with a way round at either end, and crates to weave
    through, seeded by the level so that each is laid out its own way."""
    rng = random.Random(7000 + i)
    bearing = math.radians(rng.uniform(-45, 45))
    distance = 15 + i * 0.9 + rng.uniform(0, 3)
    ahead = (math.sin(bearing), math.cos(bearing))
    side = (ahead[1], -ahead[0])
    yaw = round(math.degrees(bearing), 2)

    def at(along, across, y):
        return [round(ahead[0] * along + side[0] * across, 2), y, round(ahead[1] * along + side[1] * across, 2)]
    wall_len = round(rng.uniform(5, 9), 2)
    wall = block("Wall", at(distance * 0.55, rng.uniform(-1.5, 1.5), 1.25), [wall_len, 2.5, 0.4],
                 rng.choice(["Concrete", "Brick"]), yaw)
    crates = [block("Crate%d" % k, at(distance * f, rng.choice([-1, 1]) * rng.uniform(1.8, 3), 0.6), [1.2, 1.2, 1.2],
                    "Metal", round(rng.uniform(0, 90), 2)) for k, f in enumerate((0.3, 0.8))]
    return at(distance, 0, 1), [wall] + crates


def activity(i):
    """Level i: reach the beacon. The beacon's trigger completes the activity; its dialogue
    trigger speaks when the activity starts, and a cutscene marker raises its events."""
    a = "Activities/Activity%d" % i
    goal, cover = course(i)
    # A thin shaft of light over it shows the way from anywhere on the field.
    shaft = obj("Shaft", [comp("MeshRenderer", mesh="Cylinder", color=[1, 0.9, 0.45, 1])], position=[0, 6, 0],
                scale=[0.15, 5, 0.15])
    beacon = obj("Beacon", [comp("MeshRenderer", mesh="Cylinder", color=[0.95, 0.75, 0.2, 1]),
                            comp("BoxCollider", isTrigger=True, size=[2, 4, 2]),
                            comp("ActivityGoal", OnReached=[call(a, "Activity.ActivityComplete")])],
                 position=goal, children=[shaft])
    talk = obj("Dialogue", [comp("Dialogue", _Dialogue="Level %d: reach the beacon before the time runs out." % (i + 1))],
               active=False)
    cut = obj("Cutscene", [comp("TimelineEvents",
                                OnTimelineStart=[call("GameManager", "GameManager.dialouge", "Activity %d" % (i + 1))],
                                OnTimelineEnd=[])], active=False)
    return obj("Activity%d" % i, [comp("Activity", OnInitDelayTimer=0.5,
                                       OnInit=[call(a + "/Dialogue", "SetActive", True),
                                               call(a + "/Cutscene", "SetActive", True)],
                                       OnComplete=[call("GameManager", "GameManager.ActivityComplete")],
                                       OnFailed=[call("GameManager", "GameManager.ActivityFailed")])],
               children=[beacon, talk, cut] + cover)


def outfit(name, colour):
    """The chosen character's forearms and gloves, placed relative to the player's camera:
    the right hand on the grip, the left on the fore-end."""
    glove, thick = OUTFITS[name]
    w = 0.09 * thick

    def part(part_name, c, position, scale, rotation):
        return obj(part_name, [comp("MeshRenderer", mesh="Cube", color=c)], position=position, rotation=rotation,
                   scale=scale)
    return obj(name, children=[
        part("RightSleeve", colour, [0.3, -0.33, 0.3], [w, w, 0.3], [-10, -12, 0]),
        part("RightGlove", glove, [0.25, -0.29, 0.44], [0.075 * thick, 0.075 * thick, 0.09], [-10, -12, 0]),
        part("LeftSleeve", colour, [0.02, -0.33, 0.52], [w, w, 0.36], [-12, 35, 0]),
        part("LeftGlove", glove, [0.14, -0.27, 0.66], [0.075 * thick, 0.075 * thick, 0.09], [-12, 35, 0]),
    ], active=False)


def level(scene_name, free):
    g = "GameManager"
    c = "Canvas/"
    win = panel("WinPanel", [label("Text", "Level Complete!", *CENTRE, (700, 80), (0, 120), font=52),
                             btn("NextButton", "Next Level", [call(g, "GameManager.GetNextScene")], (0, 0), colour=GOLD),
                             btn("RestartButton", "Restart", [call(g, "GameManager.Restart")], (-330, -120)),
                             btn("MenuButton", "Menu", [call(g, "GameManager.MainMenu")], (330, -120), colour=GREY)])
    over = panel("GameOverPanel", [label("Text", "Time's Up!", *CENTRE, (700, 80), (0, 120), font=52),
                                   btn("RestartButton", "Restart", [call(g, "GameManager.Restart")], (-180, 0)),
                                   btn("MenuButton", "Menu", [call(g, "GameManager.MainMenu")], (180, 0),
                                       colour=GREY)], color=(0.3, 0, 0, 0.8))
    pause = panel("PausePanel", [label("Text", "Paused", *CENTRE, (600, 80), (0, 100), font=52),
                                 btn("ResumeButton", "Resume", [call(g, "GameManager.Resume")], (0, 0), colour=GREEN),
                                 btn("MenuButton", "Menu", [call(g, "GameManager.MainMenu")], (0, -100),
                                     colour=GREY)])
    # Tapping the open panel skips the line: the panel closes at once.
    box = button("Box", None, [call("DialogueManager", "DialogueManager.StopDialog")], *FULL, color=(0.05, 0.05, 0.1, 0.8),
                 children=[label("Text", "", font=24), label("Hint", "tap to skip", (1, 0), (1, 0), (160, 24),
                                                            (-90, 14), font=16)], active=False)
    dialogue = obj("DialoguePanel", [comp("UiRect", anchorMin=[0.5, 0], anchorMax=[0.5, 0], sizeDelta=[900, 90],
                                          anchoredPosition=[0, 70]),
                                     comp("Animator", controller={"parameters": [{"name": "Open", "type": "Bool"}],
                                                                  "clips": [{"name": "Idle", "length": 1, "loop": True}]}),
                                     comp("PanelOpenView", content=c + "DialoguePanel/Box")], children=[box])
    kids = [label("Timer", "", (0.5, 1), (0.5, 1), (200, 60), (0, -40), font=40),
            label("Typed", "", (0, 1), (0, 1), (500, 40), (270, -40), font=24, align="MiddleLeft"),
            image("HealthBack", [0.2, 0.2, 0.2, 0.8], (0, 1), (0, 1), (300, 24), (170, -90), raycast=False),
            image("Health", [0.8, 0.15, 0.12, 1], (0, 1), (0, 1), (296, 20), (170, -90), raycast=False, filled=True),
            btn("PauseButton", "II", [call("PanelControls", "PanelControls.StopTime"),
                                      call(g, "GameManager.PausePanalSetting")], (0, 0), (80, 80), GREY, (1, 1), (1, 1)),
            btn("InfoButton", "i", [call("DialogueManager", "DialogueManager.ShowDialoguePanel")], (0, 0), (60, 60),
                GREY, (0, 0), (0, 0)),
            image("Indicator", [1, 1, 1, 0], *CENTRE, (60, 60), (0, 160), raycast=False),
            dialogue, win, over, pause]
    # Enter takes the panel's first way on, as on the missions' panels.
    win["children"][1]["components"][2]["hotkey"] = "confirm"
    over["children"][1]["components"][2]["hotkey"] = "confirm"
    # The buttons at the corners sit inside the screen.
    kids[4]["components"][0]["anchoredPosition"] = [-60, -60]
    kids[4]["components"][2]["hotkey"] = "pause"  # Escape pauses, as in the missions
    kids[4]["components"][2]["clickOnFocusLoss"] = True
    kids[5]["components"][0]["anchoredPosition"] = [50, 50]
    # Free mode plays the same activities without the clock.
    acts = [activity(i) for i in range(LEVELS)]
    objects = [
        obj("Ground", [comp("MeshRenderer", mesh="Cube", color=[0.35, 0.42, 0.28, 1]), comp("BoxCollider",
                                                                                          size=[1, 1, 1])],
            position=[0, -0.5, 0], scale=[60, 1, 60]),
        obj("Light", [comp("Light")], rotation=[50, -30, 0]),
        instance("templates/player.json", "Player", position=[0, 0, 0]),
        obj("Activities", children=acts),
        # The character chosen on the selection screen, dressed on the player's camera.
        obj("Outfits", [comp("CharacterOutfit", outfits=["Outfits/" + n for n, *_ in CHARACTERS],
                             anchor="Player/Lean/Main Camera", replaces="Hands")],
            children=[outfit(n, c) for n, c, *_ in CHARACTERS]),
        obj("IndicatorRoot", children=[obj("Helper")]),
        canvas(kids),
        obj("ActivityManager", [comp("ActivityManager", Activities="Activities")]),
        obj("SaveManager", [comp("SaveManager")]),
        obj("PanelControls", [comp("PanelControls")]),
        obj("Timer", [comp("MyTimer", timerText=c + "Timer", LevelTimes=LEVEL_TIMES)], active=not free),
        obj("DialogueManager", [comp("DialogueManager", Dialogue=c + "DialoguePanel/Box/Text",
                                     DialoguePanel=c + "DialoguePanel", InfoBtn=c + "InfoButton")]),
        obj(g, [comp("GameManager", Player="Player", winpanal=c + "WinPanel", PausePana=c + "PausePanel",
                     GameOver=c + "GameOverPanel", indicatorHelperRoot="IndicatorRoot",
                     indicatorImage=c + "Indicator", indicatorHelper="IndicatorRoot/Helper",
                     indicatorRotate=c + "Indicator", playerHealthBar=c + "Health", delay=0.05, TX=c + "Typed",
                     levelScene=scene_name)]),
    ]
    # A clear day with light haze, as the day missions have: the field is lit whatever
    # was played before.
    look = {"ambientLight": "#FFFFFF", "skybox": "SkyDay", "fog": True, "fogColor": "#BDD4E8", "fogDensity": 0.0055}
    return {"statics": {"RenderSettings": look}, "objects": objects}


SCENES = {  # file: (scene name, body)
    "second_flow": lambda: base(),
    "flow_main_menu": main_menu,
    "flow_character_selector": character_selector,
    "flow_mode_selection": mode_selection,
    "flow_level_selection": level_selection,
    "flow_activity_level": lambda: level("StoryMode", False),
    "flow_free_mode": lambda: level("FreeMode", True),
}


def main():
    for name, make in SCENES.items():
        write(os.path.join(CONTENT, "scenes", name + ".json"), make())


if __name__ == "__main__":
    main()
