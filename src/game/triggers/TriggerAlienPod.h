#pragma once
// A fluid-filled pod: Trigger() drains it and opens its door, ResetTrigger() closes and refills it.
// Not guarded: a second call runs alongside the first.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/common/CharacterAnim.h"
#include "game/common/Triggerable.h"

namespace game {

class Abductee;

class TriggerAlienPod : public Triggerable {
    ENGINE_COMPONENT(TriggerAlienPod)
  public:
    bool noAbductee = false;
    engine::Ref<Abductee> abductee;  // none: the first child holding one, unless noAbductee
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::GameObject> fluid;
    float drainTime = 0.5f;
    float doorOpenTime = 0.25f;
    float fillTime = 3.0f;
    float doorCloseTime = 0.5f;
    glm::vec3 drainedScale{1.0f, 1.0f, 0.0f};
    glm::quat doorClosedRotation{1.0f, 0.0f, 0.0f, 0.0f};       // computed when started
    glm::quat doorOpenRotation{1.0f, 0.0f, 0.0f, 0.0f};         // computed when started
    CharacterAnim celebrateAnim = CharacterAnim::DanceHandsUp;  // what the freed abductee plays

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine ReleaseCR();
    engine::Routine CloseCR();
    void ScaleFluid(const glm::vec3& scale);
    void TurnDoor(const glm::quat& rotation);
};

}  // namespace game
