#!/usr/bin/env python3
"""Builds the downloadable content packs the content server hands out, one per instruction
language and one per world, into content/server/packs/, and writes each pack's size and SHA-256
into the addressable catalogue content/assets/catalog.json (its "packs" entries; the rest of the
catalogue is kept as it is).

A pack is an archive of named entries: the line "safari-pack 1 <kind> <name>", then per entry a
line "<entry name> <byte count>" followed by that many bytes and a newline.
- A language pack carries, for its code, the texts of every string table (content/strings) in
  that language and its voice texts (content/voices/<code>.json: every voice key of the
  language, "zh-Hans" voices written "cmn", with the text and the voice settings it is spoken
  from at build time by tools/voice_gen).
- A world pack carries the world's target database (content/targets/<world>.json), its world
  templates (content/worlds/<world>/*.json) and its facts (content/facts/*_<world>.sql).
Entries are in name order and nothing varies between runs: the same content gives the same
bytes, so the digests only change with the content.

Run from the repository root: python3 tools/content_packs/make_content_packs.py
"""
import glob
import hashlib
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
PACKS = os.path.join(CONTENT, "server", "packs")
CATALOGUE = os.path.join(CONTENT, "assets", "catalog.json")
WORLDS = ["dino", "dinodeux", "dinotrois", "dinoquatre", "dinocinq"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def archive(kind, name, entries):
    out = bytearray(f"safari-pack 1 {kind} {name}\n".encode())
    for entry, data in sorted(entries.items()):
        out += f"{entry} {len(data)}\n".encode() + data + b"\n"
    return bytes(out)


def language_entries(code):
    entries = {}
    for table in sorted(glob.glob(os.path.join(CONTENT, "strings", "*.json"))):
        with open(table, encoding="utf-8") as f:
            strings = json.load(f)
        texts = {key: value[code] for key, value in strings.items() if isinstance(value, dict) and code in value}
        entries["strings/" + os.path.basename(table)] = json.dumps(texts, ensure_ascii=False, sort_keys=True,
                                                                   indent=1).encode("utf-8")
    entries["voices.json"] = read(os.path.join(CONTENT, "voices", code + ".json"))
    return entries


def world_entries(world):
    entries = {"targets.json": read(os.path.join(CONTENT, "targets", world + ".json"))}
    for template in sorted(glob.glob(os.path.join(CONTENT, "worlds", world, "*.json"))):
        entries["worlds/" + os.path.basename(template)] = read(template)
    for facts in sorted(glob.glob(os.path.join(CONTENT, "facts", "*_" + world + ".sql"))):
        entries["facts/" + os.path.basename(facts)] = read(facts)
    return entries


def main():
    with open(CATALOGUE, encoding="utf-8") as f:
        catalogue = json.load(f)
    for name, pack in catalogue["packs"].items():
        kind = "world" if name in WORLDS else "lang"
        data = archive(kind, name, world_entries(name) if kind == "world" else language_entries(name))
        path = os.path.join(CONTENT, "server", pack["file"])
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)
        pack["size"] = len(data)
        pack["sha256"] = hashlib.sha256(data).hexdigest()
    lines = ["{"]
    lines.append('  "notes": ' + json.dumps(catalogue["notes"], ensure_ascii=False) + ",")
    lines.append('  "packs": {')
    names = list(catalogue["packs"])
    for i, name in enumerate(names):
        pack = catalogue["packs"][name]
        entry = {"file": pack["file"], "size": pack["size"], "sha256": pack["sha256"], "keys": pack["keys"]}
        lines.append("    " + json.dumps(name) + ": " + json.dumps(entry, ensure_ascii=False) +
                     ("," if i + 1 < len(names) else ""))
    lines.append("  },")
    lines.append('  "files": ' + json.dumps(catalogue["files"], ensure_ascii=False, indent=4).replace("\n", "\n  "))
    lines.append("}")
    with open(CATALOGUE + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(CATALOGUE + ".tmp", CATALOGUE)
    for name in names:
        print(f"{name}: {catalogue['packs'][name]['size']} bytes")


if __name__ == "__main__":
    main()
