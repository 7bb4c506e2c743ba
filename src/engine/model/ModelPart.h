#pragma once
// One node of a model: a parametric shape (or none, a group) with its transform, colour and
// material slot, and the parts under it. Sizes are in model units (metres).
#include <string>
#include <vector>

#include "engine/base/EnumInfo.h"
#include "engine/base/MathTypes.h"

namespace engine {

enum class ModelShape { Group, Box, Sphere, Capsule, Cylinder, Cone, Torus, Lathe, Extrude };

template <>
struct EnumInfo<ModelShape> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"group", 0}, {"box", 1},   {"sphere", 2}, {"capsule", 3}, {"cylinder", 4},
        {"cone", 5},  {"torus", 6}, {"lathe", 7},  {"extrude", 8}};
};

struct ModelPart {
    ModelShape shape = ModelShape::Group;
    // Box: width, height, depth. Sphere, capsule, cylinder, cone: the diameters in x and z and
    // the height. Torus: the outer diameters in x and z, the tube's thickness in y. Lathe and
    // extrude: scales of their points (extrude: y the depth).
    Vector3 size{1.0f};
    float bevel = 0.0f;           // box: how far the edges are rounded off
    float top = 1.0f;             // cylinder: top diameter as a share of the bottom one
    int segments = 0;             // round shapes: sides around; 0 = the shape's own default
    std::vector<Vector2> points;  // lathe: (radius, height) bottom to top; extrude: outline (x, y)

    Vector3 position{0.0f};
    Vector3 rotation{0.0f};  // Euler degrees
    Vector3 scale{1.0f};     // scales the children too
    bool mirror = false;
    bool decal = false;  // texture coordinates 0..1 across the shape's size in x and y (faces, signs)     //
                         // drawn a second time mirrored in x (the parent's frame)

    std::string colorName;  // a name in the model's colour table; empty: colour or inherited
    Color color{1.0f};
    bool hasColor = false;
    std::string slot;  // a material slot name; empty: inherited
    // The rig joint the part moves with (a person's "ArmR", "Torso"); empty: inherited. A mirrored
    // copy moves with the other side's joint: a trailing "R" and "L" swap.
    std::string joint;

    std::vector<ModelPart> parts;
    // When not empty, one of these (chosen by the model's seed) stands in for `parts`' siblings:
    // the part draws its chosen alternative after its own shape.
    std::vector<ModelPart> pick;
};

}  // namespace engine
