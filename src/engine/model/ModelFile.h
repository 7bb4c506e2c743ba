#pragma once
// A model file, content/models/<name>.json: a tree of parametric parts with named colours and
// material slots, baked into one mesh (see ModelBaker).
//
//   { "slots": ["matte", "glow"],                 // material slots, submesh order; default ["main"]
//     "colors": { "skin": [[0.96, 0.8, 0.66], [0.55, 0.36, 0.24]],   // a list: the seed picks one
//                 "cloth": "#c8a060" },            // a colour: [r, g, b], [r, g, b, a] or "#rrggbb"
//     "vary": { "height": [0.92, 1.08], "build": [0.9, 1.15] },        // seeded scale of the whole
//     "parts": [
//       { "use": "person_base" },                  // another model's parts (its colours fill gaps)
//       { "shape": "box", "size": [0.4, 0.5, 0.25], "bevel": 0.05, "position": [0, 1.1, 0],
//         "rotation": [0, 0, 10], "color": "cloth", "slot": "matte", "mirror": true,
//         "joint": "ArmR",                         // moves with this joint (see ModelBaker)
//         "parts": [ ... ],                        // children, in this part's frame
//         "pick": [ {"shape": "sphere"}, {} ] }    // one of these, by the seed ({} is nothing)
//   ] }
//
// Shapes: group (none), box, sphere, capsule, cylinder ("top": top/bottom diameter), cone,
// torus, lathe ("points": [[radius, height], ...] bottom to top), extrude ("points": outline
// [[x, y], ...], size z the depth); "segments" sets the sides of round shapes; "decal": true
// spans a texture once across the part (faces, signs). Colour and slot are inherited from the
// parent part.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/ModelPart.h"

namespace engine {

struct ModelFile {
    std::vector<std::string> slots;
    std::map<std::string, std::vector<Color>, std::less<>> colors;
    Vector2 height{1.0f};  // seeded range of the height scale
    Vector2 build{1.0f};   // seeded range of the width and depth scale
    std::vector<ModelPart> parts;

    // The slot's index, or -1.
    int SlotIndex(std::string_view name) const;
    // Whether any part moves with the joint (mirrored copies counted on their own side).
    bool HasJoint(std::string_view joint) const;

    // Whether "models/<name>.json" stays inside models/.
    static bool NameIsPlain(std::string_view name);

    // Reads "models/<name>.json" and every model it uses; nullopt after logging each problem as
    // one line naming the file and the field.
    static std::optional<ModelFile> Read(std::string_view name);
};

// The joint a mirrored copy moves with: "ArmR" and "ArmL" swap; other names stay.
std::string MirroredJoint(std::string_view joint);
// The joint a part moves with, given its parent's (`inherited`), whether an odd number of mirrors
// lie above it, and whether this is the part's own mirrored copy.
std::string JointOf(const ModelPart& part, const std::string& inherited, bool mirrored, bool mirrorCopy);

}  // namespace engine
