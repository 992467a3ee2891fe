#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Render a .notes tune to a 44.1 kHz 16-bit stereo WAV.

Usage: synth.py INPUT.notes OUTPUT.wav

Only the Python standard library is used, so the music can be rebuilt on any
machine with python3. The output is deterministic: the little randomness used
for the bubble blips comes from a fixed seed.
"""

import array
import math
import random
import re
import sys
import wave

RATE = 44100
PEAK_DBFS = -3.0
SEED = 20240607

NOTE_OFFSETS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class NotesError(Exception):
    pass


def pitch_to_freq(name):
    """'A4' -> 440.0, 'F#5', 'Bb3' and so on."""
    letter = name[0].upper()
    if letter not in NOTE_OFFSETS:
        raise NotesError("unknown pitch %r" % name)
    rest = name[1:]
    semis = NOTE_OFFSETS[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise NotesError("bad octave in pitch %r" % name)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_notes(path):
    """Returns (settings, voices); voices maps name -> list of (start_beat, beats, [freqs])."""
    settings = {"tempo": 120.0, "meter": 4.0, "tail": 1.5}
    voices = {}
    clocks = {}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            # '#' starts a comment only at the start of a line or after a space,
            # so sharps such as F#5 keep working.
            line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
            if not line:
                continue
            words = line.split()
            key = words[0]
            try:
                if key in settings:
                    settings[key] = float(words[1])
                    continue
                tokens = words[1:]
                if tokens and tokens[-1].startswith("*"):
                    tokens = tokens[:-1] * int(tokens[-1][1:])
                bar = []
                for tok in tokens:
                    pitch, _, beats = tok.partition("/")
                    beats = float(beats)
                    if beats <= 0:
                        raise NotesError("length must be positive: %r" % tok)
                    freqs = [] if pitch.upper() == "R" else [pitch_to_freq(p) for p in pitch.split("+")]
                    bar.append((beats, freqs))
            except (NotesError, ValueError, IndexError) as e:
                raise NotesError("%s:%d: %s" % (path, lineno, e))
            total = sum(b for b, _ in bar)
            if abs(total - settings["meter"]) > 1e-6:
                raise NotesError("%s:%d: bar of voice %r has %g beats, expected %g"
                                 % (path, lineno, key, total, settings["meter"]))
            clock = clocks.get(key, 0.0)
            events = voices.setdefault(key, [])
            for beats, freqs in bar:
                if freqs:
                    events.append((clock, beats, freqs))
                clock += beats
            clocks[key] = clock
    if len(set(clocks.values())) > 1:
        raise NotesError("voices have different lengths: %r" % clocks)
    settings["beats"] = max(clocks.values()) if clocks else 0.0
    return settings, voices


# --- instruments -----------------------------------------------------------
# Each returns a list of float samples starting at the note onset.

def _attack_release(n, attack, release_start, release):
    """Linear attack ramp and release ramp (in samples), used to avoid clicks."""
    env = [1.0] * n
    for i in range(min(attack, n)):
        env[i] = i / attack
    for i in range(max(release_start, 0), n):
        k = 1.0 - (i - release_start) / release
        env[i] *= k if k > 0.0 else 0.0
    return env


def _partials(freq, seconds, partials, attack_s, release_s, gate_s=None):
    """Sum of decaying sine partials: partials = [(ratio, level, decay_seconds)]."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, level, tau in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        w = 2.0 * math.pi * f / RATE
        decay = math.exp(-1.0 / (tau * RATE))
        amp = level
        sin = math.sin
        for i in range(n):
            out[i] += amp * sin(w * i)
            amp *= decay
    release_start = n - int(release_s * RATE) if gate_s is None else int(gate_s * RATE)
    env = _attack_release(n, int(attack_s * RATE), release_start, int(release_s * RATE))
    return [a * b for a, b in zip(out, env)]


def marimba(freq, note_s):
    # Wooden bar: strong fundamental, the tuned fourth partial and a faint
    # high knock, all dying away quickly. It rings on past the written length.
    return _partials(freq, 1.1, [(1.0, 1.0, 0.40), (3.99, 0.30, 0.07), (9.85, 0.06, 0.02)],
                     attack_s=0.002, release_s=0.05)


def bell(freq, note_s):
    # Soft, short bell for the off-beat chords.
    return _partials(freq, note_s + 0.25, [(1.0, 1.0, 0.22), (2.0, 0.25, 0.10), (3.0, 0.08, 0.05)],
                     attack_s=0.004, release_s=0.06)


