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

# What each cutscene tells, typed on the cutscene panel while its props play it out.
STORY_LINES = {
    "Level1StartingTimeLine": "Drop zone reached. Their base lies past the ridge.",
    "Level1EndingTimeLine": "The key is ours. Fall back to the landing zone.",
    "Level2StartingTimeline": "Their data base sits in the main area. Clear the way in.",
    "Level2EndingTimeLine": "Data copied. Their network is blind for now.",
    "Level3StartingTimeLine": "The bomb is hidden in their security center. Find it.",
    "Lvel4StartingTimeLine": "Tanks in the yard. Take out their crews first.",
    "Level4EndingTimeLine": "The tanks are silent. Move on.",
    "Level5StartingTimeLine": "The weapons store is guarded. Plant the charges.",
    "Level5EndingTimeLine": "The store goes up in flames.",
    "Level6StartingTimeLine": "The spy is held behind the rocks. Time is short.",
    "Level6EndingTimeLine": "The spy is free. Get him out of the valley.",
    "Level7StartingTimeLine": "They caught our spy again. Free him before he talks.",
    "Level8StartingTimeline": "The supply train waits at the depot. Clear the platform.",
    "Level8EndingTimeline": "Drone video: the rails run past a camp of theirs.",
    "Level9StartingTimeLine": "Follow the rails to the camp the drone found.",
    "Level9EndingTimeLine": "The camp is ours. One building is left.",
    "Level10StaringTimeLine": "The documents are in the main building. Trust no door.",
    "Level10EndingTimeLine": "Documents secured. Mission complete, soldier.",
}
STORY_LINE = "UiCanvas/CutscenePanel/StoryLine"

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
        signal(0.2, STORY_LINE, "TextTyper.SetTypeWriterText", STORY_LINES[name]),
        # Half-way, the scene's second beat: its soldiers move up.
        signal(round(duration / 2, 3), props + "/Beat2", "SetActive", True),
        signal(end, props, "SetActive", False),
        signal(end, MANAGER, "TimelineManager.isTimeLine", False),
        signal(end, MANAGER, "TimelineManager.statu", False),
    ]
    if last:
        signals.append(signal(end, "GameManager", "GamePlay." + last))
    return {"duration": duration, "signals": signals}


def timeline_files():
    return [(name, timeline(name, duration, last)) for name, duration, last in CUTSCENE_LIST]
