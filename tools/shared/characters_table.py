"""The character-select flow's playable characters, read by the model tool (their
models) and the flow's scene tool (the selection screen, the arms seen in first person),
so a character looks the same on his stand and in play."""

# name, price, height in metres, headgear, backpack, and colours: jacket (also the
# first-person sleeve), trousers' camouflage tint, vest, headgear, glove; sleeve
# thickness of the first-person arms.
CHARACTERS = [
    {"name": "Ranger", "price": 0, "height": 1.8, "headgear": "helmet", "pack": False, "sleeve": 1.0,
     "jacket": [0.25, 0.45, 0.2, 1], "trousers": [1, 1, 1, 1], "vest": [0.18, 0.24, 0.13, 1],
     "hat": [0.24, 0.33, 0.17, 1], "glove": [0.12, 0.12, 0.1, 1]},
    {"name": "Scout", "price": 300, "height": 1.6, "headgear": "cap", "pack": False, "sleeve": 0.85,
     "jacket": [0.75, 0.6, 0.3, 1], "trousers": [0.95, 0.85, 0.62, 1], "vest": [0.45, 0.33, 0.18, 1],
     "hat": [0.9, 0.3, 0.1, 1], "glove": [0.85, 0.35, 0.1, 1]},
    {"name": "Heavy", "price": 800, "height": 2.1, "headgear": "helmet", "pack": True, "sleeve": 1.35,
     "jacket": [0.35, 0.35, 0.4, 1], "trousers": [0.62, 0.62, 0.68, 1], "vest": [0.16, 0.16, 0.19, 1],
     "hat": [0.22, 0.22, 0.25, 1], "glove": [0.1, 0.1, 0.12, 1]},
]


def model_file(character):
    """The character's model under content/."""
    return "models/character_%s.glb" % character["name"].lower()
