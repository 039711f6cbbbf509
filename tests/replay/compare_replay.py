#!/usr/bin/python3
"""Replays a script recorded by `bungeo --record` headless and compares it with what the window's
game was: the dump (without the platform calls) and the draws every 60 frames.

    compare_replay.py BUNGEO RECORDED_SCRIPT WINDOW_DUMPS

Exit 0 when every frame the window wrote is equal in the replay; 1 with the first difference.
"""
import json
import subprocess
import sys


def with_checks(script_text):
    """The script with `dump` and `draws` after every 60th frame."""
    out, frame = [], 0
    for line in script_text.splitlines():
        words = line.split()
        if not words or words[0] != "frames":
            out.append(line)
            continue
        left = int(words[1])
        while left > 0:
            step = min(left, 60 - frame % 60)
            out.append("frames %d" % step)
            frame += step
            left -= step
            if frame % 60 == 0:
                out += ["dump", "draws"]
    return "\n".join(out) + "\n"


def first_difference(a, b, path=""):
    if type(a) is not type(b):
        return "%s: %r != %r" % (path, a, b)
    if isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a or k not in b:
                return "%s.%s: only on one side" % (path, k)
            d = first_difference(a[k], b[k], path + "." + k)
            if d:
                return d
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return "%s: %d items != %d" % (path, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            d = first_difference(x, y, "%s[%d]" % (path, i))
            if d:
                return d
        return None
    return None if a == b else "%s: %r != %r" % (path, a, b)


def main():
    bungeo, script_path, dumps_path = sys.argv[1:4]
    with open(script_path, encoding="utf-8") as f:
        script = with_checks(f.read())
    run = subprocess.run([bungeo, "--headless", "--script", "-"], input=script.encode(), capture_output=True,
                         check=False, timeout=600)
    if run.returncode != 0:
        print("replay failed (%d): %s" % (run.returncode, run.stderr.decode(errors="replace")))
        return 1
    lines = run.stdout.decode().splitlines()
    replay = []
    for dump, draws in zip(lines[0::2], lines[1::2]):
        d = json.loads(dump)
        d.pop("calls", None)
        replay.append({"dump": d, "draws": json.loads(draws)})
    with open(dumps_path, encoding="utf-8") as f:
        window = [json.loads(l) for l in f if l.strip()]
    if not window:
        print("the window wrote no frames")
        return 1
    if len(replay) < len(window):
        print("the replay has %d checked frames, the window %d" % (len(replay), len(window)))
        return 1
    for w, r in zip(window, replay):
        d = first_difference(w, r)
        if d:
            print("frame %s differs: %s" % (w["dump"]["frame"], d))
            return 1
    print("%d frames checked, %d equal" % (len(window), len(window)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