def bass(freq, note_s):
    # Round plucked bass, played a bit short so it bounces.
    gate = note_s * 0.75
    return _partials(freq, gate + 0.06, [(1.0, 1.0, 0.6), (2.0, 0.30, 0.25), (3.0, 0.10, 0.12)],
                     attack_s=0.008, release_s=0.06, gate_s=gate)


def bubble(freq, note_s, rng):
    # Quick upward pitch glide with a smooth rise and fall: a bubble popping.
    dur = rng.uniform(0.07, 0.11)
    n = int(dur * RATE)
    glide = rng.uniform(1.8, 2.6)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / n
        f = freq * glide ** t
        phase += 2.0 * math.pi * f / RATE
        out[i] = math.sin(math.pi * t) ** 2 * math.sin(phase)
    return out


# name -> (instrument, level, pan) ; pan -1 = left, +1 = right
VOICES = {
    "lead": (marimba, 0.55, 0.15),
    "chords": (bell, 0.14, -0.35),
    "bass": (bass, 0.50, 0.0),
    "bubbles": (bubble, 0.30, None),  # pan chosen per blip
}


def pan_gains(pan):
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def render(settings, voices):
    spb = 60.0 / settings["tempo"]
    total = int((settings["beats"] * spb + settings["tail"]) * RATE)
    left = [0.0] * total
    right = [0.0] * total
    rng = random.Random(SEED)

    for name, events in voices.items():
        if name not in VOICES:
            raise NotesError("unknown voice %r (known: %s)" % (name, ", ".join(VOICES)))
        instrument, level, pan = VOICES[name]
        for start_beat, beats, freqs in events:
            start = int(start_beat * spb * RATE)
            for freq in freqs:
                if instrument is bubble:
                    samples = bubble(freq, beats * spb, rng)
                    gl, gr = pan_gains(rng.uniform(-0.8, 0.8))
                else:
                    samples = instrument(freq, beats * spb)
                    gl, gr = pan_gains(pan)
                gl *= level
                gr *= level
                end = min(start + len(samples), total)
                for i in range(start, end):
                    s = samples[i - start]
                    left[i] += s * gl
                    right[i] += s * gr

    add_echo(left, right)
    fade(left, right)
    return left, right


def add_echo(left, right, delay_s=0.19, feedback=0.32, mix=0.22):
    """A soft ping-pong echo with a gentle low-pass, for a watery sense of space."""
    d = int(delay_s * RATE)
    n = len(left)
    bl = [0.0] * n
    br = [0.0] * n
    lp_l = lp_r = 0.0
    for i in range(d, n):
        # cross-feed: left echo comes from the right side and vice versa
        lp_l += 0.35 * ((right[i - d] + br[i - d] * feedback) - lp_l)
        lp_r += 0.35 * ((left[i - d] + bl[i - d] * feedback) - lp_r)
        bl[i] = lp_l
        br[i] = lp_r
    for i in range(n):
        left[i] += bl[i] * mix
        right[i] += br[i] * mix


def fade(left, right, fade_in_s=0.01, fade_out_s=0.6):
    n = len(left)
    fi = int(fade_in_s * RATE)
    fo = int(fade_out_s * RATE)
    for i in range(min(fi, n)):
        g = i / fi
        left[i] *= g
        right[i] *= g
    for k in range(min(fo, n)):
        i = n - 1 - k
        g = k / fo
        left[i] *= g
        right[i] *= g


def write_wav(path, left, right):
    peak = max(max(map(abs, left)), max(map(abs, right)), 1e-9)
    scale = 32767.0 * 10.0 ** (PEAK_DBFS / 20.0) / peak
    pcm = array.array("h", [0]) * (2 * len(left))
    for i, (l, r) in enumerate(zip(left, right)):
        pcm[2 * i] = int(round(l * scale))
        pcm[2 * i + 1] = int(round(r * scale))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: %s INPUT.notes OUTPUT.wav\n" % argv[0])
        return 2
    try:
        settings, voices = parse_notes(argv[1])
    except NotesError as e:
        sys.stderr.write("synth.py: %s\n" % e)
        return 1
    left, right = render(settings, voices)
    write_wav(argv[2], left, right)
    sys.stderr.write("synth.py: wrote %s (%.1f s)\n" % (argv[2], len(left) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
