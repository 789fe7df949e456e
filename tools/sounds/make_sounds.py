#!/usr/bin/env python3
"""Makes every sound of the game from noise, envelopes and filters.

    python3 tools/sounds/make_sounds.py [--out DIR] [--check] [--only NAME...]

Writes one Ogg Vorbis file per clip (mono, 22050 Hz) into content/sounds, or DIR.
The same bytes come out on every run: the noise is seeded per clip and the encoder's
stream serial is fixed. --check makes the set into a temporary folder and fails, naming
each file, where it differs from the committed one.
"""

import argparse
import io
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2 * math.pi
SERIAL = "20261225"  # the Ogg stream serial, fixed so the bytes repeat
QUALITY = "0"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_OUT = os.path.join(ROOT, "content", "sounds")


# --- building blocks -------------------------------------------------------------------

def count(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * count(seconds)


def noise(seconds, rng):
    r = rng.random
    return [2 * r() - 1 for _ in range(count(seconds))]


def tone(seconds, freq, shape="sine", phase=0.0, glide_to=None):
    """An oscillator; `glide_to` sweeps the frequency exponentially over the length."""
    n = count(seconds)
    out = [0.0] * n
    p = phase
    ratio = (glide_to / freq) ** (1 / max(1, n)) if glide_to else 1.0
    f = freq
    for i in range(n):
        x = p - math.floor(p)
        if shape == "sine":
            out[i] = math.sin(TAU * x)
        elif shape == "saw":
            out[i] = 2 * x - 1
        elif shape == "square":
            out[i] = 1.0 if x < 0.5 else -1.0
        else:  # triangle
            out[i] = 4 * abs(x - 0.5) - 1
        p += f / RATE
        f *= ratio
    return out


def env(x, attack, decay, hold=0.0):
    """Linear attack, flat hold, then exponential fall with time constant `decay`."""
    a, h = count(attack), count(hold)
    out = list(x)
    for i in range(len(out)):
        if i < a:
            g = i / a
        elif i < a + h:
            g = 1.0
        else:
            g = math.exp(-(i - a - h) / (decay * RATE))
        out[i] *= g
    return out


def fade(x, fade_in=0.005, fade_out=0.02):
    out = list(x)
    fi, fo = max(1, count(fade_in)), max(1, count(fade_out))
    for i in range(min(fi, len(out))):
        out[i] *= i / fi
    for i in range(min(fo, len(out))):
        out[-1 - i] *= i / fo
    return out


def lowpass(x, cutoff):
    k = 1 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y += k * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, centre, q):
    """A two-pole resonator (constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, a0 = alpha, 1 + alpha
    a1, a2 = -2 * math.cos(w), 1 - alpha
    b0, a1, a2 = b0 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * (v - x2) - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def gain(x, g):
    return [v * g for v in x]


def mix(*parts, length=None):
    """Adds parts given as lists or (offset seconds, list, gain) tuples."""
    placed = []
    for p in parts:
        placed.append(p if isinstance(p, tuple) else (0.0, p, 1.0))
    n = length if length is not None else max(count(o) + len(s) for o, s, _ in placed)
    out = [0.0] * n
    for offset, s, g in placed:
        start = count(offset)
        for i, v in enumerate(s):
            j = start + i
            if 0 <= j < n:
                out[j] += v * g
    return out


def drive(x, amount):
    """Soft saturation, for gun cracks and radio voices."""
    t = math.tanh(amount)
    return [math.tanh(v * amount) / t for v in x]


def normalise(x, peak):
    top = max((abs(v) for v in x), default=0.0)
    return gain(x, peak / top) if top > 0 else x


def loop_seam(x, seconds):
    """Folds the last `seconds` over the first so the clip loops with no click."""
    f = count(seconds)
    body = x[:len(x) - f]
    tail = x[len(x) - f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


# --- guns ------------------------------------------------------------------------------

def gunshot(rng, length, crack_cut, body_cut, thump_hz, tail, punch=1.0):
    crack = env(lowpass(highpass(noise(0.05, rng), 1200), crack_cut), 0.0005, 0.008)
    body = env(lowpass(noise(length, rng), body_cut), 0.001, tail)
    thump = env(tone(0.25, thump_hz, glide_to=thump_hz * 0.4), 0.001, 0.05)
    echo = env(lowpass(noise(length, rng), body_cut * 0.5), 0.02, tail * 1.8)
    x = mix(crack, (0, body, 1.2), (0, thump, 0.9 * punch), (0.06, echo, 0.25), length=count(length))
    return fade(drive(x, 2.5), 0.0005, 0.03)


def shots():
    return {
        "pistolShot": lambda r: gunshot(r, 0.4, 6000, 2500, 140, 0.05),
        "rifleShot": lambda r: gunshot(r, 0.3, 8000, 3500, 110, 0.04),
        "shotgunShot": lambda r: gunshot(r, 0.6, 4000, 1600, 70, 0.09, punch=1.4),
        "sniperShot": lambda r: gunshot(r, 0.9, 9000, 3000, 60, 0.12, punch=1.3),
        "silencedShot": lambda r: fade(mix(
            env(bandpass(noise(0.2, r), 900, 1.2), 0.001, 0.02),
            (0, env(tone(0.1, 180, glide_to=90), 0.001, 0.02), 0.4),
            (0.004, env(highpass(noise(0.03, r), 3000), 0.0005, 0.004), 0.3)), 0.0005, 0.02),
    }


def metal_click(rng, bright=3500, decay=0.006):
    ping = env(tone(0.06, bright * 0.9) , 0.0003, decay * 1.5)
    hit = env(bandpass(noise(0.06, rng), bright, 4), 0.0003, decay)
    return mix(hit, (0, ping, 0.25))


def reload(rng):
    return fade(mix(
        (0.05, metal_click(rng, 2200, 0.01), 0.8),           # magazine out
        (0.12, env(lowpass(noise(0.25, rng), 1500), 0.05, 0.05), 0.25),  # sliding
        (0.45, metal_click(rng, 2800, 0.012), 1.0),          # magazine in
        (0.75, metal_click(rng, 1800, 0.015), 0.9),          # bolt back
        (0.85, metal_click(rng, 3200, 0.01), 1.0),           # bolt home
        length=count(1.0)))


def empty_click(rng):
    return fade(mix(metal_click(rng, 4200, 0.004), length=count(0.15)))


def knife_swing(rng):
    n = count(0.3)
    whoosh = noise(0.3, rng)
    out = []
    # A band sweeping up and back, loudest in the middle of the swing.
    w = bandpass(whoosh, 700, 0.8)
    w2 = bandpass(whoosh, 2200, 1.0)
    for i in range(n):
        t = i / n
        g = math.sin(math.pi * t) ** 2
        out.append((w[i] * (1 - t) + w2[i] * t) * g)
    return fade(out)


# --- impacts and footsteps -------------------------------------------------------------

def thud(rng, seconds, cut, hz, decay):
    return mix(env(lowpass(noise(seconds, rng), cut), 0.001, decay),
               (0, env(tone(seconds, hz, glide_to=hz * 0.6), 0.001, decay * 1.5), 0.8))


def debris(rng, seconds, count_, cut, q, decay, spread):
    parts = []
    for _ in range(count_):
        at = rng.random() * spread
        parts.append((at, env(bandpass(noise(0.08, rng), cut * (0.7 + 0.6 * rng.random()), q), 0.0005, decay),
                      0.3 + 0.7 * rng.random()))
    return mix(*parts, length=count(seconds))


def ring(seconds, freqs, decay):
    parts = [env(tone(seconds, f), 0.0005, decay / (1 + k * 0.5)) for k, f in enumerate(freqs)]
    return mix(*[(0, p, 1 / (1 + k)) for k, p in enumerate(parts)])


def splash(rng, seconds, cut):
    n = count(seconds)
    base = bandpass(noise(seconds, rng), cut, 0.7)
    bubbles = mix(*[(rng.random() * seconds * 0.6,
                     env(tone(0.05, 600 + 900 * rng.random(), glide_to=1500 + 1000 * rng.random()), 0.002, 0.015),
                     0.3) for _ in range(8)], length=n)
    return mix(env(base, 0.004, seconds * 0.25), (0, bubbles, 1.0), length=n)


def impacts():
    return {
        "impactFlesh": lambda r: fade(mix(thud(r, 0.3, 500, 90, 0.04),
                                          (0.005, env(bandpass(noise(0.15, r), 1200, 1.5), 0.002, 0.03), 0.6))),
        "impactWood": lambda r: fade(mix(thud(r, 0.35, 1800, 220, 0.03),
                                         (0, debris(r, 0.35, 5, 2500, 3, 0.01, 0.1), 0.5))),
        "impactStone": lambda r: fade(mix(env(highpass(noise(0.4, r), 1500), 0.0005, 0.015),
                                          (0, debris(r, 0.4, 9, 3500, 2, 0.008, 0.25), 0.6),
                                          (0, thud(r, 0.4, 900, 120, 0.03), 0.5))),
        "impactGlass": lambda r: fade(mix(env(highpass(noise(0.8, r), 3000), 0.0005, 0.02),
                                          (0, debris(r, 0.8, 18, 5500, 12, 0.04, 0.5), 0.7),
                                          (0, ring(0.8, [2900, 4700, 6300], 0.12), 0.3))),
        "impactMetal": lambda r: fade(mix(env(bandpass(noise(0.6, r), 2500, 3), 0.0005, 0.01),
                                          (0, ring(0.6, [1130, 1870, 2960, 4210], 0.15), 0.6))),
        "impactDirt": lambda r: fade(mix(thud(r, 0.35, 700, 80, 0.04),
                                         (0.01, debris(r, 0.34, 12, 1800, 1.5, 0.01, 0.2), 0.4))),
        "impactWater": lambda r: fade(splash(r, 0.5, 1100)),
    }


def footstep(rng, cut, hz, decay, grit, grit_cut, wet=False):
    step = mix(thud(rng, 0.25, cut, hz, decay),
               (0.01, debris(rng, 0.24, grit, grit_cut, 1.5, 0.008, 0.08), 0.5), length=count(0.25))
    if wet:
        step = mix(step, (0.01, splash(rng, 0.24, 900), 0.8), length=count(0.25))
    return fade(step)


def footsteps():
    return {
        "footstepDirt": lambda r: footstep(r, 500, 70, 0.03, 6, 1500),
        "footstepGrass": lambda r: footstep(r, 400, 60, 0.025, 14, 3500),
        "footstepSand": lambda r: footstep(r, 350, 60, 0.03, 18, 2500),
        "footstepSnow": lambda r: footstep(r, 300, 55, 0.04, 20, 1800),
        "footstepStone": lambda r: footstep(r, 1200, 110, 0.015, 4, 3000),
        "footstepWood": lambda r: footstep(r, 900, 160, 0.03, 2, 1200),
        "footstepMetal": lambda r: fade(mix(footstep(r, 1400, 130, 0.015, 2, 2500),
                                            (0, ring(0.25, [820, 1390, 2210], 0.05), 0.3))),
        "footstepWater": lambda r: footstep(r, 400, 60, 0.02, 2, 1000, wet=True),
    }


# --- explosions, props, machines -------------------------------------------------------

def explosion(rng):
    n = count(2.0)
    rumble = env(lowpass(lowpass(noise(2.0, rng), 300), 300), 0.004, 0.45)
    blast = env(lowpass(noise(2.0, rng), 2500), 0.001, 0.08)
    boom = env(tone(2.0, 60, glide_to=28), 0.002, 0.35)
    crackle = debris(rng, 2.0, 30, 2200, 2, 0.01, 1.2)
    return fade(drive(mix(blast, (0, rumble, 4.0), (0, boom, 0.9), (0.05, crackle, 0.25), length=n), 1.5), 0.001, 0.2)


def crate_break(rng):
    return fade(mix(thud(rng, 0.7, 1500, 150, 0.05), (0, debris(rng, 0.7, 16, 2200, 3, 0.015, 0.45), 0.8)))


def prop_fall(rng):
    return fade(mix(thud(rng, 0.6, 600, 65, 0.07), (0.12, thud(rng, 0.3, 500, 75, 0.04), 0.4), length=count(0.6)))


def head_shot(rng):
    return fade(mix(thud(rng, 0.4, 700, 100, 0.04), (0, env(tone(0.4, 1800), 0.001, 0.08), 0.2),
                    (0.003, env(bandpass(noise(0.2, rng), 1500, 1.2), 0.002, 0.04), 0.6)))


def heli_rotor(rng):
    """Two seconds of blade slaps over the turbine's whine; loops seamlessly."""
    seconds, seam = 2.0, 0.1
    n = count(seconds + seam)
    wash = lowpass(noise(seconds + seam, rng), 900)
    whine = tone(seconds + seam, 1320)
    out = [0.0] * n
    rate = 11.0  # blade passes a second
    for i in range(n):
        t = i / RATE
        phase = (t * rate) % 1.0
        slap = math.exp(-phase * 9)
        out[i] = wash[i] * (0.25 + 1.6 * slap) + 0.03 * whine[i] + 0.35 * slap * math.sin(TAU * 70 * t)
    return loop_seam(out, seam)


