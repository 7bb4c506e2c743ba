#!/usr/bin/env python3
"""Renders the game's sounds from the presets in art/sounds.json into content/sounds/<name>.wav
(mono, 16-bit, 22050 Hz). A preset is a list of layers mixed together; see art/sounds.json.

Layer fields: wave (sine, square, saw, triangle, noise), start (s), dur (s), freq [from, to] in Hz
(swept exponentially), vol, attack and release (s), decay (per second, exponential), vibrato
[rate Hz, depth in semitones], notes (a list of semitones from freq[0], played one after another,
each `step` seconds long), lowpass (0..1, a one-pole smoothing of the wave, for noise above all).
A preset's `loop`: true fades nothing at the ends, so the clip can repeat without a click when its
layers are whole cycles."""
import json
import math
import os
import random
import struct
import sys

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def wave(kind, phase, rng):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "triangle":
        return 4.0 * abs(p - 0.5) - 1.0
    if kind == "noise":
        return rng.uniform(-1.0, 1.0)
    raise ValueError(f"unknown wave '{kind}'")


def render_layer(layer, out, rng):
    start = int(layer.get("start", 0.0) * RATE)
    n = int(layer["dur"] * RATE)
    f0, f1 = layer.get("freq", [440.0, 440.0])
    vol = layer.get("vol", 0.5)
    attack = max(layer.get("attack", 0.005), 1e-4)
    release = max(layer.get("release", 0.02), 1e-4)
    decay = layer.get("decay", 0.0)
    vib_rate, vib_depth = layer.get("vibrato", [0.0, 0.0])
    notes = layer.get("notes")
    step = layer.get("step", 0.125)
    smooth = layer.get("lowpass", 0.0)
    kind = layer.get("wave", "sine")
    phase, low = 0.0, 0.0
    for i in range(n):
        t = i / RATE
        k = i / max(n - 1, 1)
        freq = f0 * (f1 / f0) ** k if f0 > 0 and f1 > 0 else f0
        if notes:
            note = notes[min(int(t / step), len(notes) - 1)]
            if note is None:
                continue
            freq = f0 * 2 ** (note / 12.0)
            t_in = t - int(t / step) * step
            env_note = min(1.0, t_in / 0.005) * math.exp(-decay * t_in)
        else:
            env_note = math.exp(-decay * t)
        if vib_depth:
            freq *= 2 ** (vib_depth * math.sin(2 * math.pi * vib_rate * t) / 12.0)
        phase += freq / RATE
        v = wave(kind, phase, rng)
        if smooth:
            low += (v - low) * (1.0 - smooth)
            v = low
        env = min(1.0, t / attack) * min(1.0, (layer["dur"] - t) / release) * env_note
        j = start + i
        if j < len(out):
            out[j] += v * env * vol


def render(preset, seed):
    seconds = preset["seconds"]
    out = [0.0] * int(seconds * RATE)
    rng = random.Random(seed)
    for layer in preset["layers"]:
        render_layer(layer, out, rng)
    peak = max(1e-9, max(abs(v) for v in out))
    gain = min(1.0, preset.get("level", 0.8) / peak)
    return [int(max(-1.0, min(1.0, v * gain)) * 32767) for v in out]


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = struct.pack(f"<{len(samples)}h", *samples)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def main():
    with open(os.path.join(ROOT, "art", "sounds.json")) as f:
        presets = json.load(f)
    only = set(sys.argv[1:])
    for index, (name, preset) in enumerate(sorted(presets.items())):
        if only and name not in only:
            continue
        write_wav(os.path.join(ROOT, "content", "sounds", name + ".wav"), render(preset, index))


if __name__ == "__main__":
    main()
