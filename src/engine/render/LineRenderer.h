#pragma once
// A polyline drawn as a camera-facing strip, from the start values at the first point to the end
// values at the last.
#include <span>
#include <vector>

#include "engine/render/StripRenderer.h"

namespace engine {

class LineRenderer final : public StripRenderer {
    ENGINE_COMPONENT(LineRenderer)
  public:
    bool useWorldSpace = true;  // false: points are in the object's frame
    bool loop = false;          // joins the last point back to the first

    DrawKind drawKind() const override { return DrawKind::Line; }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are placed at the origin.
    void SetPositionCount(int count);
    // An index outside the points logs an error (the getter then reads zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    std::span<const Vector3> positions() const { return positions_; }
    // A point in the world, whichever space the points are in.
    Vector3 GetWorldPosition(int index) const;

    void VisitFields(FieldVisitor& v) override;

  private:
    bool InRange(int index) const;

    std::vector<Vector3> positions_{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)};
};

}  // namespace engine