def train_horn(rng):
    # A low chord of reedy tones, swelling in, held, falling away.
    chord = [note(-16), note(-13), note(-9)]  # F, G#/Ab, C below A4: a minor-ish blare
    parts = [lowpass(tone(3.0, f, "saw"), 1400) for f in chord]
    body = mix(*parts)
    shape = [min(1.0, i / count(0.25)) * (1.0 if i < count(2.3) else math.exp(-(i - count(2.3)) / count(0.2)))
             for i in range(len(body))]
    return fade([b * s for b, s in zip(body, shape)], 0.01, 0.05)


def alarm(seconds):
    out = []
    p = 0.0
    for i in range(count(seconds)):
        t = i / RATE
        f = 650 + 350 * (0.5 + 0.5 * math.sin(TAU * 0.5 * t))
        p += f / RATE
        out.append(math.sin(TAU * p) * 0.8 + 0.2 * (2 * (p % 1) - 1))
    return out


# --- voices and radio ------------------------------------------------------------------

VOWELS = [(730, 1090, 2440), (270, 2290, 3010), (530, 1840, 2480), (570, 840, 2410),
          (300, 870, 2240), (660, 1720, 2410), (440, 1020, 2240)]


def babble(rng, seconds, pitch, phrase=(1.2, 3.0), pause=(0.3, 0.9), lead=0.2):
    """A voice-like mumble: glottal pulses through moving formants, in phrases."""
    n = count(seconds)
    voice = [0.0] * n
    t = lead
    while t < seconds - 0.5:
        length = min(rng.uniform(*phrase), seconds - 0.3 - t)
        start, stop = count(t), count(t + length)
        p = 0.0
        syll_end = start
        f1 = f2 = f3 = None
        amp = 0.0
        src = []
        for i in range(start, stop):
            if i >= syll_end:
                syll_end = i + count(rng.uniform(0.09, 0.22))
                f1, f2, f3 = VOWELS[rng.randrange(len(VOWELS))]
                amp = rng.uniform(0.5, 1.0)
                syll_start = i
            u = (i - start) / max(1, stop - start)
            f0 = pitch * (1.1 - 0.25 * u) * (1 + 0.04 * math.sin(TAU * 5 * i / RATE))
            p += f0 / RATE
            k = (i - syll_start) / max(1, syll_end - syll_start)
            src.append((2 * (p % 1) - 1) * amp * math.sin(math.pi * k) ** 0.7)
            voice[i] = 0.0
        # Formants fixed per phrase keep this quick; a vowel per syllable is in `amp`.
        a, b, c = VOWELS[rng.randrange(len(VOWELS))]
        shaped = mix(bandpass(src, a, 5), (0, bandpass(src, b, 8), 0.6), (0, bandpass(src, c, 10), 0.3))
        for j, v in enumerate(shaped):
            voice[start + j] = v
        t += length + rng.uniform(*pause)
    return voice


