#pragma once
// Clips everything drawn under its object to its rectangle: scroll lists, typed text in a box,
// a bar that fills. Masks nest (an element shows only where all the masks above it overlap) and
// taps outside the clip pass to what lies behind. The clip is the screen-aligned bounds of the
// rectangle, so a rotated mask clips to the box around it. Off while disabled.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class FieldVisitor;

class RectMask2D final : public Behaviour {
    ENGINE_COMPONENT(RectMask2D)
  public:
    // The screen pixels (origin bottom left) where `object` may show, or none when no enabled
    // mask lies on it or its parents (cost: the depth of the object). An empty rectangle when
    // the masks do not overlap.
    static std::optional<Rect> ClipAt(const GameObject& object);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
