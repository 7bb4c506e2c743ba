#!/usr/bin/env python3
"""Compiles the short level descriptions in content/levels/ into the scene files the game loads.

    scripts/build-levels.py            writes content/scenes/campaign/*.json and content/build.json
    scripts/build-levels.py --check    exits 1 if any written file would change (CI runs this)

A level description names its era, kind (scan or action) and sections; each section has a route,
a crowd and props. Era kits (content/levels/eras/*.json) give the sky, light, ground, costumes
and prop stamps. People, jammers and crystals are stamped from the templates in content/templates/,
so a change to a body or a prop shows in every level once this script runs again.
content/README.md describes the format.
"""
import argparse
import copy
import json
import math
import random
import sys
import textwrap
import zlib
from pathlib import Path

import content_files

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
LEVELS = CONTENT / "levels"

RIG_SCENE = "scenes/level_scan.json"

# Scenes before the campaign's own, by load index: splash, main, then hand-made levels.
FIXED_SCENES = ["scenes/splash.json", "scenes/main.json", "scenes/level_flow.json",
                "scenes/level_scan.json", "scenes/level_action.json"]


class LevelError(Exception):
    pass


def load_json(path):
    return content_files.load_json(path, LevelError)


def template_objects(name):
    return load_json(CONTENT / name)["objects"]


def repoint(value, ids, prefix):
    """Re-points {"object": id} references inside a stamped copy to the copy's own ids."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if k == "object" and isinstance(v, str) and v in ids:
                out[k] = prefix + v
            else:
                out[k] = repoint(v, ids, prefix)
        return out
    if isinstance(value, list):
        return [repoint(v, ids, prefix) for v in value]
    return value


def remap_materials(value, materials):
    if not materials:
        return value
    if isinstance(value, dict):
        if set(value) == {"name"} and value["name"] in materials:
            return {"name": materials[value["name"]]}
        return {k: remap_materials(v, materials) for k, v in value.items()}
    if isinstance(value, list):
        return [remap_materials(v, materials) for v in value]
    return value


def stamp(objects, prefix, parent, position, yaw, fields=None, materials=None, name=None, scale=None):
    """A copy of a template's objects with ids prefixed; the first object is placed as the root."""
    ids = {o["id"] for o in objects}
    out = []
    for i, o in enumerate(objects):
        c = remap_materials(repoint(copy.deepcopy(o), ids, prefix), materials)
        c["id"] = prefix + o["id"]
        if c.get("parent") in ids:
            c["parent"] = prefix + c["parent"]
        if i == 0:
            if parent:
                c["parent"] = parent
            c["position"] = [round(p, 3) for p in position]
            c["rotation"] = [0, round(yaw % 360, 2), 0]
            if scale is not None:
                c["scale"] = [scale, scale, scale]
            if name:
                c["name"] = name
            for comp in c.get("components", []):
                comp.setdefault("fields", {}).update((fields or {}).get(comp["type"], {}))
        out.append(c)
    return out


def model_radius(mesh):
    """Radius on the ground of a model's parts ("models/<name>[#seed]"), from their places and sizes."""
    def half_extent(part):
        size = part.get("size", 1)
        sx, _, sz = size if isinstance(size, list) else [size] * 3
        shape = part.get("shape", "group")
        points = part.get("points", [])
        if shape == "group":
            return 0.0, 0.0
        if shape == "extrude" and points:
            return max(abs(p[0]) for p in points) * sx, sz / 2
        if shape == "lathe" and points:
            r = max(abs(p[0]) for p in points)
            return r * sx, r * sz
        return sx / 2, sz / 2

    def parts_radius(parts):
        r = 0.0
        for part in parts:
            px, _, pz = part.get("position", [0, 0, 0])
            sc = part.get("scale", 1)
            sc = max(sc[0], sc[2]) if isinstance(sc, list) else sc
            hx, hz = half_extent(part)
            if part.get("shape") in ("box", "extrude"):  # corners
                own = math.hypot(abs(px) + hx * sc, abs(pz) + hz * sc)
            else:
                own = math.hypot(px, pz) + max(hx, hz) * sc
            inner = parts_radius(part.get("parts", []) + part.get("pick", []))
            if "use" in part:
                inner = max(inner, parts_radius(load_json(CONTENT / "models" / (part["use"] + ".json")).get("parts", [])))
            r = max(r, own, math.hypot(px, pz) + inner * sc)
        return r
    return parts_radius(load_json(CONTENT / (mesh.split("#")[0] + ".json")).get("parts", []))


