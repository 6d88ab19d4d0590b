#!/usr/bin/env python3
"""Writes the game's short sound effects, assets/audio/<name>.wav (an authoring aid: the game
reads the WAV files). Each effect is synthesised from a few tones and a noise burst, 16-bit mono
at 22050 Hz, so the sounds are ours and small.

    python3 scripts/make-sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 22050


def tone(freq_from, freq_to, seconds, volume=0.5, shape="sine"):
    samples, phase = [], 0.0
    count = int(RATE * seconds)
    for i in range(count):
        t = i / count
        freq = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * freq / RATE
        wave_value = math.sin(phase) if shape == "sine" else (1.0 if math.sin(phase) >= 0 else -1.0) * 0.6
        envelope = min(1.0, i / (RATE * 0.005)) * (1.0 - t) ** 1.5
        samples.append(wave_value * envelope * volume)
    return samples


def noise(seconds, volume=0.5, seed=1):
    rng = random.Random(seed)
    count = int(RATE * seconds)
    return [rng.uniform(-1, 1) * volume * (1.0 - i / count) ** 2 for i in range(count)]


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


SOUNDS = {
    "click": tone(1200, 900, 0.05, 0.4),
    "gun_fire": mix(tone(900, 250, 0.09, 0.35, "square"), noise(0.08, 0.25, 2)),
    "boss_find_target": then(tone(180, 240, 0.12, 0.5), tone(240, 160, 0.18, 0.5)),
    "boss_attack_door": mix(noise(0.12, 0.6, 3), tone(120, 60, 0.15, 0.5)),
    "boss_kill_character": then(tone(400, 200, 0.15, 0.5, "square"), tone(200, 80, 0.3, 0.5, "square")),
    "boss_death": then(tone(300, 90, 0.5, 0.5), noise(0.2, 0.2, 4)),
}


def write(folder, name, samples):
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(folder, name, samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
