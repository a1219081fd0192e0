#!/usr/bin/env python3
"""Writes the program's short sounds to data/sounds/ (16 kHz, 16-bit mono WAV).

Every sound is synthesised here from tones, sweeps and envelopes, so the files are the project's
own. Run from the repository's folder: python3 tools/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 16000


def tone(freq, dur, amp=0.5, decay=0.0, shape="sine", freq_to=None):
    n = int(RATE * dur)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if freq_to is None else freq + (freq_to - freq) * (i / n)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 0.6 if math.sin(phase) >= 0 else -0.6
        else:  # bell: fundamental and an inharmonic partial
            v = 0.7 * math.sin(phase) + 0.3 * math.sin(2.76 * phase)
        env = math.exp(-decay * t) if decay else 1.0
        out.append(amp * env * v)
    fade = min(int(0.005 * RATE), n // 2)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def silence(dur):
    return [0.0] * int(RATE * dur)


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def click():
    import random
    rnd = random.Random(4)
    noise = [rnd.uniform(-1, 1) * 0.5 * math.exp(-i / 60) for i in range(int(0.02 * RATE))]
    return mix(noise, tone(2000, 0.04, 0.3, decay=120))


C5, E5, G5, C6 = 523.25, 659.25, 783.99, 1046.5

SOUNDS = {
    "defaultwave": seq(tone(C5, 0.12, decay=8), tone(E5, 0.12, decay=8), tone(G5, 0.12, decay=8), tone(C6, 0.25, decay=10)),
    "wavesnd04": click(),
    "wavesnd05": seq(tone(660, 0.1, 0.45), tone(880, 0.15, 0.45, decay=10)),
    "wavesnd10": seq(tone(G5, 0.13, decay=6), tone(E5, 0.13, decay=6), tone(C5, 0.3, decay=8)),
    "wavesnd12": [v * (0.6 + 0.4 * math.sin(2 * math.pi * 8 * i / RATE)) for i, v in enumerate(tone(150, 0.5, 0.5, shape="square"))],
    "wavesnd22": seq(tone(440, 0.12, 0.5), silence(0.06), tone(440, 0.12, 0.5)),
    "wavesnd23": tone(880, 0.3, 0.45, decay=12),
    "wavesnd25": seq(click(), tone(1500, 0.4, 0.4, decay=9, shape="bell")),
    "wavesnd28": tone(400, 0.2, 0.45, freq_to=900),
    "wavesnd32": seq(tone(C5, 0.12, decay=6), tone(E5, 0.12, decay=6), tone(G5, 0.25, decay=8)),
    "wavesnd35": tone(900, 0.25, 0.45, freq_to=300),
    "wavesnd37": seq(tone(220, 0.15, 0.5, shape="square"), silence(0.05), tone(196, 0.2, 0.5, shape="square")),
    "wavesnd40": tone(900, 0.2, 0.45, freq_to=400),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32000)) for v in samples))


if __name__ == "__main__":
    main()