def radio(rng, voice, hiss=0.04):
    band = highpass(lowpass(voice, 2800), 350)
    band = drive(normalise(band, 0.8), 2.0)
    fizz = gain(highpass(noise(len(voice) / RATE, rng), 2000), hiss)
    squelch = env(bandpass(noise(0.08, rng), 1800, 1), 0.001, 0.02)
    return mix(band, (0, fizz, 1.0), (0, squelch, 0.5), (len(voice) / RATE - 0.1, squelch, 0.5), length=len(voice))


def voice_over(seconds, pitch, radio_hiss=0.03):
    return lambda r: fade(radio(r, babble(r, seconds, pitch), radio_hiss), 0.005, 0.1)


def base_under_attack(rng):
    siren = gain(alarm(8.0), 0.25)
    words = radio(rng, babble(rng, 8.0, 150, phrase=(1.5, 2.5), pause=(0.4, 0.8), lead=0.6), 0.05)
    return fade(mix(siren, (0, words, 1.0)), 0.01, 0.3)


# --- music and ambience ----------------------------------------------------------------

def pluck(seconds, freq, decay, bright=2500):
    return env(lowpass(mix(tone(seconds, freq, "saw"), (0, tone(seconds, freq * 1.005, "saw"), 0.7)), bright),
               0.004, decay)


