#pragma once
// The boss's cage door slams shut: sparks inside, the door swings closed over doorSlamTime, then
// the slam itself with dust, sound, a heavy jolt and a camera shake.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Triggerable.h"
#include "game/triggers/TriggerSequence.h"

namespace game {

class TriggerAlienKingInitialCapture : public Triggerable {
    ENGINE_COMPONENT(TriggerAlienKingInitialCapture)
  public:
    engine::Ref<engine::GameObject> doorGO;
    engine::Ref<engine::GameObject> characterStandPos;  // kept for content; not read
    float doorSlamTime = 1.0f;
    engine::Ref<engine::ParticleSystem> doorSlamParticles;
    engine::Ref<engine::ParticleSystem> insideSparks;
    bool triggered = false;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    // A slam stopped with the object never shut the door: the next Trigger() slams it.
    void OnDisable() override;

  private:
    engine::Routine CaptureCR();
    TriggerSequence capture_;
};

}  // namespace game
