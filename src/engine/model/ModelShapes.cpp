/*
 * Builds the triangles of one model part. CutOf settles how finely the part is cut from its size
 * in the model, and BuildModelShape then picks the generator for its shape. Sphere, capsule,
 * cylinder, cone and lathe become a profile of radius and height that Revolve turns around y,
 * while box, torus and extrude lay out their own faces. Each face goes to the builder with a
 * direction out of the surface, so the corner order here is free. The functions keep no state
 * between calls.
 */
#include "engine/model/ModelShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr int kDefaultSides = 12;
// Sides a metre across: a 25 cm head keeps twelve, a 10 cm hand gets the fewest.
constexpr float kSidesPerMetre[] = {48.0f, 20.0f};  // full, low
constexpr int kFewestSides[] = {6, 5};
// A rounded box is 108 triangles, a sharp one 12; far away, a rounding this small (metres) spans
// a few pixels and goes.
constexpr float kLowestBevel = 0.06f;

int AuthoredSides(const ModelPart& part) {
    return std::clamp(part.segments > 0 ? part.segments : kDefaultSides, 3, 64);
}

// The diameter of the part's circle around y, in the model's frame.
float Across(const ModelPart& part, const Matrix4x4& toModel) {
    float radius = 0.5f;
    if (part.shape == ModelShape::Lathe) {
        radius = 0.0f;
        for (const Vector2& p : part.points) radius = std::max(radius, std::abs(p.x));
    }
    // The length of a matrix column is the scale along that axis, so whatever scaling toModel has
    // gathered is included.
    const float x = std::abs(part.size.x) * glm::length(Vector3(toModel[0]));
    const float z = std::abs(part.size.z) * glm::length(Vector3(toModel[2]));
    return 2.0f * radius * std::max(x, z);
}

// Turns a profile of (radius, height) points, bottom to top, around y. Radii scale by sx and sz;
// an end of the profile off the axis gets a flat cap.
void Revolve(ModelMeshBuilder& b, const std::vector<Vector2>& profile, float sx, float sz, int sides) {
    auto at = [&](const Vector2& p, int j) {
        const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
        return Vector3(p.x * std::cos(a) * sx, p.y, p.x * std::sin(a) * sz);
    };
    auto around = [&](int j) {
        const float a = 2.0f * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(sides);
        return Vector3(std::cos(a), 0.0f, std::sin(a));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 p0 = profile[i], p1 = profile[i + 1];
        // A wall rising from (0.5, -1) to (0.5, 1) gives (2, 0), straight out. Where a profile
        // runs downwards x turns negative and the face looks at the axis, as the inside of a bowl
        // does.
        const Vector2 n2(p1.y - p0.y, -(p1.x - p0.x));  // out of the profile, away from the axis
        for (int j = 0; j < sides; ++j) {
            const Vector3 dir = around(j);
            // Left unscaled by sx and sz: it only has to lie on the right side of the face, not be
            // its normal.
            const Vector3 out(dir.x * n2.x, n2.y, dir.z * n2.x);
            b.Quad(at(p0, j), at(p0, j + 1), at(p1, j + 1), at(p1, j), out);
        }
    }
    if (profile.empty()) return;
    if (const Vector2 first = profile.front(); first.x > 1e-6f)
        for (int j = 0; j < sides; ++j)
            b.Triangle(Vector3(0.0f, first.y, 0.0f), at(first, j), at(first, j + 1), Vector3(0, -1, 0));
    if (const Vector2 last = profile.back(); last.x > 1e-6f)
        for (int j = 0; j < sides; ++j)
            b.Triangle(Vector3(0.0f, last.y, 0.0f), at(last, j), at(last, j + 1), Vector3(0, 1, 0));
}

