#!/usr/bin/env python3
"""Writes the time-zone map: content/templates/map.json and the models it draws (the drum, one
tile and one title board an era). The six zones differ only in their era, so they are stamped
here from one layout instead of being kept by hand.

Usage: scripts/build-map.py [--check]   (--check fails when a written file is out of date)

Each zone's frame: x to the right, y up along the rim, -z out of the rim towards the player.
The tile's top is at y = 0, where the King stands; the title board hangs in front of the tile
and the crystal tag stands on its front edge, so the zone above never hides either of them.
"""
import json
import math
import sys
from pathlib import Path

import content_files

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

# name, kit era, colours (top, sides, band, board, board edge), props ([model, scale, x, z, turn])
ZONES = [
    ("Stone Age", "stone", ("#7cc04a", "#8a5a34", "#f0a030", "#a0622e", "#5a3418"),
     [["stone_hut", 0.026, -0.135, 0.03, 20], ["stone_tree", 0.026, 0.14, 0.035, 0],
      ["stone_rock", 0.05, 0.085, 0.045, 30]]),
    ("Ancient Egypt", "egypt", ("#ecd08a", "#c8964a", "#3a8ad0", "#d8a838", "#7a5418"),
     [["egypt_pyramid", 0.0095, -0.125, 0.03, 0], ["egypt_palm", 0.022, 0.145, 0.035, 40],
      ["egypt_obelisk", 0.014, 0.085, 0.05, 0]]),
    ("Middle Ages", "medieval", ("#6aac4a", "#8c8c9c", "#c03030", "#3a5ab0", "#1e2e66"),
     [["medieval_tower", 0.011, -0.15, 0.035, 0], ["medieval_tower", 0.008, -0.1, 0.05, 0], ["medieval_house", 0.018, 0.13, 0.035, -20]]),
    ("Age of Pirates", "pirate", ("#3aa8dc", "#d8b878", "#f2f2f2", "#8a4a2a", "#4a220e"),
     [["pirate_ship", 0.0085, -0.12, 0.03, 60], ["egypt_palm", 0.02, 0.145, 0.04, 0],
      ["pirate_barrel", 0.045, 0.095, 0.0, 0]]),
    ("Wild West", "west", ("#e8a860", "#b0683a", "#f2d060", "#c0502a", "#6a2410"),
     [["west_water_tower", 0.017, -0.135, 0.035, 0], ["west_cactus", 0.03, 0.14, 0.04, 0],
      ["west_rock", 0.02, 0.09, 0.05, 0]]),
    ("Modern City", "city", ("#9aa0aa", "#5a6272", "#5ef2ff", "#2a8a5a", "#10402a"),
     [["city_skyscraper", 0.0045, -0.16, 0.04, 0], ["city_skyscraper", 0.0036, -0.11, 0.05, 90],
      ["city_block", 0.011, 0.135, 0.035, 0], ["city_lamp", 0.02, 0.08, -0.01, 0]]),
]

TILE = (0.46, 0.05, 0.2)  # width, height, depth of the plinth; its top at y = 0
TILE_Z = -0.01            # the plinth's centre, out from the zone's origin
PROP_SCALE = 1.3        # the props as listed, grown to read on a phone
SWEEP = (-0.06, 0.17)     # the liberation's band around the tile, bottom and top of what it holds
DRUM_RADIUS = 0.47
DRUM_LENGTH = 0.58


def tile_model(colors, props):
    top, sides, band = colors[:3]
    w, h, d = TILE
    parts = [
        {"shape": "box", "size": [w, h, d], "bevel": 0.012, "position": [0, -h / 2, TILE_Z], "color": "sides"},
        {"shape": "box", "size": [w - 0.01, 0.012, d - 0.01], "bevel": 0.005, "position": [0, -0.004, TILE_Z],
         "color": "top"},
        {"shape": "box", "size": [w + 0.004, 0.01, 0.02], "bevel": 0.004,
         "position": [0, -h + 0.012, TILE_Z - d / 2 + 0.008], "color": "band"},
    ]
    for model, scale, x, z, turn in props:
        parts.append({"use": model, "scale": round(scale * PROP_SCALE, 5), "position": [x, 0, z], "rotation": [0, turn, 0]})
    return {"slots": ["matte", "glow", "glass"], "colors": {"top": top, "sides": sides, "band": band},
            "parts": parts}


