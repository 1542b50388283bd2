#!/usr/bin/env python3
"""Writes the target databases of the dinosaur worlds, content/targets/<world>.json.

Each world lists its 24 targets in identifier order (common/cible_definition_id.h) with a few
traits; the records are built from them the same way for every target:
  - frames: "<id>1_0" .. "<id>1_2", the variation-1 pictures the placeholder generator draws
    (tools/content_gen); every target has one variation.
  - animations by way of moving (walk, neck, fly, swim, still); a move goes out and comes
    back (outing below), so an animal stays near its slot whatever animations it draws; a
    target that calls has a "crie" animation carrying the sound "crie" (sound key "<id>1_crie").
  - sound: "roar" calls through its animation, "roar+" may also be heard apart from it, "call"
    has its own sound "<id>1" only, "quiet" has none.
  - facts: nbInfos (three for every animal: its size, its feature and food, where and when it lived); pluriel: how many animals the target shows; "P" says its name in the plural.
  - video: the world's ten videos are numbered 1 to 10 in the order the flagged targets come.

Run from the repository root:  python3 tools/content_targets/make_target_databases.py
"""

import json
import os
import sys

# name, moves, sound, nbInfos, pluriel, flags ("V" video, "P" plural name)
WORLDS = {
    "dino": [
        ("brachiosaure", "neck", "call", 3, 1, "V"),
        ("euoplocephalus", "walk", "call", 3, 1, ""),
        ("gallimimus", "walk", "call", 3, 3, "P"),
        ("iguanodon", "walk", "call", 3, 1, ""),
        ("microraptor", "fly", "call", 3, 1, ""),
        ("spinosaurus", "swim", "roar+", 3, 1, "V"),
        ("stegosaurus", "walk", "call", 3, 1, "V"),
        ("trex", "walk", "roar+", 3, 1, "V"),
        ("triceratops", "walk", "call", 3, 1, "V"),
        ("velociraptor", "walk", "roar", 3, 2, "VP"),
        ("bambiraptor", "walk", "call", 3, 1, ""),
        ("carnotaurus", "walk", "roar", 3, 1, "V"),
        ("citipati", "walk", "call", 3, 1, ""),
        ("corythosaurus", "walk", "call", 3, 1, ""),
        ("dimetrodon", "walk", "call", 3, 1, ""),
        ("elasmosaurus", "swim", "call", 3, 1, "V"),
        ("lesothosaurus", "walk", "quiet", 3, 1, ""),
        ("pachycephalosaurus", "walk", "call", 3, 1, ""),
        ("parasaurolophus", "walk", "roar", 3, 1, "V"),
        ("plateosaurus", "neck", "call", 3, 1, ""),
        ("protoceratops", "walk", "call", 3, 2, "P"),
        ("pteranodon", "fly", "roar", 3, 1, "V"),
        ("sauropelta", "walk", "call", 3, 1, ""),
        ("styracosaurus", "walk", "call", 3, 1, ""),
    ],
    "dinodeux": [
        ("brontotherium", "walk", "call", 3, 1, ""),
        ("deinotherium", "walk", "roar", 3, 1, ""),
        ("doedicurus", "walk", "quiet", 3, 1, ""),
        ("macrauchenia", "walk", "call", 3, 1, ""),
        ("paraceratherium", "neck", "call", 3, 1, ""),
        ("smilodon", "walk", "roar", 3, 1, "V"),
        ("mammouth", "walk", "roar+", 3, 2, "VP"),
        ("rhinoceroslaineux", "walk", "call", 3, 1, "V"),
        ("hommecaverne", "walk", "call", 3, 2, "VP"),
        ("daeodon", "walk", "call", 3, 1, ""),
        ("arsinoitherium", "walk", "call", 3, 1, ""),
        ("cronopio", "still", "quiet", 3, 1, ""),
        ("eohippus", "walk", "call", 3, 2, "P"),
        ("lioncaverne", "walk", "roar", 3, 1, "V"),
        ("phorusrhacos", "walk", "roar", 3, 1, "V"),
        ("arctodus", "walk", "roar", 3, 1, "V"),
        ("darwinius", "still", "quiet", 3, 1, ""),
        ("megatherium", "walk", "call", 3, 1, "V"),
        ("platybelodon", "walk", "call", 3, 1, ""),
        ("titanoboa", "swim", "call", 3, 1, "V"),
        ("acherontisuchus", "swim", "call", 3, 1, ""),
        ("megaloceros", "walk", "roar", 3, 1, "V"),
        ("hyaenodon", "walk", "call", 3, 1, ""),
        ("uintatherium", "walk", "call", 3, 1, ""),
    ],
    "dinotrois": [
        ("altirhinus", "walk", "call", 3, 1, ""),
        ("amargasaurus", "neck", "call", 3, 1, "V"),
        ("ankylosaurus", "walk", "call", 3, 1, "V"),
        ("archelon", "swim", "quiet", 3, 1, "V"),
        ("arthropleura", "still", "quiet", 3, 1, ""),
        ("ceratosaurus", "walk", "roar", 3, 1, "V"),
        ("desmatosuchus", "walk", "call", 3, 1, ""),
        ("dimorphodon", "fly", "call", 3, 1, ""),
        ("diplocaulus", "swim", "quiet", 3, 1, ""),
        ("eurhinosaurus", "swim", "call", 3, 1, ""),
        ("kentrosaurus", "walk", "call", 3, 1, "V"),
        ("liopleurodon", "swim", "roar+", 3, 1, "V"),
        ("masiakasaurus", "walk", "call", 3, 1, ""),
        ("megalodon", "swim", "quiet", 3, 1, "V"),
        ("meganeura", "fly", "call", 3, 3, "P"),
        ("microceratops", "walk", "call", 3, 2, "P"),
        ("nothosaurus", "swim", "call", 3, 1, ""),
        ("orolotitan", "walk", "call", 3, 1, ""),
        ("pentaceratops", "walk", "call", 3, 1, "V"),
        ("placodus", "swim", "quiet", 3, 1, ""),
        ("pterodactylus", "fly", "roar", 3, 1, "V"),
        ("tanystropheus", "neck", "call", 3, 1, ""),
        ("therizinosaurus", "walk", "roar", 3, 1, "V"),
        ("torvosaurus", "walk", "roar", 3, 1, ""),
    ],
    "dinoquatre": [
        ("allosaurus", "walk", "roar", 3, 1, "V"),
        ("archaeopteryx", "fly", "call", 3, 1, "V"),
        ("centrosaurus", "walk", "call", 3, 1, ""),
        ("compsognathus", "walk", "call", 3, 3, "P"),
        ("dilong", "walk", "call", 3, 1, ""),
        ("dilophosaurus", "walk", "roar", 3, 1, "V"),
        ("diplodocus", "neck", "call", 3, 1, "V"),
        ("estemmenosuchus", "walk", "call", 3, 1, ""),
        ("giganotosaurus", "walk", "roar+", 3, 1, "V"),
        ("gigantspinosaurus", "walk", "call", 3, 1, ""),
        ("lambeosaurus", "walk", "roar", 3, 1, ""),
        ("maiasaura", "walk", "call", 3, 2, "V"),
        ("majungasaurus", "walk", "roar", 3, 1, ""),
        ("mononykus", "walk", "quiet", 3, 1, ""),
        ("ouranosaurus", "walk", "call", 3, 1, ""),
        ("pachyrhinosaurus", "walk", "call", 3, 1, "V"),
        ("prestosuchus", "walk", "call", 3, 1, ""),
        ("psittacosaurus", "walk", "call", 3, 1, ""),
        ("quetzalcoatlus", "fly", "roar", 3, 1, "V"),
        ("rhamphorhynchus", "fly", "call", 3, 1, ""),
        ("stegoceras", "walk", "call", 3, 1, ""),
        ("suchomimus", "swim", "roar", 3, 1, "V"),
        ("torosaurus", "walk", "call", 3, 1, "V"),
        ("udanoceratops", "walk", "call", 3, 1, ""),
    ],
    "dinocinq": [
        ("acrocanthosaurus", "walk", "roar", 3, 1, "V"),
        ("agustinia", "neck", "call", 3, 1, ""),
        ("albertaceratops", "walk", "call", 3, 1, "V"),
        ("anhanguera", "fly", "call", 3, 1, "V"),
        ("anteosaurus", "walk", "roar", 3, 1, ""),
        ("arizonasaurus", "walk", "call", 3, 1, ""),
        ("camptosaurus", "walk", "call", 3, 1, ""),
        ("cryolophosaurus", "walk", "roar", 3, 1, "V"),
        ("deinocheirus", "walk", "call", 3, 1, "V"),
        ("eryops", "swim", "quiet", 3, 1, ""),
        ("giraffatitan", "neck", "call", 3, 1, "V"),
        ("ichthyovenator", "swim", "roar", 3, 1, ""),
        ("placerias", "walk", "call", 3, 2, "P"),
        ("kelenken", "walk", "call", 3, 1, ""),
        ("lotosaurus", "walk", "call", 3, 1, ""),
        ("lycaenops", "walk", "call", 3, 2, "P"),
        ("miragaia", "neck", "call", 3, 1, ""),
        ("nanotyrannus", "walk", "roar", 3, 1, "V"),
        ("nasutoceratops", "walk", "call", 3, 1, "V"),
        ("ornitholestes", "walk", "call", 3, 1, ""),
        ("rubeosaurus", "walk", "call", 3, 1, ""),
        ("scutellosaurus", "walk", "quiet", 3, 1, ""),
        ("tarbosaurus", "walk", "roar+", 3, 1, "V"),
        ("thalassodromeus", "fly", "call", 3, 1, "V"),
    ],
}

