#pragma once
// Something blows up and disappears: after startWait its explosion objects are set free and shown,
// after explodeWait the camera may shake, then this object is destroyed.
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerDestruction : public Triggerable {
    ENGINE_COMPONENT(TriggerDestruction)
  public:
    bool shakeScreen = false;
    float screenShakeTime = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> explosions;
    float startWait = 0.0f;
    float explodeWait = 0.0f;
    bool triggered = false;  // authored: set, Trigger() does nothing

    void Trigger() override;
    // Not supported: logs an error.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine DestructionCR();
};

}  // namespace game
