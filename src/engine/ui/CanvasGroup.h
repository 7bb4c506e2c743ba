#pragma once
// Fades and locks a panel with everything under it. Groups multiply down the hierarchy:
// an element's alpha is the product of the alphas of the groups on it and its parents, and
// any group that is not interactable or does not block raycasts switches that off below it.
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class FieldVisitor;

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
  public:
    float alpha = 1.0f;          // read clamped to [0, 1]
    bool interactable = true;    // buttons below take taps
    bool blocksRaycasts = true;  // graphics below catch taps (false lets taps through to what lies behind)

    // Over `object` and its parents (cost: the depth of the object).
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