def footprint(objects, scale=1.0):
    """Radius on the ground that a prop's parts cover, from their positions and scales (and the
    sizes of the models they draw)."""
    r = 0.5
    for o in objects[1:]:
        pos, sc = o.get("position", [0, 0, 0]), o.get("scale", [1, 1, 1])
        own = max(sc[0], sc[2]) / 2
        for c in o.get("components", []):
            mesh = c.get("fields", {}).get("mesh", "")
            if c["type"] == "MeshRenderer" and mesh.startswith("models/"):
                own = model_radius(mesh) * max(sc[0], sc[2])
        r = max(r, math.hypot(pos[0], pos[2]) + own)
    return r * (scale or 1.0)


ERA_LOOKS = 16  # seeded variants of each era's people


def seed_models(objects, seed):
    """Gives every seeded model ("models/<name>#<n>") of a stamped person this person's seed."""
    for o in objects:
        for c in o.get("components", []):
            fields = c.get("fields", {})
            mesh = fields.get("mesh", "")
            if mesh.startswith("models/") and "#" in mesh:
                fields["mesh"] = f"{mesh.split('#')[0]}#{seed}"
    return objects


def segment_distance(p, a, b):
    ax, az, bx, bz = a[0], a[1], b[0], b[1]
    dx, dz = bx - ax, bz - az
    t = 0.0 if dx == dz == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / (dx * dx + dz * dz)))
    return math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz)


def player_rig():
    """The level controller and everything under the reward stand, the player and the lighting,
    taken from the hand-made first level, so every level rides with the same rig and tools."""
    objects = load_json(CONTENT / RIG_SCENE)["objects"]
    parent = {o["id"]: o.get("parent") for o in objects}

    def in_rig(oid):
        while oid is not None:
            if oid in ("player", "levelLighting", "rewardDisplay"):
                return True
            oid = parent.get(oid)
        return False

    rig = [copy.deepcopy(o) for o in objects if o["id"] == "level" or in_rig(o["id"])]
    if not rig or rig[0]["id"] != "level":
        raise LevelError(f"{RIG_SCENE}: the first object must be the level controller \"level\"")
    fields = rig[0]["components"][0]["fields"]
    fields.pop("sections", None)
    return rig


def yaw_towards(src, dst):
    return math.degrees(math.atan2(dst[0] - src[0], dst[1] - src[1])) % 360


