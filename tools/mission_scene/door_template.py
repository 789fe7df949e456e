"""The door a level layout can place (content/templates/door.json), and the levels that
place one.

The leaf carries the door's rule: a contact with its trigger, on the approach side,
while exactly one enemy is down starts its animator, whose opening clip swings the leaf
aside (it shows the open leaf and hides the closed one, collider and all)."""

from scene_json import comp, instance, obj

TEMPLATE = "templates/door.json"

# (mode, level) -> where the door stands and which way it faces (degrees about y).
LEVEL_DOORS = {("Day", 3): ([6, 0, -18], 0)}

WIDTH, HEIGHT, THICKNESS = 2.0, 3.0, 0.2


def _block(name, position, scale, material, tag="Stone"):
    return obj(name, [comp("BoxCollider"), comp("MeshRenderer", mesh="Cube", material=material)],
               position=position, scale=scale, tag=tag)


def _panel(name, position=None, rotation=None, active=True):
    return obj(name, [comp("MeshRenderer", mesh="Cube", color=[0.42, 0.28, 0.16, 1])],
               position=position, rotation=rotation, scale=[WIDTH, HEIGHT, THICKNESS], active=active)


def door_template():
    opening = {
        "parameters": [],
        "clips": [{"name": "Open", "length": 0.6, "loop": False,
                   "events": [{"time": 0.6, "operation": "Name.Exe", "argument": "Door"},
                              {"time": 0.6, "operation": "SetActive", "argument": False}]}],
        "states": [{"name": "Open", "clip": "Open"}],
        "transitions": [],
    }
    leaf = obj("Leaf", [
        comp("BoxCollider", size=[WIDTH, HEIGHT, THICKNESS], center=[0, HEIGHT / 2, 0]),
        # The approach side: a visitor standing just before the door touches it.
        comp("BoxCollider", isTrigger=True, size=[WIDTH + 1, HEIGHT, 2.5], center=[0, HEIGHT / 2, -1.5]),
        comp("DoorOpen"),
        comp("Animator", enabled=False, controller=opening),
        comp("Name", m="Opened"),
    ], children=[_panel("Panel", position=[0, HEIGHT / 2, 0])], tag="Wood")
    # Swung 90 degrees about its hinge at the left post.
    opened = obj("Opened", children=[_panel("Panel", position=[-WIDTH / 2, HEIGHT / 2, WIDTH / 2],
                                            rotation=[0, 90, 0])], active=False)
    post = WIDTH / 2 + 0.2
    frame = obj("Frame", children=[
        _block("PostLeft", [-post, HEIGHT / 2, 0], [0.4, HEIGHT, 0.5], "Concrete"),
        _block("PostRight", [post, HEIGHT / 2, 0], [0.4, HEIGHT, 0.5], "Concrete"),
        _block("Lintel", [0, HEIGHT + 0.2, 0], [WIDTH + 0.8, 0.4, 0.5], "Concrete"),
    ])
    return {"object": obj("Door", children=[frame, leaf, opened])}


def level_doors(mode, n):
    """The door of a level, to add to its objects, if it has one."""
    if (mode, n) not in LEVEL_DOORS:
        return []
    position, facing = LEVEL_DOORS[(mode, n)]
    return [instance(TEMPLATE, "Door", position, [0, facing, 0])]
