#!/usr/bin/env python3
"""Writes the settings menu and caption bar templates (content/templates/settings_menu.json,
content/templates/caption_bar.json), which any scene may place.

    python3 tools/settings_menu/make_settings_menu.py

Run it again after changing this file; the output is committed beside it.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "mission_scene"))

from scene_json import call, comp, obj, write  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")

# The content box, in canvas units: it fits canvases from 4:3 to 21:9 at the blend below.
WIDTH, HEIGHT = 1080, 600
ROW = 38
ORANGE = [0.9, 0.55, 0.12, 1]
BUTTON = [0.22, 0.24, 0.28, 1]
TRACK = [0.16, 0.17, 0.2, 1]
FILL = [0.9, 0.55, 0.12, 1]

# (action, shown name) in the order of the settings file.
ACTIONS = [("move_forward", "Move forward"), ("move_back", "Move back"), ("move_left", "Move left"),
           ("move_right", "Move right"), ("fire", "Fire"), ("zoom", "Aim / zoom"), ("zoom_in", "Zoom in"),
           ("zoom_out", "Zoom out"), ("reload", "Reload"), ("jump", "Jump"), ("run", "Run"),
           ("crouch", "Crouch"), ("prone", "Prone"), ("lean_left", "Lean left"), ("lean_right", "Lean right"),
           ("use", "Use"), ("grenade", "Grenade"), ("knife", "Knife"), ("guns", "Gun panel"),
           ("next_weapon", "Next weapon"), ("previous_weapon", "Prev. weapon"), ("weapon_1", "Weapon 1"),
           ("weapon_2", "Weapon 2"), ("weapon_3", "Weapon 3"), ("weapon_4", "Weapon 4"), ("pause", "Pause")]


def rect(amin, amax, size=(0, 0), pos=(0, 0), pivot=None):
    r = comp("UiRect", anchorMin=list(amin), anchorMax=list(amax), sizeDelta=list(size), anchoredPosition=list(pos))
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def at(x, y, w, h):
    """A rectangle by its left edge and centre line, from the content's top left."""
    return rect((0, 1), (0, 1), (w, h), (x + w / 2, y))


def label(name, text, placed, font=20, align="MiddleLeft", color=(1, 1, 1, 1), active=True):
    return obj(name, [placed, comp("Text", text=text, fontSize=font, alignment=align, color=list(color),
                                   raycastTarget=False)], active=active)


def me(operation, argument=None):
    return call(".", "SettingsMenu." + operation, argument)


def button(name, caption, calls, placed, color=BUTTON, font=20):
    return obj(name, [placed, comp("Image", color=list(color)), comp("Button", onClick=list(calls))],
               children=[label("Label", caption, rect((0, 0), (1, 1)), font=font, align="MiddleCenter")])


def slider(name, low, high, value, placed, whole=False):
    fields = dict(min=low, max=high, value=value, fillRect="Panel/Content/%s/Fill" % name)
    if whole:
        fields["wholeNumbers"] = True
    return obj(name, [placed, comp("Image", color=TRACK), comp("Slider", **fields)], children=[
        obj("Fill", [rect((0, 0), (0, 1)), comp("Image", color=FILL, raycastTarget=False)]),
        label("Value", "", rect((1, 0), (1, 1), (90, 0), (60, 0)), font=20)])


