#pragma once
// Collects the triangles of a model, one list a material slot, and turns them into one Mesh with
// a submesh a slot. Every triangle gets its own three corners and its face normal, which gives
// the faceted low-poly look; the caller's normals only tell which side is out.
#include <cstdint>
#include <vector>

#include "engine/base/MathTypes.h"
#include "engine/render/Mesh.h"

namespace engine {

class ModelMeshBuilder {
  public:
    // Where the next triangles go: the model-space transform, the colour and the slot.
    struct Brush {
        Matrix4x4 transform{1.0f};
        Color color{1.0f};
        uint32_t slot = 0;
        // A decal: texture coordinates span the local box of this size once, 0..1 in x and y,
        // the right way round seen from +z
        // (zero size: every face projected on the plane it turns to most, one repeat a unit).
        Vector3 decalSize{0.0f};
    };

    explicit ModelMeshBuilder(uint32_t slotCount);

    void SetBrush(const Brush& brush);
    // A triangle in the brush's local space. `outward` is any direction out of the surface
    // there; the corners are ordered so the face turns that way.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward);
    // Two triangles, a-b-c and a-c-d.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward);

    size_t triangleCount() const;
    // The mesh: slots in order, empty slots kept as empty submeshes so slot numbers hold.
    Mesh Finish() const;

  private:
    struct Corner {
        Vector3 position;
        Vector3 normal;
        Color color;
        Vector2 uv;
        bool hasUv;
    };
    Corner At(const Vector3& local, const Vector3& world, const Vector3& normal) const;
    std::vector<std::vector<Corner>> slots_;
    Brush brush_;
    glm::mat3 normalMatrix_{1.0f};
};

}  // namespace engine
