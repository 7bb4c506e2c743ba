#pragma once
// Something an interface draws: an image or a text. It fills its RectTransform's rectangle and,
// while raycastTarget is set, catches taps there (even at alpha 0) unless a CanvasGroup above lets
// them through. A graphic without a RectTransform is drawn but never hit.
#include "engine/base/MathTypes.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Canvas;
class RectTransform;
class FieldVisitor;

class Graphic : public Behaviour {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The root Canvas above (or on) this object; null for a graphic in the 3D scene.
    Canvas* canvas() const;
    // color.a times the alpha of every CanvasGroup on this object and its parents.
    float effectiveAlpha() const;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