class Compiler:
    def __init__(self, name, desc, era):
        self.name = name
        self.desc = desc
        self.era = era
        self.rng = random.Random(desc.get("seed", name))
        self.objects = []
        self.action = desc.get("kind", "scan") == "action"
        self.names_used = {}
        self.path = [[0, 0]]       # every waypoint, in order
        self.sightlines = []       # (stop, target) pairs the player must see along
        self.props = []            # (centre, radius, label)
        self.stops = []            # where each section's ride ends

    def err(self, msg):
        raise LevelError(f"content/levels/{self.name}.json: {msg}")

    def build(self):
        self.objects = player_rig()
        level = self.objects[0]
        level["name"] = self.desc.get("title", self.name)
        fields = level["components"][0]["fields"]
        fields["isActionLevel"] = self.action
        self.set_look()
        self.objects += [{"id": "route", "name": "Route"}, {"id": "people", "name": "People"},
                         {"id": "scenery", "name": "Scenery"}]
        self.era_sound()
        sections = self.desc.get("sections")
        if not sections:
            self.err("no sections")
        fields["sections"] = [self.section(i, s) for i, s in enumerate(sections)]
        self.daylight(fields["sections"])
        self.ground(sections)
        for i, p in enumerate(self.desc.get("props", [])):
            self.prop(f"p{i}_", p)
        if "crystal" in self.desc:
            self.crystal(self.desc["crystal"], len(sections))
        self.check_props()
        return {"objects": self.objects}

    def era_sound(self):
        """The era's music and ambience, looping from the level's start (kit fields "music", "ambience")."""
        for key, volume in (("music", 0.35), ("ambience", 0.5)):
            if key in self.era:
                self.objects.append({"id": key, "name": key.title(), "parent": "scenery", "components": [
                    {"type": "AudioSource", "fields": {"clip": {"name": self.era[key]}, "volume": volume,
                                                       "loop": True, "playOnAwake": True}}]})

    def check_props(self):
        """A prop must not stand on the route, on a target, or between the player and a target."""
        for centre, radius, label in self.props:
            for a, b in zip(self.path, self.path[1:]):
                if segment_distance(centre, a, b) < radius + 1.0:
                    self.err(f"{label} at {centre} stands on the route")
            for stop, target in self.sightlines:
                if segment_distance(centre, stop, target) < radius + 0.6:
                    self.err(f"{label} at {centre} hides the target at {target}")

    def set_look(self):
        for o in self.objects:
            for c in o.get("components", []):
                if c["type"] == "Camera":
                    c["fields"]["backgroundColor"] = self.era["sky"] + [1]
                if c["type"] == "Light" and o["id"] == "levelSun":
                    c["fields"]["color"] = self.era["sun"]["color"] + [1]
                    c["fields"]["intensity"] = self.era["sun"]["intensity"]
            if o["id"] == "levelSun":
                o["rotation"] = self.era["sun"]["rotation"]

    def daylight(self, sections):
        """The rig's daylight sets the level's ambient light as each section starts (a level may
        resume from any), so the sides of people and props turned from the sun are not black."""
        if not any(o["id"] == "levelDaylight" for o in self.objects):
            return
        fire = {"triggerable": {"object": "levelDaylight", "component": "ModifyLighting"}}
        for section in sections:
            section["triggersOnStart"] = [fire] + section.get("triggersOnStart", [])

    def section(self, si, s):
        route = s.get("route")
        if not route or any(len(p) != 2 for p in route):
            self.err(f"section {si}: route needs one or more [x, z] points")
        start = self.last_point if si else [0, 0]
        points = [start] + route
        waypoints = []
        for k, p in enumerate(route):
            node = f"s{si}w{k}"
            yaw = yaw_towards(points[k], p) if points[k] != p else 0
            self.objects.append({"id": node, "name": f"S{si} Waypoint {k}", "parent": "route",
                                 "position": [p[0], 0, p[1]], "rotation": [0, round(yaw, 2), 0]})
            wp = {"node": {"object": node}, "moveSpeed": s.get("speed", 3)}
            if k == 0:
                wp["moveDelay"] = 0.3
            waypoints.append(wp)
            self.path.append(p)
        stop = route[-1]
        heading = yaw_towards(points[-2], stop) if points[-2] != stop else 0
        self.last_point = stop
        self.stops.append(stop)
        view = s.get("view", 15)
        out = {"waypoints": waypoints,
               "leftYRotationRange": round((heading - view) % 360, 2),
               "rightYRotationRange": round((heading + view) % 360, 2)}
        people = list(s.get("people", []))
        if "crowd" in s:
            people += self.crowd(s["crowd"], stop, heading)
        if not any(p.get("inside", "Human") != "Human" for p in people) and not s.get("jammers") and "king" not in s:
            self.err(f"section {si}: no alien, parasite or jammer to zap")
        self.arrivals = []
        for pi, p in enumerate(people):
            self.person(f"s{si}p{pi}", si, p, stop)
            self.sightlines.append((stop, p["at"]))
        if self.arrivals:
            waypoints[-1].setdefault("triggers", []).extend(self.arrivals)
        if s.get("react", True):
            self.wire_reactions([f"s{si}p{pi}" for pi in range(len(people))],
                                [p.get("inside", "Human") for p in people])
        if "king" in s:
            self.king(si, s["king"], stop)
            self.sightlines.append((stop, s["king"]["at"]))
        for ji, j in enumerate(s.get("jammers", [])):
            self.jammer(f"s{si}j{ji}", si, j, stop)
            self.sightlines.append((stop, j))
        for pi, p in enumerate(s.get("props", [])):
            self.prop(f"s{si}q{pi}_", p)
        aliens = [f"s{si}p{pi}" for pi, p in enumerate(people) if p.get("inside", "Human") == "Alien"]
        humans = [f"s{si}p{pi}" for pi, p in enumerate(people) if p.get("inside", "Human") == "Human"]
        for pi, p in enumerate(s.get("setpieces", [])):
            if p.get("near") == "alien":  # beside the section's first alien, right of the player's view
                if not aliens:
                    self.err(f"set piece {p.get('kit')}: near an alien needs an alien in its section")
                a = people[[i for i, q in enumerate(people) if q.get("inside", "Human") == "Alien"][0]]["at"]
                side = math.radians(yaw_towards(stop, a) + 90)
                p = {**p, "solid": False, "at": [round(a[0] + math.sin(side) * 0.9, 2), round(a[1] + math.cos(side) * 0.9, 2)]}
            if "at" not in p:  # placed by bearing (degrees right of the last leg) and distance from the stop
                ang = math.radians(heading + p.get("bearing", 40))
                d = p.get("distance", 12)
                p = {**p, "at": [round(stop[0] + math.sin(ang) * d, 2), round(stop[1] + math.cos(ang) * d, 2)]}
            self.setpiece(f"s{si}x{pi}_", p, out, si, aliens, humans)
        return out

    def crowd(self, c, stop, heading):
        """Seeded places in an arc ahead of the stop, all inside the section's view."""
        count = c.get("count", 4)
        aliens, infected = c.get("aliens", 1), c.get("infected", 0)
        if aliens + infected > count:
            self.err("crowd: more aliens and parasites than people")
        kinds = ["Alien"] * aliens + ["Infected_Head"] * infected + ["Human"] * (count - aliens - infected)
        self.rng.shuffle(kinds)
        # Two staggered rows, wide enough that nobody stands in front of anybody else.
        dist = c.get("distance", 5.5)
        spread = c.get("spread", min(27, 10 + 2.2 * count))
        out = []
        roles = {kind: list(r) for kind, r in c.get("roles", {}).items()}
        for k, kind in enumerate(kinds):
            t = (k + 0.5) / count - 0.5
            ang = math.radians(heading + t * 2 * spread + self.rng.uniform(-1, 1))
            d = dist + (1.0 if k % 2 else -0.8) + self.rng.uniform(-0.2, 0.2)
            acts = c.get("acts", ["chatter", "flee"] if kind == "Human" else ["fidget"])
            if roles.get(kind):  # the next of this kind plays a role of its own
                acts = roles[kind].pop(0)
            out.append({"at": [round(stop[0] + math.sin(ang) * d, 2), round(stop[1] + math.cos(ang) * d, 2)],
                        "inside": kind, "acts": acts})
        return out

    def wire_reactions(self, ids, kinds):
        """Bystanders cower when an alien near them is zapped and flee once all are; aliens turn on
        the player when a human among them is zapped."""
        by_id = {o["id"]: o for o in self.objects}
        for pid, kind in zip(ids, kinds):
            others = [(q, k) for q, k in zip(ids, kinds) if q != pid]
            watch = [q for q, k in others if (k == "Human") != (kind == "Human")]
            if not watch:
                continue
            fields = by_id[pid]["components"][0]["fields"]
            fields["reactTo"] = [{"object": q, "component": "Character"} for q in watch]

    def pick_name(self, kind):
        names = self.era["names"]
        base = self.rng.choice(names)
        n = self.names_used.get(base, 0) + 1
        self.names_used[base] = n
        return base if n == 1 else f"{base} {n}"

    def person(self, pid, si, p, stop):
        inside = p.get("inside", "Human")
        if inside not in ("Human", "Alien", "Infected_Head"):
            self.err(f"{pid}: inside must be Human, Alien or Infected_Head")
        at = p["at"]
        yaw = p.get("turn", yaw_towards(at, stop))
        exposed = self.action and inside == "Alien"
        char = {"characterSection": si, "setInsideType": inside, "isExposedAlien": exposed,
                "hitpoints": p.get("hp", 1)}
        body_id = pid + "body"
        if exposed:
            char["overrideInside"] = {"object": pid + "inbody", "component": "CharacterBody"}
        else:
            char["myOutside"] = {"object": body_id, "component": "CharacterBody"}
        poses = self.era.get("poses")
        if poses:  # aliens strike the same poses: the disguise holds
            char["startAnim"] = self.rng.choice(poses)
        name = p.get("name") or self.pick_name(inside)
        self.objects.append({"id": pid, "name": name, "parent": "people",
                             "position": [at[0], 0, at[1]], "rotation": [0, round(yaw % 360, 2), 0],
                             "components": [{"type": "Character", "fields": char}]})
        person = self.objects[-1]
        params = {"$section": si, "$name": name, "$says": self.lines(p.get("says", [])), "$yaw": round(yaw % 360, 2),
                  "$yaw+120": round((yaw + 120) % 360, 2), "$yaw-120": round((yaw - 120) % 360, 2),
                  "$here": [at[0], 0, at[1]], "$body": {"object": pid + "body"},
                  "$bodyRef": {"object": pid + "body", "component": "CharacterBody"}}
        for act in p.get("acts", []):
            self.behaviour(pid, act, char, params, at, stop, person)
        if exposed:
            self.objects += stamp(template_objects("templates/inside_alien.json"), pid + "in", pid, [0, 0, 0], 0)
        else:
            costume = {"materials/villager_cloth": self.rng.choice(self.era["costumes"]),
                       "materials/skin": self.rng.choice(self.era["skins"])}
            # Height, build, skin, hair and hat from one of the era's looks, the same every build. The
            # looks are few so that meshes are shared: a model stays in memory once baked.
            body = stamp(template_objects(self.era.get("body", "templates/body_human.json")), pid,
                         pid, [0, 0, 0], 0, materials=costume)
            self.objects += seed_models(body, zlib.crc32(f"{self.name}/{pid}".encode()) % ERA_LOOKS + 1)

    def king(self, si, k, stop):
        """The Alien King: zapped down, he rants, then teleports away or is held in his cell."""
        if not self.action:
            self.err("the Alien King fights in action levels only")
        kit = load_json(LEVELS / "kit" / "king.json")
        at = k["at"]
        yaw = yaw_towards(at, stop)
        escape = k.get("escape", "cell")
        if escape not in ("cell", "teleport", "rock"):
            self.err("king: escape must be cell, teleport or rock")
        action = {"cell": [{"object": "cell_device", "component": "SAAlienKingContainment"}],
                  "teleport": [{"object": "boss_escape", "component": "SAEscapeTeleport"}],
                  "rock": [{"object": "boss_drop", "component": "SAInteract"},
                           {"object": "boss_pin", "component": "SAKingHitByRock"}]}[escape]
        self.objects.append({"id": "boss", "name": "Alien King", "parent": "people",
                             "position": [at[0], 0, at[1]], "rotation": [0, round(yaw, 2), 0],
                             "components": [{"type": "Character", "fields": {
                                 "characterSection": si, "setInsideType": "AlienKing", "isExposedAlien": True,
                                 "hitpoints": k.get("hp", 3),
                                 "alienKingScript": {"object": "boss_king", "component": "AlienKing"},
                                 "scriptedEscape": action}}]})
        # A level's own rant: one line a string, spoken angrily and shown 2.5 s unless tapped on.
        rant = [{"speech": line, "animation": "StandAngry", "face": "Angry", "maxWaitTime": 2.5,
                 "screenShake": i == 0} for i, line in enumerate(k.get("rant", []))]
        self.objects += stamp(kit["king"], "boss_", "boss", [0, 0, 0], 0,
                              fields={"AlienKing": {"rant": rant}} if rant else None)
        if escape == "cell":
            # The door faces the player; the King's parent stays at the world origin, as the cell expects.
            self.objects += stamp(kit["cell"], "cell_", "scenery", [at[0], 0, at[1]], yaw + 180)
        elif escape == "rock":  # a boulder drops from 6 m and pins him down
            self.objects += stamp(kit["rock"], "boss_", "scenery", [at[0], 6, at[1]], yaw)
        else:
            self.objects += stamp(kit["teleport"], "boss_", "boss", [0, 0, 0], 0)

    @staticmethod
    def lines(says):
        return [{"speech": line, "animation": "StandTalk", "face": "Smiling", "maxWaitTime": 2.5} for line in says]

    def behaviour(self, pid, act, char, params, at, stop, person):
        """Stamps a behaviour of levels/kit/behaviours.json and appends its actions to the person's lists.
        Its objects hang under the person unless placed: "away" (9 m further from the player, on the
        ground) or {"back": m, "side": m, "up": m, "pitch": degrees} (from the person's place, turned
        like the person). "arrive" names objects whose triggers fire when the ride reaches the
        section's stop; "mount" hangs the person under one of its objects, at a local offset."""
        kit = BEHAVIOURS.get(act)
        if kit is None:
            self.err(f"{pid}: no behaviour {act!r} in levels/kit/behaviours.json")

        def fill(value):
            if isinstance(value, str) and value in params:
                return params[value]
            if isinstance(value, dict):
                return {k: fill(v) for k, v in value.items()}
            if isinstance(value, list):
                return [fill(v) for v in value]
            return value

        prefix = f"{pid}_{act}_"
        ids = {o["id"] for o in kit["objects"]}
        out_dir = math.radians(yaw_towards(stop, at))
        for o in kit["objects"]:
            c = fill(repoint(copy.deepcopy(o), ids, prefix))
            c["id"] = prefix + o["id"]
            place = c.pop("place", None)
            if place == "away":  # a point 9 m further from the player, on the ground
                place = {"back": 9, "turn": False}
            if isinstance(place, dict):
                back, side = place.get("back", 0), place.get("side", 0)
                c["parent"] = "scenery"
                c["position"] = [round(at[0] + math.sin(out_dir) * back + math.cos(out_dir) * side, 2),
                                 place.get("up", 0),
                                 round(at[1] + math.cos(out_dir) * back - math.sin(out_dir) * side, 2)]
                if place.get("turn", True):
                    c["rotation"] = [place.get("pitch", 0), params["$yaw"], 0]
            elif c.get("parent") in ids:  # under another object of the behaviour
                c["parent"] = prefix + c["parent"]
            else:
                c["parent"] = pid
            self.objects.append(c)
        by_id = {o["id"]: o for o in kit["objects"]}
        for field, entries in kit["lists"].items():
            char.setdefault(field, []).extend(
                {"object": prefix + e, "component": by_id[e]["components"][0]["type"]} for e in entries)
        for e in kit.get("arrive", []):
            self.arrivals.append({"triggerable": {"object": prefix + e, "component": by_id[e]["components"][0]["type"]},
                                  "triggerDelay": 0})
        if "mount" in kit:
            person["parent"] = prefix + kit["mount"]["object"]
            person["position"] = kit["mount"]["at"]
            person["rotation"] = [0, 0, 0]

    def jammer(self, jid, si, j, stop):
        yaw = yaw_towards(j, stop)
        self.objects += stamp(template_objects("templates/jammer.json"), jid, "people", [j[0], 0, j[1]], yaw,
                              fields={"Jammer": {"mySection": si}}, name="Jammer")

    def prop(self, prefix, p):
        kit = self.era["props"].get(p.get("kit"))
        if kit is None:
            self.err(f"prop kit {p.get('kit')!r} is not in era {self.desc['era']!r}")
        if isinstance(kit, str):  # a template file of the era's art
            kit = template_objects(kit)
        at = p["at"]
        self.props.append((at, footprint(kit, p.get("scale")), p["kit"]))
        self.objects += stamp(kit, prefix, "scenery", [at[0], 0, at[1]], p.get("turn", 0), scale=p.get("scale"))

    def setpiece(self, prefix, p, section, si, targets, humans):
        """A prop whose root triggers fire when the section starts ("start", the default), when the
        ride reaches the section's stop ("arrive"), when the section is won ("victory"), when the
        first of the section's aliens goes down ("zapped"), or never ("ambient": it runs by itself).
        `reset` seconds after firing, the triggers are reset (a flash that goes out again)."""
        kit = self.era.get("setpieces", {}).get(p.get("kit")) or SETPIECES.get(p.get("kit"))
        if kit is None:
            self.err(f"set piece {p.get('kit')!r} is in neither era {self.desc['era']!r} nor levels/kit/setpieces.json")
        when = p.get("when", "start")
        if when not in ("start", "arrive", "victory", "zapped", "ambient"):
            self.err(f"set piece {p['kit']}: when must be start, arrive, victory, zapped or ambient")
        at = p["at"]
        if p.get("solid", True):  # a marker or an effect may stand on a target or the route
            self.props.append((at, footprint(kit, p.get("scale")), p["kit"]))
        params = {"$here": [at[0], 0, at[1]], "$sea": [at[0], -1.5, at[1]], "$section": si,
                  "$text": p.get("text", ""), "$humans": [{"object": h, "component": "Character"} for h in humans[:2]],
                  "$human": {"object": humans[0], "component": "Character"} if humans else None,
                  "$alien": {"object": targets[0], "component": "Character"} if targets else None}

        def fill(value):
            if isinstance(value, str):
                return params.get(value, value)
            if isinstance(value, dict):
                return {k: fill(v) for k, v in value.items()}
            if isinstance(value, list):
                return [fill(v) for v in value]
            return value

        kit = [{**o, "components": fill(o["components"])} if "components" in o else o for o in kit]
        kit = [part for o in kit for part in (self.era_person(o, prefix) if o.get("person") else [o])]
        stamped = stamp(kit, prefix, "scenery", [at[0], 0, at[1]], p.get("turn", 0), fields=p.get("fields"),
                        scale=p.get("scale"))
        self.objects += stamped
        # The root's triggers fire, and those of any part marked "fire".
        firing = [stamped[0]] + [o for o in stamped[1:] if o.pop("fire", False)]
        if when == "ambient":
            return
        fires = [{"triggerable": {"object": o["id"], "component": c["type"]}, "triggerDelay": p.get("delay", 0)}
                 for o in firing for c in o.get("components", []) if is_trigger(c["type"])]
        if not fires:
            self.err(f"set piece {p['kit']}: its root has no trigger to fire")
        if "reset" in p:
            fires += [{**f, "triggerDelay": f["triggerDelay"] + p["reset"], "resetTrigger": True} for f in fires]
        if when == "start":
            section.setdefault("triggersOnStart", []).extend(fires)
        elif when == "arrive":
            section["waypoints"][-1].setdefault("triggers", []).extend(fires)
        elif when == "victory":  # the watcher counts sections done, so this section's is si + 1
            stamped[0]["components"].append({"type": "InteractOnVictory", "fields": {
                "triggerSection": si + 1, "interactions": fires}})
        else:
            if not targets:
                self.err(f"set piece {p['kit']}: when zapped needs an alien in its section")
            stamped[0]["components"].append({"type": "InteractOnFailure", "fields": {
                "interactions": fires, "charactersToCheck": [{"object": t, "component": "Character"} for t in targets]}})

    def era_person(self, marker, prefix):
        """The era's own rigged person in place of a set piece's {"person": true} object (an abductee),
        with the marker's id, name and parent; nobody to zap, and a look seeded by its place."""
        key = zlib.crc32(f"{self.name}/{prefix}{marker['id']}".encode())
        costume = {"materials/villager_cloth": self.era["costumes"][key % len(self.era["costumes"])],
                   "materials/skin": self.era["skins"][(key >> 8) % len(self.era["skins"])]}
        body = stamp(template_objects(self.era.get("body", "templates/body_human.json")), marker["id"] + "_",
                     marker["parent"], marker.get("position", [0, 0, 0]), 0, materials=costume, name=marker["name"])
        body = [o for o in body if not any(c["type"] == "Zappable" for c in o.get("components", []))]
        root_id = body[0]["id"]

        def rename(value):
            if isinstance(value, dict):
                return {k: marker["id"] if k == "object" and v == root_id else rename(v) for k, v in value.items()}
            if isinstance(value, list):
                return [rename(v) for v in value]
            return value
        body = [rename(o) for o in body]
        body[0]["id"] = marker["id"]
        for o in body[1:]:
            if o.get("parent") == root_id:
                o["parent"] = marker["id"]
        for c in body[0]["components"]:
            if c["type"] == "CharacterBody":
                c["fields"]["zappables"] = []
        return seed_models(body, key % ERA_LOOKS + 1)

    def crystal(self, c, nsections):
        if not 0 <= c.get("section", 0) < nsections:
            self.err("crystal: section out of range")
        at = c["at"]
        self.sightlines.append((self.stops[c.get("section", 0)], at))
        self.objects += stamp(template_objects("templates/power_crystal.json"), "gem_", None,
                              [at[0], c.get("height", 1.5), at[1]], 0,
                              fields={"CollectablePowerCrystal": {"mySection": c.get("section", 0)}})

    def ground(self, sections):
        zs = [p[1] for s in sections for p in s["route"]] + [0]
        xs = [p[0] for s in sections for p in s["route"]] + [0]
        cz, cx = (min(zs) + max(zs)) / 2, (min(xs) + max(xs)) / 2
        size = max(max(zs) - min(zs), max(xs) - min(xs)) + 30
        self.objects.append({"id": "ground", "name": "Ground", "parent": "scenery",
                             "position": [round(cx, 2), 0, round(cz, 2)],
                             "scale": [round(size / 10, 2), 1, round(size / 10, 2)],
                             "components": [{"type": "MeshRenderer", "fields": {
                                 "mesh": "plane", "materials": [{"name": self.era["ground"]}], "castShadows": False}}]})


