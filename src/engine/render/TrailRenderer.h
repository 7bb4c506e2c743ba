#pragma once
// A trail left behind a moving object: while emitting, the object's world position is recorded
// each time it has moved minVertexDistance from the last point, and every point fades out
// `time` seconds after it was recorded. Points are recorded in LateUpdate, after the frame's
// movement. The buffer holds maxPoints (made on first use); past that the oldest points go.
#include <span>
#include <vector>

#include "engine/render/StripRenderer.h"

namespace engine {

struct TrailPoint {
    Vector3 position{0.0f};  // world
    double time = 0.0;       // game time it was recorded
};

// The strip runs from the start values at the newest point to the end values at the oldest.
class TrailRenderer final : public StripRenderer {
    ENGINE_COMPONENT(TrailRenderer)
  public:
    float time = 5.0f;  // seconds a point lasts
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int maxPoints = 256;  // read when the buffer is made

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
