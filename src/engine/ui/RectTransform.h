#pragma once
// Places an interface element in its parent's rectangle. The anchors are fractions of the parent
// rectangle (min = max: a point; apart: the element stretches with the parent); anchoredPosition
// is the pivot's offset from the anchor point in between; sizeDelta is what the element adds to
// the anchors' span. Rotation and scale come from the object's Transform; under a Canvas the
// Transform's local x and y are not used (the rectangle decides them), its z is kept.
//
// Everything is computed on demand from the fields, walking up the parents (cost: the depth of
// the object, squared); nothing is cached, so a changed screen size or parent shows at once.
#include <array>
#include <optional>

#include "engine/base/MathTypes.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class FieldVisitor;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // a fraction of the element's own rectangle
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle in its own space (origin at the pivot), before rotation and scale.
    // On a root Canvas it is the whole screen in canvas units.
    Rect rect() const;
    // Where the pivot sits in the parent's space.
    Vector2 localPlacement() const;

    // Screen pixels (origin bottom left) of the element's corners: bottom left, top left, top right,
    // bottom right. False when the element is not under a Canvas.
    bool GetScreenCorners(std::array<Vector2, 4>& corners) const;
    // Inside the rotated and scaled rectangle, edges included; false off a Canvas or at scale 0.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The matrix from an object's own space to screen pixels, for any object under a root Canvas.
    static std::optional<Matrix4x4> LocalToScreen(const GameObject& object);
    // An object's rectangle in its own space: its RectTransform's, the screen for a root Canvas,
    // and an empty rectangle at the origin for other objects.
    static Rect RectOf(const GameObject& object);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
