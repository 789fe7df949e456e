"""The player template (content/templates/player.json): the kit's player with the knife, one
weapon per gun of content/guns.json in gun-index order (gun index i at inventory position
i + 2) and the frag grenade. Each gun's figures come from its catalogue entry's "weapon";
its model wears the catalogue's material, which the garage's skins change."""

import json
import os

from player_effects import EFFECTS, WEAPON_EFFECTS
from scene_json import comp, obj

WEAPONS = "Lean/Main Camera/Weapons/"
# Where the gun models sit in front of the camera, in metres.
GUN_POSITION = [0.2, -0.22, 0.5]
SILENT_SHOT = "silencedShot"
# Every gun can hand its shot to the bullet camera; the knife and the grenade cannot.
SLOW_MOTION_BULLET = "@templates/slow_motion_bullet.json"


def load_guns(content):
    with open(os.path.join(content, "guns.json"), encoding="utf-8") as f:
        return json.load(f)["guns"]


def silencer(path, scale):
    return obj("Silencer", [comp("MeshRenderer", mesh="Cylinder", color=[0.1, 0.1, 0.1, 1])], active=False,
               position=[0, 0.1, 0.7], scale=scale)


def muzzle_flash():
    """Bright billboards at the muzzle in the frame of a shot."""
    return obj("MuzzleFlash", [comp("ParticleSystem", looping=False, playOnAwake=False, startLifetime=0.06,
                                    startSpeed=0, startSize=0.1, startColor=[1, 0.86, 0.5, 1], emissionRate=0,
                                    shapeRadius=0.01, maxParticles=8),
                               comp("MuzzleFlash")], layer=11, position=[0, 0.15, 0.62])


def gun(entry):
    name = entry["name"]
    w = dict(entry["weapon"])
    scale = w.pop("scale")
    fire = w.pop("fire", "sniperShot")
    weapon = comp("Weapon", gunName=name, carried=True, force=6 if "sniperIndex" in w else 3)
    children = [muzzle_flash()]
    if "sniperIndex" in w:
        # The sniper table sets range and clip by sniper index when the weapon comes out.
        weapon.update(range=150, spread=3, zoomSpread=0, semiAuto=True, roundsLeft=2, clipSize=2, reloadAmount=2,
                      reloadTime=2.5, sniper=True, enableSlowMotionEffect=True,
                      extraZoomSlider="HUD/ExtraZoom", scopeOverlay="HUD/ScopeOverlay",
                      scopePictures=["scope", "scope_snow"])
    else:
        clip = w.pop("clipSize")
        weapon.update(roundsLeft=clip, clipSize=clip, reloadAmount=w.pop("reloadAmount", clip),
                      enableSlowMotionEffect=True)
    weapon["slowMotionBullet"] = SLOW_MOTION_BULLET
    weapon.update(w)
    if entry["silencerPrice"] > 0:
        weapon["silencer"] = WEAPONS + name + "/Silencer"
        weapon["fireSounds"] = [fire, SILENT_SHOT]
        children.append(silencer(name, [0.5, 0.5, 0.4]))
    else:
        weapon["fireSounds"] = [fire, fire]
    weapon["reloadSound"] = "gunReload"
    weapon["emptySound"] = "emptyClick"
    return obj(name, [weapon, comp("AudioSource", playOnAwake=False),
                      comp("MeshRenderer", mesh="Cube", material=entry["GunMaterial"][0])],
               children=children, layer=11, position=GUN_POSITION, scale=scale)


def knife():
    return obj("Knife", [
        comp("Weapon", gunName="Knife", carried=True, melee=True, range=1.8, damage=60, force=1, fireRate=0.5,
             semiAuto=True, zoomFieldOfView=0, fireSounds=["knifeSwing"]),
        comp("AudioSource", playOnAwake=False), comp("MeshRenderer", mesh="Cube", color=[0.7, 0.7, 0.72, 1])],
        layer=11, position=[0.25, -0.25, 0.45], scale=[0.04, 0.04, 0.3])


