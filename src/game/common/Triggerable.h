#pragma once
// Base of every level trigger. Sources never call these directly: they go through
// GameControl::Interact, which handles the delay and the fire-or-reset choice.
#include "engine/core/Behaviour.h"

namespace game {

class Triggerable : public engine::Behaviour {
    ENGINE_COMPONENT(Triggerable)
  public:
    // Performs the trigger's action.
    virtual void Trigger() {}
    // Takes the action back or restores the initial state.
    virtual void ResetTrigger() {}
};

}  // namespace game
