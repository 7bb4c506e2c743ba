/*
 * Gathers triangles into one corner list per material slot and joins the lists into a mesh at the
 * end. SetBrush sets the transform, colour, slot and decal size for the triangles that follow, so
 * it must come before them. Finish gives each corner its own vertex, which lets neighbouring faces
 * keep separate flat normals.
 */
#include "engine/model/ModelMeshBuilder.h"

#include <glm/glm.hpp>

namespace engine {

// At least one slot always exists, so the clamp in SetBrush has a last slot to fall back on.
ModelMeshBuilder::ModelMeshBuilder(uint32_t slotCount) : slots_(slotCount == 0 ? 1 : slotCount) {}

void ModelMeshBuilder::SetBrush(const Brush& brush) {
    brush_ = brush;
    if (brush_.slot >= slots_.size()) brush_.slot = static_cast<uint32_t>(slots_.size() - 1);
    // The inverse transpose keeps directions perpendicular to their surface when the scale differs
    // by axis.
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(brush_.transform)));
}

void ModelMeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c,
                                const Vector3& outward) {
    const Vector3 pa = Vector3(brush_.transform * Vector4(a, 1.0f));
    const Vector3 pb = Vector3(brush_.transform * Vector4(b, 1.0f));
    const Vector3 pc = Vector3(brush_.transform * Vector4(c, 1.0f));
    Vector3 n = glm::cross(pb - pa, pc - pa);
    const float area = glm::length(n);
    if (area < 1e-12f) return;  // degenerate: poles, zero-size parts
    n /= area;
    // Only the sign matters, so `outward` need not have unit length. A mirroring transform
    // reverses the winding; swapping b and c restores it, so callers need not order corners for
    // mirrored parts.
    const bool flip = glm::dot(n, normalMatrix_ * outward) < 0.0f;
    if (flip) n = -n;
    auto& corners = slots_[brush_.slot];
    corners.push_back(At(a, pa, n));
    corners.push_back(flip ? At(c, pc, n) : At(b, pb, n));
    corners.push_back(flip ? At(b, pb, n) : At(c, pc, n));
}

ModelMeshBuilder::Corner ModelMeshBuilder::At(const Vector3& local, const Vector3& world,
                                              const Vector3& normal) const {
    // A zero size means no decal. Local coordinates are used, so the picture follows the part: at
    // width 2, x 1 gives u 0 and x -1 gives u 1.
    const Vector3& d = brush_.decalSize;
    if (d.x <= 0.0f || d.y <= 0.0f) return {world, normal, brush_.color, Vector2(0.0f), false};
    // Seen from the front (+z, the way faces look), the picture's left is the model's +x.
    return {world, normal, brush_.color, Vector2(0.5f - local.x / d.x, local.y / d.y + 0.5f), true};
}

// The corners must run in order round the edge, since the quad is split along a to c.
void ModelMeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                            const Vector3& outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

size_t ModelMeshBuilder::triangleCount() const {
    size_t n = 0;
    for (const auto& corners : slots_) n += corners.size() / 3;
    return n;
}

Mesh ModelMeshBuilder::Finish() const {
    Mesh mesh;
    const size_t total = triangleCount() * 3;
    mesh.vertices.reserve(total);
    mesh.normals.reserve(total);
    mesh.uv.reserve(total);
    mesh.colors.reserve(total);
    mesh.indices.reserve(total);
    for (const auto& corners : slots_) {
        // A slot without triangles still gets a submesh, with a count of 0, so submesh and slot
        // indexes stay equal.
        Mesh::SubMesh sub;
        sub.firstIndex = static_cast<uint32_t>(mesh.indices.size());
        for (const Corner& c : corners) {
            mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back(c.position);
            mesh.normals.push_back(c.normal);
            mesh.colors.push_back(c.color);
            // Projected on the plane the face turns to most, one unit a texture repeat.
            const Vector3 an = glm::abs(c.normal);
            if (c.hasUv)
                mesh.uv.push_back(c.uv);
            else if (an.y >= an.x && an.y >= an.z)
                mesh.uv.emplace_back(c.position.x, c.position.z);
            else if (an.x >= an.z)
                mesh.uv.emplace_back(c.position.z, c.position.y);
            else
                mesh.uv.emplace_back(c.position.x, c.position.y);
        }
        sub.indexCount = static_cast<uint32_t>(corners.size());
        mesh.submeshes.push_back(sub);
    }
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace engine
