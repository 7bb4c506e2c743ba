#pragma once
// Distant explosions at random intervals until reset: a sound, a jolt and a camera shake each.
#include <glm/vec2.hpp>

#include "game/common/Triggerable.h"
#include "game/triggers/TriggerSFX.h"
#include "game/triggers/TriggerSequence.h"

namespace game {

class TriggerPeriodicExplosions : public Triggerable {
    ENGINE_COMPONENT(TriggerPeriodicExplosions)
  public:
    glm::vec2 randomTimeRange{5.0f, 15.0f};  // seconds between explosions
    float shakeTime = 0.5f;
    TriggerSFX::TriggerSFXNames explosionSound = TriggerSFX::TriggerSFXNames::Explosion;
    bool taptic = true;
    bool sfx = true;
    float varyPitch = 0.0f;
    bool triggered = false;

    void Trigger() override;
    // No more explosions; the loop ends when its current wait is over.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine ExplosionsCR();
    TriggerSequence loop_;
};

}  // namespace game