def menu():
    rows = []
    left = []

    def row(i, name, widget):
        y = -78 - ROW * i
        left.append(label(name + "Name", name_of[name], at(0, y, 230, ROW)))
        left.append(widget(y))

    name_of = {
        "Sensitivity": "Mouse sensitivity", "Invert": "Invert mouse Y", "FieldOfView": "Field of view",
        "Master": "Master volume", "Music": "Music volume", "Effects": "Effects volume", "Display": "Display",
        "WindowSize": "Window size", "Resolution": "Resolution scale", "UiScale": "Interface scale", "Shadows": "Shadows",
        "Captions": "Captions", "Palette": "Colour-blind palette"}
    controls = [
        ("Sensitivity", lambda y: slider("SensitivitySlider", 0.02, 0.5, 0.1, at(240, y, 180, 20))),
        ("Invert", lambda y: button("InvertButton", "Off", [me("ToggleInvertLook")], at(240, y, 180, 32))),
        ("FieldOfView", lambda y: slider("FieldOfViewSlider", 50, 100, 60, at(240, y, 180, 20), whole=True)),
        ("Master", lambda y: slider("MasterSlider", 0, 1, 1, at(240, y, 180, 20))),
        ("Music", lambda y: slider("MusicSlider", 0, 1, 1, at(240, y, 180, 20))),
        ("Effects", lambda y: slider("EffectsSlider", 0, 1, 1, at(240, y, 180, 20))),
        ("Display", lambda y: button("DisplayButton", "Window", [me("ToggleFullscreen")], at(240, y, 180, 32))),
        ("WindowSize", lambda y: button("WindowSizeButton", "1280 x 720", [me("NextWindowSize")],
                                        at(240, y, 180, 32))),
        ("Resolution", lambda y: slider("ResolutionSlider", 0.5, 1, 1, at(240, y, 180, 20))),
        ("UiScale", lambda y: slider("UiScaleSlider", 0.75, 1.5, 1, at(240, y, 180, 20))),
        ("Shadows", lambda y: button("ShadowsButton", "On", [me("ToggleShadows")], at(240, y, 180, 32))),
        ("Captions", lambda y: button("CaptionsButton", "On", [me("ToggleCaptions")], at(240, y, 180, 32))),
        ("Palette", lambda y: button("PaletteButton", "Off", [me("TogglePalette")], at(240, y, 180, 32)))]
    for i, (name, widget) in enumerate(controls):
        row(i, name, widget)

    right = [label("ControlsTitle", "Controls: click one, then press a key", at(560, -72, 520, 30), font=20)]
    buttons = []
    for i, (action, shown) in enumerate(ACTIONS):
        column, line = divmod(i, 13)
        x = 560 + column * 265
        y = -106 - 30 * line
        right.append(label("%sName" % action, shown, at(x, y, 118, 30), font=17))
        name = "Bind_%s" % action
        right.append(button(name, "", [me("StartBinding", i)], at(x + 120, y, 138, 26), font=16))
        buttons.append("Panel/Content/" + name)
    right.append(label("Conflicts", "", at(560, -528, 520, 56), font=16, align="UpperLeft", color=(1, 0.45, 0.3, 1)))

    bottom = [
        label("Status", "", at(200, -568, 640, 40), font=16, align="UpperLeft", color=(1, 0.85, 0.3, 1)),
        button("DefaultsButton", "Defaults", [me("RestoreDefaults")], at(0, -574, 180, 44)),
        button("BackButton", "Back", [me("Close")], at(WIDTH - 220, -574, 220, 44), color=ORANGE, font=24)]

    content = obj("Content", [rect((0.5, 0.5), (0.5, 0.5), (WIDTH, HEIGHT))], children=[
        label("Title", "Settings", at(0, -26, WIDTH, 50), font=38, align="MiddleCenter")] + left + right + bottom)
    panel = obj("Panel", [rect((0, 0), (1, 1)), comp("Image", color=[0.04, 0.05, 0.07, 0.97])],
                children=[content], active=False)
    c = "Panel/Content/"
    fields = dict(
        panel="Panel", sensitivitySlider=c + "SensitivitySlider", fieldOfViewSlider=c + "FieldOfViewSlider",
        masterSlider=c + "MasterSlider", musicSlider=c + "MusicSlider", effectsSlider=c + "EffectsSlider",
        resolutionScaleSlider=c + "ResolutionSlider", uiScaleSlider=c + "UiScaleSlider",
        invertButton=c + "InvertButton", displayModeButton=c + "DisplayButton",
        windowSizeButton=c + "WindowSizeButton", shadowsButton=c + "ShadowsButton", captionsButton=c + "CaptionsButton",
        paletteButton=c + "PaletteButton", bindingActions=[a for a, _ in ACTIONS], bindingButtons=buttons,
        conflictText=c + "Conflicts", statusText=c + "Status", clickSound=".")
    return {"object": obj("SettingsMenu", [
        comp("Canvas", sortOrder=50, referenceResolution=[1280, 720], matchWidthOrHeight=0.5, followsUiScale=False),
        comp("AudioSource", clip="uiClick", playOnAwake=False),
        comp("SettingsMenu", **fields)], children=[panel])}


def caption_bar():
    # Below the bottom row of panel buttons and between the HUD's corner buttons.
    bar = obj("Bar", [rect((0.5, 0), (0.5, 0), (640, 48), (0, 28)), comp("Image", color=[0, 0, 0, 0.65],
                                                                        raycastTarget=False)],
              children=[label("Line", "", rect((0, 0), (1, 1), (-24, -4)), font=20, align="MiddleCenter")],
              active=False)
    return {"object": obj("CaptionBar", [
        comp("Canvas", sortOrder=40, referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
        comp("CaptionBar", bar="Bar", label="Bar/Line")], children=[bar])}


def main():
    folder = os.path.join(CONTENT, "templates")
    write(os.path.join(folder, "settings_menu.json"), menu())
    write(os.path.join(folder, "caption_bar.json"), caption_bar())


if __name__ == "__main__":
    main()
