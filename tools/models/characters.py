"""The skinned people: the enemy soldier, the victim (the leader: the same build and clips,
lighter and plainer) and the player's hands. Joints sit where the ragdoll's
bodies are (content/templates/soldier.json), so when the bodies take over at death the
skin stays where it was, and while he lives the bodies can follow the joints."""

from geometry import Mesh, Placement, bevel_box, box, cone, cylinder, sphere
from rig import Skeleton, beam, blend, ease, length, sample, wave

CLIPS = ("idle", "walk", "run", "aim", "fire", "reload", "hit", "death", "kneel")
JOINTS = ("Hips", "Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "LeftShin", "RightShin")

SOLDIER = {"Jacket": (0.30, 0.36, 0.22, 1), "Camouflage": (1, 1, 1, 1), "Vest": (0.20, 0.23, 0.15, 1),
           "Skin": (0.80, 0.62, 0.48, 1), "Boot": (0.16, 0.13, 0.10, 1), "Helmet": (0.27, 0.31, 0.19, 1),
           "Dark": (0.08, 0.08, 0.07, 1)}
# Marked targets: the same build in a light, plain shirt with no helmet, found at a glance.
VICTIM = {"Jacket": (0.78, 0.70, 0.52, 1), "Camouflage": (0.42, 0.40, 0.36, 1), "Vest": (0.62, 0.12, 0.10, 1),
          "Skin": (0.80, 0.62, 0.48, 1), "Boot": (0.22, 0.17, 0.12, 1), "Helmet": (0.20, 0.16, 0.12, 1),
          "Dark": (0.08, 0.08, 0.07, 1)}


RIGHT_HAND = (0.31, 0.77, 0.015)
KNEE = 0.45  # height of the knees' pivot


def body_skeleton():
    s = Skeleton()
    s.joint("Hips", None, (0, 0.85, 0))
    s.joint("Torso", "Hips", (0, 1.1, 0), pivot=(0, 0.85, 0))
    s.joint("Head", "Torso", (0, 1.65, 0), pivot=(0, 1.44, 0))
    s.joint("LeftArm", "Torso", (-0.32, 1.1, 0), pivot=(-0.3, 1.36, 0))
    s.joint("RightArm", "Torso", (0.32, 1.1, 0), pivot=(0.3, 1.36, 0))
    # The legs: thighs turn at the hip, shins at the knee.
    for side, x in (("Left", -0.1), ("Right", 0.1)):
        s.joint(side + "Leg", "Hips", (x, 0.615, 0), pivot=(x, 0.8, 0))
        s.joint(side + "Shin", side + "Leg", (x, 0.24, 0.01), pivot=(x, KNEE, 0))
    return s


def body_mesh(s, headgear, pack=False, gloves=False):
    """headgear: "helmet", "cap" or None (hair); gloved hands or bare; a backpack."""
    m = Mesh()
    j = s.index
    hand = "Glove" if gloves else "Skin"
    for side, x in (("Left", -1), ("Right", 1)):
        leg, shin = j(side + "Leg"), j(side + "Shin")
        # Thigh and shin overlap at the knee, so a bent knee shows no gap; a pad covers it.
        m.add(bevel_box((0.15, 0.37, 0.17), 0.02, (0.1 * x, 0.61, 0)), "Camouflage", skin=leg)
        m.add(bevel_box((0.14, 0.35, 0.16), 0.02, (0.1 * x, 0.29, 0.005)), "Camouflage", skin=shin)
        m.add(bevel_box((0.11, 0.1, 0.04), 0.015, (0.1 * x, KNEE, 0.085)), "Vest", skin=shin)
        m.add(bevel_box((0.16, 0.15, 0.27), 0.03, (0.1 * x, 0.075, 0.035)), "Boot", skin=shin)
        arm = j(side + "Arm")
        m.add(bevel_box((0.12, 0.30, 0.13), 0.02, (0.3 * x, 1.22, 0)), "Jacket", skin=arm)
        m.add(bevel_box((0.10, 0.27, 0.11), 0.02, (0.31 * x, 0.95, 0.01)), "Jacket", skin=arm)
        m.add(bevel_box((0.08, 0.10, 0.09), 0.015, (RIGHT_HAND[0] * x,) + RIGHT_HAND[1:]), hand, skin=arm)
        m.add(bevel_box((0.09, 0.12, 0.1), 0.02, (0.12 * x, 1.26, 0.13)), "Vest", skin=j("Torso"))  # chest pouch
    hips, torso, head = j("Hips"), j("Torso"), j("Head")
    m.add(bevel_box((0.36, 0.16, 0.22), 0.03, (0, 0.83, 0)), "Camouflage", skin=hips)
    m.add(box((0.37, 0.04, 0.23), (0, 0.9, 0)), "Dark", skin=hips)  # belt

    def waist(p):  # the jacket's hem bends with the hips
        k = max(0.0, min(1.0, (1.02 - p[1]) / 0.15))
        return [(torso, 1 - 0.5 * k), (hips, 0.5 * k)]
    m.add(bevel_box((0.40, 0.52, 0.24), 0.04, (0, 1.14, 0)), "Jacket", skin=waist)
    m.add(bevel_box((0.42, 0.32, 0.28), 0.03, (0, 1.2, 0)), "Vest", skin=torso)
    m.add(cylinder(0.06, 0.1, 6, (0, 1.44, 0)), "Skin", skin=head)
    m.add(bevel_box((0.2, 0.24, 0.22), 0.04, (0, 1.6, 0.005)), "Skin", skin=head)
    m.add(box((0.16, 0.035, 0.02), (0, 1.63, 0.11)), "Dark", skin=head)  # eyes in shadow
    m.add(box((0.04, 0.06, 0.04), (0, 1.58, 0.125)), "Skin", skin=head)
    if headgear == "helmet":
        m.add(sphere(0.145, 8, 4, (0, 1.68, 0), squash=(1, 0.75, 1.08)), "Helmet", skin=head)
        m.add(cone(0.165, 0.15, 0.04, 8, (0, 1.68, 0)), "Helmet", skin=head)
    else:
        m.add(bevel_box((0.21, 0.07, 0.23), 0.03, (0, 1.73, -0.005)), "Helmet", skin=head)  # hair
    if headgear == "cap":
        m.add(bevel_box((0.22, 0.06, 0.23), 0.025, (0, 1.765, -0.005)), "Cap", skin=head)
        m.add(box((0.2, 0.015, 0.09), (0, 1.74, 0.15)), "Cap", skin=head)  # the peak
    if pack:
        m.add(bevel_box((0.34, 0.44, 0.18), 0.04, (0, 1.17, -0.22)), "Pack", skin=torso)
        m.add(cylinder(0.07, 0.38, 8, (0, 1.43, -0.2), axis=0), "Dark", skin=torso)  # the rolled mat
    return m


def body_clips():
    """pose(t) per clip: {joint: ((pitch, yaw, roll), offset)}; a hanging limb swings
    forward with a negative pitch."""
    still = (0, 0, 0)

    def idle(t):
        b = wave(t, 2.0)
        return {"Hips": (still, (0, 0.005 * b, 0)), "Torso": ((1.5 * b, 0, 0), still),
                "LeftArm": ((-2 * b, 0, -3), still), "RightArm": ((-2 * b, 0, 3), still),
                "Head": ((-1 * b, 2 * wave(t, 2.0, 0.25), 0), still)}

    def gait(stride, arm, lean, bob, period, bend, knee, lift):
        def pose(t):
            w = wave(t, period)
            up = abs(wave(t, period, 0.25))
            # A leg swinging forward folds at the knee to clear the ground; the other,
            # bearing the weight, stays nearly straight.
            swing = wave(t, period, 0.25)
            return {"Hips": ((0, 5 * w, 0), (0, bob * up - bob * 0.5, 0)),
                    "Torso": ((lean, -7 * w, 0), still),
                    "LeftLeg": ((-stride * w, 0, 0), still), "RightLeg": ((stride * w, 0, 0), still),
                    "LeftShin": ((knee + lift * max(0.0, swing), 0, 0), still),
                    "RightShin": ((knee + lift * max(0.0, -swing), 0, 0), still),
                    "LeftArm": ((arm * w - bend, 0, -4), still), "RightArm": ((-arm * w - bend, 0, 4), still),
                    "Head": ((-lean * 0.6, 5 * w, 0), still)}
        return pose

    # The rifle at the ready: held at the chest, the right hand on the grip, the left
    # reaching across under the barrel.
    aim_pose = {"Torso": ((3, 8, 0), still), "RightArm": ((-62, -4, 0), (-0.02, 0, 0.04)),
                "LeftArm": ((-70, 42, 0), (0.06, 0, 0.06)), "Head": ((4, -6, 0), still),
                "LeftLeg": ((-6, 0, 0), still), "RightLeg": ((8, 0, 0), still),
                "LeftShin": ((7, 0, 0), still), "RightShin": ((3, 0, 0), still)}

    def posed(base, extra, k):
        out = {}
        for name in set(base) | set(extra):
            a0, o0 = base.get(name, (still, still))
            a1, o1 = extra.get(name, (a0, o0))
            out[name] = (blend(a0, a1, k), blend(o0, o1, k))
        return out

    def aim(t):
        # Held at the ready, breathing; the loop starts and ends on the pose itself.
        b = wave(t, 2.0)
        sway = {"Torso": ((3 + 1.2 * b, 8, 0), still), "Head": ((4 - 0.8 * b, -6, 0), still),
                "RightArm": ((-62 - 0.8 * b, -4, 0), (-0.02, 0, 0.04)),
                "LeftArm": ((-70 - 0.8 * b, 42, 0), (0.06, 0, 0.06))}
        return posed(aim_pose, sway, 1)

    def fire(t):
        k = max(0.0, 1 - t / 0.15) if t > 0.03 else t / 0.03
        kick = {"Torso": ((3 - 4, 8, 0), still), "RightArm": ((-68, -4, 0), (-0.02, 0.02, 0.0)),
                "LeftArm": ((-76, 42, 0), (0.06, 0.02, 0.02)), "Head": ((1, -6, 0), still)}
        return posed(aim_pose, kick, k)

    def reload(t):
        down = ease(t / 0.4) * (1 - ease((t - 1.5) / 0.4))
        mag = {"LeftArm": ((-25, 10, -8), (0.03, 0, 0.04)), "RightArm": ((-60, -10, 0), (0, 0, 0.03)),
               "Head": ((14, -4, 0), still), "Torso": ((6, 4, 0), still)}
        return posed(aim_pose, mag, down)

    def hit(t):
        k = ease(t / 0.08) * (1 - ease((t - 0.1) / 0.3))
        return {"Torso": ((-14 * k, 10 * k, 6 * k), still), "Head": ((-18 * k, -8 * k, 0), still),
                "LeftArm": ((-20 * k, 0, -25 * k), still), "RightArm": ((-15 * k, 0, 20 * k), still),
                "Hips": ((0, 0, 0), (0, 0, -0.05 * k)), "LeftLeg": ((-10 * k, 0, 0), still),
                "LeftShin": ((16 * k, 0, 0), still), "RightShin": ((6 * k, 0, 0), still)}

    def death(t):
        kneel = ease(t / 0.45)
        fall = ease((t - 0.3) / 0.8)
        # Knees give, then the body goes over backwards about the heels.
        bent = kneel * (1 - fall)
        return {"Hips": ((-82 * fall, 0, 6 * fall), (0, -0.28 * bent - 0.71 * fall, -0.45 * fall)),
                "Torso": ((-10 * fall + 12 * bent, 0, 0), still),
                "Head": ((-25 * fall, 20 * fall, 0), still),
                "LeftLeg": ((-40 * bent - 10 * fall, 0, -6 * fall), still),
                "RightLeg": ((-30 * bent + 5 * fall, 0, 8 * fall), still),
                "LeftShin": ((70 * bent + 12 * fall, 0, 0), still), "RightShin": ((55 * bent + 6 * fall, 0, 0), still),
                "LeftArm": ((-60 * fall, 0, -40 * fall), still), "RightArm": ((-90 * fall, 0, 35 * fall), still)}

    def kneel(t):
        # Down on the right knee, the left foot planted ahead, the rifle at the ready as
        # in `aim`, breathing; loops.
        held = aim(t)
        held.update({"Hips": (still, (0, -0.36, 0)), "Torso": ((6 + 1.2 * wave(t, 2.0), 8, 0), still),
                     "LeftLeg": ((-84, 4, 0), still), "LeftShin": ((86, 0, 0), still),
                     "RightLeg": ((4, -4, 0), still), "RightShin": ((92, 0, 0), still)})
        return held

    return {"idle": (idle, 2.0), "walk": (gait(26, 20, 3, 0.035, 1.0, 4, 4, 38), 1.0),
            "run": (gait(42, 34, 12, 0.06, 0.62, 30, 10, 72), 0.62), "aim": (aim, 2.0), "fire": (fire, 0.15),
            "reload": (reload, 2.0), "hit": (hit, 0.45), "death": (death, 1.2), "kneel": (kneel, 2.0)}


def person(colours, headgear, pack=False):
    s = body_skeleton()
    return s, body_mesh(s, headgear, pack, "Glove" in colours), colours, body_clips()


def soldier():
    return person(SOLDIER, "helmet")


def victim():
    return person(VICTIM, None)


def playable(c):
    """A character of the select screen (tools/shared/characters_table.py), in his own colours."""
    colours = {"Jacket": tuple(c["jacket"]), "Camouflage": tuple(c["trousers"]), "Vest": tuple(c["vest"]),
               "Skin": SOLDIER["Skin"], "Boot": SOLDIER["Boot"], "Helmet": tuple(c["hat"]),
               "Cap": tuple(c["hat"]), "Glove": tuple(c["glove"]), "Pack": tuple(c["vest"]),
               "Dark": SOLDIER["Dark"]}
    return person(colours, c["headgear"], c["pack"])


# --- the player's hands ----------------------------------------------------------------

HANDS = {"Camouflage": (1, 1, 1, 1), "Glove": (0.16, 0.15, 0.12, 1), "Skin": (0.80, 0.62, 0.48, 1)}


def hands_skeleton():
    """Origin at the gun's grip, where the right hand holds; the arms reach back and down
    towards the eye, which sits about 0.5 m behind and 0.2 m above."""
    s = Skeleton()
    s.joint("Hips", None, (-0.2, -0.5, -0.55))
    s.joint("Torso", "Hips", (-0.2, -0.3, -0.5))
    s.joint("Head", "Torso", (-0.2, 0.22, -0.5))
    s.joint("LeftArm", "Torso", (-0.12, -0.05, 0.12), pivot=(-0.3, -0.3, -0.45))
    s.joint("RightArm", "Torso", (0.03, -0.1, -0.12), pivot=(0.12, -0.3, -0.5))
    s.joint("LeftLeg", "Hips", (-0.3, -0.9, -0.55))
    s.joint("RightLeg", "Hips", (-0.1, -0.9, -0.55))
    return s


def hands_mesh(s):
    m = Mesh()
    for name, hand, elbow, wrist in (("RightArm", (0.0, -0.02, 0.0), (0.1, -0.24, -0.32), (0.02, -0.06, -0.06)),
                                     ("LeftArm", (-0.03, 0.0, 0.26), (-0.22, -0.22, -0.1), (-0.05, -0.03, 0.2))):
        j = s.index(name)
        m.add(beam(bevel_box((0.1, 0.1, length(elbow, wrist) + 0.04), 0.02,
                             (0, 0, length(elbow, wrist) * 0.5)), elbow, wrist), "Camouflage", skin=j)
        m.add(beam(bevel_box((0.085, 0.09, 0.11), 0.02, (0, 0, 0.05)), wrist, hand), "Glove", skin=j)
        m.add(beam(box((0.07, 0.05, 0.035), (0, 0, 0.0175)), wrist, (wrist[0], wrist[1] + 0.01, wrist[2] + 0.02)),
              "Skin", skin=j)  # the wrist between glove and sleeve
    return m


def hands_clips():
    still = (0, 0, 0)

    def shift(dx, dy, dz, pitch=0.0, yaw=0.0):
        return {"Torso": ((pitch, yaw, 0), (dx, dy, dz))}

    def idle(t):
        return shift(0, 0.004 * wave(t, 2.4), 0, 0.5 * wave(t, 2.4, 0.3))

    def walk(t):
        return shift(0.01 * wave(t, 1.0), -0.008 * abs(wave(t, 1.0, 0.25)), 0, 0, 1.2 * wave(t, 1.0))

    def run(t):
        return shift(0.025 * wave(t, 0.62), -0.02 * abs(wave(t, 0.62, 0.25)), -0.03, 6, 3 * wave(t, 0.62))

    def aim(t):
        k = ease(t / 0.25)
        return shift(-0.05 * k, 0.02 * k, 0.03 * k)

    def fire(t):
        k = t / 0.03 if t < 0.03 else max(0.0, 1 - (t - 0.03) / 0.12)
        return shift(0, 0.005 * k, -0.04 * k, -4 * k)

    def reload(t):
        down = ease(t / 0.3) * (1 - ease((t - 1.6) / 0.3))
        grab = ease((t - 0.5) / 0.3) * (1 - ease((t - 1.1) / 0.3))
        p = shift(0, -0.03 * down, 0, 8 * down, -6 * down)
        p["LeftArm"] = ((30 * grab, 0, -10 * grab), (0, -0.12 * grab, -0.1 * grab))
        return p

    def hit(t):
        k = ease(t / 0.06) * (1 - ease((t - 0.08) / 0.3))
        return shift(0.02 * k, -0.03 * k, -0.02 * k, -5 * k, 6 * k)

    def death(t):
        k = ease(t / 0.8)
        return shift(0.05 * k, -0.45 * k, -0.1 * k, 30 * k, 10 * k)

    return {"idle": (idle, 2.4), "walk": (walk, 1.0), "run": (run, 0.62), "aim": (aim, 0.25),
            "fire": (fire, 0.15), "reload": (reload, 2.0), "hit": (hit, 0.4), "death": (death, 0.8)}


def hands():
    s = hands_skeleton()
    return s, hands_mesh(s), HANDS, hands_clips()


def build(doc, name, rig):
    """Writes a skinned person into a document: a root, the skinned body and the joints."""
    skeleton, mesh, colours, clips = rig
    nodes = {}
    for jname in skeleton.names:
        nodes[jname] = doc.node(jname, translation=skeleton.local_rest(jname))
    for jname in skeleton.names:
        kids = [nodes[c] for c in skeleton.names if skeleton.parent[c] == jname]
        if kids:
            doc.add_children(nodes[jname], kids)
    joints = [nodes[n] for n in skeleton.names]
    skin = doc.skin(joints, skeleton.inverse_binds(), nodes["Hips"])
    body = doc.node("Body", mesh=doc.mesh(name, mesh, colours), skin=skin)
    root = doc.node(name, children=[body, nodes["Hips"]])
    for clip in (c for c in CLIPS if c in clips):  # the hands do not kneel
        pose, seconds = clips[clip]
        doc.animation(clip, [(joints[j], path, times, vals) for j, path, times, vals in
                             sample(skeleton, pose, seconds)])
    doc.scene([root])
    return mesh
