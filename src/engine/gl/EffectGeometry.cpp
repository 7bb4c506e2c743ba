/*
 * Turns lines, trails, particles and glyphs into one flat triangle list without indices. Lines and
 * trails fill points_, AppendSampledStrip adds a width and a tinted colour for each point, and
 * AppendStrip builds the quads; particles and glyphs append their two triangles directly. The
 * scratch vectors are refilled for each line or trail, while vertices_ grows until Clear.
 */
#include "engine/gl/EffectGeometry.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/render/Color32.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// Lengths up to 1e-6 give a zero vector instead of a division by almost nothing. Where points
// coincide, or the strip runs straight at the camera, the strip then narrows to zero width rather
// than filling with NaN.
Vector3 SafeNormalize(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vector3(0.0f);
}

}  // namespace

// Appends six vertices for each pair of neighbouring points. The shortest span sets the point
// count, and fewer than two points append nothing. Four points give three quads, 18 vertices, with
// u at 0, 1/3, 2/3 and 1.
void AppendStrip(std::span<const Vector3> points, std::span<const float> widths,
                 std::span<const Color> colors, const Vector3& cameraPosition,
                 std::vector<EffectVertex>& out) {
    const size_t n = std::min({points.size(), widths.size(), colors.size()});
    if (n < 2) return;
    Vector3 prevLeft{0.0f}, prevRight{0.0f};
    float prevU = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        // An inner point takes its direction from the previous point to the next, which smooths
        // the joint; the two ends use their single neighbour.
        const Vector3 tangent = SafeNormalize(points[i < n - 1 ? i + 1 : i] - points[i > 0 ? i - 1 : i]);
        const Vector3 side = SafeNormalize(glm::cross(tangent, cameraPosition - points[i]));
        const float half = 0.5f * widths[i];
        const Vector3 left = points[i] - side * half, right = points[i] + side * half;
        // The first point has no quad behind it. Later ones reuse the previous edge exactly, so
        // neighbouring quads meet without a gap.
        if (i > 0) {
            const Color& pc = colors[i - 1];
            const Color& c = colors[i];
            out.push_back({prevLeft, pc, {prevU, 0, 0}});
            out.push_back({prevRight, pc, {prevU, 1, 0}});
            out.push_back({right, c, {u, 1, 0}});
            out.push_back({prevLeft, pc, {prevU, 0, 0}});
            out.push_back({right, c, {u, 1, 0}});
            out.push_back({left, c, {u, 0, 0}});
        }
        prevLeft = left;
        prevRight = right;
        prevU = u;
    }
}

void EffectGeometry::AddLine(const LineRenderer& line, const Color& tint, const Vector3& cameraPosition) {
    points_.clear();
    for (int i = 0; i < line.positionCount(); ++i) points_.push_back(line.GetWorldPosition(i));
    // Repeating the first point closes the loop, so three points become four and give three
    // segments. Two points would just retrace their single segment.
    if (line.loop && points_.size() > 2) points_.push_back(points_.front());
    AppendSampledStrip(line, tint, cameraPosition);
}

void EffectGeometry::AddTrail(const TrailRenderer& trail, const Color& tint, const Vector3& cameraPosition) {
    points_.clear();
    // Walks backwards so that the highest index lands at t = 0, where the start width and colour
    // are sampled.
    for (int i = trail.positionCount() - 1; i >= 0; --i) points_.push_back(trail.GetPosition(i));
    AppendSampledStrip(trail, tint, cameraPosition);
}

void EffectGeometry::AppendSampledStrip(const StripRenderer& r, const Color& tint,
                                        const Vector3& cameraPosition) {
    widths_.clear();
    colors_.clear();
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        // Sampling goes by point index, not distance: five points sample at 0, 0.25, 0.5, 0.75 and
        // 1 however unevenly they lie. A lone point uses 0, which avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        widths_.push_back(r.WidthAt(t));
        colors_.push_back(r.ColorAt(t) * tint);
    }
    AppendStrip(points_, widths_, colors_, cameraPosition, vertices_);
}

void EffectGeometry::AddParticles(const ParticleSystem& system, const Color& tint, const Vector3& cameraRight,
                                  const Vector3& cameraUp) {
    for (const Particle& p : system.particles()) {
        const Vector3 c = system.WorldPosition(p);
        // These are half extents, so a size of 2 reaches 1 to each side of the centre.
        const Vector3 rx = cameraRight * (0.5f * p.startSize3D.x), ry = cameraUp * (0.5f * p.startSize3D.y);
        const Color color = ToColor(p.startColor) * tint;
        const EffectVertex bl{c - rx - ry, color, {-1, -1, 1}}, br{c + rx - ry, color, {1, -1, 1}};
        const EffectVertex tr{c + rx + ry, color, {1, 1, 1}}, tl{c - rx + ry, color, {-1, 1, 1}};
        vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    }
}

// uvMin belongs to the bottom left corner and need not hold the smaller values: FontAtlas puts the
// larger v there, as its rows run from the top.
void EffectGeometry::AddGlyph(const std::array<Vector3, 4>& c, Vector2 uvMin, Vector2 uvMax,
                              const std::array<Color, 4>& colors) {
    const EffectVertex bl{c[0], colors[0], {uvMin, 0}}, tl{c[1], colors[1], {uvMin.x, uvMax.y, 0}};
    const EffectVertex tr{c[2], colors[2], {uvMax, 0}}, br{c[3], colors[3], {uvMax.x, uvMin.y, 0}};
    vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
}

}  // namespace engine