def pad(seconds, freqs, cut=1200):
    voices = [lowpass(tone(seconds, f, "saw", phase=k * 0.13), cut) for k, f in enumerate(freqs)]
    out = mix(*voices)
    return [v * min(1.0, i / count(0.3), (len(out) - i) / count(0.3)) for i, v in enumerate(out)]


def kick(rng):
    return env(tone(0.3, 110, glide_to=40), 0.001, 0.08)


def snare(rng):
    return mix(env(bandpass(noise(0.25, rng), 1800, 0.7), 0.001, 0.05), (0, env(tone(0.2, 190), 0.001, 0.03), 0.5))


def hat(rng):
    return env(highpass(noise(0.06, rng), 7000), 0.0005, 0.012)


def menu_music(rng):
    """16 s: eight bars of a minor march, drone underneath, kick and snare on top."""
    bar = 2.0
    chords = [[-12, -9, -5], [-16, -12, -9], [-9, -5, -2], [-14, -10, -7]]  # Am F C G, low
    parts = []
    for b in range(8):
        root = chords[b % 4]
        parts.append((b * bar, pad(bar, [note(s) for s in root], 1000), 0.25))
        for beat in range(8):
            s = root[beat % 3] + (12 if beat % 4 == 3 else 0)
            parts.append((b * bar + beat * bar / 8, pluck(0.24, note(s + 12), 0.08), 0.18))
        for beat in range(4):
            t = b * bar + beat * bar / 4
            parts.append((t, kick(rng), 0.9 if beat % 2 == 0 else 0.5))
            if beat % 2 == 1:
                parts.append((t, snare(rng), 0.45))
            parts.append((t + bar / 8, hat(rng), 0.2))
    drone = lowpass(tone(16.1, note(-33), "saw"), 300)
    parts.append((0, drone, 0.3))
    out = mix(*parts, length=count(16.1))
    return loop_seam(out, 0.1)


