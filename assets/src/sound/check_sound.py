#!/usr/bin/python3
"""Checks the synthesised sounds: levels, clipping, DC, and how smooth the music's loop point is.

Usage: /usr/bin/python3 assets/src/sound/check_sound.py DIR [--spectrogram PNG]

DIR is the --out directory of make_sound.py. Exits non-zero when a sound is clipped, too quiet or
too loud, or when the loop point jumps further than the music itself ever does between samples.
With --spectrogram, also draws the loop's spectrogram (numpy's FFT, drawn with python3-cairo) for a
look by eye.
"""

import argparse
import array
import json
import math
import os
import sys
import wave

import numpy


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: expected 16-bit samples" % path)
        channels = w.getnchannels()
        rate = w.getframerate()
        pcm = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    if channels > 1:
        pcm = array.array("h", (sum(pcm[i:i + channels]) // channels for i in range(0, len(pcm), channels)))
    return rate, [v / 32768.0 for v in pcm]


def db(x):
    return 20.0 * math.log10(x) if x > 0 else float("-inf")


def rms(xs):
    return math.sqrt(sum(v * v for v in xs) / len(xs)) if xs else 0.0


def levels(name, rate, xs):
    peak = max(abs(v) for v in xs)
    clipped = sum(1 for v in xs if abs(v) >= 0.999)
    dc = sum(xs) / len(xs)
    print("%-14s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  dc %+.5f  clipped %d"
          % (name, len(xs) / rate, db(peak), db(rms(xs)), dc, clipped))
    problems = []
    if clipped:
        problems.append("%s: %d clipped samples" % (name, clipped))
    if not -4.0 <= db(peak) <= -2.0:
        problems.append("%s: peak %.2f dBFS is not about -3 dBFS" % (name, db(peak)))
    if abs(dc) > 0.01:
        problems.append("%s: DC offset %.4f" % (name, dc))
    return problems


def seam(name, rate, xs):
    """Compares the step from the last sample back to the first with the steps inside the music,
    and the loudness just before and just after the loop point."""
    diffs = sorted(abs(xs[i] - xs[i - 1]) for i in range(1, len(xs)))
    p999 = diffs[int(0.999 * (len(diffs) - 1))]
    jump = abs(xs[0] - xs[-1])
    window = int(0.05 * rate)
    before, after = rms(xs[-window:]), rms(xs[:window])
    print("%-14s seam jump %.5f  (median step %.5f, 99.9%% step %.5f, max step %.5f)"
          % (name, jump, diffs[len(diffs) // 2], p999, diffs[-1]))
    print("%-14s rms 50 ms before the seam %.2f dBFS, after %.2f dBFS" % (name, db(before), db(after)))
    problems = []
    if jump > p999:
        problems.append("%s: loop seam jumps %.5f, more than the music's 99.9%% step %.5f" % (name, jump, p999))
    return problems


def spectrogram(rate, xs, path, width=900, height=256):
    import cairo  # only needed for the picture

    size = 512
    hann = numpy.hanning(size + 1)[:size]  # periodic: 0.5 - 0.5 cos(2 pi i / size)
    hop = max(1, (len(xs) - size) // width)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    for col in range(width):
        frame = xs[col * hop:col * hop + size]
        if len(frame) < size:
            break
        spec = numpy.fft.rfft(numpy.asarray(frame) * hann)
        for row in range(height):
            mag = abs(spec[row])
            level = max(0.0, min(1.0, (db(mag + 1e-9) + 40.0) / 70.0))
            ctx.set_source_rgb(level, level * level, 0.3 * (1 - level) + level ** 4)
            ctx.rectangle(col, height - 1 - row, 1, 1)
            ctx.fill()
    surface.write_to_png(path)
    print("spectrogram: %s (0..%d Hz upwards, %.1f s across)" % (path, rate // 2, len(xs) / rate))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--spectrogram", help="write the music's spectrogram to this PNG")
    args = parser.parse_args()

    with open(os.path.join(args.dir, "sounds.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    problems = []
    for entry in manifest["sounds"]:
        rate, xs = read_wav(os.path.join(args.dir, entry["file"]))
        problems += levels(entry["name"], rate, xs)
        if entry["music"]:
            problems += seam(entry["name"], rate, xs)
            if args.spectrogram:
                spectrogram(rate, xs, args.spectrogram)
    for p in problems:
        print("PROBLEM:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
