#include "game/triggers/TriggerParticle.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TriggerParticle);

void TriggerParticle::Trigger() {
    for (const engine::Ref<engine::ParticleSystem>& ps : particleSystems)
        if (engine::ParticleSystem* system = ps.Get()) system->Play();
}

void TriggerParticle::ResetTrigger() {
    for (const engine::Ref<engine::ParticleSystem>& ps : particleSystems)
        if (engine::ParticleSystem* system = ps.Get()) system->Stop();
}

}  // namespace game
