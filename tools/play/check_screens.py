#!/usr/bin/env python3
"""The word check of the screens play --screens wrote: no word on the screens but in the
interface's text labels. Each screen's copy under masked/ (the labels painted over) is read by
tesseract (Debian's tesseract-ocr); a word is three letters or more read with a confidence of at
least 80 of 100. One of the screens' labels (its copy under labels/, the labels alone as dark print
on white) must yield a word (the menu's world titles first, read at 40 or more), or the reader is
not reading and the check would prove nothing.

usage: check_screens.py FOLDER [DATA]   (DATA: the play's data folder, ignored)
"""
import os
import shutil
import subprocess
import sys

MIN_CONFIDENCE = 80.0
# The labels are drawn light on the bright pictures, which the reader reads less surely than
# print: proving that it reads takes one word of a label read at this confidence or more.
MIN_READ_CONFIDENCE = 40.0
MIN_LETTERS = 3
TIMEOUT_SECONDS = 120


def words(path, min_confidence=MIN_CONFIDENCE):
    # One thread: the screens tests run side by side, and tesseract's threads only slow them.
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    try:
        out = subprocess.run(["tesseract", path, "stdout", "--psm", "11", "tsv"], capture_output=True, text=True,
                             timeout=TIMEOUT_SECONDS, check=False, env=env).stdout
    except subprocess.TimeoutExpired:
        return [f"(tesseract gave no answer within {TIMEOUT_SECONDS} s)"]
    found = []
    for line in out.splitlines()[1:]:
        cols = line.split("\t")
        if len(cols) < 12:
            continue
        try:
            confidence = float(cols[10])
        except ValueError:
            continue
        text = cols[11].strip()
        if confidence >= min_confidence and sum(c.isalpha() for c in text) >= MIN_LETTERS:
            found.append(f"{text} ({confidence:.0f})")
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    folder = sys.argv[1]
    if shutil.which("tesseract") is None:
        print("check_screens: FAILED: tesseract is not installed (Debian's tesseract-ocr)")
        return 1
    masked = os.path.join(folder, "masked")
    names = sorted(n for n in os.listdir(masked) if n.endswith(".png")) if os.path.isdir(masked) else []
    if not names:
        print(f"check_screens: FAILED: no screens in {masked}")
        return 1
    failures = 0
    # The reader reads: a word in the labels of a screen as shown, the menu's first.
    read = 0
    for name in sorted(names, key=lambda n: "menu" not in n):
        read = len(words(os.path.join(folder, "labels", name), MIN_READ_CONFIDENCE))
        if read:
            break
    for name in names:
        stray = words(os.path.join(masked, name))
        if stray:
            failures += 1
            print(f"check_screens: FAILED: {name} shows words outside its text labels: {', '.join(stray)}")
    if read == 0:
        print("check_screens: FAILED: no word read on any screen, not even in the text labels")
        return 1
    print(f"check_screens: {len(names)} screens, {failures} with words outside their text labels")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
