#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine::detail {

namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // pole to pole on a sphere
constexpr float kPi = 3.14159265358979f;

uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds the triangle wound so that it faces along its vertices' normals; drops slivers of no area
// (where a surface closes in a point).
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(face, face) < 1e-14f) return;
    const Vector3 outward = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a b / c d
    AddTriangle(m, a, c, d);
    AddTriangle(m, a, d, b);
}

// A profile point turned about Y: radius, height, and the normal in the (radius, height) plane.
struct ProfilePoint {
    float radius, y, normalRadius, normalY;
};

// Turns a profile, listed top to bottom, into a closed surface of revolution.
void AddLathe(Mesh& m, const std::vector<ProfilePoint>& profile) {
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    const float rows = static_cast<float>(profile.size() - 1);
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= kSegments; ++j) {
            const float u = static_cast<float>(j) / kSegments;
            const float phi = u * 2.0f * kPi;
            const float c = std::cos(phi), s = std::sin(phi);
            AddVertex(m, {p.radius * c, p.y, p.radius * s},
                      {p.normalRadius * c, p.normalY, p.normalRadius * s},
                      {u, 1.0f - static_cast<float>(i) / rows});
        }
    }
    const uint32_t stride = kSegments + 1;
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t j = 0; j < kSegments; ++j) {
            const uint32_t a = first + i * stride + j;
            AddQuad(m, a, a + 1, a + stride, a + stride + 1);
        }
}

// A flat disc of `radius` at height y, facing up (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float facing) {
    const Vector3 n(0.0f, facing, 0.0f);
    const uint32_t centre = AddVertex(m, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int j = 0; j <= kSegments; ++j) {
        const float phi = static_cast<float>(j) / kSegments * 2.0f * kPi;
        const float c = std::cos(phi), s = std::sin(phi);
        AddVertex(m, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (uint32_t j = 0; j < kSegments; ++j) AddTriangle(m, centre, centre + 1 + j, centre + 2 + j);
}

// Half a sphere's profile: polar angle from `from` to `to` (0 is straight up), centred at height y.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float y, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(theta), c = std::cos(theta);
        profile.push_back({radius * s, y + radius * c, s, c});
    }
}

void BuildBox(Mesh& m) {
    // Each face: its normal and two in-face axes.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                 {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        uint32_t corner[4];
        for (int k = 0; k < 4; ++k) {
            const float su = (k & 1) ? 0.5f : -0.5f, sv = (k & 2) ? -0.5f : 0.5f;
            corner[k] = AddVertex(m, n * 0.5f + u * su + v * sv, n, {su + 0.5f, sv + 0.5f});
        }
        AddQuad(m, corner[0], corner[1], corner[2], corner[3]);
    }
}

void BuildSphere(Mesh& m) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0.0f, 0.0f, kPi, kRings);
    AddLathe(m, profile);
}

void BuildCapsule(Mesh& m) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0.5f, 0.0f, kPi / 2, kRings / 2);
    AddArc(profile, 0.5f, -0.5f, kPi / 2, kPi, kRings / 2);
    AddLathe(m, profile);
}

void BuildCylinder(Mesh& m) {
    AddLathe(m, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}});
    AddDisc(m, 0.5f, 1.0f, 1.0f);
    AddDisc(m, 0.5f, -1.0f, -1.0f);
}

void BuildCone(Mesh& m) {
    // The side's normal leans up by the slope: (height, radius) in the profile plane.
    const float len = std::sqrt(1.0f + 0.25f);
    AddLathe(m, {{0.0f, 0.5f, 1.0f / len, 0.5f / len}, {0.5f, -0.5f, 1.0f / len, 0.5f / len}});
    AddDisc(m, 0.5f, -0.5f, -1.0f);
}

void BuildPlane(Mesh& m) {
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
            AddVertex(m, {5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v}, {0, 1, 0}, {u, v});
        }
    for (uint32_t z = 0; z < kCells; ++z)
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t a = z * (kCells + 1) + x;
            AddQuad(m, a, a + 1, a + kCells + 1, a + kCells + 2);
        }
}

void BuildQuad(Mesh& m) {
    const Vector3 n(0, 0, -1);
    const uint32_t a = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    const uint32_t b = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t c = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t d = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddQuad(m, a, b, c, d);
}

}  // namespace

std::shared_ptr<Mesh> BuildPrimitive(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    switch (type) {
        case PrimitiveType::Box:
            BuildBox(*m);
            break;
        case PrimitiveType::Sphere:
            BuildSphere(*m);
            break;
        case PrimitiveType::Capsule:
            BuildCapsule(*m);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(*m);
            break;
        case PrimitiveType::Plane:
            BuildPlane(*m);
            break;
        case PrimitiveType::Quad:
            BuildQuad(*m);
            break;
        case PrimitiveType::Cone:
            BuildCone(*m);
            break;
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace engine::detail
