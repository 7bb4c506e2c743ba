#pragma once
// A polyline drawn as a camera-facing strip. Width and colour run from the start values at the
// first point to the end values at the last, shaped by the width curve and colour gradient.
#include <span>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
  public:
    bool useWorldSpace = true;  // false: points are in the object's frame
    bool loop = false;          // joins the last point back to the first
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    // Shapes along the strip, multiplied into the start-to-end values: a width curve over 0..1
    // (no keys: 1 everywhere) and a colour gradient (white by default).
    AnimationCurve widthCurve;
    Gradient colorGradient;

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

    // Width and colour at t in [0, 1] along the line.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    void VisitFields(FieldVisitor& v) override;

  private:
    bool InRange(int index) const;

    std::vector<Vector3> positions_{Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f)};
};

}  // namespace engine
