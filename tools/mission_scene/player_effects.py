"""The player's impact effects: the table by surface tag that the weapons' hits look up
(WEAPON_EFFECTS, a component of the weapon holder) and the particle objects it names
(EFFECTS, a child of the player)."""

from scene_json import comp, obj

# Surface: the colour of its sparks and of its dust.
SURFACES = [
    ("Dirt", [0.45, 0.36, 0.25, 1], [0.5, 0.42, 0.32, 0.6]),
    ("Metal", [1, 0.85, 0.4, 1], [0.6, 0.6, 0.6, 0.5]),
    ("Wood", [0.55, 0.4, 0.22, 1], [0.6, 0.5, 0.35, 0.6]),
    ("Water", [0.7, 0.8, 0.95, 1], [0.8, 0.9, 1, 0.5]),
    ("Glass", [0.85, 0.95, 1, 1], [0.9, 0.95, 1, 0.4]),
    ("Flesh", [0.6, 0.05, 0.05, 1], [0.45, 0.05, 0.05, 0.7]),
    ("Stone", [0.7, 0.7, 0.68, 1], [0.65, 0.65, 0.62, 0.6]),
]
# Surfaces that keep a bullet mark, and those that keep a knife's.
MARKED = ["dirt", "metal", "wood", "glass", "stone"]
MARKED_MELEE = ["dirt", "metal", "wood"]
# A shot's impact sounds by surface; one not listed sounds as dirt.
SHOT_SOUNDS = {"default": "impactDirt", "metal": "impactMetal", "wood": "impactWood", "water": "impactWater",
               "glass": "impactGlass", "flesh": "impactFlesh", "stone": "impactStone"}
MELEE_SOUNDS = ["default", "metal", "wood", "flesh", "stone"]


def burst(name, rate, speed, life, size, colour, **extra):
    return obj(name, [comp("ParticleSystem", looping=False, playOnAwake=False, emissionRate=rate, startSpeed=speed,
                           startLifetime=life, startSize=size, **extra, simulationSpace="World",
                           startColor=colour)])


def particles(name, rate, speed, life, size, gravity, angle, colour):
    return burst(name, rate, speed, life, size, colour, gravityModifier=gravity, shapeAngle=angle)


def impact(surface, sparks, dust):
    return obj(surface + "Impact", children=[particles("Sparks", 8, 3, 0.4, 0.05, 0.5, 30, sparks),
                                            particles("Dust", 5, 0.8, 0.8, 0.15, -0.05, 45, dust)], active=False)


def tracer(name, speed, life, size, colour):
    return burst(name, 1, speed, life, size, colour, shapeAngle=0, shapeRadius=0)


def _effects():
    explosion = obj("Explosion", children=[particles("Fire", 40, 6, 0.7, 0.6, 0, 80, [1, 0.55, 0.15, 1]),
                                           particles("Smoke", 20, 2, 2, 1.2, -0.1, 60, [0.25, 0.25, 0.25, 0.8])])
    return obj("Effects", children=[impact(*s) for s in SURFACES] + [
        explosion, tracer("Tracers", 120, 0.25, 0.04, [1, 0.9, 0.5, 1]),
        tracer("PlayerTracers", 150, 0.2, 0.03, [1, 0.95, 0.7, 1])])


def _weapon_effects():
    fields = {s.lower() + "Impact": "Effects/%sImpact" % s for s, _, _ in SURFACES}
    fields.update(explosion="Effects/Explosion", npcTracerParticles="Effects/Tracers",
                  playerTracerParticles="Effects/PlayerTracers")
    fields.update({s + "MarksID": [0] for s in MARKED})
    fields.update({s + "MarksMeleeID": [0] for s in MARKED_MELEE})
    fields.update({s + "ImpactSounds": [clip] for s, clip in SHOT_SOUNDS.items()})
    fields.update({s + "ImpactSoundsMelee": ["knifeSwing"] for s in MELEE_SOUNDS})
    return comp("WeaponEffects", **fields)


EFFECTS = _effects()
WEAPON_EFFECTS = _weapon_effects()
