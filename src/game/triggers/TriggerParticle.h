#pragma once
// Plays particle effects when fired and stops them when reset.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Triggerable.h"

namespace game {

class TriggerParticle : public Triggerable {
    ENGINE_COMPONENT(TriggerParticle)
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void Trigger() override;
    void ResetTrigger() override;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("particleSystems", particleSystems); }
};

}  // namespace game
