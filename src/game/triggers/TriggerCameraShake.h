#pragma once
// Shakes the camera the player is looking through, with an optional heavy haptic impact.
#include "engine/core/FieldVisitor.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerCameraShake : public Triggerable {
    ENGINE_COMPONENT(TriggerCameraShake)
  public:
    float shakeTime = 0.25f;  // seconds
    bool vibrate = true;

    void Trigger() override;
    void ResetTrigger() override { Trigger(); }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("shakeTime", shakeTime);
        v.Field("vibrate", vibrate);
    }
};

}  // namespace game
