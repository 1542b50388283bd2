#!/usr/bin/env python3
"""After a play against the local content server: the cross-promotion keys of the app's
preferences read back as one interstitial shown to its end. Usage: check_ads.py DATA_FOLDER"""

import json
import os
import sys


def ids(text):
    return [int(part) for part in text.split(",") if part.strip().isdigit()]


def main():
    if len(sys.argv) != 2:
        print("usage: check_ads.py DATA_FOLDER")
        return 2
    path = os.path.join(sys.argv[1], "preferences.json")
    try:
        with open(path, encoding="utf-8") as f:
            prefs = json.load(f)
    except (OSError, ValueError) as error:
        print(f"check_ads: cannot read {path}: {error}")
        return 1
    viewed = ids(str(prefs.get("zubAdsViewed", "")))
    completed = ids(str(prefs.get("zubAdsCompleted", "")))
    position = prefs.get("zubAdsPosInQueue")
    print(f"check_ads: viewed {viewed}, completed {completed}, position {position}")
    if not viewed:
        print("check_ads: no cross-promotion ad was shown")
        return 1
    if viewed[-1] not in completed:
        print("check_ads: the ad shown last was closed before its content loaded")
        return 1
    if not isinstance(position, int) or position < len(viewed):
        print("check_ads: the queue position counts fewer paced requests than ads shown")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
