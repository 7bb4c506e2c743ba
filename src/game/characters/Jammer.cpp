#include "game/characters/Jammer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Jammer);

float Jammer::ShootObject() {
    // A jammer already being shot or gone keeps its hit points: the running shot finishes it.
    if (isInvulnerable || !isJamming || isBeingShot || isDestroyed) return 0.0f;
    --hp;
    if (hp >= 1) return 0.0f;
    StartRoutine(ShootObjectCR());
    if (engine::ParticleSystem* particles = jamParticles.Get()) particles->Stop();
    return 1.0f;
}

void Jammer::VisitFields(engine::FieldVisitor& v) {
    ShootableObject::VisitFields(v);
    v.Field("jamParticles", jamParticles);
    v.Field("isJamming", isJamming);
}

}  // namespace game
