#!/usr/bin/env python3
"""Writes the target databases of the dinosaur worlds, content/targets/<world>.json.

Each world lists its 24 targets in identifier order (common/cible_definition_id.h) with a few
traits; the records are built from them the same way for every target:
  - frames: "<id>1_0" .. "<id>1_9", the variation-1 pictures tools/content_gen draws from the
    animal table (animal_art.h): standing and breathing (frames 1, 2), the four steps of its
    walk, wingbeat or fin stroke (3 to 6), eating (7, 8), calling (9) and turning round (10);
    every target has one variation.
  - animations by way of moving (walk, neck, fly, swim, still), each on the frames that show it
    (a walk on the walk's steps, eating on the eating frames, a half-turn on the turning frame,
    a call on the calling frame); a move goes out and comes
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


# The frames (1-based) of each pose, as tools/content_gen draws them.
STAND = (1, 2)      # standing, breathing
MOVE = (3, 6)       # the walk's, wingbeat's or stroke's four steps
EAT = (7, 8)        # the head down to its food, the mouth open, then closed on it
CALL = (9, 9)       # the head up, the mouth wide open
TURN = (10, 10)     # turned round, the face to the viewer
FRAMES = 10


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
    out.append(anim("pause", *STAND, ["pause", "demitour"], delay=0.3, not_first=True))
    out.append(anim("demitour", *TURN, [steps[0][0] + "retour"], flip=True, not_first=True))
    for i, (name, start, end, delay, dxdy) in enumerate(steps):
        nxt = [steps[i + 1][0] + "retour"] if i + 1 < len(steps) else ["normal"]
        out.append(anim(name + "retour", start, end, nxt, delay=delay, dxdy=dxdy, not_first=True))
    return out


def animations(moves, calls):
    """The animations of a target on its frames (STAND .. TURN). Moves go out and back
    (outing); the other animations leave the animal where it is."""
    idle = ["normal", "normal"]
    turn = anim("tourne", *TURN, ["normal"], flip=True, not_first=True)
    eat = anim("mange", *EAT, ["mange", "normal"], delay=0.4)
    if moves == "walk":
        own = [eat] + outing([("marche", *MOVE, 0.12, [40, 0])]) + [turn]
        idle += ["mange", "marche", "tourne"]
        rest = anim("normal", *STAND, None, delay=0.45)
    elif moves == "neck":
        own = [eat] + outing([("marche", *MOVE, 0.22, [20, 0])]) + [turn]
        idle += ["mange", "marche", "tourne"]
        rest = anim("normal", *STAND, None, delay=0.5)
    elif moves == "fly":
        # Flying on the spot is beating its wings; a glide holds them spread.
        own = outing([("vole", *MOVE, 0.08, [60, 10]), ("plane", STAND[0], STAND[0], 0.5, [30, -10])]) + [turn]
        idle += ["vole", "tourne"]
        rest = anim("normal", *MOVE, None, delay=0.1)
    elif moves == "swim":
        own = outing([("nage", *MOVE, 0.15, [30, 0])]) + [
            anim("plonge", MOVE[1], MOVE[0], ["remonte"], delay=0.15, ds=0.9, not_first=True),
            anim("remonte", *MOVE, ["normal"], delay=0.15, ds=1.0, not_first=True), turn]
        idle += ["nage", "plonge", "tourne"]
        rest = anim("normal", *STAND, None, delay=0.5)
    else:  # still: it nibbles where it sits
        own = [anim("bouge", *EAT, ["normal"], delay=0.3), turn]
        idle += ["bouge", "tourne"]
        rest = anim("normal", *STAND, None, delay=0.5)
    if calls:
        own.append(anim("crie", *CALL, ["normal"], delay=0.8, not_first=True, sound="crie"))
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
        "frames": [member + "1_" + str(f) for f in range(FRAMES)],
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
