#pragma once
// Stops a UFO's sway, and lets it sway again on reset.
#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class UFORotate;

class TriggerStopUFOWobble : public Triggerable {
    ENGINE_COMPONENT(TriggerStopUFOWobble)
  public:
    engine::Ref<UFORotate> ufoRotate;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