def birds(rng, seconds, calls):
    parts = []
    for _ in range(calls):
        at = rng.random() * (seconds - 0.5)
        base = rng.uniform(2500, 4200)
        for k in range(rng.randrange(2, 5)):
            chirp = env(tone(0.07, base, glide_to=base * rng.uniform(1.2, 1.6)), 0.005, 0.02)
            parts.append((at + k * 0.1, chirp, rng.uniform(0.05, 0.12)))
    return mix(*parts, length=count(seconds))


def crickets(rng, seconds):
    out = [0.0] * count(seconds)
    carrier = tone(seconds, 4400)
    for i in range(len(out)):
        t = i / RATE
        pulse = max(0.0, math.sin(TAU * 30 * t)) ** 4 * (0.5 + 0.5 * math.sin(TAU * 0.7 * t) ** 2)
        out[i] = carrier[i] * pulse
    return out


def forest_day(rng):
    seconds = 12.2
    wind = lowpass(lowpass(noise(seconds, rng), 500), 500)
    drone = pad(seconds, [note(-33), note(-26)], 400)
    out = mix((0, wind, 3.0), (0, birds(rng, seconds, 14), 1.0), (0, drone, 0.05))
    return loop_seam(out, 0.2)


def forest_night(rng):
    seconds = 12.2
    rain = lowpass(highpass(noise(seconds, rng), 700), 5000)
    drops = debris(rng, seconds, 60, 3000, 4, 0.006, seconds)
    drone = pad(seconds, [note(-36), note(-29), note(-24)], 300)
    out = mix((0, rain, 0.15), (0, drops, 0.2), (0, crickets(rng, seconds), 0.04), (0, drone, 0.12))
    return loop_seam(out, 0.2)


