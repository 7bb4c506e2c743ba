#pragma once
// Stops a UFO's sway, and lets it sway again on reset.
#include "engine/core/Ref.h"
#include "game/characters/UFORotate.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerStopUFOWobble : public Triggerable {
    ENGINE_COMPONENT(TriggerStopUFOWobble)
  public:
    engine::Ref<UFORotate> ufoRotate;

    void Trigger() override {
        if (UFORotate* sway = ufoRotate.Get()) sway->SetEnabled(false);
    }
    void ResetTrigger() override {
        if (UFORotate* sway = ufoRotate.Get()) sway->SetEnabled(true);
    }

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
