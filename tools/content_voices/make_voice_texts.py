#!/usr/bin/env python3
"""Writes the texts of every voice key, one file per instruction language, into content/voices/
(<language>.json, keyed as the audio manifest is: the bare key + "_" + the voice code, "zh-Hans"
spoken "cmn"), and the animals' written names into content/strings/Name_strings.json.

What a language file holds:
- the guide's sentences, the quiz's sentences and the places zones open on (guide_lines.py);
- the number words "0" to "40" (espeak-ng says the digits in the voice's language);
- the name of every language, said before a name in that language ("enfrancais"...);
- per animal of content/targets: its name with article ("<id>1_"), without ("<id>1_noart_"),
  in the plural when the target's name is said in the plural, and its facts
  ("<id>1_info<k>_", k = 1..nbInfos, at most three) composed from its record in the animal table
  content/animals/animals.json and its fact sheet in content/facts (fact_lines.py).
"voice" gives the espeak-ng voice, pitch and rate that tools/voice_gen speaks the lines with.

Run from anywhere: python3 tools/content_voices/make_voice_texts.py. Nothing varies between runs.
"""
import glob
import json
import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import animal_names  # noqa: E402
import fact_lines  # noqa: E402
import guide_lines  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
LANGUAGES = guide_lines.LANGUAGES
HIGHEST_NUMBER = 40

# A friendly voice: a little higher and slower than espeak-ng's defaults (pitch 50, 175 words a minute).
VOICES = {
    "en": ("en-us", 62, 140), "fr": ("fr", 62, 140), "es": ("es", 62, 140), "de": ("de", 60, 140),
    "it": ("it", 62, 140), "pt": ("pt", 62, 140), "ru": ("ru", 60, 140), "zh-Hans": ("cmn-latn-pinyin", 60, 130),
    "ja": ("ja", 62, 130), "ko": ("ko", 62, 130),
}


def voice_code(language):
    return "cmn" if language == "zh-Hans" else language


def read_targets():
    targets = []
    for path in sorted(glob.glob(os.path.join(CONTENT, "targets", "*.json"))):
        with open(path, encoding="utf-8") as f:
            for target in json.load(f)["dataAsArray"]:
                targets.append(target)
    return targets


def read_animals():
    """The animal table's records by "<world>_<name>"."""
    with open(os.path.join(CONTENT, "animals", "animals.json"), encoding="utf-8") as f:
        table = json.load(f)
    return {world + "_" + name: record for world, animals in table["worlds"].items() for name, record in animals.items()}


def read_sheets():
    """The fact sheets by "<world>_<name>": the world files read into a database of their own."""
    db = sqlite3.connect(":memory:")
    for path in sorted(glob.glob(os.path.join(CONTENT, "facts", "*.sql"))):
        if os.path.basename(path).startswith("9"):
            continue  # the derived facts only read the sheets
        with open(path, encoding="utf-8") as f:
            db.executescript(f.read())
    db.row_factory = sqlite3.Row
    rows = db.execute("SELECT m.name AS world, f.* FROM fiche f JOIN module m ON m.id = f.module_id").fetchall()
    return {row["world"] + "_" + row["name"]: dict(row) for row in rows}


def find_zone_fields(node, world, keys):
    if isinstance(node, dict):
        for field in ("sonZoneGauche", "sonZoneCentre", "sonZoneDroite"):
            if isinstance(node.get(field), str) and node[field]:
                keys.add((node.get("gameWorldID", world), node[field]))
        for value in node.values():
            find_zone_fields(value, world, keys)
    elif isinstance(node, list):
        for value in node:
            find_zone_fields(value, world, keys)


def zone_keys():
    keys = set()
    for path in glob.glob(os.path.join(CONTENT, "worlds", "*", "*.json")):
        with open(path, encoding="utf-8") as f:
            find_zone_fields(json.load(f), os.path.basename(os.path.dirname(path)), keys)
    return sorted(keys)


def language_lines(language, targets, animals, sheets, zones):
    i = LANGUAGES.index(language)
    code = voice_code(language)
    lines = {}
    for table in (guide_lines.GUIDE, guide_lines.QUIZ):
        for key, texts in table.items():
            lines[key + "_" + code] = texts[i]
    lines.update(guide_lines.ONLY.get(language, {}))
    for other, key in guide_lines.LANGUAGE_KEYS.items():
        lines[key + "_" + code] = guide_lines.LANGUAGE_NAMES[language][LANGUAGES.index(other)]
    for n in range(HIGHEST_NUMBER + 1):
        lines[str(n) + "_" + code] = str(n)
    for world, place in zones:
        lines[world + "_" + place + "_" + code] = guide_lines.PLACES[place][i]
    for target in targets:
        member = target["id"]
        world, name = member.split("_", 1)
        with_article, without = animal_names.name_forms(name, language, target.get("isNomAuPluriel", False))
        lines[member + "1_" + code] = with_article
        lines[member + "1_noart_" + code] = without
        if target.get("nbInfos", 0) > 0:
            if member not in animals or member not in sheets:
                raise SystemExit(f"{member}: not in the animal table or without a fact sheet")
            facts = fact_lines.card_facts(animals[member], sheets[member], i)
            if target["nbInfos"] > len(facts):
                raise SystemExit(f"{member}: the card says {target['nbInfos']} facts, there are {len(facts)}")
            for k in range(1, target["nbInfos"] + 1):
                lines[member + "1_info" + str(k) + "_" + code] = facts[k - 1]
    return lines


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    targets = read_targets()
    animals = read_animals()
    sheets = read_sheets()
    zones = zone_keys()
    for language in LANGUAGES:
        espeak, pitch, rate = VOICES[language]
        lines = language_lines(language, targets, animals, sheets, zones)
        document = {
            "about": "Spoken texts of the voice keys in " + language + ", made by tools/content_voices/make_voice_texts.py "
                     "(edit the tables there); spoken at build time by tools/voice_gen.",
            "voice": {"espeak": espeak, "pitch": pitch, "rate": rate},
            "lines": dict(sorted(lines.items())),
        }
        write(os.path.join(CONTENT, "voices", language + ".json"),
              json.dumps(document, ensure_ascii=False, indent=1) + "\n")
        print(f"{language}: {len(lines)} lines")
    names = {}
    for target in targets:
        member = target["id"]
        names[member] = {language: animal_names.card_name(member.split("_", 1)[1], language) for language in LANGUAGES}
    write(os.path.join(CONTENT, "strings", "Name_strings.json"), json.dumps(names, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