def board_model(colors):
    face, edge = colors[3:5]
    # In the title's own units: the map shows the title at half size.
    return {"colors": {"face": face, "edge": edge, "gold": "#f2c230"}, "parts": [
        {"shape": "box", "size": [1.04, 0.17, 0.03], "bevel": 0.035, "color": "edge"},
        {"shape": "box", "size": [1.0, 0.135, 0.03], "bevel": 0.03, "position": [0, 0, -0.008], "color": "face"},
        {"shape": "sphere", "size": [0.03, 0.03, 0.02], "position": [0.465, 0, -0.02], "mirror": True,
         "color": "gold", "segments": 8},
    ]}


def drum_model():
    r, half = DRUM_RADIUS, DRUM_LENGTH / 2
    parts = [
        {"shape": "cylinder", "size": [2 * r, DRUM_LENGTH, 2 * r], "rotation": [0, 0, 90], "segments": 36,
         "color": "body"},
        {"shape": "cylinder", "size": [2 * r - 0.04, DRUM_LENGTH + 0.03, 2 * r - 0.04], "rotation": [0, 0, 90],
         "segments": 36, "color": "cap"},
        {"shape": "cylinder", "size": [0.22, DRUM_LENGTH + 0.07, 0.22], "rotation": [0, 0, 90], "segments": 16,
         "color": "gold"},
        {"shape": "cylinder", "size": [0.12, DRUM_LENGTH + 0.1, 0.12], "rotation": [0, 0, 90], "segments": 12,
         "slot": "glow", "color": "gem"},
    ]
    for side in (-1, 1):
        parts.append({"shape": "torus", "size": [2 * r + 0.05, 0.045, 2 * r + 0.05], "rotation": [0, 0, 90],
                      "position": [side * (half - 0.02), 0, 0], "segments": 36, "color": "gold"})
    # Studs on both rims, one between each two zones, so the turning shows.
    for k in range(18):
        a = math.radians(20 * k - 2)
        y, z = round(r * math.sin(a), 4), round(-r * math.cos(a), 4)
        glow = k % 2 == 0
        parts.append({"shape": "sphere", "size": 0.04 if glow else 0.03, "position": [half - 0.02, y, z],
                      "mirror": True, "segments": 8, "slot": "glow" if glow else "matte",
                      "color": "gem" if glow else "dark"})
        # Spokes on the end caps, seen as the wheel turns past the player.
        if k % 3 == 0:
            parts.append({"shape": "box", "size": [0.012, 0.025, r - 0.16], "mirror": True,
                          "position": [half + 0.01, round((r / 2 + 0.06) * math.sin(a), 4),
                                       round(-(r / 2 + 0.06) * math.cos(a), 4)],
                          "rotation": [-(20 * k - 2), 0, 0], "color": "gold"})
    return {"slots": ["matte", "glow"],
            "colors": {"body": "#4b3aa8", "cap": "#2e2470", "gold": "#f2c230", "dark": "#b88a1a",
                       "gem": "#5ef2ff"},
            "parts": parts}


