"""What each level of each mode holds, as its objective reads.

A row is (enemies, victims, note). Enemies are ordinary soldiers, victims the marked
targets (the level table adds the minimum kills; the scene only has to hold enough
soldiers for it). Counts follow the numbers the objective names; where it names none,
a handful that fits the place it describes.
"""

# Day: 20 levels. Levels 11 to 19 are victim levels (the level table's images);
# level 19's target stands in the shared EnableObjectLevel19 and is not counted at
# start; level 20 adds the two guards of EnableObjectLevel20.
DAY = [
    (4, 0, "front side of the base"),
    (4, 0, "main gate"),
    (5, 0, "base camp"),
    (5, 0, "fuel tanks"),
    (5, 0, "ware house"),
    (6, 0, "watch towers"),
    (6, 0, "main area"),
    (6, 0, "village"),
    (6, 0, "bridge"),
    (7, 0, "helipad"),
    (3, 1, "3 terrorists, then the commander"),
    (5, 1, "5 terrorists, then the weapon dealer"),
    (4, 1, "the boss assistant in a cross fire"),
    (4, 1, "the spy on the roof top"),
    (7, 1, "7 terrorists, then the bomb expert"),
    (6, 0, "the 6 enemies outside the lake entrance"),
    (8, 0, "the forest"),
    (6, 1, "5 to 7 persons, then the main person"),
    (8, 0, "8 enemies, then the main target who shows up"),
    (8, 0, "the main building, towards the nuclear location"),
]

# Night: 40 levels of its own texts (some are chief-rescue texts word for word).
NIGHT = [
    (4, 0, "front side of the base"),
    (4, 0, "sleeping camp"),
    (4, 0, "guards of the gate"),
    (5, 0, "gate area"),
    (5, 0, "base camp"),
    (5, 1, "5 enemies, then the hostage keeper"),
    (5, 0, "fuel tanks"),
    (5, 0, "patrol around the fuel tanks"),
    (6, 0, "trucks"),
    (9, 0, "9 enemies upstairs"),
    (6, 0, "watch towers"),
    (10, 0, "10 enemies in the parking area"),
    (6, 0, "main area"),
    (10, 0, "10 hidden enemies in the basement"),
    (6, 0, "village"),
    (7, 1, "7 guards, then the jailer"),
    (6, 0, "bridge"),
    (6, 0, "river side"),
    (7, 0, "helipad"),
    (12, 0, "12 terrorists in the kitchen and dining hall"),
    (3, 1, "3 terrorists, then the commander"),
    (4, 0, "security room: hold the zone"),
    (5, 1, "5 terrorists, then the weapon dealer"),
    (12, 0, "12 enemies from both sides"),
    (4, 1, "the boss assistant"),
    (12, 0, "12 terrorists in the main hall"),
    (4, 1, "the spy on the roof top"),
    (6, 0, "back side of the building"),
    (7, 1, "7 terrorists, then the bomb expert"),
    (14, 0, "14 enemies on the office floor"),
    (6, 0, "lake entrance"),
    (14, 0, "14 enemies in the lobby"),
    (8, 0, "dark forest"),
    (8, 0, "night patrol"),
    (5, 1, "5 persons, then the main person"),
    (15, 0, "15 guards of the chief's room"),
    (8, 0, "8 enemies, then the main target who shows up"),
    (18, 0, "2 tower guards and 16 militants"),
    (8, 0, "the main building, towards the nuclear location"),
    (18, 0, "2 tower guards and 16 militants"),
]

# Chief rescue, shared with CommandoNight. CommandoNight's row arms no breach, yet its
# level 11 is this one, whose briefing sends the player to hold the security room: the
# zone there wins it in both modes, and in CommandoNight killing its 4 guards wins too.
CHIEF_RESCUE = [
    (6, 0, "6 hidden enemies"),
    (7, 0, "7 enemies guarding the hall"),
    (5, 1, "5 enemies, then the hostage taker"),
    (8, 0, "8 terrorists on the ground floor"),
    (9, 0, "9 enemies upstairs"),
    (10, 0, "10 enemies in the parking area"),
    (10, 0, "10 hidden enemies in the basement"),
    (7, 1, "7 guards, then the jailer"),
    (11, 0, "11 enemies at the stairs"),
    (12, 0, "12 terrorists in the kitchen and dining hall"),
    (4, 0, "security room: hold the zone"),
    (12, 0, "12 enemies from both sides"),
    (12, 0, "12 terrorists in the main hall"),
    (13, 0, "13 enemies in the main rooms"),
    (14, 0, "14 enemies on the office floor"),
    (14, 0, "14 enemies in the lobby"),
    (15, 0, "15 enemies behind the doors"),
    (15, 0, "15 guards of the chief's room"),
    (18, 0, "2 tower guards and 16 militants"),
    (12, 0, "the guards and their boss"),
]

# Airstrike: (enemies, late helicopters). The helicopters of a level are the level
# table's target; they wait in child 1 of the level object until the ground is clear.
AIRSTRIKE = [
    (5, 0), (6, 0), (5, 1), (7, 2), (6, 2), (8, 3), (8, 2), (9, 4), (9, 2), (10, 3),
    (12, 0), (10, 3), (12, 3), (14, 0), (12, 4), (14, 3), (15, 4), (16, 4), (16, 5), (18, 5),
]

# StoryMode: enemies and the cutscene that ends the level, played from the level's
# departure point (None: the departure clears the level through a scene event).
STORY = [
    (5, "Level1EndingTimeLine", "clear the main ground, collect the key"),
    (6, "Level2EndingTimeLine", "the main area, the data base"),
    (6, None, "the bomb in the security center"),
    (6, "Level4EndingTimeLine", "around the tanks"),
    (6, "Level5EndingTimeLine", "the weaponry ware house"),
    (6, "Level6EndingTimeLine", "behind the rocks: the sixth kill ends it"),
    (5, None, "free the spy"),
    (6, None, "the train"),
    (5, "Level9EndingTimeLine", "after the drone video"),
    (8, "Level10EndingTimeLine", "the main building's documents"),
]

# Levels whose row arms the security-breach objective.
SECURITY_BREACH = {("ChiefRescue", 11), ("Night", 22)}

# The kind of base each level is laid out as (layout.SITES), by mode, in level order:
# the place its briefing describes. CommandoNight plays the chief-rescue levels.
SITES = {
    "Day": "gate gate camp fuel warehouse towers compound village bridge helipad "
           "camp compound compound roof warehouse lake forest village roof compound".split(),
    "Night": "gate camp gate gate camp compound fuel fuel warehouse compound "
             "towers warehouse compound compound village compound bridge bridge helipad compound "
             "camp compound compound compound roof compound roof compound warehouse compound "
             "lake compound forest forest village compound roof towers compound towers".split(),
    "ChiefRescue": "compound warehouse compound roof roof warehouse compound compound roof compound "
                   "compound gate warehouse compound roof compound roof compound towers compound".split(),
    "Airstrike": "mountain mountain gate mountain mountain camp mountain helipad mountain gate "
                 "camp fuel helipad mountain mountain bridge helipad mountain mountain compound".split(),
    "StoryMode": "gate compound compound warehouse warehouse mountain camp bridge village compound".split(),
}


def theme(mode, n):
    """Desert and green bases by day, night bases, snow for the story."""
    if mode == "Night":
        return "night"
    if mode == "ChiefRescue":
        return "compound"
    if mode == "StoryMode":
        return "snow"
    return "desert" if n <= 10 else "green"
