#pragma once
// A trail left behind a moving object: while emitting, the object's world position is recorded
// each time it has moved minVertexDistance from the last point, and every point fades out
// `time` seconds after it was recorded. Points are recorded in LateUpdate, after the frame's
// movement. The buffer holds maxPoints (made on first use); past that the oldest points go.
#include <span>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
    Vector3 position{0.0f};  // world
    double time = 0.0;       // game time it was recorded
};

class TrailRenderer final : public Renderer {
    ENGINE_COMPONENT(TrailRenderer)
  public:
    float time = 5.0f;  // seconds a point lasts
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;  // at the newest point
    float endWidth = 1.0f;    // at the oldest
    float widthMultiplier = 1.0f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    // Shapes along the strip, multiplied into the start-to-end values: a width curve over 0..1
    // (no keys: 1 everywhere) and a colour gradient (white by default).
    AnimationCurve widthCurve;
    Gradient colorGradient;
    int maxPoints = 256;  // read when the buffer is made

    // Width and colour at t in [0, 1], from the newest point to the oldest.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    DrawKind drawKind() const override { return DrawKind::Trail; }

    // Removes every point.
    void Clear();
    // Points oldest first. An index outside them logs an error and reads a point at the origin.
    int positionCount() const { return static_cast<int>(count_); }
    Vector3 GetPosition(int index) const { return GetPoint(index).position; }
    const TrailPoint& GetPoint(int index) const;
    // Copies up to out.size() points, oldest first; returns how many.
    int GetPositions(std::span<Vector3> out) const;

    void VisitFields(FieldVisitor& v) override;

  protected:
    void LateUpdate() override;

  private:
    const TrailPoint& At(int index) const {
        return points_[(first_ + static_cast<size_t>(index)) % points_.size()];
    }

    std::vector<TrailPoint> points_;  // ring buffer
    size_t first_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
