#!/usr/bin/env python3
"""Checks the sound a play recorded with --record-audio FILE.

    check_mix.py FILE [DATA]

FILE is the mixed output; FILE_Voice.wav, FILE_Other.wav, FILE_Ambiance.wav and
FILE_AmbianceMenu.wav beside it are the parts of the mixer groups. It checks that
- the parts add up to the mix (so what is found in a part was heard);
- speech (Voice), effects (Other) and music with ambience (Ambiance) are all there: each has at
  least MIN_SOUNDING_BLOCKS blocks of 400 ms louder than SOUNDING_DB;
- the speech stays clear: in the blocks where the guide speaks, the music and ambience are
  ducked (their median level at least MIN_DUCK_DB lower than where nobody speaks) and the
  speech is at least MIN_CLEAR_DB above them.
Levels are RMS in dBFS over 400 ms blocks. DATA (the play's data folder) is ignored.
"""
import math
import sys
import warnings
import wave

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

BLOCK_SECONDS = 0.4
SOUNDING_DB = -45.0
QUIET_DB = -70.0
MIN_SOUNDING_BLOCKS = 10
MIN_DUCK_DB = 3.0
MIN_CLEAR_DB = 10.0
MAX_SUM_ERROR_DB = -60.0
STEMS = ["Voice", "Other", "Ambiance", "AmbianceMenu"]


def fail(why):
    print("check_mix: FAILED: " + why)
    sys.exit(1)


def read(path):
    try:
        with wave.open(path) as w:
            if w.getsampwidth() != 2 or w.getnchannels() != 1:
                fail(path + " is not 16-bit mono")
            return w.getframerate(), w.readframes(w.getnframes())
    except (OSError, wave.Error) as e:
        fail("cannot read " + path + ": " + str(e))


def db(rms):
    return 20 * math.log10(rms / 32768.0) if rms > 0 else -120.0


def blocks(rate, frames):
    size = int(BLOCK_SECONDS * rate) * 2
    return [db(audioop.rms(frames[i:i + size], 2)) for i in range(0, len(frames) - size + 1, size)]


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else None


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: check_mix.py FILE [DATA]")
        sys.exit(2)
    path = sys.argv[1]
    base = path[:-4] if path.endswith(".wav") else path
    rate, mix = read(path)
    parts = {}
    for stem in STEMS:
        stem_rate, frames = read(base + "_" + stem + ".wav")
        if stem_rate != rate or len(frames) != len(mix):
            fail("the part " + stem + " does not match the mix in rate or length")
        parts[stem] = frames
    if len(mix) < rate * 2 * 10:
        fail("less than 10 s recorded")

    total = parts[STEMS[0]]
    for stem in STEMS[1:]:
        total = audioop.add(total, parts[stem], 2)
    error = db(audioop.rms(audioop.add(mix, audioop.mul(total, 2, -1.0), 2), 2))
    if error > MAX_SUM_ERROR_DB:
        fail("the parts do not add up to the mix (difference at %.1f dBFS)" % error)

    levels = {stem: blocks(rate, parts[stem]) for stem in STEMS}
    for stem, what in (("Voice", "speech"), ("Other", "effects"), ("Ambiance", "music and ambience")):
        sounding = sum(1 for level in levels[stem] if level > SOUNDING_DB)
        print("check_mix: %s: %d blocks of %d sounding" % (what, sounding, len(levels[stem])))
        if sounding < MIN_SOUNDING_BLOCKS:
            fail("no " + what + " in the mix (%d sounding blocks)" % sounding)

    voice, music = levels["Voice"], levels["Ambiance"]
    under = [m for v, m in zip(voice, music) if v > SOUNDING_DB and m > QUIET_DB]
    alone = [m for v, m in zip(voice, music) if v <= QUIET_DB and m > QUIET_DB]
    spoken = [v for v, m in zip(voice, music) if v > SOUNDING_DB and m > QUIET_DB]
    if len(under) < MIN_SOUNDING_BLOCKS or len(alone) < MIN_SOUNDING_BLOCKS:
        fail("too few blocks with and without speech over the music (%d, %d)" % (len(under), len(alone)))
    duck = median(alone) - median(under)
    clear = median(spoken) - median(under)
    print("check_mix: music %.1f dB lower under speech, speech %.1f dB above it" % (duck, clear))
    if duck < MIN_DUCK_DB:
        fail("the music is not ducked under speech (%.1f dB)" % duck)
    if clear < MIN_CLEAR_DB:
        fail("the speech is not clear over the music (%.1f dB)" % clear)
    print("check_mix: ok")


if __name__ == "__main__":
    main()
