#pragma once
// Triangle meshes: the built-in primitives and meshes registered by name (models the windowed
// renderer loads). Meshes are immutable once shared; renderers hold them by name.
//
// Triangles wind clockwise seen from the front, so cross(b - a, c - a) points out of the face
// (left-handed). Primitives are centred on the origin, sized like the usual engine set:
//   box      1 x 1 x 1
//   sphere   diameter 1
//   capsule  diameter 1, height 2, along Y
//   cylinder diameter 1, height 2, along Y
//   cone     base diameter 1 at y = -0.5, apex at y = +0.5
//   plane    10 x 10 in XZ, facing +Y, 10 x 10 quads
//   quad     1 x 1 in XY, facing -Z (towards a camera looking along +Z)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/EnumInfo.h"
#include "engine/base/Event.h"
#include "engine/base/MathTypes.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone };

template <>
struct EnumInfo<PrimitiveType> {
    static constexpr std::pair<std::string_view, int> entries[] = {
        {"box", 0}, {"sphere", 1}, {"capsule", 2}, {"cylinder", 3}, {"plane", 4}, {"quad", 5}, {"cone", 6}};
};

struct Mesh {
    // A run of indices drawn with one material slot of the renderer.
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;       // per vertex, multiplied into the material; empty = white
    std::vector<uint32_t> indices;   // three a triangle
    std::vector<SubMesh> submeshes;  // empty = one submesh of every index
    Bounds bounds;
    // A coarser cut of the same mesh (the same submeshes, colours and size) that the renderer
    // draws far from the camera and into the shadow map; null when there is none.
    std::shared_ptr<const Mesh> lowDetail;

    void RecalculateBounds();

    // A built-in primitive, built on first use and shared from then on.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // A primitive by its name ("box", "sphere", ...) or a registered mesh; null when unknown.
    static std::shared_ptr<const Mesh> Find(std::string_view name);
    // Registers (or replaces) a named mesh. Primitive names cannot be taken.
    static bool Register(std::string name, std::shared_ptr<const Mesh> mesh);

    // Makes meshes for names nothing registered yet (models baked from content); what it returns
    // is registered under the name. It remembers its own failures, so a bad name logs once.
    using Resolver = std::function<std::shared_ptr<const Mesh>(std::string_view name)>;
    static void SetResolver(Resolver resolver);

    // Forgets the meshes the resolver made that nothing else holds any more (every renderer that
    // named one is gone), so a level's models leave memory with the level; a later Find makes
    // them again. Meshes registered by hand and primitives stay. Returns how many went. Costs a
    // walk over the meshes made: call it when scenes go, not every frame.
    static size_t ReleaseUnused();
    // Raised for each mesh ReleaseUnused lets go, just before it goes, so what was made from it
    // (GPU buffers) can go too.
    static Event<const Mesh&>& Released();
};

}  // namespace engine
