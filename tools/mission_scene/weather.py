"""Rain and snow round the player: a Weather object that keeps to the camera, with one
falling-particle child for each (the mission's mode shows one or neither)."""

from scene_json import comp, obj


def falling(name, rate, speed, life, size, colour, spread, streak=0):
    # A disc of emitters above the head, falling straight down (spread: degrees of drift).
    fields = dict(emissionRate=rate, startSpeed=speed, startLifetime=life, startSize=size, startColor=colour,
                  shape="Cone", shapeAngle=spread, shapeRadius=16, simulationSpace="World", maxParticles=6000,
                  playOnAwake=True)
    if streak:
        fields["streak"] = streak
    return obj(name, [comp("ParticleSystem", **fields)], position=[0, 8, 0], rotation=[90, 0, 0], active=False)


def weather():
    rain = falling("Rain", 3000, 11, 1.1, 0.018, [0.7, 0.76, 0.86, 0.45], 2, streak=0.045)
    snow = falling("Snow", 500, 1.1, 9, 0.07, [1, 1, 1, 0.85], 12)
    return obj("Weather", [comp("Weather", rain="Weather/Rain", snow="Weather/Snow")], children=[rain, snow])
