#pragma once
// Guns that fire bursts in turn: each aims at a random angle, fires for firingTime and pauses a
// random while, until reset. Even-numbered guns open fire at once, odd ones after a pause.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Triggerable.h"
#include "game/triggers/TriggerSequence.h"

namespace game {

class TriggerGuns : public Triggerable {
    ENGINE_COMPONENT(TriggerGuns)
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> guns;
    float firingTime = 2.5f;
    glm::vec2 waitRange{0.5f, 1.5f};
    glm::vec2 xRotationRange{174.0f, 186.0f};  // degrees
    glm::vec2 yRotationRange{-8.0f, 3.0f};     // degrees
    bool firing = false;

    void Trigger() override;
    // Each gun stops at its next check.
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine FiringCR(int index, bool fireAtOnce);
    std::vector<TriggerSequence> firingSequences_;  // one per gun
};

}  // namespace game