def night_cutscene(rng):
    seconds = 6.0
    drone = pad(seconds, [note(-33), note(-28), note(-21)], 600)
    pulses = mix(*[(t, kick(rng), 0.6) for t in (0.0, 1.5, 3.0, 4.5)], length=count(seconds))
    return fade(mix((0, drone, 0.5), (0, pulses, 1.0), length=count(seconds)), 0.3, 0.8)


def jingle(steps, seconds, decay=0.5):
    parts = [(i * 0.18, pluck(seconds - i * 0.18, note(s), decay, 3500), 1.0) for i, s in enumerate(steps)]
    return lambda r: fade(mix(*parts, length=count(seconds)), 0.002, 0.4)


def chime(rng):
    parts = [(i * 0.1, env(mix(tone(1.0, note(s)), (0, tone(1.0, note(s) * 2.01), 0.3)), 0.002, 0.3), 1.0)
             for i, s in enumerate([3, 7, 10, 15])]
    return fade(mix(*parts, length=count(1.2)), 0.001, 0.2)


def ratchet(rng):
    return fade(mix(*[(i * 0.045, metal_click(rng, 2600 + 120 * i, 0.004), 0.9) for i in range(6)],
                    length=count(0.3)))


def ui_click(rng):
    return fade(mix(env(tone(0.05, 1700), 0.0005, 0.006), (0, env(bandpass(noise(0.05, rng), 3000, 3), 0.0003, 0.003), 0.6)),
                0.0005, 0.01)


def typing(rng):
    return fade(mix(env(bandpass(noise(0.08, rng), 3600, 4), 0.0003, 0.004), (0, env(tone(0.08, 2400), 0.0003, 0.003), 0.3)),
                0.0003, 0.01)


# --- the set ---------------------------------------------------------------------------

# Each clip's peak, by what it is: loud one-shots near full scale with headroom for the
# encoder, music and ambience lower so a shot stands out over them.
LOUD, MID, SOFT, BED = 0.7, 0.6, 0.5, 0.35


