#!/usr/bin/env python3
"""Checks the names a play recorded on the animal cards, in the play's data folder.

    check_recording.py DATA

The active profile (preferences.json, "currentUserId") keeps its recordings in
user_<id>/sounds/<target>_sfxuser.wav: at least one must be there, each a RIFF/WAVE file of
16-bit mono PCM at 44000 Hz whose header agrees with its length (frames x channels x 2 + 44),
two seconds long (176 044 bytes). No other profile's folder may hold a recording.
"""
import glob
import json
import os
import sys
import wave

EXPECTED_RATE = 44000
EXPECTED_SIZE = 176044


def fail(why):
    print("check_recording: FAILED: " + why)
    sys.exit(1)


def main():
    if len(sys.argv) != 2:
        print("usage: check_recording.py DATA")
        sys.exit(2)
    data = sys.argv[1]
    try:
        with open(os.path.join(data, "preferences.json"), encoding="utf-8") as f:
            user = int(json.load(f)["currentUserId"])
    except (OSError, ValueError, KeyError) as e:
        fail("no active profile in %s/preferences.json (%s)" % (data, e))
    folder = os.path.join(data, "user_%d" % user, "sounds")
    recordings = sorted(glob.glob(os.path.join(folder, "*_sfxuser.wav")))
    if not recordings:
        fail("no recording in " + folder)
    for path in recordings:
        size = os.path.getsize(path)
        with open(path, "rb") as f:
            head = f.read(12)
        if head[0:4] != b"RIFF" or head[8:12] != b"WAVE":
            fail(path + " is not a RIFF/WAVE file")
        try:
            with wave.open(path, "rb") as w:
                rate, channels, width, frames = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
        except (wave.Error, EOFError) as e:
            fail("%s cannot be read as WAV (%s)" % (path, e))
        if rate != EXPECTED_RATE or channels != 1 or width != 2:
            fail("%s: %d Hz, %d channel(s), %d bytes a sample" % (path, rate, channels, width))
        if frames * channels * 2 + 44 != size or size != EXPECTED_SIZE:
            fail("%s: %d frames for %d bytes, not %d" % (path, frames, size, EXPECTED_SIZE))
        print("check_recording: %s: %d Hz, %d frames, %d bytes" % (path, rate, frames, size))
    for other in glob.glob(os.path.join(data, "user_*", "sounds", "*.wav")):
        if os.path.dirname(other) != folder:
            fail(other + " lies outside the active profile's folder user_%d" % user)


if __name__ == "__main__":
    main()
