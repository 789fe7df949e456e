#!/usr/bin/env python3
"""Writes the mission scene (content/scenes/mission.json) and its cutscene timelines
(content/timelines/*.json) from the level lists in levels.py.

    python3 tools/mission_scene/make_mission_scene.py

Run it again after changing this folder; the output is committed beside it.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout  # noqa: E402
import levels  # noqa: E402
from door_template import TEMPLATE as DOOR, door_template, level_doors  # noqa: E402
from player_template import player_template  # noqa: E402
from scene_json import CENTRE, FULL, button, call, comp, image, instance, label, obj, panel, rect, write  # noqa: E402
from props import place_prop  # noqa: E402
from timelines import CUTSCENES, timeline_files  # noqa: E402
from weather import weather  # noqa: E402
from scene_json import icon_sprite  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

GM = "GameManager"
SOLDIER = "templates/soldier.json"
VICTIM = "templates/victim.json"
HELICOPTER = "templates/helicopter.json"
# The guns in gun-index order, as the game's catalogue names them; the mission reads its
# gun names from the same file when it starts, so only the gun buttons are made here.
with open(os.path.join(CONTENT, "guns.json"), encoding="utf-8") as _f:
    GUNS = [gun["name"] for gun in json.load(_f)["guns"]]
# The shared settings panel and caption line, placed at the scene's root.
SETTINGS = "SettingsMenu"
# A button whose face is its own picture shows it untinted.
PICTURE_FACE = (1, 1, 1, 1)


# --- interface pieces -------------------------------------------------------------

def gm(operation, argument=None):
    return call(GM, "GamePlay." + operation, argument)


# --- the world --------------------------------------------------------------------

def box(name, position, scale, color, tag="Stone", layer=None, material=None):
    look = {"material": material} if material else {"color": color}
    return obj(name, [comp("BoxCollider"), comp("MeshRenderer", mesh="Cube", **look)],
               position=position, scale=scale, tag=tag, layer=layer)


def tree(name, x, z):
    return obj(name, [comp("CapsuleCollider", radius=0.5, height=2),
                      comp("MeshRenderer", mesh="Capsule", material="Foliage")],
               position=[x, 3, z], scale=[1.6, 3, 1.6], tag="Wood")


with open(os.path.join(CONTENT, SOLDIER), encoding="utf-8") as _f:
    # The soldier's rifle as the model tool placed it in his aiming hand, flash left out.
    HELD_RIFLE = dict(next(c for c in json.load(_f)["object"]["children"] if c["name"] == "Rifle"), children=[])
# Who a cutscene shows: the base's own soldiers in green, or the terrorists.
FIGURES = {"army": "models/character_ranger.glb", "terrorist": "models/soldier.glb"}


def figure(name, x, z, side, clip, yaw=0):
    """A character that only acts in a cutscene: no damage receiver and no collider, so
    nothing counts or hits it, whatever pose it plays."""
    return obj(name, [comp("ModelRenderer", model=FIGURES[side], clip=clip)], position=[x, 0, z],
               rotation=[0, yaw, 0], children=[HELD_RIFLE])


def world():
    ground = box("Ground", [0, -0.5, 0], [240, 1, 240], [0.38, 0.44, 0.27, 1], tag="Dirt", material="Ground")
    # The surroundings every level shares stand beyond its own ground (layout.py), so
    # each level's base reads on its own against them.
    forest = obj("Forest", children=[tree("Tree%d" % (i + 1), x, z) for i, (x, z) in enumerate(
        [(-60, 20), (-66, 40), (-58, 62), (62, 44), (68, 24), (60, 66), (-64, -10), (66, -20)])])
    base = obj("Base", children=[
        box("WallNorth", [0, 2, 100], [60, 4, 1], [0.6, 0.58, 0.54, 1], material="Concrete"),
        box("WallWest", [-30, 2, 85], [1, 4, 30], [0.6, 0.58, 0.54, 1], material="Concrete"),
        box("WallEast", [30, 2, 85], [1, 4, 30], [0.6, 0.58, 0.54, 1], material="Concrete"),
        box("Tower", [24, 4, 96], [4, 8, 4], [0.5, 0.48, 0.44, 1], material="ConcreteDark")])
    village = obj("Village", children=[
        box("House%d" % (i + 1), [x, 2, z], [6, 4, 6], [0.7, 0.62, 0.5, 1], material="Brick") for i, (x, z) in
        enumerate([(-20, 113), (-8, 118), (8, 116), (20, 112)])])
    lake = obj("Lake", [comp("BoxCollider", isTrigger=True, size=[16, 2, 16]),
                        comp("WaterZone", breathTime=15, drownDamage=10)],
               children=[obj("Surface", [comp("MeshRenderer", mesh="Plane", material="Water")],
                             position=[0, 1, 0], scale=[1.6, 1, 1.6])],
               position=[-60, 0.5, -50], tag="Water")
    river = obj("River", [comp("BoxCollider", isTrigger=True, size=[8, 2, 80]),
                          comp("WaterZone", breathTime=15, drownDamage=10)],
                children=[obj("Surface", [comp("MeshRenderer", mesh="Plane", material="Water")],
                              position=[0, 1, 0], scale=[0.8, 1, 8])],
                position=[80, 0.5, 0], tag="Water")
    ladder = obj("Ladder", [comp("BoxCollider", isTrigger=True, size=[1.2, 8, 1]),
                            comp("Ladder", climbSpeed=2.5)],
                 children=[obj("Rails", [comp("MeshRenderer", mesh="Cube", color=[0.45, 0.3, 0.15, 1])],
                               position=[0, 0, 0.4], scale=[0.8, 8, 0.1])],
                 position=[24, 4, 93.5])
    rain = obj("Rain", [comp("ParticleSystem", looping=True, playOnAwake=True, startLifetime=1.5, startSpeed=12,
                             startSize=0.05, startColor=[0.7, 0.75, 0.85, 0.6], gravityModifier=1,
                             emissionRate=400, shape="Sphere", shapeRadius=30, simulationSpace="World",
                             maxParticles=2000, randomSeed=5)],
               position=[0, 25, 0], rotation=[90, 0, 0], active=False)
    effects = obj("Effects", [
        comp("EffectsPool", registry=[{"prefab": "@templates/bullet_mark.json", "poolSize": 24}]),
        comp("PositionalSoundPlayer", voices=8)])
    helper = obj("IndicatorHelperRoot", children=[obj("Helper")])
    rig = obj("RigCamera", [comp("Camera", fieldOfView=55, farClipPlane=800)], position=[0, 12, -50],
              rotation=[15, 0, 0])
    return [obj("Sun", [comp("Light", color=[1, 0.96, 0.88], intensity=1)], rotation=[50, -30, 0]),
            ground, obj("Environment", children=[forest, base, village]), lake, river, ladder, rain, effects,
            helper, rig]


def sounds():
    def source(name, clip, loop=False):
        fields = {"clip": clip, "playOnAwake": False}
        if loop:
            fields["loop"] = True
        return obj(name, [comp("AudioSource", **fields)])
    return obj("Sounds", children=[
        source("ButtonClick", "uiClick"),
        source("NewStoryVoice", "storyVoice11"),
        source("NewStoryVoice16to20", "storyVoice16"),
        source("NewStoryVoiceEnd", "storyVoiceEnd15"),
        source("NewStoryVoiceEnd16to20", "storyVoiceEnd20"),
        source("Objective", "objectiveBriefing"),
        source("TrainHorn", "trainHorn"),
        source("RadioChatter", "radioChatter"),
        source("Forest", "forestDay", loop=True),
        source("BaseUnderAttack", "baseUnderAttack"),
        source("MissionComplete", "missionComplete"),
        source("MissionFailed", "missionFailed")])


# --- levels -----------------------------------------------------------------------

SPAWN = [0, 0.05, -30]


def level_object(mode, n, path, enemies, victims, extra=(), note=""):
    """Level n of a mode and its spawn point's place: the ground laid out for it
    (layout.py) as child 0, then what the mode adds."""
    gate_closed = not game_row_opens_gate(mode, n)
    ground, spawn = layout.build(mode, n, path + "/Ground", levels.SITES[mode][n - 1], levels.theme(mode, n),
                                 enemies, victims, gate_closed, perched=2 if "tower guards" in note else None,
                                 nuclear_site=(mode, n) in (("Day", 20), ("Night", 39)))
    return obj("Level%d" % n, children=[obj("Ground", children=ground)] + list(extra), active=False), spawn


def game_row_opens_gate(mode, n):
    # The level table takes DisableObjectLevel12 away in these two rows only.
    return (mode, n) in (("Day", 12), ("Night", 23))


def spawn_points(places):
    return [obj("Spawn%d" % n, position=list(p)) for n, p in enumerate(places, start=1)]


def security_zone(level_path):
    """Where a security-breach level is held: its bar shows on a canvas of the level's
    own, so only that level shows it."""
    zone = level_path + "/SecurityBreachZone"
    bar = obj("BreachCanvas", [comp("Canvas", sortOrder=5, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
              children=[image("Bar", [0, 0, 0, 0.5], (0.5, 1), (0.5, 1), (300, 20), (0, -90), raycast=False,
                              children=[obj("Fill", [rect(*FULL), comp("Image", color=[0.9, 0.2, 0.2, 1],
                                                                        raycastTarget=False,
                                                                        fields={"type": "Filled",
                                                                                "fillAmount": 0}),
                                                   comp("PaletteColour", role="Danger")])])])
    return obj("SecurityBreachZone", [comp("BoxCollider", isTrigger=True, size=[8, 3, 8]),
                                      comp("AudioSource", clip="baseUnderAttack", loop=True, playOnAwake=False),
                                      comp("SecurityBreachHadler", bar=zone + "/BreachCanvas/Bar/Fill")],
               children=[obj("Marker", [comp("MeshRenderer", mesh="Plane", color=[0.9, 0.2, 0.2, 0.5]),
                                        comp("PaletteColour", role="Danger")],
                             position=[0, -1.4, 0], scale=[0.8, 1, 0.8]), bar],
               position=[0, 1.5, 10])


CONTAINERS = {"Day": "LevelManager", "Night": "LevelManagerNightMode",
              "ChiefRescue": "LevelManagerChiefRescueMode"}


def mode_levels(mode, rows):
    out, places = [], []
    for n, (enemies, victims, note) in enumerate(rows, start=1):
        path = "%s/Level%d" % (CONTAINERS[mode], n)
        extra = [security_zone(path)] if (mode, n) in levels.SECURITY_BREACH else []
        extra += level_doors(mode, n)
        level, spawn = level_object(mode, n, path, enemies, victims, extra, note)
        out.append(level)
        places.append(spawn)
    return out, places


def airstrike_levels():
    out, places = [], []
    for n, (enemies, helis) in enumerate(levels.AIRSTRIKE, start=1):
        # One gunship opens the attack; each one shot down brings the next while more
        # are needed, so exactly the level's target flies, one at a time.
        late = [instance(HELICOPTER, "Helicopter1", [-16, 18, 45], [0, 90, 0])] if helis else []
        level, spawn = level_object("Airstrike", n, "LevelManagerAirstrikeMode/Level%d" % n, enemies, 0,
                                    [obj("Helicopters", children=late, active=False)])
        out.append(level)
        places.append(spawn)
    return out, places


DEPARTURE_BUTTON = "UiCanvas/HUD/DepartureButton"


def story_levels():
    out, places = [], []
    for n, (enemies, ending, _note) in enumerate(levels.STORY, start=1):
        # Where the level ends: a departure trigger here plays the ending cutscene, or
        # (levels without one) calls GamePlay.LevelCmplete through its own scene event.
        here = "LevelManagerStory/Level%d/Departure" % n
        components = [comp("BoxCollider", isTrigger=True, size=[4, 3, 4])]
        if ending:
            components.append(comp("TimelineController", Cutscene=ending,
                                   SkipButton="UiCanvas/CutscenePanel/SkipButton"))
            leave = [call(here, "TimelineController.Play")]
        else:
            leave = [gm("LevelCmplete")]
        components.append(comp("DepartureTrigger", PlayerTriggerEvent=leave, button=DEPARTURE_BUTTON))
        departure = obj("Departure", components, position=[layout.DEPARTURE[0], 1.5, layout.DEPARTURE[1]])
        level, spawn = level_object("StoryMode", n, "LevelManagerStory/Level%d" % n, enemies, 0, [departure])
        out.append(level)
        places.append(spawn)
    return out, places


def level_switches():
    """The level-specific objects the level table and the mission loop switch."""
    gate = obj("DisableObjectLevel12", children=[box("Gate", [0, 2, 4], [14, 4, 0.6], [0.35, 0.3, 0.25, 1],
                                                     tag="Metal", material="Metal")])
    # Off the middle, where the gate would hide them from the level's start.
    tx, tz = layout.TARGET19
    target19 = obj("EnableObjectLevel19", children=[instance(VICTIM, "MainTarget", [tx, 0, tz], [0, 165, 0])],
                   active=False)
    sx, sz = layout.SITE20
    site20 = obj("EnableObjectLevel20", children=[
        box("NuclearSite", [sx, 1, sz], [6, 2, 6], [0.3, 0.5, 0.3, 1], tag="Metal", material="Metal"),
        instance(SOLDIER, "SiteGuard1", [sx - 5, 0, sz - 4], [0, 200, 0]),
        instance(SOLDIER, "SiteGuard2", [sx + 5, 0, sz - 4], [0, 200, 0])], active=False)
    return obj("LevelObjects", children=[gate, target19, site20])


def containers():
    out = []
    for mode, levels_name, positions_name, (made, places) in (
            ("Day", "LevelManager", "PositionManager", mode_levels("Day", levels.DAY)),
            ("Night", "LevelManagerNightMode", "PositionManagerNightMode", mode_levels("Night", levels.NIGHT)),
            ("ChiefRescue", "LevelManagerChiefRescueMode", "PositionManagerChiefRescueMode",
             mode_levels("ChiefRescue", levels.CHIEF_RESCUE)),
            ("Airstrike", "LevelManagerAirstrikeMode", "PositionManagerAirstrikeMode", airstrike_levels()),
            ("StoryMode", "LevelManagerStory", "PositionManagerStoryMode", story_levels())):
        out += [obj(levels_name, children=made), obj(positions_name, children=spawn_points(places))]
    return out + [level_switches()]


# --- Day story scenes -------------------------------------------------------------

def cutscene_canvas(children):
    return obj("Canvas", [comp("Canvas", sortOrder=20, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
               children=children)


def story_label(name, amin, amax, font=26):
    return label(name, "", amin, amax, font=font, extra=[comp("TextTyper", typeClip="typing", caption=True)])


def skip_button():
    return button("SkipButton", "Skip", [gm("OnClickSkip")], (1, 1), (1, 1), (160, 56), (-100, -50), key="pause")


def cutscene_camera(name="Camera", position=(0, 6, -60), active=True):
    return obj(name, [comp("Camera", fieldOfView=60, farClipPlane=600)], position=list(position),
               rotation=[10, 0, 0], active=active)


def day_cutscenes():
    # The base's soldiers hold their ground against the attackers kneeling to fire.
    running = obj("RunningSoldiers", children=[figure("Runner%d" % i, -12 + 6 * i, 20, "army", "aim")
                                               for i in range(1, 5)])
    shooting = obj("ShootingSoldiers", children=[figure("Shooter%d" % i, -9 + 6 * i, 34, "terrorist", "kneel", 180)
                                                 for i in range(1, 4)])
    barrels = obj("Barrels", children=[instance("templates/explosive_barrel.json", "Barrel%d" % i,
                                                [-20 + 10 * i, 0, 45]) for i in range(1, 4)])
    path = obj("CameraPath", [
        comp("CameraPath", points=[{"position": [0, 8, -70], "lookTarget": "Cutscenes/Level1Opening/LookAt"},
                                   {"position": [-25, 10, -30], "lookTarget": "Cutscenes/Level1Opening/LookAt"},
                                   {"position": [0, 14, 0], "lookTarget": "Cutscenes/Level1Opening/LookAt"},
                                   {"position": [25, 10, 20], "lookTarget": "Cutscenes/Level1Opening/LookAt"}]),
        comp("CameraPathPlayer", camera="Cutscenes/Level1Opening/Camera")])
    opening1 = obj("Level1Opening", children=[
        cutscene_camera(), path, obj("LookAt", position=[0, 1, 35]), running, shooting, barrels,
        cutscene_canvas([story_label("StoryText", (0.1, 0.05), (0.9, 0.25)), skip_button()])], active=False)

    closing10 = obj("Level10Closing", children=[
        cutscene_camera("MovingCamera"), cutscene_camera("StaticCamera", (0, 3, -10), active=False),
        obj("ShootingSoldiersEnd", children=[figure("Shooter%d" % i, -6 + 4 * i, 10, "army",
                                                    "kneel" if i % 2 else "aim") for i in range(1, 4)]),
        cutscene_canvas([story_label("StoryTextEnd", (0.1, 0.05), (0.9, 0.3)),
                         image("FadePanel", [0, 0, 0, 1], *FULL, active=False, raycast=False)])], active=False)

    opening11 = obj("Level11Opening", children=[
        cutscene_camera(), cutscene_canvas([story_label("StoryText1", (0.05, 0.45), (0.95, 0.95), font=22),
                                            story_label("StoryText2", (0.1, 0.05), (0.9, 0.25)), skip_button()])],
        active=False)
    closing15 = obj("Level15Closing", children=[
        cutscene_camera(), cutscene_canvas([story_label("EndStoryText1", (0.05, 0.45), (0.95, 0.95), font=22),
                                            story_label("EndStoryText2", (0.1, 0.05), (0.9, 0.25))])],
        active=False)
    opening16 = obj("Level16Opening", children=[
        cutscene_camera(), cutscene_canvas([story_label("StoryText", (0.05, 0.2), (0.95, 0.95), font=22),
                                            skip_button()])], active=False)
    closing20 = obj("Level20Closing", children=[
        cutscene_camera(), cutscene_canvas([story_label("EndStoryText", (0.05, 0.2), (0.95, 0.95), font=22)])],
        active=False)
    return obj("Cutscenes", children=[opening1, closing10, opening11, closing15, opening16, closing20])


# --- StoryMode cutscenes ----------------------------------------------------------

# What stands in each story cutscene: its props (place_prop kinds) and where its people
# stand in its two beats, laid out in front of the cutscene camera.
CUTSCENE_PROPS = {
    "Lvel4StartingTimeLine": ["vehicle", "vehicle", "sandbags"], "Level4EndingTimeLine": ["vehicle", "barrel"],
    "Level5StartingTimeLine": ["building", "crate", "crate"], "Level5EndingTimeLine": ["building", "barrel"],
    "Level6StartingTimeLine": ["rock", "rock", "tent"], "Level6EndingTimeLine": ["rock", "rock"],
    "Level8StartingTimeline": ["vehicle", "vehicle", "vehicle"], "Level8EndingTimeline": ["vehicle", "vehicle", "tent"],
}


def cutscene_props(name):
    kinds = CUTSCENE_PROPS.get(name, ["building", "sandbags", "crate"])
    placed = []
    for i, kind in enumerate(kinds):
        placed += place_prop(kind, "%s%d" % (kind.capitalize(), i + 1), [-14 + 14 * i, 0, -8 + 3 * (i % 2)],
                             90 if kind == "vehicle" else 0, None, layout.THEMES["snow"])
    first = [figure("Actor%d" % i, -4 + 4 * i, -20, "army", "idle", 180) for i in range(3)]
    second = obj("Beat2", children=[figure("Actor%d" % i, -6 + 4 * i, -14, "army", "aim", 180) for i in range(4)],
                 active=False)
    return obj("%sProps" % name, children=placed + first + [second], active=False)


def story_cutscenes():
    """The timeline manager, its player, camera and the props its cutscenes show."""
    props = obj("CutsceneProps", children=[cutscene_props(name) for name in CUTSCENES])
    manager = obj("TimelineManager", [
        comp("TimelinePlayer", extrapolationMode="None"),
        comp("TimelineManager", CutsceneCamera="StoryCutscenes/CutsceneCamera", Fade="UiCanvas/HUD",
             SkipButton="UiCanvas/CutscenePanel/SkipButton", playableDirector="StoryCutscenes/TimelineManager",
             Custscens=list(CUTSCENES), AllCutscenesAssets="StoryCutscenes/CutsceneProps",
             CutscenesShowObject=["UiCanvas/CutscenePanel"],
             CutscenesHideObjects=["UiCanvas/HUD", "Player/HUD"], Player="Player",
             ins="StoryCutscenes/TimelineManager")])
    camera = cutscene_camera("CutsceneCamera", (0, 5, -45), active=False)
    return obj("StoryCutscenes", children=[manager, camera, props])


# --- the interface ----------------------------------------------------------------

def hud():
    timer_anim = comp("Animator", controller={
        "parameters": [{"name": "Start", "type": "Bool"}],
        "clips": [{"name": "Steady", "length": 1, "loop": True}, {"name": "Blink", "length": 0.5, "loop": True}],
        "states": [{"name": "Steady", "clip": "Steady"}, {"name": "Blink", "clip": "Blink"}],
        "transitions": [{"from": "Steady", "to": "Blink", "conditions": [{"parameter": "Start", "mode": "If"}]},
                        {"from": "Blink", "to": "Steady", "conditions": [{"parameter": "Start", "mode": "IfNot"}]}]})
    health = image("HealthBar", [0, 0, 0, 0.5], (0, 1), (0, 1), (300, 22), (180, -30), children=[
        obj("Fill", [rect(*FULL), comp("Image", color=[0.2, 0.85, 0.25, 1], fillMethod="Horizontal",
                                       raycastTarget=False, fields={"type": "Filled"}),
                     comp("PaletteColour", role="Health")])], raycast=False)
    count_box = image("CountBox", [0, 0, 0, 0.5], (1, 1), (1, 1), (180, 50), (-320, -30), active=False, children=[
        image("Icon", [1, 1, 1, 1], (0, 0.5), (0, 0.5), (40, 40), (25, 0), sprite="helicopterIcon", raycast=False),
        label("Count", "0/0", (0.3, 0), (1, 1), font=26)], raycast=False)
    indicator = obj("DamageIndicator", [rect(*CENTRE, (300, 300))], children=[
        image("Arrow", [1, 1, 1, 0], (0.5, 1), (0.5, 1), (60, 40), (0, -20), sprite="damageArrow", raycast=False)])
    guns_button = button("ChangeGunButton", None, [gm("OnClickGunButton")], (1, 0), (1, 0), (110, 110), (-260, 80),
                         color=PICTURE_FACE, sprite="gunIcon", key="guns", children=[
                             label("Label", "Guns", (0, 0), (1, 0), (0, 28), (0, -16), font=20)])
    knife = button("KnifeButton", None, [gm("OnClickKnifeButton")], (1, 0), (1, 0), (110, 110), (-130, 80),
                   color=PICTURE_FACE, sprite="knifeIcon", key="knife", children=[
                       # With the knife out the face shows the gun it goes back to; so does the label.
                       label("Label", "Knife", (0, 0), (1, 0), (0, 28), (0, -16), font=20, extra=[
                           comp("SpriteCaption", face="UiCanvas/HUD/KnifeButton", sprites=["knifeIcon", "gunIcon"],
                                captions=["Knife", "Gun"])])])
    # Offered by a story level's departure point; its click listeners are the trigger's.
    departure = button("DepartureButton", "Leave", [], (0.5, 0), (0.5, 0), (240, 70), (0, 140), active=False,
                       key="use")
    return obj("HUD", [rect(*FULL), comp("UiGroup")], children=[
        label("Timer", "00:00", (0.5, 1), (0.5, 1), (200, 50), (0, -35), font=34, extra=[timer_anim]),
        label("Kills", "0", (1, 1), (1, 1), (120, 50), (-90, -30), font=30),
        health, count_box, indicator, guns_button, knife, departure,
        button("PauseButton", "II", [gm("OnClickPause")], (0, 1), (0, 1), (70, 70), (50, -80), key="pause",
               on_focus_loss=True)])


def objective_panel():
    targets = obj("Targets", [rect((0.5, 0.5), (0.5, 0.5), (200, 200), (380, 0))], children=[
        image("Target%d" % i, [1, 1, 1, 1], *FULL, sprite="target%d" % i, active=False, raycast=False)
        for i in range(7)])
    return panel("ObjectivePanel", [
        label("Title", "Objective", (0.5, 1), (0.5, 1), (600, 60), (0, -60), font=40),
        label("MissionNo", "", (0.5, 1), (0.5, 1), (600, 50), (0, -120), font=30),
        label("Objective", "", (0.15, 0.3), (0.65, 0.75), font=24, align="UpperLeft",
              extra=[comp("TextTyper", typeClip="typing")]),
        targets,
        button("OkButton", "OK", [gm("OnClickObjectivePanelOk")], (0.5, 0), (0.5, 0), (220, 64), (0, 80),
               key="confirm")])


def leave_buttons(y=80):
    return [button("RestartButton", "Restart", [gm("OnClickRestart")], (0.5, 0), (0.5, 0), pos=(-250, y)),
            button("ExitButton", "Exit", [gm("OnClickExit")], (0.5, 0), (0.5, 0), pos=(0, y)),
            button("UpgradeButton", "Upgrade", [gm("OnClickUpgrade")], (0.5, 0), (0.5, 0), pos=(250, y))]


def gun_panel():
    guns = []
    for i, name in enumerate(GUNS):
        guns.append(button("Gun%d" % i, None, [gm("OnClickGunButton", i)], (0.5, 0.5), (0.5, 0.5),
                           (200, 150), (-440 + 220 * (i % 5), 110 - 180 * (i // 5)), color=(0.25, 0.25, 0.28, 1),
                           key="weapon_%d" % (i + 1) if i < 9 else None, children=[
            # The icon hangs under the name, so the lock and the selection still draw over it.
            dict(label("Name", name, (0, 0), (1, 0.3), font=22), children=[
                image("Icon", [1, 1, 1, 1], (0.5, 1), (0.5, 1), (176, 88), (0, 50), sprite=icon_sprite(name),
                      raycast=False)]),
            image("Lock", [1, 1, 1, 1], *CENTRE, (60, 60), sprite="lockIcon", raycast=False),
            image("Selected", [0.2, 0.9, 0.3, 0.6], *FULL, active=False, raycast=False)]))
    guns.append(label("Title", "Select Gun", (0.5, 1), (0.5, 1), (600, 60), (0, -60), font=40))
    guns.append(button("BackButton", "Back", [gm("OnClickGunSelectionBack")], (0.5, 0), (0.5, 0), pos=(0, 80),
                       key="pause"))
    return panel("SelectGunPanel", [obj("Guns", [rect(*FULL)], children=guns)])


def revive_panel():
    # Counts down while the game stands still, ticking on the panel's own source (the
    # controller's scrollSound), then gives up on the failed panel.
    countdown = comp("Animator", updateMode="UnscaledTime", controller={
        "clips": [{"name": "Countdown", "length": 5, "events": [
            {"time": t, "operation": "AudioSource.Play"} for t in (0.5, 1.5, 2.5, 3.5, 4.5)] + [
            {"time": 5, "operation": "ReviveAnimationCalling.CallFromAnimation"}]}],
        "states": [{"name": "Countdown", "clip": "Countdown"}]})
    return panel("RevivePanel", [
        label("Statement", "", (0.5, 0.5), (0.5, 0.5), (800, 60), (0, 120), font=32),
        label("TimeUp", "Time Up!", (0.5, 1), (0.5, 1), (600, 70), (0, -70), font=44, active=False),
        label("LifeOut", "You Are Down!", (0.5, 1), (0.5, 1), (600, 70), (0, -70), font=44, active=False),
        button("ReviveButton", "Revive", [gm("OnClickReviveButton")], (0.5, 0.5), (0.5, 0.5), pos=(-140, -40),
               key="confirm"),
        button("ReviveVideoButton", "Watch Video", [gm("OnClickReviveVideoButton")], (0.5, 0.5), (0.5, 0.5),
               pos=(0, -130)),
        button("NoThanksButton", "No Thanks", [gm("ShowFailedPanel")], (0.5, 0.5), (0.5, 0.5), pos=(140, -40))],
        extra=[comp("AudioSource", clip="reviveScroll", playOnAwake=False), comp("ReviveAnimationCalling"),
               countdown])


def mode_unlock_panel():
    modes = [("NightMode", "Night", 2), ("CommandoRescueMode", "Commando Rescue", 3),
             ("CommandoNightMode", "Commando Night", 4), ("AirstrikeMode", "Aerial Strike", 5)]
    return panel("ModeUnlock", [label("Statement", "", (0.5, 1), (0.5, 1), (900, 80), (0, -100), font=30)] + [
        button(name, caption, [gm("OnClickModeButton", mode)], (0.5, 0.5), (0.5, 0.5), (280, 64), (0, 0),
               active=False) for name, caption, mode in modes])


def interface():
    cleared = panel("LevelClearedPanel", [
        label("Title", "Level Cleared", (0.5, 1), (0.5, 1), (600, 70), (0, -70), font=44),
        label("CashEarned", "", (0.5, 0.5), (0.5, 0.5), (900, 120), (0, 60), font=28),
        button("NextButton", "Next", [gm("OnClickNextLevel")], (0.5, 0), (0.5, 0), pos=(0, 170),
               key="confirm")] + leave_buttons())
    failed = panel("LevelFailedPanel", [
        label("Title", "Mission Failed", (0.5, 1), (0.5, 1), (600, 70), (0, -70), font=44)] + leave_buttons())
    pause = panel("PausePanel", [
        label("Title", "Paused", (0.5, 1), (0.5, 1), (600, 70), (0, -70), font=44),
        label("Objective", "Objective\n", (0.15, 0.35), (0.85, 0.8), font=24, align="UpperLeft"),
        button("ResumeButton", "Resume", [gm("OnClickResume")], (0.5, 0), (0.5, 0), pos=(-125, 170),
               key="pause"),
        button("SettingsButton", "Settings", [call(SETTINGS, "SettingsMenu.Open")], (0.5, 0), (0.5, 0),
               pos=(125, 170))] + leave_buttons())
    not_followed = panel("ObjectiveNotFollowed", [
        label("Message", "Objective not followed!", *CENTRE, (900, 80), font=36)], color=(0.4, 0, 0, 0.6))
    rate = panel("RatePanel", [
        label("Message", "Enjoying the game? Rate us!", *CENTRE, (900, 80), (0, 60), font=32),
        button("RateButton", "Rate", [gm("OnClickRate")], *CENTRE, pos=(-130, -60)),
        button("CrossButton", "Later", [gm("OnClickRateCross")], *CENTRE, pos=(130, -60))])
    loading = panel("LoadingPanel", [
        label("Title", "Loading...", *CENTRE, (600, 60), (0, 60), font=32),
        image("Bar", [0.9, 0.55, 0.12, 1], *CENTRE, (600, 24), (0, 0), extra=[], raycast=False, filled=True)],
        color=(0, 0, 0, 1))
    cutscene = obj("CutscenePanel", [rect(*FULL)], children=[
        button("SkipButton", "Skip", [call("StoryCutscenes/TimelineManager", "TimelineManager.SkipCutscene")],
               (1, 1), (1, 1), (160, 56), (-100, -50), key="pause"),
        story_label("StoryLine", (0.1, 0.05), (0.9, 0.2))], active=False)
    return obj("UiCanvas", [comp("Canvas", sortOrder=10, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
               children=[hud(), objective_panel(), pause, gun_panel(), cleared, failed, revive_panel(),
                         not_followed, rate, mode_unlock_panel(), cutscene, loading])


# --- the controller ---------------------------------------------------------------

def game_manager():
    ui = "UiCanvas/"
    day_cut = "Cutscenes/"
    fields = dict(
        fpsPlayer="Player", playerWeapons="Player/Lean/Main Camera/Weapons",
        buttonClickSoundGP="Sounds/ButtonClick", newStoryVoiceSound="Sounds/NewStoryVoice",
        newStoryVoiceSound16to20="Sounds/NewStoryVoice16to20", newStoryVoiceSoundEnd="Sounds/NewStoryVoiceEnd",
        newStoryVoiceSoundEnd16to20="Sounds/NewStoryVoiceEnd16to20", objectiveSound="Sounds/Objective",
        radioChatterSound="Sounds/RadioChatter",
        trainHornSound="Sounds/TrainHorn", forestSound="Sounds/Forest", baseUndetAttackSound="Sounds/BaseUnderAttack",
        missionCompleteSound="Sounds/MissionComplete", MissionFailedSound="Sounds/MissionFailed",
        scrollSound=ui + "RevivePanel", forestDay="forestDay", forestNight="forestNight",
        nightModeCutScene="nightModeCutScene", UiCanvas="UiCanvas", headshotObject="@templates/headshot_popup.json",
        pausePanel=ui + "PausePanel", changeGunButton=ui + "HUD/ChangeGunButton", objectivePanel=ui + "ObjectivePanel",
        levelClearedPanel=ui + "LevelClearedPanel", levelFailedPanel=ui + "LevelFailedPanel",
        selectGunPanel=ui + "SelectGunPanel", revivePanel=ui + "RevivePanel", reviveTimeAnim=ui + "RevivePanel/TimeUp",
        reviveLifeAnim=ui + "RevivePanel/LifeOut", objectiveNotFollowed=ui + "ObjectiveNotFollowed",
        ratePanel=ui + "RatePanel", nextButton=ui + "LevelClearedPanel/NextButton",
        reviveBTN=ui + "RevivePanel/ReviveButton",
        disableObjectLevel12="LevelObjects/DisableObjectLevel12", enableObjectLevel19="LevelObjects/EnableObjectLevel19",
        enableObjectLevel20="LevelObjects/EnableObjectLevel20", rainObject="Rain",
        playerHealthBar=ui + "HUD/HealthBar/Fill", TimeText=ui + "HUD/Timer", missionNo=ui + "ObjectivePanel/MissionNo",
        missionStatementPaused=ui + "PausePanel/Objective", cashEarnStatement=ui + "LevelClearedPanel/CashEarned",
        reviveStatement=ui + "RevivePanel/Statement", killsText=ui + "HUD/Kills",
        modeUnlockStatement=ui + "ModeUnlock/Statement", heliDestroyText=ui + "HUD/CountBox/Count",
        newEnemiesImages=[ui + "ObjectivePanel/Targets/Target%d" % i for i in range(7)],
        missionStatementTyper=ui + "ObjectivePanel/Objective", revivePrice=500,
        knifeBTN=ui + "HUD/KnifeButton", knifeSprite="knifeIcon", gunSprite="gunIcon", player="Player",
        levelManager="LevelManager", LevelManagerStory="LevelManagerStory", positionManager="PositionManager",
        levelManagerChiefRescueMode="LevelManagerChiefRescueMode",
        positionManagerChiefRescueMode="PositionManagerChiefRescueMode",
        positionManagerStoryMode="PositionManagerStoryMode",
        indicatorRotate=ui + "HUD/DamageIndicator", indicatorImage=ui + "HUD/DamageIndicator/Arrow",
        indicatorHelperRoot="IndicatorHelperRoot", indicatorHelper="IndicatorHelperRoot/Helper",
        modeUnlock=ui + "ModeUnlock", modeUnlockNightModeBTN=ui + "ModeUnlock/NightMode",
        modeUnlockCommandoRescueModeBTN=ui + "ModeUnlock/CommandoRescueMode",
        modeUnlockCommandoNightModeBTN=ui + "ModeUnlock/CommandoNightMode",
        modeUnlockAirstrikeModeBTN=ui + "ModeUnlock/AirstrikeMode",
        cameraPath=day_cut + "Level1Opening/CameraPath", cutSceneObject=day_cut + "Level1Opening",
        runningSoldiers=day_cut + "Level1Opening/RunningSoldiers",
        shootingSoldiers=day_cut + "Level1Opening/ShootingSoldiers",
        storyText=day_cut + "Level1Opening/Canvas/StoryText", cutSceneObjectEnd=day_cut + "Level10Closing",
        fadePanel=day_cut + "Level10Closing/Canvas/FadePanel", movingCamera=day_cut + "Level10Closing/MovingCamera",
        staticCamera=day_cut + "Level10Closing/StaticCamera",
        shootingSoldiersEnd=day_cut + "Level10Closing/ShootingSoldiersEnd",
        storyTextEnd=day_cut + "Level10Closing/Canvas/StoryTextEnd",
        disableObjects=[ui + "HUD", "Player/HUD"],
        newStoryCutSceneObjectStart=day_cut + "Level11Opening",
        newStoryCutSceneStoryText1=day_cut + "Level11Opening/Canvas/StoryText1",
        newStoryCutSceneStoryText2=day_cut + "Level11Opening/Canvas/StoryText2",
        newStoryCutSceneObjectEnd=day_cut + "Level15Closing",
        newStoryCutSceneEndStoryText1=day_cut + "Level15Closing/Canvas/EndStoryText1",
        newStoryCutSceneEndStoryText2=day_cut + "Level15Closing/Canvas/EndStoryText2",
        newStoryCutSceneObjectStart16to20=day_cut + "Level16Opening",
        newStoryCutSceneStoryText16to20=day_cut + "Level16Opening/Canvas/StoryText",
        newStoryCutSceneObjectEnd16to20=day_cut + "Level20Closing",
        newStoryCutSceneEndStoryText16to20=day_cut + "Level20Closing/Canvas/EndStoryText",
        levelManagerNightMode=["LevelManagerNightMode/Level%d" % n for n in range(1, len(levels.NIGHT) + 1)],
        positionManagerNightMode=["PositionManagerNightMode/Spawn%d" % n for n in range(1, len(levels.NIGHT) + 1)],
        levelManagerAirstrikeMode="LevelManagerAirstrikeMode",
        positionManagerAirstrikeMode="PositionManagerAirstrikeMode",
        helicopters=["@" + HELICOPTER], countBox=ui + "HUD/CountBox",
        Snow="SkySnow", daySkybox="SkyDay", nightSkybox="SkyNight",
        loadingPanel=ui + "LoadingPanel", loadingBar=ui + "LoadingPanel/Bar",
        Environment=["Environment/Forest", "Environment/Base", "Environment/Village"], rigCamera="RigCamera")
    return obj(GM, [comp("GamePlay", **fields)])


def scene():
    # The controller comes last: what it switches at creation is live by then.
    objects = world() + [sounds(), instance("templates/player.json", "Player", list(SPAWN), overrides=[
        # The mission chooses guns by the keys itself: it knows which the player owns.
        {"path": "Lean/Main Camera/Weapons", "type": "WeaponInventory", "fields": {"keysSelect": False}}])]
    objects += containers() + [weather(), day_cutscenes(), story_cutscenes(), interface(),
                               instance("templates/caption_bar.json", "CaptionBar"),
                               instance("templates/settings_menu.json", SETTINGS), game_manager()]
    return {"objects": objects}


def main():
    write(os.path.join(CONTENT, "scenes", "mission.json"), scene())
    write(os.path.join(CONTENT, "templates", "player.json"), player_template(CONTENT))
    write(os.path.join(CONTENT, DOOR), door_template())
    folder = os.path.join(CONTENT, "timelines")
    os.makedirs(folder, exist_ok=True)
    for name, body in timeline_files():
        write(os.path.join(folder, name + ".json"), body)


if __name__ == "__main__":
    main()