// Lays a grid over each of the six faces and pulls its points onto the rounded surface.
// Neighbouring faces compute the same points along a shared edge, so no gap opens between them.
void Box(ModelMeshBuilder& b, const Vector3& size, float bevel) {
    const Vector3 half = glm::abs(size) * 0.5f;
    // The radius stops at half the shortest side, so inner never turns negative, which the clamp
    // below relies on.
    const float r = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - Vector3(r);
    // Finds the nearest point of the inner box and goes r from there. For a unit cube with r 0.1
    // the corner (0.5, 0.5, 0.5) starts from (0.4, 0.4, 0.4) and lands near 0.458 on each axis,
    // while (0.5, 0.4, 0.4) stays.
    auto rounded = [&](const Vector3& p) {
        const Vector3 c = glm::clamp(p, -inner, inner);
        const Vector3 d = p - c;
        const float len = glm::length(d);
        return len > 1e-9f ? c + d * (r / len) : p;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 out(0.0f);
            out[axis] = sign;
            // Grid lines at the edges and where the rounding starts.
            const float gu[4] = {-half[u], -inner[u], inner[u], half[u]};
            const float gv[4] = {-half[v], -inner[v], inner[v], half[v]};
            const int steps = r > 0.0f ? 3 : 1;
            auto grid = [&](int i, int j) {
                Vector3 p;
                p[axis] = sign * half[axis];
                p[u] = gu[steps == 1 ? i * 3 : i];
                p[v] = gv[steps == 1 ? j * 3 : j];
                return rounded(p);
            };
            for (int i = 0; i < steps; ++i)
                for (int j = 0; j < steps; ++j)
                    b.Quad(grid(i, j), grid(i + 1, j), grid(i + 1, j + 1), grid(i, j + 1), out);
        }
    }
}

// The angle runs from pi down to 0, so the profile climbs from bottom to top as Revolve expects;
// 12 sides give 6 rings of 30 degrees. Only y is scaled here, x and z in Revolve.
void Sphere(ModelMeshBuilder& b, const Vector3& size, int sides) {
    const int rings = std::max(2, sides / 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float t = kPi * (1.0f - static_cast<float>(i) / static_cast<float>(rings));
        profile.emplace_back(0.5f * std::sin(t), 0.5f * std::cos(t) * size.y);
    }
    profile.front().x = profile.back().x = 0.0f;
    Revolve(b, profile, size.x, size.z, sides);
}

// Two round ends and the wall between them. Size (1, 3, 1) gives a cap of 0.5 and a straight half
// of 1, so the ends reach from 1 to 1.5; at height 0.6 the cap is 0.3 and the ends are flattened
// domes with no wall.
void Capsule(ModelMeshBuilder& b, const Vector3& size, int sides) {
    const float radius = 0.5f * std::min(size.x, size.z);
    const float cap = std::min(radius, 0.5f * size.y);  // height of each round end
    const float straight = 0.5f * size.y - cap;
    const int rings = std::max(1, sides / 4);  // bands in each round end
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {  // bottom end, from the pole up to the side
        const float t = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(0.5f * std::sin(t), -straight - cap * std::cos(t));
    }
    for (int i = 0; i <= rings; ++i) {
        const float t = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.emplace_back(0.5f * std::cos(t), straight + cap * std::sin(t));
    }
    profile.front().x = profile.back().x = 0.0f;
    Revolve(b, profile, size.x, size.z, sides);
}

// Revolve adds the flat ends. A top of 0 or less brings the profile to the axis, which makes a
// cone without a top cap.
void Cylinder(ModelMeshBuilder& b, const Vector3& size, float top, int sides) {
    Revolve(b, {{0.5f, -0.5f * size.y}, {0.5f * std::max(0.0f, top), 0.5f * size.y}}, size.x, size.z, sides);
}

void Torus(ModelMeshBuilder& b, const Vector3& size, int sides, int tubeSides) {
    const float tube = 0.5f * size.y;
    // From the centre to the middle of the tube: size (1, 0.2, 1) gives a tube of 0.1 and a ring
    // of 0.4, so the outside lies at 0.5. A tube as thick as the whole width leaves the ring at 0.
    const float ring = std::max(0.0f, 0.5f * size.x - tube);
    const float squash = size.x > 0.0f ? size.z / size.x : 1.0f;
    auto at = [&](int i, int j) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float c = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(tubeSides);
        const float rad = ring + tube * std::cos(c);
        return Vector3(rad * std::cos(a), tube * std::sin(c), rad * std::sin(a) * squash);
    };
    for (int i = 0; i < sides; ++i)
        for (int j = 0; j < tubeSides; ++j) {
            const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
            const float c = 2.0f * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(tubeSides);
            const Vector3 out(std::cos(c) * std::cos(a), std::sin(c), std::cos(c) * std::sin(a));
            b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), out);
        }
}