def clips():
    table = {}
    for name, make in shots().items():
        table[name] = (make, LOUD)
    for name, make in impacts().items():
        table[name] = (make, MID)
    for name, make in footsteps().items():
        table[name] = (make, SOFT)
    table.update({
        "gunReload": (reload, MID),
        "emptyClick": (empty_click, MID),
        "knifeSwing": (knife_swing, MID),
        "headShot": (head_shot, LOUD),
        "burstExplosion": (explosion, LOUD),
        "crateBreak": (crate_break, MID),
        "propFall": (prop_fall, MID),
        "heliRotor": (heli_rotor, MID),
        "trainHorn": (train_horn, MID),
        "radioChatter": (voice_over(4.0, 120, 0.06), MID),
        "objectiveBriefing": (voice_over(2.0, 125), MID),
        "baseUnderAttack": (base_under_attack, MID),
        "storyVoice11": (voice_over(28.0, 115), MID),
        "storyVoice16": (voice_over(35.0, 115), MID),
        "storyVoiceEnd15": (voice_over(19.0, 130), MID),
        "storyVoiceEnd20": (voice_over(16.0, 130), MID),
        "menuMusic": (menu_music, MID),
        "forestDay": (forest_day, BED),
        "forestNight": (forest_night, BED),
        "nightModeCutScene": (night_cutscene, SOFT),
        "missionComplete": (jingle([3, 7, 10, 15, 19], 3.0), MID),
        "missionFailed": (jingle([10, 6, 3, -2], 3.0, 0.6), MID),
        "reviveScroll": (ratchet, SOFT),
        "typing": (typing, SOFT),
        "uiClick": (ui_click, SOFT),
        "unlock": (chime, MID),
    })
    return table


def seed_of(name):
    # A fixed hash: Python's own string hash changes between runs.
    h = 2166136261
    for ch in name.encode():
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return h


def samples_of(name, make, peak):
    x = normalise(make(random.Random(seed_of(name))), peak)
    return x


def wav_bytes(x):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += s.to_bytes(2, "little", signed=True)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return buf.getvalue()


def decoded_peak(path):
    data = subprocess.run(["oggdec", "-Q", "-o", "-", path], capture_output=True, check=True).stdout
    with wave.open(io.BytesIO(data)) as w:
        frames = w.readframes(w.getnframes())
    return max(abs(int.from_bytes(frames[i:i + 2], "little", signed=True)) for i in range(0, len(frames), 2)) / 32768


# The encoder rings on sharp attacks, so a decoded peak can stand above the one fed in:
# such a clip is turned down until what plays back keeps clear of full scale.
CEILING = 0.9


def encode(x, path):
    for _ in range(4):
        subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", SERIAL, "-o", path, "-"],
                       input=wav_bytes(x), check=True)
        peak = decoded_peak(path)
        if peak <= CEILING:
            return
        x = gain(x, 0.97 * CEILING / peak)
    raise SystemExit(f"{path}: the decoded peak stays above {CEILING}")


def make_all(out_dir, only=None):
    os.makedirs(out_dir, exist_ok=True)
    table = clips()
    for name in sorted(table):
        if only and name not in only:
            continue
        make, peak = table[name]
        encode(samples_of(name, make, peak), os.path.join(out_dir, name + ".ogg"))
    return sorted(table)


def check(committed):
    with tempfile.TemporaryDirectory() as tmp:
        names = make_all(tmp)
        faults = []
        for name in names:
            mine, theirs = os.path.join(tmp, name + ".ogg"), os.path.join(committed, name + ".ogg")
            if not os.path.exists(theirs):
                faults.append(f"{theirs}: missing; run tools/sounds/make_sounds.py")
            elif open(mine, "rb").read() != open(theirs, "rb").read():
                faults.append(f"{theirs}: differs from what the tool makes; run tools/sounds/make_sounds.py")
        extra = sorted(f for f in os.listdir(committed) if f.endswith(".ogg") and f[:-4] not in names)
        faults += [f"{os.path.join(committed, f)}: not made by the tool" for f in extra]
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write the clips into")
    parser.add_argument("--check", action="store_true", help="fail where the committed clips differ")
    parser.add_argument("--only", nargs="*", help="make only these clips")
    args = parser.parse_args()
    if args.check:
        return check(args.out)
    names = make_all(args.out, set(args.only) if args.only else None)
    print(f"{len(names)} clips in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