# Where the card figure's head sits on its body, by way of moving.
ANCHORS = {"walk": [0.5, 0.7], "neck": [0.62, 0.88], "fly": [0.5, 0.6], "swim": [0.55, 0.65],
           "still": [0.5, 0.55]}


def anim(name, start, end, nxt, delay=0.0, dxdy=None, ds=0.0, flip=False, not_first=False,
         sound=""):
    record = {"actionName": name, "startFrame": start, "endFrame": end, "nextAction": nxt}
    if delay:
        record["delay"] = delay
    if dxdy:
        record["dxdy"] = dxdy
    if ds:
        record["ds"] = ds
    if flip:
        record["isFlip"] = True
    if not_first:
        record["isCanNotStart"] = True
    if sound:
        record["sound"] = sound
    return record


def outing(steps):
    """A walk out and back home: the moving animations `steps` (name, start, end, delay, dxdy)
    one after another, a pause, a half-turn, the same moves again (now facing home, so they
    bring the animal back where it stood) and "normal" again, facing the other way. Every
    choice of successor keeps the animal within one outing of its slot, so no animal wanders
    off the world or out of the screen (it stops animating once no camera sees it)."""
    out = []
    for i, (name, start, end, delay, dxdy) in enumerate(steps):
        nxt = [steps[i + 1][0]] if i + 1 < len(steps) else ["pause"]
        out.append(anim(name, start, end, nxt, delay=delay, dxdy=dxdy, not_first=i > 0))
    out.append(anim("pause", 1, 2, ["pause", "demitour"], delay=0.3, not_first=True))
    out.append(anim("demitour", 1, 1, [steps[0][0] + "retour"], flip=True, not_first=True))
    for i, (name, start, end, delay, dxdy) in enumerate(steps):
        nxt = [steps[i + 1][0] + "retour"] if i + 1 < len(steps) else ["normal"]
        out.append(anim(name + "retour", start, end, nxt, delay=delay, dxdy=dxdy, not_first=True))
    return out


