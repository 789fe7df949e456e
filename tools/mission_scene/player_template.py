"""The player template (content/templates/player.json): the kit's player with the knife, one
weapon per gun of content/guns.json in gun-index order (gun index i at inventory position
i + 2) and the frag grenade. Each gun's figures come from its catalogue entry's "weapon";
its model wears the catalogue's material, which the garage's skins change."""

import json
import os
import sys

from footsteps import footsteps
from player_effects import EFFECTS, WEAPON_EFFECTS
from scene_json import comp, obj

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "models"))
import glb  # noqa: E402

WEAPONS = "Lean/Main Camera/Weapons/"
# Where the gun models sit in front of the camera, in metres: the middle of each gun,
# which is drawn as long as the catalogue's "scale" says.
GUN_POSITION = [0.2, -0.22, 0.5]
SILENT_SHOT = "silencedShot"
# Every gun can hand its shot to the bullet camera; the knife and the grenade cannot.
SLOW_MOTION_BULLET = "@templates/slow_motion_bullet.json"


def load_guns(content):
    with open(os.path.join(content, "guns.json"), encoding="utf-8") as f:
        return json.load(f)["guns"]


def silencer(muzzle):
    """A can screwed on the muzzle, along the bore."""
    return obj("Silencer", [comp("MeshRenderer", mesh="Cylinder", color=[0.1, 0.1, 0.1, 1])], active=False,
               position=[muzzle[0], muzzle[1], round(muzzle[2] + 0.08, 4)], rotation=[90, 0, 0],
               scale=[0.045, 0.08, 0.045])


def model_file(name):
    return "models/%s.glb" % name.lower().replace(" ", "_")


def held(content, name, length, centre):
    """Scale and place of a weapon model drawn `length` long with its middle at `centre`:
    (uniform scale, position of its grip, muzzle in the model)."""
    lo, hi, nodes = glb.summary(os.path.join(content, model_file(name)))
    k = length / (hi[2] - lo[2])
    grip = [round(centre[0], 4), round(centre[1], 4), round(centre[2] - (lo[2] + hi[2]) / 2 * k, 4)]
    return round(k, 4), grip, list(nodes.get("Muzzle", (0, 0, 0)))


def muzzle_flash(muzzle):
    """Bright billboards at the muzzle in the frame of a shot."""
    return obj("MuzzleFlash", [comp("ParticleSystem", looping=False, playOnAwake=False, startLifetime=0.06,
                                    startSpeed=0, startSize=0.1, startColor=[1, 0.86, 0.5, 1], emissionRate=0,
                                    shapeRadius=0.01, maxParticles=8),
                               comp("MuzzleFlash")], layer=11, position=muzzle)


def shell_ejector(muzzle):
    """The port on the gun's right, over the grip, that throws the spent cases out."""
    return obj("ShellEjector", [comp("ShellEjector")], layer=11,
               position=[0.03, muzzle[1], round(0.03 + 0.2 * muzzle[2], 4)])


def hands(k):
    """The player's arms on a long gun, at true size whatever the gun is drawn at."""
    return obj("Hands", [comp("ModelRenderer", model="models/hands.glb", clip="idle")], layer=11,
               scale=[round(1 / k, 4)] * 3)


def gun(content, entry):
    name = entry["name"]
    w = dict(entry["weapon"])
    scale = w.pop("scale")
    fire = w.pop("fire", "sniperShot")
    weapon = comp("Weapon", gunName=name, carried=True, force=6 if "sniperIndex" in w else 3)
    k, grip, muzzle = held(content, name, scale[2], GUN_POSITION)
    children = [muzzle_flash(muzzle), shell_ejector(muzzle)]
    if name != "Pistol":
        children.append(hands(k))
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
        children.append(silencer(muzzle))
    else:
        weapon["fireSounds"] = [fire, fire]
    weapon["reloadSound"] = "gunReload"
    weapon["emptySound"] = "emptyClick"
    # The model's finish is the catalogue's material by name, so the garage's skins show.
    return obj(name, [weapon, comp("AudioSource", playOnAwake=False), comp("ModelRenderer", model=model_file(name))],
               children=children, layer=11, position=grip, scale=[k] * 3)


def knife(content):
    k, grip, _ = held(content, "Knife", 0.3, [0.25, -0.25, 0.45])
    return obj("Knife", [
        comp("Weapon", gunName="Knife", carried=True, melee=True, range=1.8, damage=60, force=1, fireRate=0.5,
             semiAuto=True, zoomFieldOfView=0, fireSounds=["knifeSwing"]),
        comp("AudioSource", playOnAwake=False), comp("ModelRenderer", model=model_file("Knife"))],
        layer=11, position=grip, scale=[k] * 3)


def grenade():
    return obj("Frag Grenade", [
        comp("Weapon", gunName="Frag Grenade", carried=True, fireRate=1, semiAuto=True, roundsLeft=1, clipSize=1,
             reloadAmount=1, reloadTime=1.5, zoomFieldOfView=0, fireSounds=["knifeSwing"]),
        comp("FragGrenadeThrower", grenade="@templates/frag_grenade.json"),
        comp("AudioSource", playOnAwake=False), comp("ModelRenderer", model=model_file("Frag Grenade"))],
        layer=11, position=[0.2, -0.2, 0.4])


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


def player_template(content):
    weapons = [knife(content)] + [gun(content, entry) for entry in load_guns(content)] + [grenade()]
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
