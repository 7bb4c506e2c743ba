#pragma once
// Scene and template files.
//
// A file is JSON: a list of objects, each with its transform and components. (The // notes
// below are for reading; files are plain JSON, without comments.)
//
//   { "objects": [
//       { "id": "door", "name": "Front Door", "layer": 10, "active": true,
//         "position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 2, 1],
//         "components": [
//           { "type": "Door", "id": "frontDoor", "enabled": true,
//             "fields": {
//               "openTime": 0.5,                               // numbers, bools, strings
//               "openOffset": [0, 2.5, 0],                     // vectors: [x, y], [x, y, z], [x, y, z, w]
//               "turn": {"quat": [0, 0.7071, 0, 0.7071]},      // quaternions, or Euler degrees [x, y, z]
//               "state": "Closed",                             // enums: a value's name or its number
//               "hinge": {"object": "hinge"},                  // the object, or its first component of the
//               field's type "light": {"object": "lamp", "component": "Lamp"},  // that object's component of
//               this type "lock": {"component": "frontLock"},            // a component by its id "debris":
//               {"template": "templates/debris.json"},   // a template file's root object "keys": [ { "slot":
//               1, "holder": null } ]      // arrays; records are objects of fields
//             } } ] },
//       { "id": "hinge", "parent": "door", "position": [0.5, 0, 0] },
//       { "id": "lamp", "components": [ { "type": "Lamp" }, { "type": "Lock", "id": "frontLock" } ] }
//   ] }
//
// Objects: "id" names the object for references and "parent" (unique among the file's
// objects); "name" defaults to the id. "layer" 0..31 (default 0), "active" (default true);
// "position", "rotation" and "scale" are local to the parent (defaults: origin, no turn,
// [1, 1, 1]). Rotations are Euler degrees applied Z, then X, then Y, or {"quat": [x, y, z, w]}.
// Objects may be listed in any order; they are built parents first, siblings in file order.
// Components: "type" is the registered type name; "id" names it for references (unique among
// the file's components); "enabled" (behaviours only, default true); "fields" by the names the
// class declares in VisitFields. A field left out keeps the class's default. Integer fields take
// whole numbers only; float fields any number.
// References: null, {"object": id}, {"object": id, "component": type name} ("Transform"
// included), {"component": id}, {"template": path} or {"template": path, "component": type}.
// A reference's target must be of the field's type.
// Paths are relative to the content folder; absolute paths and paths leading out of it are refused.
// A template file holds one root object (with any children) and is loaded once, into an inert
// scene; a template may name itself with {"template": its own path}, which means its root.
//
// A file with any problem (broken JSON, an unknown component type, an unknown or mistyped
// field, an enum value with no name, a reference to nothing, a bad path) is refused whole:
// every problem is logged as one error line naming the file, the object and the field,
//   scenes/house.json: object 'door', field 'Door.keys[1].slot': expected an integer, got "x"
// and nothing of the file is built: it is read and checked completely before anything is built.
#include <filesystem>
#include <string_view>

namespace engine {

class Scene;
class GameObject;

class Content {
  public:
    // The content folder every content path is relative to (empty: none). Changing it forgets
    // cached templates and the build list.
    static void SetRoot(const std::filesystem::path& folder);
    static const std::filesystem::path& Root();

    // Loads a scene file into a new scene at once: its objects are built, then woken root by
    // root (Awake, OnEnable) before this returns. Null when the file is refused.
    static Scene* LoadScene(std::string_view file, int buildIndex = -1);

    // The root object of a template file, loaded on first use into an inert scene and kept.
    // Null when the file is refused.
    static GameObject* LoadTemplate(std::string_view file);
};

}  // namespace engine