# Triggers whose type name does not say so.
OTHER_TRIGGERS = {"SetAnimNoCharacter", "UFOAbductor", "CrossHairHint", "ModifyLighting", "SwirlyThing", "LassoRope",
                  "FallOffVehicle", "RoadZ"}


def is_trigger(type_name):
    return type_name.startswith("Trigger") or type_name in OTHER_TRIGGERS


# Characters a line of the dialogue box holds at its font size; the box does not wrap by itself.
SPEECH_LINE = 28


def wrap_speech(value):
    """Breaks every dialogue line ("speech") at spaces so it fits the dialogue box."""
    if isinstance(value, dict):
        return {k: (textwrap.fill(v, SPEECH_LINE) if k == "speech" and isinstance(v, str) else wrap_speech(v))
                for k, v in value.items()}
    if isinstance(value, list):
        return [wrap_speech(v) for v in value]
    return value


def dump(scene):
    scene = wrap_speech(scene)
    # One object a line: short diffs, readable by people.
    lines = ",\n".join("  " + json.dumps(o, separators=(", ", ": ")) for o in scene["objects"])
    return "{ \"objects\": [\n" + lines + "\n] }\n"


SETPIECES = {}
BEHAVIOURS = {}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail if any output is out of date")
    args = ap.parse_args()
    try:
        campaign = load_json(LEVELS / "campaign.json")
        SETPIECES.update(load_json(LEVELS / "kit" / "setpieces.json"))
        BEHAVIOURS.update(load_json(LEVELS / "kit" / "behaviours.json"))
        outputs = {}
        scenes = list(FIXED_SCENES)
        eras = {}
        for name in campaign["levels"]:
            desc = load_json(LEVELS / f"{name}.json")
            era_name = desc.get("era")
            if era_name not in eras:
                eras[era_name] = load_json(LEVELS / "eras" / f"{era_name}.json")
            scene = Compiler(name, desc, eras[era_name]).build()
            rel = f"scenes/campaign/{name.replace('/', '_')}.json"
            outputs[CONTENT / rel] = dump(scene)
            scenes.append(rel)
        outputs[CONTENT / "build.json"] = json.dumps({"scenes": scenes}) + "\n"
    except (LevelError, KeyError, TypeError, ValueError) as e:
        print(f"build-levels: {e}", file=sys.stderr)
        return 1
    code, written = content_files.update("build-levels", outputs, args.check)
    if not args.check:
        print(f"build-levels: {len(outputs) - 1} levels, {len(written)} files written")
    return code


if __name__ == "__main__":
    sys.exit(main())
