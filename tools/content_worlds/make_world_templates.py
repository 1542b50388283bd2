#!/usr/bin/env python3
"""Writes the world templates of the five dinosaur worlds, one per scenario variation that the
world catalogue names, into content/worlds/<world>/<world>_world<n>.json.

Each template places the world's 24 targets over the three zones (8 per zone: front plane on
the ground, back plane on the hills, fliers in the sky), the cameraman slots (one per side of the
world for the targets' videos, and the final cameraman, slot 1000, who opens the video tablet),
the zone voices and music, the background colour, the zone backgrounds "Fond", a far background
layer "Bg" with the sun that moves against the scroll and a near layer "Devant" that moves with
it (parallax, driven by the zone backgrounds), each picture with its sunset and night pictures. The
layout is drawn from a seed per scenario, so every variation differs and running the script
again gives the same files.

Run from the repository root: python3 tools/content_worlds/make_world_templates.py
"""
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ZONE_WIDTH = 3072
ZONES = [("ciblesZoneGauche", -ZONE_WIDTH), ("ciblesZoneCentre", 0), ("ciblesZoneDroite", ZONE_WIDTH)]

# Per world: scenarios, background colours per scenario, zone voices and music (left, centre,
# right; empty for the generic announcement or the world's main music).
WORLDS = {
    "dino": {"scenarios": 3, "colours": [[1, 1, 1], [1, 0.96, 0.9], [0.92, 0.92, 1]],
             "voices": ["foret", "", "volcan"], "music": ["foret", "", "volcan"]},
    "dinodeux": {"scenarios": 3, "colours": [[0.9, 0.95, 1], [1, 1, 1], [0.95, 0.92, 0.88]],
                 "voices": ["glace", "", "steppe"], "music": ["glace", "", ""]},
    "dinotrois": {"scenarios": 3, "colours": [[0.85, 0.96, 0.96], [1, 1, 1], [0.9, 0.92, 1]],
                  "voices": ["", "lagon", "falaise"], "music": ["", "lagon", "falaise"]},
    "dinoquatre": {"scenarios": 2, "colours": [[1, 0.95, 0.85], [1, 1, 1]],
                   "voices": ["desert", "", "riviere"], "music": ["desert", "", "riviere"]},
    "dinocinq": {"scenarios": 2, "colours": [[0.96, 0.9, 1], [1, 1, 1]],
                 "voices": ["marais", "", "plaine"], "music": ["", "marais", "plaine"]},
}

# Ground level of each plane in the template (the world sits 320 above the scroll centre; the
# screen spans y -1088 to 448 there, its bottom rising to -832 when the world is zoomed 1.2 on
# a small screen). A target's picture stands on its slot, three quarters of its height above
# it: fliers stay low enough for their wings to show under the top of the screen.
FRONT_Y = (-800, -690)
BACK_Y = (-500, -360)
SKY_Y = (40, 200)
# Slots spread over a zone, leaving its edges free: an animal walks a little way out and back
# from its slot (content/targets), and stays in view of a child who scrolls to the zone's end.
ZONE_SPREAD = 2400
# The sun of each zone's sky by day, and where it has sunk to (behind the hills) at nightfall.
SUN_X = -700
SUN_Y = 300
SUN_SUNK_Y = -640
# The cameraman slot the game places once every video has been offered: it opens the tablet.
FINAL_CAMERAMAN_ID = 1000


def load_targets(world):
    with open(os.path.join(ROOT, "content", "targets", world + ".json")) as f:
        database = json.load(f)
    targets = []
    for d in database["dataAsArray"]:
        if d.get("idVariation", 1) != 1:
            continue
        names = {a["actionName"] for a in d.get("animations", [])}
        targets.append({"id": d["id"], "flies": "vole" in names, "swims": "nage" in names,
                        "video": d.get("videoID", 0)})
    return targets


def slot(file, x, y, scale, z, plan, rng, slot_id, flip=None, rotation=0.0):
    return {"file": file, "position": [round(x, 1), round(y, 1)], "scale": round(scale, 1),
            "rotation": rotation, "z": z, "isFlip": rng.random() < 0.4 if flip is None else flip,
            "groupID": 0, "camID": 0, "id": slot_id, "plan": plan}


