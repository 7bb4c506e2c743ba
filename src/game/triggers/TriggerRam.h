#pragma once
// People swing a battering ram (this object) against a door, again and again, until reset; then
// the ram drops.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Triggerable.h"
#include "game/triggers/TriggerSequence.h"

namespace game {

class Character;

class TriggerRam : public Triggerable {
    ENGINE_COMPONENT(TriggerRam)
  public:
    std::vector<engine::Ref<Character>> pushingCharacters;
    engine::Ref<engine::GameObject> doorHitGO;  // the ram against the door
    engine::Ref<engine::GameObject> windUpGO;   // the ram drawn back
    float doorHitWait = 0.0f;
    float doorHitTime = 0.0f;
    float windUpWait = 0.0f;
    float windUpTime = 0.0f;
    engine::AnimationCurve doorHitCurve;
    engine::AnimationCurve windUpCurve;
    engine::Ref<engine::Rigidbody> ramRB;
    bool ramming = false;

    void Trigger() override;
    // The cycle runs out its waits and moves without acting, then the ram drops.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine RamCR();
    TriggerSequence ram_;
    engine::Routine SwingCR(engine::Ref<engine::GameObject> from, engine::Ref<engine::GameObject> to,
                            float seconds, const engine::AnimationCurve* curve);
    void SetPushersSpeed(float speed);
    void PlaceRam(const engine::Ref<engine::GameObject>& at);
};

}  // namespace game
