#!/usr/bin/python3
"""Synthesises the game's music loop `sound0` and the new-bread fanfare `sound_Panpare`.

Usage: /usr/bin/python3 assets/src/sound/make_sound.py --out DIR

Writes DIR/sounds/sound0.wav, DIR/sounds/sound_Panpare.wav and DIR/sounds.json.
Standard library only; every random choice comes from a fixed seed, so two runs write
byte-identical files.
"""

import argparse
import array
import json
import math
import operator
import os
import random
import sys
import wave

SR = 22050
TWO_PI = 2.0 * math.pi
# Harmonics above this are left out of every oscillator so that nothing folds back.
HARMONIC_CEILING = 0.45 * SR
PEAK_TARGET = 10.0 ** (-3.0 / 20.0)  # -3 dBFS

# The loop: 16 bars of sixteen 16th-note steps. 2800 samples a step is 118 beats a minute,
# and a whole number of samples per step keeps every note on an exact sample.
STEP = 2800
STEPS_PER_BAR = 16
BARS = 16
LOOP_LEN = STEP * STEPS_PER_BAR * BARS


def midi_freq(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_midi(name):
    """'F#5' -> 78. Octave numbers follow the usual C4 = 60."""
    pitch = NOTE_INDEX[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


# ---------------------------------------------------------------------------
# Building blocks


_TABLE_SIZE = 2048
_table_cache = {}


def wavetable(shape, freq):
    """One cycle of a band-limited waveform holding only harmonics that stay below the ceiling."""
    top = max(1, int(HARMONIC_CEILING / freq))
    key = (shape, top)
    if key in _table_cache:
        return _table_cache[key]
    partials = []
    for k in range(1, top + 1):
        if shape == "square":
            # A 25% pulse: hollow and bright, softer than a full square.
            a = math.sin(math.pi * k * 0.25) / k
            partials.append((k, a, 0.5 * math.pi))  # cosine phase
        elif shape == "triangle":
            if k % 2:
                a = (1.0 if (k // 2) % 2 == 0 else -1.0) / (k * k)
                partials.append((k, a, 0.0))
        elif shape == "saw":
            partials.append((k, 1.0 / k, 0.0))
        else:
            raise ValueError(shape)
    table = [0.0] * (_TABLE_SIZE + 1)
    for i in range(_TABLE_SIZE):
        x = TWO_PI * i / _TABLE_SIZE
        table[i] = sum(a * math.sin(k * x + ph) for k, a, ph in partials)
    peak = max(abs(v) for v in table) or 1.0
    table = [v / peak for v in table]
    table[_TABLE_SIZE] = table[0]
    _table_cache[key] = table
    return table


def oscillator(shape, freq, n, vib_depth=0.0, vib_rate=5.5, vib_delay=0.0):
    """n samples of a wavetable oscillator with an optional vibrato that fades in after vib_delay s."""
    table = wavetable(shape, freq)
    out = [0.0] * n
    phase = 0.0
    base = freq * _TABLE_SIZE / SR
    size = _TABLE_SIZE
    vib_start = int(vib_delay * SR)
    vib_ramp = int(0.25 * SR) or 1
    for i in range(n):
        inc = base
        if vib_depth and i > vib_start:
            depth = vib_depth * min(1.0, (i - vib_start) / vib_ramp)
            inc = base * (1.0 + depth * math.sin(TWO_PI * vib_rate * i / SR))
        j = int(phase)
        f = phase - j
        a = table[j]
        out[i] = a + (table[j + 1] - a) * f
        phase += inc
        if phase >= size:
            phase -= size
    return out


def envelope(n, attack, decay, sustain, release, gate):
    """ADSR in seconds; the note is held for `gate` seconds and the buffer is n samples long."""
    a = max(1, int(attack * SR))
    d = max(1, int(decay * SR))
    r = max(1, int(release * SR))
    g = int(gate * SR)
    out = [0.0] * n
    level = held = 0.0
    for i in range(n):
        if i < g:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            held = level
        else:
            t = (i - g) / r
            level = held * (1.0 - t) if t < 1.0 else 0.0
        out[i] = level
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass, run from silence; good enough to take the edge off bright waves."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / SR)
    y = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y += a * (x - y)
        out[i] = y
    return out


def highpass(samples, cutoff):
    a = 1.0 - math.exp(-TWO_PI * cutoff / SR)
    y = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y += a * (x - y)
        out[i] = x - y
    return out


def partials_voice(freq, n, partials):
    """Sum of decaying sines; partials are (ratio, amplitude, decay per second).

    Each sine runs as a rotating phasor, so a sample costs two multiplies per partial."""
    out = [0.0] * n
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= HARMONIC_CEILING:
            continue
        w = TWO_PI * f / SR
        c, s = math.cos(w), math.sin(w)
        g = math.exp(-decay / SR)
        re, im = amp, 0.0
        for i in range(n):
            out[i] += im
            re, im = (re * c - im * s) * g, (re * s + im * c) * g
    return out


def click_free(buf, fade=0.004):
    """Short fades at both ends so a voice never starts or stops on a jump."""
    m = min(len(buf) // 2, max(1, int(fade * SR)))
    for i in range(m):
        w = i / m
        buf[i] *= w
        buf[-1 - i] *= w
    return buf


# ---------------------------------------------------------------------------
# Instruments. Each returns a finished, level-set buffer; identical notes are cached.

_voice_cache = {}


def cached(fn):
    def wrapper(*args):
        key = (fn.__name__,) + args
        if key not in _voice_cache:
            _voice_cache[key] = fn(*args)
        return _voice_cache[key]

    return wrapper


@cached
def lead_square(midi, steps):
    """The tune in the verses: a soft pulse wave with a little late vibrato."""
    gate = steps * STEP / SR * 0.85
    n = int((gate + 0.12) * SR)
    f = midi_freq(midi)
    tone = oscillator("square", f, n, vib_depth=0.004, vib_rate=5.5, vib_delay=0.18)
    env = envelope(n, 0.006, 0.14, 0.55, 0.10, gate)
    out = lowpass([t * e for t, e in zip(tone, env)], 2600.0)
    return click_free(out)


@cached
def lead_pluck(midi, steps):
    """The tune in the middle part: a plucked string, bright at first and mellowing as it rings."""
    ring = max(0.5, steps * STEP / SR + 0.35)
    n = int(ring * SR)
    f = midi_freq(midi)
    parts = [(k, (1.0 / k) * (0.9 if k % 2 else 0.6), 3.0 + 1.6 * k * k) for k in range(1, 12)]
    out = partials_voice(f, n, parts)
    return click_free(lowpass(out, 3800.0))


@cached
def bell(midi):
    """A small glockenspiel: inharmonic partials that die away quickly, the top ones first."""
    n = int(1.1 * SR)
    parts = [(1.0, 1.0, 4.0), (2.76, 0.35, 9.0), (5.40, 0.16, 16.0), (8.93, 0.06, 26.0)]
    out = partials_voice(midi_freq(midi), n, parts)
    return click_free(out, 0.002)


@cached
def bass(midi, steps):
    """A round triangle bass with a sine underneath for weight; short and bouncy."""
    gate = steps * STEP / SR * 0.8
    n = int((gate + 0.08) * SR)
    f = midi_freq(midi)
    tri = oscillator("triangle", f, n)
    sub = partials_voice(f, n, [(1.0, 0.5, 0.0)])
    env = envelope(n, 0.004, 0.20, 0.6, 0.06, gate)
    out = lowpass([(t + s) * e for t, s, e in zip(tri, sub, env)], 1200.0)
    return click_free(out)


@cached
def pad(midis, steps):
    """A soft chord under everything: detuned triangles that swell in and out."""
    gate = steps * STEP / SR
    n = int((gate + 0.35) * SR)
    out = [0.0] * n
    for m in midis:
        for detune in (-0.0025, 0.0025):
            tone = oscillator("triangle", midi_freq(m) * (1.0 + detune), n)
            for i in range(n):
                out[i] += tone[i]
    env = envelope(n, 0.18, 0.3, 0.8, 0.35, gate)
    out = lowpass([t * e for t, e in zip(out, env)], 1500.0)
    return click_free(out)


@cached
def chord_pluck(midis):
    """Off-beat strums that keep the tune bouncing: each string a touch later than the last."""
    n = int(0.30 * SR)
    out = [0.0] * n
    for idx, m in enumerate(midis):
        parts = [(k, 1.0 / k, 10.0 + 5.0 * k * k) for k in range(1, 8)]
        tone = partials_voice(midi_freq(m), n, parts)
        lag = int(idx * 0.008 * SR)
        for i in range(n - lag):
            out[i + lag] += tone[i]
    return click_free(lowpass(out, 2800.0))


@cached
def kick():
    """A soft, round kick: a sine that drops from 140 to 50 Hz."""
    n = int(0.22 * SR)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / SR
        f = 50.0 + 90.0 * math.exp(-t * 30.0)
        phase += TWO_PI * f / SR
        out[i] = math.sin(phase) * math.exp(-t * 14.0)
    return click_free(out, 0.002)


def _noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


@cached
def snap():
    """A finger-snap for the back beats: band-passed noise with a tiny body tone."""
    n = int(0.16 * SR)
    noise = lowpass(highpass(_noise(n, 11), 1200.0), 5000.0)
    body = partials_voice(330.0, n, [(1.0, 0.25, 40.0)])
    out = [(x * math.exp(-i / SR * 32.0) + b) for i, (x, b) in enumerate(zip(noise, body))]
    return click_free(out, 0.001)


@cached
def sleigh(variant):
    """Sleigh bells for the winter street: a cluster of tiny jingles, each a bright ping on noise."""
    n = int(0.12 * SR)
    rng = random.Random(100 + variant)
    out = [0.0] * n
    noise = highpass(_noise(n, 200 + variant), 5000.0)
    for i in range(n):
        out[i] = noise[i] * math.exp(-i / SR * 45.0) * 0.6
    for _ in range(4):
        start = int(rng.uniform(0.0, 0.025) * SR)
        f = rng.uniform(5200.0, 7800.0)
        ping = partials_voice(f, n - start, [(1.0, 0.35, 60.0)])
        for i, v in enumerate(ping):
            out[start + i] += v
    return click_free(out, 0.001)


# ---------------------------------------------------------------------------
# Mixing


class LoopBus:
    """A buffer exactly one loop long; whatever rings past the end carries over to the start,
    so the loop point is as smooth as any other moment in the tune."""

    def __init__(self, length):
        self.length = length
        self.data = [0.0] * length

    def add(self, start, buf, gain):
        if gain != 1.0:
            buf = [v * gain for v in buf]
        pos = start % self.length
        i = 0
        while i < len(buf):
            take = min(len(buf) - i, self.length - pos)
            self.data[pos:pos + take] = map(operator.add, self.data[pos:pos + take], buf[i:i + take])
            i += take
            pos = 0


def loop_echo(data, delay, feedback, mix):
    """A feedback echo on a looped bus. Going round the loop twice lets the echoes of the end
    land at the start, exactly as they would on the second time through."""
    n = len(data)
    wet = [0.0] * n
    for _ in range(2):
        for i in range(n):
            wet[i] = data[i] + feedback * wet[i - delay]
    return [d + mix * (w - d) for d, w in zip(data, wet)]


def to_pcm(samples, gain):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * gain * 32767.0)))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm


def soft_knee(samples, drive=1.3, knee=0.55):
    """Rounds off the few loudest moments (a kick under a melody note) so the whole tune can sit
    a little louder. It has no memory, so it cannot disturb the loop point; only the top 2% of
    samples are touched at all."""
    peak = max(abs(v) for v in samples) or 1.0
    scale = drive / peak
    span = 1.0 - knee
    out = [0.0] * len(samples)
    for i, v in enumerate(samples):
        x = v * scale
        ax = abs(x)
        if ax > knee:
            ax = knee + span * math.tanh((ax - knee) / span)
            x = ax if x > 0 else -ax
        out[i] = x
    return out


def write_wav(path, samples):
    """Scales to a -3 dBFS peak and writes 16-bit mono."""
    samples = soft_knee(samples)
    peak = max(abs(v) for v in samples) or 1.0
    pcm = to_pcm(samples, PEAK_TARGET / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


# ---------------------------------------------------------------------------
# The loop's score, in D major; the tune stays almost entirely on the pentatonic D E F# A B.

# Melody bars: "note/length-in-16ths", "r/length" for a rest. Every bar adds up to 16.
VERSE_1 = [
    "F#5/2 A5/2 r/2 A5/2 B5/2 A5/2 F#5/4",
    "D5/2 F#5/2 r/2 F#5/2 E5/2 D5/2 B4/4",
    "D5/2 E5/2 r/2 D5/2 E5/2 F#5/2 A5/4",
    "B5/3 A5/3 F#5/2 E5/6 r/2",
]
VERSE_2 = [
    "F#5/2 A5/2 r/2 A5/2 B5/2 D6/2 B5/4",
    "A5/2 F#5/2 r/2 F#5/2 A5/2 F#5/2 D5/4",
    "E5/2 D5/2 E5/2 F#5/2 A5/4 B5/2 A5/2",
    "A5/3 F#5/3 E5/4 r/2 E5/2 F#5/2",
]
BRIDGE = [
    "B5/4 A5/2 B5/2 D6/4 B5/4",
    "A5/4 E5/2 F#5/2 A5/6 r/2",
    "F#5/4 E5/2 F#5/2 A5/4 F#5/4",
    "E5/2 F#5/2 D5/2 B4/2 D5/6 r/2",
]
VERSE_3 = [
    "F#5/2 A5/2 r/2 A5/2 B5/2 A5/2 F#5/4",
    "D5/2 F#5/2 r/2 F#5/2 E5/2 D5/2 B4/4",
    "E5/2 D5/2 E5/2 F#5/2 A5/4 B5/2 A5/2",
    "E5/2 F#5/2 A5/2 B5/2 A5/4 r/2 E5/2",
]

# Chords per bar: (bass root, chord tones for the pad and the strums).
CHORDS = {
    "D": (50, ("A3", "D4", "F#4")),
    "Bm": (47, ("B3", "D4", "F#4")),
    "G": (43, ("G3", "B3", "D4")),
    "A": (45, ("A3", "C#4", "E4")),
    "A7": (45, ("G3", "C#4", "E4")),
    "F#m": (42, ("A3", "C#4", "F#4")),
}
PROGRESSION = (
    ["D", "Bm", "G", "A"]
    + ["D", "Bm", "G", "A"]
    + ["G", "A", "F#m", "Bm"]
    + ["D", "Bm", "G", "A7"]
)

BRIDGE_BARS = range(8, 12)


def parse_bar(text):
    notes = []
    step = 0
    for token in text.split():
        name, length = token.split("/")
        length = int(length)
        if name != "r":
            notes.append((step, length, note_midi(name)))
        step += length
    if step != STEPS_PER_BAR:
        raise ValueError("bar is %d steps long: %s" % (step, text))
    return notes


# Bass steps within a bar: (step, length, interval above the root). Root, fifth, octave bounce.
BASS_PATTERN = [(0, 3, 0), (4, 2, 7), (6, 2, 12), (8, 3, 0), (12, 2, 7), (14, 2, 12)]


def render_loop():
    rng = random.Random(2024)
    melody = VERSE_1 + VERSE_2 + BRIDGE + VERSE_3
    lead = LoopBus(LOOP_LEN)
    dry = LoopBus(LOOP_LEN)

    for bar in range(BARS):
        bar_start = bar * STEPS_PER_BAR * STEP
        root, tones = CHORDS[PROGRESSION[bar]]
        chord = tuple(note_midi(t) for t in tones)
        in_bridge = bar in BRIDGE_BARS

        for step, length, midi in parse_bar(melody[bar]):
            at = bar_start + step * STEP
            accent = 1.0 if step % 4 == 0 else 0.88
            accent *= rng.uniform(0.94, 1.0)
            if in_bridge:
                lead.add(at, lead_pluck(midi, length), 0.42 * accent)
                # Bells double the long notes an octave up: a little frost on top.
                if length >= 4:
                    lead.add(at, bell(midi + 12), 0.12 * accent)
            else:
                lead.add(at, lead_square(midi, length), 0.46 * accent)

        for step, length, interval in BASS_PATTERN:
            dry.add(bar_start + step * STEP, bass(root + interval, length), 0.17 if step % 8 == 0 else 0.14)

        dry.add(bar_start, pad(chord, STEPS_PER_BAR), 0.045)
        for step in (2, 6, 10, 14):
            dry.add(bar_start + step * STEP, chord_pluck(chord), 0.14 * rng.uniform(0.9, 1.0))

        kicks = (0, 8, 10) if bar % 4 == 3 else (0, 8)
        for step in kicks:
            dry.add(bar_start + step * STEP, kick(), 0.42)
        for step in (4, 12):
            dry.add(bar_start + step * STEP, snap(), 0.30)
        for step in range(0, STEPS_PER_BAR, 2):
            gain = 0.20 if step % 4 == 2 else 0.14
            dry.add(bar_start + step * STEP, sleigh(rng.randrange(3)), gain * rng.uniform(0.85, 1.0))

        # A bell sparkle at the top of every second bar in the verses.
        if not in_bridge and bar % 2 == 0:
            dry.add(bar_start, bell(chord[-1] + 24), 0.06)

    # A dotted-eighth echo gives the tune some room; the rest stays dry and close.
    lead_wet = loop_echo(lead.data, 3 * STEP, 0.30, 0.35)
    return [a + b for a, b in zip(lead_wet, dry.data)]


# ---------------------------------------------------------------------------
# The fanfare


def brass(freq, dur, gain, bright=1.0):
    """A brassy note: a band-limited saw whose filter opens on the attack, with a touch of vibrato."""
    n = int((dur + 0.25) * SR)
    tone = oscillator("saw", freq, n, vib_depth=0.006, vib_rate=6.0, vib_delay=0.25)
    env = envelope(n, 0.012, 0.12, 0.75, 0.22, dur)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / SR
        cutoff = (700.0 + 3800.0 * bright * min(1.0, t / 0.03) * (0.7 + 0.3 * math.exp(-t * 6.0)))
        a = 1.0 - math.exp(-TWO_PI * cutoff / SR)
        y += a * (tone[i] * env[i] - y)
        out[i] = y * gain
    return click_free(out)


def crash(dur):
    n = int(dur * SR)
    noise = highpass(_noise(n, 77), 3000.0)
    return click_free([v * math.exp(-i / SR * 3.5) for i, v in enumerate(noise)], 0.001)


def render_fanfare():
    total = int(2.6 * SR)
    out = [0.0] * total

    def add(at, buf, gain=1.0):
        start = int(at * SR)
        for i, v in enumerate(buf[: total - start]):
            out[start + i] += v * gain

    # Pick-up: D F# A rising, a quick A, then the long high D over a full D major chord.
    beat = 0.11
    top = [("D5", 0.0, 0.10), ("F#5", beat, 0.10), ("A5", 2 * beat, 0.10),
           ("D6", 3 * beat, 0.16), ("A5", 3 * beat + 0.19, 0.10), ("D6", 3 * beat + 0.32, 1.25)]
    harmony = [("A4", 0.0, 0.10), ("D5", beat, 0.10), ("F#5", 2 * beat, 0.10),
               ("A5", 3 * beat, 0.16), ("F#5", 3 * beat + 0.19, 0.10), ("A5", 3 * beat + 0.32, 1.25)]
    for name, at, dur in top:
        add(at, brass(midi_freq(note_midi(name)), dur, 0.30))
    for name, at, dur in harmony:
        add(at, brass(midi_freq(note_midi(name)), dur, 0.20, 0.8))
    hit = 3 * beat + 0.32
    add(hit, brass(midi_freq(note_midi("F#5")), 1.25, 0.16, 0.7))
    add(hit, brass(midi_freq(note_midi("D4")), 1.25, 0.22, 0.6))
    add(hit, brass(midi_freq(note_midi("D3")), 1.25, 0.22, 0.5))

    add(0.0, kick(), 0.5)
    add(3 * beat, kick(), 0.45)
    add(hit, kick(), 0.7)
    add(hit, crash(1.6), 0.10)

    # Glitter: bells running up the chord once the long note lands.
    for k, name in enumerate(["D6", "F#6", "A6", "D7", "F#7", "A7"]):
        add(hit + 0.08 + k * 0.07, bell(note_midi(name)), 0.12)

    # The whole thing settles to silence before the buffer ends.
    fade_from = int(2.1 * SR)
    for i in range(fade_from, total):
        w = 1.0 - (i - fade_from) / (total - fade_from)
        out[i] *= w * w
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description="Synthesise the game's music and fanfare.")
    parser.add_argument("--out", required=True, help="output directory")
    args = parser.parse_args(argv)

    sounds_dir = os.path.join(args.out, "sounds")
    os.makedirs(sounds_dir, exist_ok=True)

    write_wav(os.path.join(sounds_dir, "sound0.wav"), render_loop())
    write_wav(os.path.join(sounds_dir, "sound_Panpare.wav"), render_fanfare())

    manifest = {
        "sounds": [
            {"name": "sound0", "file": "sounds/sound0.wav", "music": True},
            {"name": "sound_Panpare", "file": "sounds/sound_Panpare.wav", "music": False},
        ]
    }
    with open(os.path.join(args.out, "sounds.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