// Ear clipping of a simple polygon (either winding); the triangles as index triples.
std::vector<int> Triangulate(const std::vector<Vector2>& poly) {
    // Corners still to be cut off; each ear found removes one, so n corners end as n - 2
    // triangles.
    std::vector<int> out, left(poly.size());
    for (size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
    float area = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        // Shoelace sum, twice the signed area: positive for a counter-clockwise outline.
        // Multiplying by turn lets the tests below treat both windings alike.
        area += p.x * q.y - q.x * p.y;
    }
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    auto cross = [](Vector2 o, Vector2 a, Vector2 c) {
        return (a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x);
    };
    size_t guard = 0;
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t k = 0; k < left.size(); ++k) {
            const int ia = left[(k + left.size() - 1) % left.size()], ib = left[k],
                      ic = left[(k + 1) % left.size()];
            const Vector2 a = poly[ia], bb = poly[ib], c = poly[ic];
            if (cross(a, bb, c) * turn <= 0.0f) continue;  // a reflex corner is no ear
            bool inside = false;
            for (int m : left) {
                if (m == ia || m == ib || m == ic) continue;
                const Vector2 p = poly[m];
                if (cross(a, bb, p) * turn > 0 && cross(bb, c, p) * turn > 0 && cross(c, a, p) * turn > 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: draw what was clipped
    }
    // After an early stop more than three corners are left and this adds nothing.
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

void Extrude(ModelMeshBuilder& b, const std::vector<Vector2>& outline, const Vector3& size) {
    if (outline.size() < 3) return;
    std::vector<Vector2> poly;
    // Scaled before the winding is measured, since a negative size in x or y alone mirrors the
    // outline and turns it round.
    for (const Vector2& p : outline) poly.emplace_back(p.x * size.x, p.y * size.y);
    float area = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        area += p.x * q.y - q.x * p.y;
    }
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    const float z = 0.5f * size.z;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
        // The edge turned a quarter clockwise: the bottom edge of a counter-clockwise square, (0,
        // 0) to (1, 0), gives (0, -1).
        const Vector3 out(turn * (q.y - p.y), -turn * (q.x - p.x), 0.0f);
        b.Quad(Vector3(p, -z), Vector3(q, -z), Vector3(q, z), Vector3(p, z), out);
    }
    const std::vector<int> tris = Triangulate(poly);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vector2 a = poly[tris[t]], c = poly[tris[t + 1]], d = poly[tris[t + 2]];
        b.Triangle(Vector3(a, -z), Vector3(c, -z), Vector3(d, -z), Vector3(0, 0, -1));
        b.Triangle(Vector3(a, z), Vector3(c, z), Vector3(d, z), Vector3(0, 0, 1));
    }
}

}  // namespace

ShapeCut CutOf(const ModelPart& part, const Matrix4x4& toModel, ModelDetail detail) {
    const size_t d = detail == ModelDetail::Full ? 0 : 1;
    const int authored = AuthoredSides(part);
    const int bySize = static_cast<int>(std::ceil(Across(part, toModel) * kSidesPerMetre[d]));
    ShapeCut cut;
    // A shape authored with fewer sides than the fewest (a four-sided cone) keeps its own.
    cut.sides = std::min(authored, std::max(bySize, kFewestSides[d]));
    cut.bevel = part.bevel;
    // The smallest of the three axis scales, where the rounding comes out tightest: a bevel of 0.1
    // at scale 0.5 is 0.05 and is dropped at low detail.
    const float shrink = std::min({glm::length(Vector3(toModel[0])), glm::length(Vector3(toModel[1])),
                                   glm::length(Vector3(toModel[2]))});
    if (detail == ModelDetail::Low && part.bevel * shrink < kLowestBevel) cut.bevel = 0.0f;
    return cut;
}

void BuildModelShape(ModelMeshBuilder& b, const ModelPart& part, const ShapeCut& cut) {
    const int sides = std::clamp(cut.sides, 3, 64);
    switch (part.shape) {
        case ModelShape::Group:
            return;
        case ModelShape::Box:
            return Box(b, part.size, cut.bevel);
        case ModelShape::Sphere:
            return Sphere(b, part.size, sides);
        case ModelShape::Capsule:
            return Capsule(b, part.size, sides);
        case ModelShape::Cylinder:
            return Cylinder(b, part.size, part.top, sides);
        case ModelShape::Cone:
            return Cylinder(b, part.size, 0.0f, sides);
        case ModelShape::Torus:
            // The tube gets two thirds of the sides, 8 for 12, but no fewer than 4.
            return Torus(b, part.size, sides, std::max(4, sides * 2 / 3));
        case ModelShape::Lathe: {
            std::vector<Vector2> profile;
            for (const Vector2& p : part.points) profile.emplace_back(p.x, p.y * part.size.y);
            return Revolve(b, profile, part.size.x, part.size.z, sides);
        }
        case ModelShape::Extrude:
            return Extrude(b, part.points, part.size);
    }
}

}  // namespace engine
