#pragma once
// The tool changer.
// Partial: the two operations the level flow calls, not built yet (SwapTools ends at once,
// HideAll does nothing) until the tool changer is written.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

class ChangeTool : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeTool)
public:
    // true brings the scanner out, false the gun.
    virtual engine::Routine SwapTools(bool /*scanOut*/) { co_return; }
    virtual void HideAll(float /*delay*/) {}
};

}  // namespace game
