"""The StoryMode cutscene timelines, in the cutscene manager's list order.

Every cutscene switches the scene to cutscene view and shows its props, and hands back
to play view just before its end, so a skip (which leaves 0.1 or 0.2 s) still runs the
hand-back. Endings of the levels won by a cutscene then clear the level.
"""

MANAGER = "StoryCutscenes/TimelineManager"
PROPS = "StoryCutscenes/CutsceneProps/"

# name, duration (s), what its last signal does besides handing back
CUTSCENE_LIST = [
    ("Level1StartingTimeLine", 4, None),
    ("Level1EndingTimeLine", 4, "LevelCmplete"),
    ("Level2StartingTimeline", 4, None),
    ("Level2EndingTimeLine", 4, "LevelCmplete"),
    ("Level3StartingTimeLine", 4, None),
    ("Lvel4StartingTimeLine", 4, None),
    ("Level4EndingTimeLine", 4, "LevelCmplete"),
    ("Level5StartingTimeLine", 4, None),
    ("Level5EndingTimeLine", 4, "LevelCmplete"),
    ("Level6StartingTimeLine", 4, "Checkifwin"),
    ("Level6EndingTimeLine", 5, "LevelCmplete"),
    ("Level7StartingTimeLine", 4, None),
    ("Level8StartingTimeline", 4, None),
    # The drone's video of the train: level 9 opens with it, so it clears nothing.
    ("Level8EndingTimeline", 6, None),
    ("Level9StartingTimeLine", 4, None),
    ("Level9EndingTimeLine", 4, "LevelCmplete"),
    ("Level10StaringTimeLine", 4, None),
    ("Level10EndingTimeLine", 6, "LevelCmplete"),
]

CUTSCENES = [name for name, _, _ in CUTSCENE_LIST]

HAND_BACK = 0.05  # seconds before the end: after both skip points


def signal(time, target, operation, argument=None):
    s = {"time": time, "target": target, "operation": operation}
    if argument is not None:
        s["argument"] = argument
    return s


def timeline(name, duration, last):
    props = PROPS + name + "Props"
    end = round(duration - HAND_BACK, 3)
    signals = [
        signal(0, MANAGER, "TimelineManager.SetAllTimeLineAssets"),
        signal(0, props, "SetActive", True),
        signal(0, MANAGER, "TimelineManager.isTimeLine", True),
        signal(0, MANAGER, "TimelineManager.statu", True),
        signal(end, props, "SetActive", False),
        signal(end, MANAGER, "TimelineManager.isTimeLine", False),
        signal(end, MANAGER, "TimelineManager.statu", False),
    ]
    if last:
        signals.append(signal(end, "GameManager", "GamePlay." + last))
    return {"duration": duration, "signals": signals}


def timeline_files():
    return [(name, timeline(name, duration, last)) for name, duration, last in CUTSCENE_LIST]