def zone_slots(targets, centre, rng, first_id):
    """8 targets over one zone: fliers in the sky, then alternately front and back."""
    xs = [centre - ZONE_SPREAD / 2 + i * (ZONE_SPREAD / 7) + rng.uniform(-80, 80) for i in range(len(targets))]
    rng.shuffle(xs)
    slots = []
    front = 0
    for i, (t, x) in enumerate(zip(targets, xs)):
        # About half the slots name a variation, the others let the world draw one.
        file = t["id"] + ("1" if rng.random() < 0.5 else "")
        if t["flies"]:
            s = slot(file, x, rng.uniform(*SKY_Y), rng.uniform(90, 120), rng.randint(1, 9), 2, rng,
                     first_id + i, rotation=round(rng.uniform(-8, 8), 1))
        elif front < 4 and (t["swims"] or i % 2 == 0):
            front += 1
            s = slot(file, x, rng.uniform(*FRONT_Y), rng.uniform(140, 175), rng.randint(1, 20), 1, rng,
                     first_id + i)
        else:
            s = slot(file, x, rng.uniform(*BACK_Y), rng.uniform(95, 120), rng.randint(1, 20), 2, rng,
                     first_id + i)
        slots.append(s)
    return slots


def world_template(world, n):
    world_info = WORLDS[world]
    rng = random.Random(world + str(n))
    targets = load_targets(world)
    rng.shuffle(targets)
    controller = {
        "gameWorldID": world,
        "sonZoneGauche": world_info["voices"][0], "sonZoneCentre": world_info["voices"][1],
        "sonZoneDroite": world_info["voices"][2],
        "musicZoneGauche": world_info["music"][0], "musicZoneCentre": world_info["music"][1],
        "musicZoneDroite": world_info["music"][2],
        "backgroundColor": world_info["colours"][n - 1] + [1],
        "scaleFactor": 1.2,
    }
    for z, (field, centre) in enumerate(ZONES):
        slots = zone_slots(targets[z * 8:(z + 1) * 8], centre, rng, 100 * (z + 1))
        # One pair of companions per zone: the first two slots share a group.
        slots[0]["groupID"] = slots[1]["groupID"] = z + 1
        controller[field] = slots
    # Targets with a video bring the cameraman of their side of the world.
    with_video = [s for f, _ in ZONES for s in controller[f]
                  if any(t["id"] == s["file"].rstrip("0123456789") and t["video"] for t in targets)]
    for i, s in enumerate(with_video):
        s["camID"] = 1 if i % 2 == 0 else 2
    controller["cameramenZoneAll"] = [
        slot("cameraman1", -ZONE_WIDTH - 900, -840, 150, 30, 1, rng, 1, flip=False),
        slot("cameraman2", ZONE_WIDTH + 900, -840, 150, 30, 1, rng, 2, flip=True),
        slot("cameraman1", 700, -840, 150, 30, 1, rng, FINAL_CAMERAMAN_ID, flip=False),
    ]
    # The far background first (drawn behind), one wide picture per zone, and the sun of each
    # zone's sky, which sinks behind the hills as night falls; their parallax follows the zone
    # backgrounds, which scroll with the world. The near layer (the foreground's ground) is
    # drawn over the zone backgrounds and under the animals, and moves a little faster. Each
    # picture names its sunset and night pictures.
    def picture(sprite, position, scale, order, sunset=True, night=True):
        p = {"sprite": sprite, "position": position, "scale": scale, "order": order}
        if sunset:
            p["sunset"] = sprite + "_sunset"
        if night:
            p["night"] = sprite + "_night"
        return p
    suns = []
    for _, centre in ZONES:
        sun = picture("world_sun", [centre + SUN_X, SUN_Y], 300, -1990, night=False)
        sun["sunk"] = [centre + SUN_X, SUN_SUNK_Y]
        suns.append(sun)
    layers = [
        {"name": "Bg", "parallax": True, "reference": "Fond", "pictures": [
            picture(world + "_bg_far", [centre, 200], 700, -2000) for _, centre in ZONES] + suns},
        {"name": "Fond", "parallax": False, "pictures": [
            picture(world + "_bg_" + side, [centre, -320], 600, -1000)
            for side, (_, centre) in zip(["left", "center", "right"], ZONES)]},
        {"name": "Devant", "parallax": True, "reference": "Fond", "pictures": [
            picture(world + "_bg_near", [centre, -844], 800, -500) for _, centre in ZONES]},
    ]
    return {"notes": "World template " + world + "_world" + str(n) +
                     ". Written by tools/content_worlds/make_world_templates.py: edit the tables there.",
            "worldController": controller, "layers": layers}


def main():
    for world, world_info in WORLDS.items():
        folder = os.path.join(ROOT, "content", "worlds", world)
        os.makedirs(folder, exist_ok=True)
        for n in range(1, world_info["scenarios"] + 1):
            path = os.path.join(folder, "%s_world%d.json" % (world, n))
            with open(path + ".tmp", "w") as f:
                json.dump(world_template(world, n), f, indent=1)
                f.write("\n")
            os.replace(path + ".tmp", path)
            print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