CURVE_SMOOTH = {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                         {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
CURVE_RISE = {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 4},
                       {"time": 0.5, "value": 1, "inTangent": 0, "outTangent": 0},
                       {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
OUTLINE = [0.07, 0.07, 0.13, 0.9]


def renderer(mesh, materials):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [{"name": m} for m in materials],
                                               "castShadows": False}}


def boom(obj_id, parent):
    return {"id": obj_id, "parent": parent, "name": "UFO Explosion", "active": False, "components": [
        {"type": "ParticleSystem", "fields": {
            "loop": False, "duration": 0.5, "startLifetime": 0.5, "startSpeed": 0.35, "startSize": 0.035,
            "startColor": [1, 0.8, 0.4, 1], "simulationSpace": "World", "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 18}], "shapeAngle": 90, "shapeRadius": 0.01, "maxParticles": 24,
            "castShadows": False, "materials": [{"name": "materials/fx/spark"}]}}]}


def zone_objects(i, name, era):
    z = f"zone{i}"
    ufos = [f"{z}ufo0", f"{z}ufo1"]
    objs = [
        {"id": z, "parent": "zoneScaler", "name": name, "components": [
            {"type": "TimeZone", "fields": {
                "mapTileControl": {"object": z, "component": "MapTileControl"}, "tileName": name,
                "rescuedThisLevel": 6, "title": {"object": f"{z}title"},
                "gemCountText": {"object": f"{z}gems", "component": "Text"},
                "gemSpriteImage": {"object": f"{z}gemSprite"}}},
            {"type": "MapTileControl", "fields": {
                "meshRends": [{"object": f"{z}mesh", "component": "MeshRenderer"}], "tileRevealTime": 3,
                "mapUFOs": [{"object": u, "component": "MapUFO"} for u in ufos],
                "tileBotY": SWEEP[0], "tileTopY": SWEEP[1], "standPos": {"object": f"{z}stand"}}}]},
        {"id": f"{z}mesh", "parent": z, "name": "Tile",
         "components": [renderer(f"models/map_tile_{era}", ["materials/map_tile", "materials/model_glow",
                                                            "materials/model_glass"])]},
        # The title, its board and the crystal tag are drawn at the scales the map gives them
        # (half size for the title, see MapControl), so they are authored at twice their size.
        {"id": f"{z}title", "parent": z, "name": "Title", "position": [0, -0.05, -0.125],
         "rotation": [-8, 0, 0], "scale": [0.5, 0.5, 0.5]},
        {"id": f"{z}board", "parent": f"{z}title", "name": "Board",
         "components": [renderer(f"models/map_board_{era}", ["materials/model_matte"])]},
        {"id": f"{z}titleText", "parent": f"{z}title", "name": "Title Text", "position": [0, -0.002, -0.03],
         "components": [{"type": "Text", "fields": {"text": name, "fontSize": 0.1, "alignment": "Center",
                                                    "outlineWidth": 2.5, "outlineColor": OUTLINE}}]},
        {"id": f"{z}gemSprite", "parent": z, "name": "Crystal Picture", "position": [-0.17, 0.03, -0.085],
         "scale": [0.025, 0.025, 0.025]},
        {"id": f"{z}gemQuad", "parent": f"{z}gemSprite", "name": "Crystal", "scale": [1.3, 1.3, 1.3],
         "components": [renderer("quad", ["materials/map_crystal"])]},
        {"id": f"{z}gems", "parent": z, "name": "Crystal Count", "position": [-0.12, 0.03, -0.085],
         "scale": [0.45, 0.45, 0.45],
         "components": [{"type": "Text", "fields": {"text": "0/5", "fontSize": 0.09, "alignment": "Center",
                                                    "outlineWidth": 2.5, "outlineColor": OUTLINE}}]},
        {"id": f"{z}stand", "parent": z, "name": "King Stand", "position": [0, 0, 0], "rotation": [0, 180, 0]},
    ]
    for k, u in enumerate(ufos):
        objs.append({"id": u, "parent": z, "name": "UFO", "position": [-0.075 + 0.15 * k, 0.15, 0.0],
                     "scale": [0.042, 0.042, 0.042], "components": [
            {"type": "MapUFO", "fields": {"ufoScaleInTime": 0.5, "deathParticles": {"object": f"{u}boom"},
                                          "wobbleHeight": 0.015, "wobbleTime": 0.8 + 0.15 * k,
                                          "wobbleCurve": CURVE_SMOOTH}},
            renderer("models/ufo", ["materials/map_ufo", "materials/model_glow", "materials/model_glass"])]})
        objs.append(boom(f"{u}boom", u))
    return objs


def king_objects():
    spark = boom("kingBoom", "king")
    spark["name"] = "King Explosion"
    return [
        {"id": "king", "parent": "map", "name": "King Counter", "active": False, "components": [
            {"type": "KingCounter", "fields": {
                "kingBody": {"object": "kingBody"}, "startPosSpeed": 0.5, "rantBounceTime": 0.3,
                "rantBounceHeight": 0.02, "rantBounceRotation": 15, "rantLean": 7,
                "bounceCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 4},
                                         {"time": 0.5, "value": 1, "inTangent": 0, "outTangent": 0},
                                         {"time": 1, "value": 0, "inTangent": -4, "outTangent": 0}]},
                "rantLateralDistance": 0.005, "angryParticles": {"object": "kingSteam", "component": "ParticleSystem"},
                "killParticles": {"object": "kingBoom", "component": "ParticleSystem"}}}]},
        {"id": "kingBody", "parent": "king", "name": "King Body"},
        {"id": "kingFigure", "parent": "kingBody", "name": "King Figure", "scale": [0.046, 0.046, 0.046]},
        {"id": "kingTorso", "parent": "kingFigure", "name": "Body",
         "components": [renderer("models/king_body", ["materials/model_matte", "materials/model_glow"])]},
        {"id": "kingHead", "parent": "kingFigure", "name": "Head", "position": [0, 1.7, 0],
         "components": [renderer("models/king_head", ["materials/model_matte", "materials/model_glow"])]},
        {"id": "kingCrown", "parent": "kingFigure", "name": "Crown", "position": [0, 2.0, 0],
         "components": [renderer("models/king_crown", ["materials/model_matte", "materials/model_glow"])]},
        {"id": "kingSteam", "parent": "king", "name": "Steam", "position": [0, 0.12, 0], "rotation": [-90, 0, 0],
         "components": [{"type": "ParticleSystem", "fields": {
             "loop": False, "playOnAwake": False, "duration": 0.2, "startLifetime": 0.6, "startSpeed": 0.12,
             "startSize": 0.03, "startColor": [0.9, 0.95, 1, 0.8], "simulationSpace": "World", "rateOverTime": 30,
             "shapeAngle": 25, "shapeRadius": 0.01, "maxParticles": 24, "castShadows": False,
             "materials": [{"name": "materials/fx/puff"}]}}]},
        spark,
    ]