def animations(moves, calls):
    """The animations of a target; frames 1 to 3 are its three pictures. Moves go out and
    back (outing); the other animations leave the animal where it is."""
    idle = ["normal", "normal"]
    if moves == "walk":
        own = outing([("marche", 1, 3, 0.15, [40, 0])]) + [
            anim("tourne", 1, 1, ["normal"], flip=True, not_first=True)]
        idle += ["marche", "tourne"]
        rest = anim("normal", 1, 2, None, delay=0.25)
    elif moves == "neck":
        own = [anim("mange", 2, 3, ["mange", "normal"], delay=0.4)] + outing(
            [("marche", 1, 3, 0.3, [20, 0])]) + [anim("tourne", 1, 1, ["normal"], flip=True, not_first=True)]
        idle += ["mange", "marche", "tourne"]
        rest = anim("normal", 1, 2, None, delay=0.35)
    elif moves == "fly":
        own = outing([("vole", 1, 3, 0.1, [60, 10]), ("plane", 2, 2, 0.5, [30, -10])]) + [
            anim("tourne", 1, 1, ["normal"], flip=True, not_first=True)]
        idle += ["vole", "tourne"]
        rest = anim("normal", 1, 3, None, delay=0.12)
    elif moves == "swim":
        own = outing([("nage", 1, 3, 0.2, [30, 0])]) + [
            anim("plonge", 3, 1, ["remonte"], delay=0.2, ds=0.9, not_first=True),
            anim("remonte", 1, 3, ["normal"], delay=0.2, ds=1.0, not_first=True),
            anim("tourne", 1, 1, ["normal"], flip=True, not_first=True)]
        idle += ["nage", "plonge", "tourne"]
        rest = anim("normal", 1, 2, None, delay=0.3)
    else:  # still
        own = [anim("bouge", 2, 3, ["normal"], delay=0.3),
               anim("tourne", 1, 1, ["normal"], flip=True, not_first=True)]
        idle += ["bouge", "tourne"]
        rest = anim("normal", 1, 2, None, delay=0.4)
    if calls:
        own.append(anim("crie", 3, 3, ["normal"], delay=0.8, not_first=True, sound="crie"))
        idle.append("crie")
    rest["nextAction"] = idle
    return [rest] + own


