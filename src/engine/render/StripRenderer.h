#pragma once
// What lines and trails share: a camera-facing strip whose width and colour run from the start
// values to the end values, shaped by a width curve and a colour gradient.
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class StripRenderer : public Renderer {
  public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor{1.0f};
    Color endColor{1.0f};
    // Multiplied into the start-to-end values: a width curve over 0..1 (no keys: 1 everywhere)
    // and a colour gradient (white by default).
    AnimationCurve widthCurve;
    Gradient colorGradient;

    // Width and colour at t in [0, 1] along the strip.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
