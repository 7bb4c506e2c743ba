#!/usr/bin/env python3
"""Writes the display model of every skin: the model a reward stand shows for a skin offer and in
the skin menu.

    scripts/build-display-models.py            writes content/templates/display/*.json
    scripts/build-display-models.py --check    exits 1 if any written file would change (CI runs this)

A display model is the skin's own template (the skin libraries of content/scenes/main.json name
them) under one more root object that carries the stand behaviour of its kind: aliens and guns
turn on the stand, a gun can show its shot, a scanner sweeps its screen facing the stand's camera.
Each skin's unlock model in main.json must name its display model, so a change to a gun or a
scanner shows on the stands once this script runs again.
"""
import argparse
import json
import sys
from pathlib import Path

import content_files

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
OUT = CONTENT / "templates" / "display"
WRAPPER = "display"

# Per skin kind: the stand behaviour, the display root's scale, where the skin's own root sits
# under it (in display units) and the behaviour's fields. The stand cameras look at the stand
# from below, so a model centred a little under the stand fills the space between the victory
# banner and the offer's buttons, and stays clear of the skin menu's title and slots.
# A scanner sets its own place and scale on each stand, so it gets them as fields.
SCANNER_SCALE = 1.8
KINDS = {
    "Alien": ("RewardAlien", 0.38, [0, -1.5, 0], {"rotating": True}),
    "Gun": ("RewardGun", 1.8, [0, -0.1, 0], {"rotating": True}),
    "Scanner": ("RewardScanner", SCANNER_SCALE, [0, 0, 0], {
        "startOffsetMenu": [0, -0.05, 0], "startOffsetVictory": [0, -0.2, 0],
        "localScaleMenu": [SCANNER_SCALE] * 3, "localScaleVictory": [SCANNER_SCALE] * 3}),
}

# Skins whose model is much smaller than the others of their kind.
SCALE_OF = {"gun_boomer": 2.0}


class DisplayError(Exception):
    pass


def load_json(path):
    return content_files.load_json(path, DisplayError)


def skins():
    """(kind, skin template path, unlock model path or None) for every skin of main.json."""
    main = load_json(CONTENT / "scenes" / "main.json")
    for o in main["objects"]:
        for c in o.get("components", []):
            for library in c.get("fields", {}).get("skinLibrarys", []) if c["type"] == "SkinManager" else []:
                kind = library.get("skinType")
                if kind not in KINDS:
                    raise DisplayError(f"main.json: unknown skin kind {kind!r}")
                for skin in library.get("skins", []):
                    prefab = skin.get("skinPrefab", {}).get("template")
                    if not prefab:
                        raise DisplayError(f"main.json: a {kind} skin has no skin model")
                    yield kind, prefab, skin.get("unlockPrefab", {}).get("template")


def display_model(kind, prefab):
    objects = load_json(CONTENT / prefab)["objects"]
    if not objects or "parent" in objects[0]:
        raise DisplayError(f"{prefab}: the first object must be the model's root")
    if any(o["id"] == WRAPPER for o in objects):
        raise DisplayError(f"{prefab}: an object is already called {WRAPPER!r}")
    root = objects[0]
    behaviour, scale, offset, fields = KINDS[kind]
    scale = SCALE_OF.get(Path(prefab).stem, scale)
    fields = dict(fields, childGO={"object": root["id"]})
    if kind == "Gun":
        gun = next((c["type"] for c in root.get("components", []) if c["type"].startswith("Gun")), None)
        if gun is None:
            raise DisplayError(f"{prefab}: the root carries no gun")
        fields["gunScript"] = {"object": root["id"], "component": gun}
        fields["scaleForRotating"] = [scale] * 3
    wrapper = {"id": WRAPPER, "name": root.get("name", root["id"]) + " Display", "scale": [scale] * 3,
               "components": [{"type": behaviour, "fields": fields}]}
    children = [dict(o, parent=WRAPPER, position=offset) if i == 0 else o for i, o in enumerate(objects)]
    return {"objects": [wrapper] + children}


def text_of(model):
    """One object a line, as the hand-written templates are."""
    return '{ "objects": [\n' + ",\n".join("  " + json.dumps(o) for o in model["objects"]) + "\n]}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail if a written file would change")
    args = parser.parse_args()
    try:
        written = {}
        for kind, prefab, unlock in skins():
            name = "templates/display/" + Path(prefab).name
            if unlock != name:
                raise DisplayError(f"main.json: the {kind} skin {prefab} must show {name} on the stands, not {unlock}")
            written[OUT / Path(prefab).name] = text_of(display_model(kind, prefab))
    except DisplayError as e:
        print(f"build-display-models: {e}", file=sys.stderr)
        return 1
    extra = [p for p in OUT.glob("*.json") if p not in written] if OUT.exists() else []
    return content_files.update("build-display-models", written, args.check, extra)[0]


if __name__ == "__main__":
    sys.exit(main())