def record(world, name, moves, sound, infos, pluriel, flags, video):
    member = world + "_" + name
    calls = sound in ("roar", "roar+")
    return {
        "id": member,
        "gameWorldID": world,
        "idVariation": 1,
        "hasSound": sound != "quiet",
        "hasSoundVariation": False,
        "listeSoundsAnimVariation": [],
        "isSoundSynchroWithAnimation": calls,
        "isSimultaneousSounds": sound == "roar+",
        "nbInfos": infos,
        "isNomAuPluriel": "P" in flags,
        "pluriel": pluriel,
        "bobbleAnchorPoint": ANCHORS[moves],
        "hasBobbleHead": True,
        "videoID": video,
        "frames": [member + "1_" + str(f) for f in range(3)],
        "animations": animations(moves, calls),
    }


def dump_record(rec):
    """One field a line, one animation a line: short enough to review."""
    lines = []
    for key, value in rec.items():
        if key == "animations":
            inner = ",\n".join("        " + json.dumps(a, ensure_ascii=False) for a in value)
            lines.append('      "animations": [\n' + inner + "\n      ]")
        else:
            lines.append("      " + json.dumps(key) + ": " + json.dumps(value, ensure_ascii=False))
    return "    {\n" + ",\n".join(lines) + "\n    }"


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    folder = os.path.join(root, "content", "targets")
    os.makedirs(folder, exist_ok=True)
    for world, targets in WORLDS.items():
        if len(targets) != 24:
            sys.exit(world + ": 24 targets expected, " + str(len(targets)) + " listed")
        video = 0
        records = []
        for name, moves, sound, infos, pluriel, flags in targets:
            number = 0
            if "V" in flags:
                video += 1
                number = video
            records.append(record(world, name, moves, sound, infos, pluriel, flags, number))
        text = ("{\n"
                '  "notes": "Target database of the world ' + world + '. Written by '
                'tools/content_targets/make_target_databases.py: edit the table there.",\n'
                '  "DataObjectPaths": ["/_ImportProjets/Modeles/' + world + '/"],\n'
                '  "dataAsArray": [\n' + ",\n".join(dump_record(r) for r in records) + "\n  ]\n}\n")
        path = os.path.join(folder, world + ".json")
        with open(path + ".tmp", "w", encoding="utf-8") as out:
            out.write(text)
        os.replace(path + ".tmp", path)
        print(path + ": " + str(len(records)) + " targets, " + str(video) + " videos")


if __name__ == "__main__":
    main()
