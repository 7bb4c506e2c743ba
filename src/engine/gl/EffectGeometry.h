#pragma once
// Lines, trails and particles as camera-facing triangles (three vertices a triangle), ready for
// one draw call. Appending keeps the vectors' capacity, so a settled frame allocates nothing.
#include <array>
#include <span>
#include <vector>

#include "engine/base/MathTypes.h"

namespace engine {

class LineRenderer;
class StripRenderer;
class TrailRenderer;
class ParticleSystem;

struct EffectVertex {
    Vector3 position{0.0f};  // world
    Color color{1.0f};
    Vector3 uvw{0.0f};  // w = 1: a round sprite, faded at its rim by (u, v) in [-1, 1]
};

// A strip through `points` with a width and a colour at each point, turned to face
// `cameraPosition`; u runs 0..1 along it and v 0..1 across, for a texture.
void AppendStrip(std::span<const Vector3> points, std::span<const float> widths,
                 std::span<const Color> colors, const Vector3& cameraPosition,
                 std::vector<EffectVertex>& out);

class EffectGeometry {
  public:
    void Clear() { vertices_.clear(); }
    void AddLine(const LineRenderer& line, const Color& tint, const Vector3& cameraPosition);
    // Newest point at the start width and colour.
    void AddTrail(const TrailRenderer& trail, const Color& tint, const Vector3& cameraPosition);
    void AddParticles(const ParticleSystem& system, const Color& tint, const Vector3& cameraRight,
                      const Vector3& cameraUp);
    // One glyph of a text in the world: corners bottom left, top left, top right, bottom right.
    void AddGlyph(const std::array<Vector3, 4>& corners, Vector2 uvMin, Vector2 uvMax,
                  const std::array<Color, 4>& colors);
    const std::vector<EffectVertex>& vertices() const { return vertices_; }

  private:
    // Strips `points_` with the renderer's width and colour curves sampled along it.
    void AppendSampledStrip(const StripRenderer& r, const Color& tint, const Vector3& cameraPosition);

    std::vector<EffectVertex> vertices_;
    std::vector<Vector3> points_;  // scratch
    std::vector<float> widths_;
    std::vector<Color> colors_;
};

}  // namespace engine