def map_template():
    control = {"type": "MapControl", "fields": {
        "myPrefab": {"template": "templates/map.json"}, "zoneScaler": {"object": "zoneScaler"},
        "timeZones": [{"object": f"zone{i}", "component": "TimeZone"} for i in range(len(ZONES))],
        "alienKingCounter": {"object": "king", "component": "KingCounter"},
        "timeTravelCurveX": CURVE_SMOOTH, "timeTravelCurveY": CURVE_RISE, "timeTravelCurveZ": CURVE_SMOOTH,
        "travelTime": 2, "timeTravelPos": {"object": "timeTravelPos"}, "wheelOfTime": {"object": "wheel"},
        "wheelSpinCurve": CURVE_SMOOTH, "spinTime": 2, "wheelTop": 0.62, "wheelBot": 0.5}}
    objs = [
        {"id": "map", "name": "Time Zone Map", "position": MAP_POSITION, "components": [control]},
        {"id": "zoneScaler", "parent": "map", "name": "Zone Scaler", "active": False},
        {"id": "wheel", "parent": "zoneScaler", "name": "Wheel Of Time"},
        {"id": "drum", "parent": "wheel", "name": "Drum",
         "components": [renderer("models/map_drum", ["materials/map_drum", "materials/model_glow"])]},
    ]
    for i, (name, era, _, _) in enumerate(ZONES):
        objs += zone_objects(i, name, era)
    objs.append({"id": "timeTravelPos", "parent": "map", "name": "Time Travel Point", "position": [0, 0.27, -0.7]})
    objs += king_objects()
    return {"objects": objs}


# Under the level camera: low and far enough that the wheel sits between the panels' titles and
# their buttons on a tall phone screen.
MAP_POSITION = [0, -0.225, 1.53]


def dump_template(doc):
    lines = ",\n".join("  " + json.dumps(o) for o in doc["objects"])
    return '{ "objects": [\n' + lines + "\n] }\n"


def dump_model(doc):
    return json.dumps(doc, indent=1) + "\n"


def outputs():
    files = {"templates/map.json": dump_template(map_template()), "models/map_drum.json": dump_model(drum_model())}
    for _, era, colors, props in ZONES:
        files[f"models/map_tile_{era}.json"] = dump_model(tile_model(colors, props))
        files[f"models/map_board_{era}.json"] = dump_model(board_model(colors))
    return files


def main():
    files = {CONTENT / rel: text for rel, text in outputs().items()}
    code, written = content_files.update("build-map", files, "--check" in sys.argv[1:])
    for p in written:
        print(f"build-map: wrote {p.relative_to(ROOT)}")
    return code


if __name__ == "__main__":
    sys.exit(main())
