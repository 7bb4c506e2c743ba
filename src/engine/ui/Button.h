#pragma once
// A tappable element. A tap reaches it through a raycast-target graphic on its object or below
// it (the nearest enabled Button above the graphic takes the tap); see UIEventSystem.
#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"

namespace engine {

class FieldVisitor;

class Button final : public Behaviour {
    ENGINE_COMPONENT(Button)
  public:
    bool interactable = true;
    Event<> onClick;

    // interactable, and every CanvasGroup on it and its parents allows interaction.
    bool IsInteractable() const;
    // What a tap does: raises onClick when the button is active, enabled and interactable.
    // (onClick.Invoke() raises it regardless.)
    void Click();

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
