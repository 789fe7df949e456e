"""Small builders for scene-file objects, and a writer that keeps short values on one line."""

import json


def _placed(o, active, position, rotation, scale=None):
    if not active:
        o["active"] = False
    for key, value in (("position", position), ("rotation", rotation), ("scale", scale)):
        if value is not None:
            o[key] = value
    return o


def obj(name, components=(), children=(), active=True, position=None, rotation=None, scale=None,
        tag=None, layer=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    _placed(o, active, position, rotation, scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def instance(template, name, position=None, rotation=None, overrides=(), active=True):
    o = _placed({"template": template, "name": name}, active, position, rotation)
    if overrides:
        o["overrides"] = list(overrides)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def call(target, operation, argument=None):
    c = {"target": target, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


# --- interface pieces ------------------------------------------------------------

def rect(amin, amax, size=(0, 0), pos=(0, 0), pivot=None):
    r = comp("UiRect", anchorMin=list(amin), anchorMax=list(amax), sizeDelta=list(size),
             anchoredPosition=list(pos))
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


FULL = ((0, 0), (1, 1))
CENTRE = ((0.5, 0.5), (0.5, 0.5))


def label(name, text, amin=(0, 0), amax=(1, 1), size=(0, 0), pos=(0, 0), font=22, align="MiddleCenter",
          active=True, extra=()):
    return obj(name, [rect(amin, amax, size, pos), comp("Text", text=text, fontSize=font, alignment=align,
                                                         color=[1, 1, 1, 1])] + list(extra), active=active)


def icon_sprite(gun_name):
    """The sprite the model tool paints from a weapon's model (tools/models)."""
    return "icon_" + gun_name.lower().replace(" ", "_")


def image(name, color, amin=(0, 0), amax=(1, 1), size=(0, 0), pos=(0, 0), sprite=None, active=True,
          children=(), extra=(), raycast=True, filled=False):
    img = comp("Image", color=color)
    if filled:
        img["fields"] = {"type": "Filled"}
    if sprite:
        img["sprite"] = sprite
    if not raycast:
        img["raycastTarget"] = False
    return obj(name, [rect(amin, amax, size, pos), img] + list(extra), children=children, active=active)


def button(name, caption, calls, amin=CENTRE[0], amax=CENTRE[1], size=(220, 60), pos=(0, 0), active=True,
           color=(0.9, 0.55, 0.12, 1), sprite=None, children=(), key=None, on_focus_loss=False):
    """`key` names the input action that presses it too; its key shows on the button."""
    img = comp("Image", color=list(color))
    if sprite:
        img["sprite"] = sprite
    kids = [label("Label", caption, font=24)] if caption is not None else []
    press = comp("Button", onClick=list(calls))
    if key:
        press["hotkey"] = key
    if on_focus_loss:
        press["clickOnFocusLoss"] = True
    return obj(name, [rect(amin, amax, size, pos), img, press], children=kids + list(children), active=active)


def panel(name, children, active=False, color=(0, 0, 0, 0.75), extra=()):
    return image(name, list(color), *FULL, active=active, children=children, extra=extra)


def _inline(value):
    return json.dumps(value, ensure_ascii=False)


def dumps(value, indent=0, width=110):
    """JSON with every value that fits the width on one line."""
    flat = _inline(value)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + _inline(k) + ": " + dumps(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value) + "\n")