def grenade():
    return obj("Frag Grenade", [
        comp("Weapon", gunName="Frag Grenade", carried=True, fireRate=1, semiAuto=True, roundsLeft=1, clipSize=1,
             reloadAmount=1, reloadTime=1.5, zoomFieldOfView=0, fireSounds=["knifeSwing"]),
        comp("FragGrenadeThrower", grenade="@templates/frag_grenade.json"),
        comp("AudioSource", playOnAwake=False), comp("MeshRenderer", mesh="Sphere", color=[0.2, 0.26, 0.16, 1])],
        layer=11, position=[0.2, -0.2, 0.4], scale=[0.1, 0.1, 0.1])


def hud():
    def ui(name, components, active=True):
        return obj(name, components, active=active)
    return obj("HUD", [comp("Canvas", sortOrder=5, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        ui("Crosshair", [comp("UiRect", sizeDelta=[6, 6]), comp("Image", color=[1, 1, 1, 0.8], raycastTarget=False)]),
        ui("HitMarker", [comp("UiRect", sizeDelta=[28, 28]),
                         comp("Image", sprite="hitmarker", color=[1, 0.2, 0.2, 1], raycastTarget=False)], False),
        ui("ScopeOverlay", [comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1]),
                            comp("Image", sprite="scope", color=[1, 1, 1, 1], raycastTarget=False)], False),
        ui("ExtraZoom", [comp("UiRect", anchorMin=[0.92, 0.2], anchorMax=[0.96, 0.8]),
                         comp("Slider", min=15, max=25, value=25)], False),
        ui("Fade", [comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1]),
                    comp("Image", color=[0, 0, 0, 0], raycastTarget=False)], False)])


# Ground surface tags and the footstep heard on each; untagged ground sounds of dirt.
FOOTSTEP_SURFACES = ["Dirt", "Grass", "Sand", "Snow", "Stone", "Concrete", "Wood", "Metal", "Water"]
FOOTSTEP_CLIPS = ["footstepDirt", "footstepGrass", "footstepSand", "footstepSnow", "footstepStone", "footstepStone",
                  "footstepWood", "footstepMetal", "footstepWater"]


def footsteps(**fields):
    return comp("Footsteps", surfaceTags=FOOTSTEP_SURFACES, surfaceClips=FOOTSTEP_CLIPS, defaultClip="footstepDirt",
                waterClip="footstepWater", **fields)


def player_template(content):
    weapons = [knife()] + [gun(entry) for entry in load_guns(content)] + [grenade()]
    inventory = comp("WeaponInventory", startPosition=3, weapons=[WEAPONS + w["name"] for w in weapons])
    camera = obj("Main Camera", [
        comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=1000), comp("AudioListener"),
        comp("CameraController", camera="Lean/Main Camera", playerObject=".")],
        children=[obj("Weapons", [inventory, comp("PlayerWeaponHitHandler"), dict(WEAPON_EFFECTS)], children=weapons,
                      layer=11)],
        tag="MainCamera", layer=11)
    lean = obj("Lean", [comp("SphereCollider", radius=0.25), comp("LeanCollider")], children=[camera], layer=20,
               position=[0, 1.85, 0])
    root = obj("Player", [
        comp("InputComponent"),
        comp("PlayerController", input=".", body=".", cameraController="Lean/Main Camera",
             weapons="Lean/Main Camera/Weapons", crosshair="HUD/Crosshair", hitMarker="HUD/HitMarker",
             fadeImage="HUD/Fade"),
        comp("PlayerBody", leanObject="Lean"),
        comp("CapsuleCollider", radius=0.4, height=2, center=[0, 1, 0]),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("AudioSource", playOnAwake=False), footsteps(volume=0.35)], children=[lean, EFFECTS, hud()], tag="Player",
        layer=11)
    return {"object": root}
